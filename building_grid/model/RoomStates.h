#pragma once

#include "lorvane_export.h"

#include <QString>
#include <QVariantMap>

namespace lorvane {

/**
 * The legal states one room carries, as the registry's state columns hold them (登记状态,
 * 抵押状态, 查封状态, 备案状态, 租赁状态). Each is the column's text; an empty or NULL column
 * is an empty text.
 */
struct LORVANE_INTERNAL_EXPORT RoomStates
{
    QString registered; ///< 登记状态
    QString mortgaged;  ///< 抵押状态
    QString sealed;     ///< 查封状态 (查封 or 限制)
    QString filed;      ///< 备案状态
    QString leased;     ///< 租赁状态

    /// Whether the room carries one of the four states that keep it from being deleted; a
    /// lease alone does not.
    bool isHeld() const
    {
        return !registered.trimmed().isEmpty() || !mortgaged.trimmed().isEmpty() ||
               !sealed.trimmed().isEmpty() || !filed.trimmed().isEmpty();
    }

    /// The states of a row read from 房间表 (columns missing from the row read as empty).
    static RoomStates fromRow(const QVariantMap &row)
    {
        const auto text = [&row](const char *column) {
            return row.value(QString::fromUtf8(column)).toString();
        };
        return {text("登记状态"), text("抵押状态"), text("查封状态"), text("备案状态"), text("租赁状态")};
    }
};

} // namespace lorvane
