#pragma once

#include "lorvane_export.h"

#include <QString>

namespace lorvane {

/**
 * A room identifier 房号标识 read back: the floor label and the room's position on its floor.
 * "12-3" is floor 12, position 3; a label that starts with "-" ends at the second "-", so
 * "-1-2" is floor -1, position 2. A position that is not a number reads as 0.
 */
struct LORVANE_INTERNAL_EXPORT RoomIdentifier
{
    QString floor;
    int position = 0;

    static RoomIdentifier parse(const QString &identifier);
    /// The identifier AutoGetRoom writes for a room at @p position on floor @p floor.
    static QString make(const QString &floor, int position);
};

} // namespace lorvane
