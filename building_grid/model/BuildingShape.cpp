/*
 * Reads a building's shape from a 房屋表 row and turns its comma lists into numbers. fromRow reads
 * floors and units as counts. lists() wraps each raw list in commas and fromWrapped takes item j
 * with ListItem, so item 1 is the first listed value. The special lists are wrapped only when
 * special floors are given, so a blank special list yields no special floors.
 */
#include "model/BuildingShape.h"

#include "model/GridLimits.h"
#include "model/ListHelpers.h"

#include <algorithm>
#include <cmath>

namespace lorvane {

namespace {

int count(const QVariant &value)
{
    // A count that is not finite, not above 0 or at least 1e9 is 0, and fractions are cut off, so
    // "12.8" gives 12.
    const double n = leadingNumber(value.toString());
    return std::isfinite(n) && n > 0 && n < 1e9 ? int(n) : 0;
}

/// A room count read without complaint: whatever does not read as a number >= 0 is 0.
qint64 lenientCount(const QString &text)
{
    // Truncating first makes "2.7" count 2; negatives and non-numbers are 0, and values are capped
    // at MaxCount.
    const double value = std::trunc(leadingNumber(text));
    return value <= 0 ? 0 : qint64(std::min(value, double(GridLimits::MaxCount)));
}

int itemCount(const QString &wrapped)
{
    // ",2,2,3," holds four commas and three items. An unwrapped empty text has no comma and gives
    // 0, not -1.
    return std::max(0, CountChar(wrapped, QStringLiteral(",")) - 1);
}

} // namespace

qint64 ShapeLists::roomsPerFloor() const
{
    qint64 rooms = 0;
    for (qint64 unit : unitRooms)
        rooms += unit;
    return rooms;
}

ShapeLists ShapeLists::fromWrapped(int floors, int units, const QString &cellList,
                                   const QString &specialFloors, const QString &specialCounts)
{
    const QString comma = QStringLiteral(",");
    ShapeLists lists;
    lists.floors = std::max(0, floors);
    // List items beyond the unit count are ignored, and units beyond the list's items are left
    // out.
    const int listed = std::clamp(units, 0, itemCount(cellList));
    lists.unitRooms.reserve(listed);
    // Counting starts at 1 because item 0 is the empty text before the leading comma.
    for (int u = 1; u <= listed; ++u)
        lists.unitRooms.append(lenientCount(ListItem(cellList, u, comma, false)));
    const int specials = itemCount(specialFloors);
    lists.specials.reserve(specials);
    for (int j = 1; j <= specials; ++j) {
        SpecialFloor special;
        special.label = ListItem(specialFloors, j, comma, false);
        // For "-1" the value is -1 and the label is numeric, while "1F" has value 1 and is not
        // numeric.
        special.value = leadingNumber(special.label);
        special.numeric = isNumeric(special.label);
        // When the counts list is shorter than the floor list, ListItem yields an empty text and
        // that floor has 0 rooms.
        special.rooms = lenientCount(ListItem(specialCounts, j, comma, false));
        lists.specials.append(special);
    }
    return lists;
}

ShapeLists BuildingShape::lists() const
{
    return ShapeLists::fromWrapped(floors, units, wrappedCellInfo(), wrappedSpecialFloors(),
                                   wrappedSpecialCounts());
}

BuildingShape BuildingShape::fromRow(const QVariantMap &row)
{
    BuildingShape shape;
    shape.floors = count(row.value(QStringLiteral("层数")));
    shape.units = count(row.value(QStringLiteral("单元数")));
    shape.cellInfo = row.value(QStringLiteral("单元信息")).toString();
    shape.specialFloors = row.value(QStringLiteral("特殊楼层")).toString();
    shape.specialCounts = row.value(QStringLiteral("特殊层户数")).toString();
    return shape;
}

QString BuildingShape::wrappedCellInfo() const
{
    return wrapList(cellInfo);
}

QString BuildingShape::wrappedSpecialFloors() const
{
    return hasSpecialFloors() ? wrapList(specialFloors) : QString();
}

QString BuildingShape::wrappedSpecialCounts() const
{
    return hasSpecialFloors() ? wrapList(specialCounts) : QString();
}

} // namespace lorvane
