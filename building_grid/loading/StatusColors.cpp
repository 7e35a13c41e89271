#include "loading/StatusColors.h"

namespace {

bool holds(const QVariantMap &row, const char *column, const char *state)
{
    return row.value(QString::fromUtf8(column)).toString().contains(QString::fromUtf8(state));
}

} // namespace

quint32 StatusColors::roomColor(const QVariantMap &room)
{
    if (holds(room, "查封状态", "限制") || holds(room, "查封状态", "查封"))
        return Sealed;
    if (holds(room, "抵押状态", "抵押"))
        return Mortgaged;
    if (holds(room, "租赁状态", "租赁"))
        return Leased;
    if (holds(room, "登记状态", "登记"))
        return Registered;
    if (holds(room, "备案状态", "备案"))
        return Filed;
    return Free;
}

quint32 StatusColors::projectColor(const QVariantMap &building)
{
    return holds(building, "备案状态", "备案") ? Filed : Free;
}
