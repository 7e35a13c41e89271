/*
 * Turns a room's state texts into one fill colour by testing keywords in a fixed order, and a
 * project building's filed text into filed or free.
 */
#include "loading/StatusColors.h"

namespace lorvane {

quint32 StatusColors::roomColor(const RoomStates &states)
{
    // The tests look for substrings, so any text containing a keyword counts; the first hit
    // decides and a room without any is Free.
    if (states.sealed.contains(QStringLiteral("限制")) || states.sealed.contains(QStringLiteral("查封")))
        return Sealed;
    if (states.mortgaged.contains(QStringLiteral("抵押")))
        return Mortgaged;
    if (states.leased.contains(QStringLiteral("租赁")))
        return Leased;
    if (states.registered.contains(QStringLiteral("登记")))
        return Registered;
    if (states.filed.contains(QStringLiteral("备案")))
        return Filed;
    return Free;
}

quint32 StatusColors::projectColor(const QString &filed)
{
    return filed.contains(QStringLiteral("备案")) ? Filed : Free;
}

} // namespace lorvane
