#pragma once

#include "lorvane_export.h"

#include <QString>
#include <QVariantMap>
#include <QVector>

namespace lorvane {

/// One entry of a building's special-floor list, read once.
struct SpecialFloor
{
    QString label;
    double value = 0;     ///< the label's leading number
    bool numeric = false; ///< the whole label is one number
    qint64 rooms = 0;     ///< its room count; what does not read as a whole number >= 0 counts as 0
};

/**
 * A shape with its comma lists read into numbers, as generation lays it out: read once, at the
 * edge, and handed to every step. Room counts are read leniently (a count that is no number >= 0
 * is 0 rooms); the checks with their messages come before, on the texts as given.
 */
struct LORVANE_EXPORT ShapeLists
{
    int floors = 0;                 ///< above-ground floors, never negative
    QVector<qint64> unitRooms;      ///< rooms per floor of each unit; units beyond the list have none
    QVector<SpecialFloor> specials; ///< the special floors in list order

    qint64 roomsPerFloor() const;
    /// The lists of wrapped texts (",2,2,3,"); blank special lists hold no special floor.
    static ShapeLists fromWrapped(int floors, int units, const QString &cellList,
                                  const QString &specialFloors, const QString &specialCounts);
};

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
    /// The shape's lists read once (see ShapeLists).
    ShapeLists lists() const;
};

} // namespace lorvane

// Hosts name these as they did before the library had a namespace.
using lorvane::BuildingShape;
using lorvane::ShapeLists;
using lorvane::SpecialFloor;
