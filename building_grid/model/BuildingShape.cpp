#include "model/BuildingShape.h"

#include "model/ListHelpers.h"

#include <cmath>

namespace {

int count(const QVariant &value)
{
    const double n = leadingNumber(value.toString());
    return std::isfinite(n) && n > 0 && n < 1e9 ? int(n) : 0;
}

} // namespace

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
