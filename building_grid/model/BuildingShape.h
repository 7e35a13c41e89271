#pragma once

#include "lorvane_export.h"

#include <QString>
#include <QVariantMap>

/**
 * The shape of a building as the host passes it and 房屋表 stores it: floors, units, rooms per
 * unit and the special floors with their room counts. The comma lists are kept as given, since
 * they are stored as given; the wrapped forms (",2,2,3,") are what layout generation reads.
 */
struct LORVANE_EXPORT BuildingShape
{
    int floors = 0;        ///< above-ground floors (层数)
    int units = 0;         ///< units (单元数)
    QString cellInfo;      ///< rooms per floor of each unit, e.g. "2,2,3" (单元信息)
    QString specialFloors; ///< special floor labels, e.g. "1,-1,车库" (特殊楼层)
    QString specialCounts; ///< rooms of each special floor (特殊层户数); for a project, the building count

    /// The shape columns of a 房屋表 row (SelCaseLayout); numbers stored as text read leniently.
    static BuildingShape fromRow(const QVariantMap &row);

    bool hasSpecialFloors() const { return !specialFloors.trimmed().isEmpty(); }
    bool hasSpecialCounts() const { return !specialCounts.trimmed().isEmpty(); }
    QString wrappedCellInfo() const;
    QString wrappedSpecialFloors() const;
    QString wrappedSpecialCounts() const;
};
