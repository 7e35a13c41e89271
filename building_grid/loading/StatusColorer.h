#pragma once

#include "lorvane_export.h"

#include "model/BuildingDocument.h"

#include "store/StoreRows.h"
#include <QHash>
#include <QList>
#include <QString>

#include <QList>

namespace lorvane {

class BuildingStore;
class LayoutProgress;

/**
 * Paints the rooms of a loaded case by their legal states (StatusColors).
 *
 * A room drawn over several columns is a run of equal captions in its row; every column of the
 * run is painted. Rooms are matched to cells by floor label and number together, since special
 * floors number their rooms alike; among rooms that still tie the first listed wins, and a room
 * without a floor label (written by older programs) is matched by number alone. Matching goes
 * through an index, so colouring is linear in cells plus rooms.
 */
class LORVANE_INTERNAL_EXPORT StatusColorer
{
public:
    StatusColorer(BuildingStore &store, BuildingDocument &document)
        : m_store(store), m_grid(document.grid()), m_cells(document.cells())
    {}

    void setProgress(LayoutProgress *progress) { m_progress = progress; }

    /// Project layout: each building cell green when the building is filed, else white.
    void colorProject(const QString &keycode);
    /// Hand-made layout: each cell by the room its RoomId names.
    void colorHandMade(const QString &keycode);
    /// Generated or reloaded layout; false when the case lists no room (nothing painted).
    bool colorCase(const QString &keycode);
    /// The one room at (@p row, @p col); false when no cell or no room is found there.
    bool colorCell(const QString &keycode, int row, int col, bool handMade);

    /// Finds rooms by floor label and number, as colouring and clicks match them.
    class RoomIndex
    {
    public:
        explicit RoomIndex(const QList<StoredRoom> &rooms);
        /// The first room on @p floor numbered @p number, else the first numbered so without a
        /// floor label; nullptr when there is none.
        const StoredRoom *find(const QString &floor, const QString &number) const;

    private:
        const QList<StoredRoom> &m_rooms;
        QHash<QString, qsizetype> m_byFloorAndNumber;
        QHash<QString, qsizetype> m_byNumberWithoutFloor;
    };

private:
    /// Paints the run of equal captions around (@p row, @p col) in its row.
    void paintRun(int row, int col, quint32 color);

    BuildingStore &m_store;
    FlexGridModel &m_grid;
    const Collection<cCell> &m_cells;
    LayoutProgress *m_progress = nullptr;
};

} // namespace lorvane
