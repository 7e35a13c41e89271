#pragma once

#include "lorvane_export.h"

#include "model/BuildingDocument.h"

#include <QHash>
#include <QList>
#include <QString>

namespace lorvane {

class LayoutProgress;

/// One room of a case as the placement lists it.
struct LORVANE_INTERNAL_EXPORT ListedRoom
{
    QString number;      ///< 房号, the caption the room shows
    QString identifier;  ///< 房号标识: floor label, "-", position on the floor
    QString roomKey;     ///< 房间编号
    QString buildingKey; ///< 幢编号
};

/**
 * Puts the listed rooms of a case into the empty body cells of a laid-out building.
 *
 * A room belongs to the cell on the row of its floor label and in the column of its position.
 * On a special floor whose band spans several rows the positions run on across the band's
 * rows, so position p stands (p - 1) div (Cols - 1) rows below the band's first row, in column
 * (p - 1) mod (Cols - 1) + 1: every listed room is placed once. Where several rooms claim one
 * cell, the first in the listing wins. Rooms are found through an index, so placement is linear
 * in cells plus rooms.
 *
 * A cell whose room is missing stays empty, wherever it is: every listed room still gets its own
 * cell. Past the last cell that receives a room, the listing has run out: the rest of that row
 * copies its left neighbours (never the floor label of column 0), so a case that files fewer
 * rooms than the floor's last positions shows its last room across the row, and placement
 * stops. A case without rooms leaves the layout empty.
 */
class LORVANE_INTERNAL_EXPORT RoomPlacer
{
public:
    explicit RoomPlacer(BuildingDocument &document)
        : m_grid(document.grid()), m_floors(document.floors()), m_cells(document.cells())
    {}

    /// Progress receiver, advanced once per placed room; nullptr for none. Not owned.
    void setProgress(LayoutProgress *progress) { m_progress = progress; }
    /**
     * The room counts of the special floors, by label. A special floor has rooms at positions
     * 1 to its count; its cells beyond are the last room drawn on to the end of the band, as
     * generation draws them, and are filled the same way instead of counting as rooms.
     */
    void setSpecialRoomCounts(const QHash<QString, int> &counts) { m_specialCounts = counts; }

    /// Places @p rooms; returns how many cells received a room.
    int place(const QList<ListedRoom> &rooms);

private:
    void putRoom(int row, int col, const QString &floor, const ListedRoom &room);
    /// Whether the cell at @p position of floor @p label continues the floor's last room.
    bool continuesLastRoom(const QString &label, int position) const;
    void continueRoom(int row, int col, const QString &floor);

    FlexGridModel &m_grid;
    const Collection<cFloor> &m_floors;
    Collection<cCell> &m_cells;
    LayoutProgress *m_progress = nullptr;
    QHash<QString, int> m_specialCounts;
};

} // namespace lorvane
