#pragma once

#include "lorvane_export.h"

#include "model/cCell.h"

#include <QHash>

namespace lorvane {

/**
 * The Ctrl-click selection of rooms: the selected cells in click order (the control's
 * CellSelNodes) and the background each cell had before it was greyed, so that clearing the
 * selection gives every cell its colour back, a room's state colour included. Cells a host put
 * into the selection have no remembered colour and clear to white.
 */
struct LORVANE_EXPORT RoomSelection
{
    cCellList cells;
    QHash<qint64, quint32> colourBefore; ///< by cellKey(row, col); the first colour seen wins

    static qint64 cellKey(int row, int col) { return (qint64(row) << 32) | quint32(col); }

    qsizetype size() const { return cells.size(); }
    bool isEmpty() const { return cells.isEmpty(); }
    /// The colour (row, col) had before it was selected, or @p fallback when none was kept.
    quint32 colourOf(int row, int col, quint32 fallback) const
    {
        return colourBefore.value(cellKey(row, col), fallback);
    }
    void clear()
    {
        cells.clear();
        colourBefore.clear();
    }
};

} // namespace lorvane

// Hosts name these as they did before the library had a namespace.
using lorvane::RoomSelection;
