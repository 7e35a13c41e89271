#pragma once

#include "lorvane_export.h"

#include "model/Collection.h"
#include "model/cCell.h"
#include "model/cFloor.h"
#include "model/cHeader.h"

#include <QString>

namespace lorvane {

/**
 * A whole layout as the layout text carries it: the grid size, the hand-made flag and the
 * three model collections in their order. Rows and columns count from 0; sizes are twips.
 *
 * A snapshot is plain data and may hold anything a text said, including sizes and positions
 * no grid could show; whoever draws it checks them.
 */
struct LORVANE_INTERNAL_EXPORT LayoutSnapshot
{
    /// The floor label that marks a row of a project layout (one cell per building).
    static inline const QString ProjectMarker = QStringLiteral("dalmora1");

    int rows = 0;
    int cols = 0;
    bool handMade = false; ///< written as the "-Hand" marker; cells then carry RoomId and BuildID
    Collection<cFloor> floors;
    Collection<cHeader> headers;
    Collection<cCell> cells;

    /// True when a floor is labelled "dalmora1": the text holds a project layout.
    bool isProject() const
    {
        for (const cFloor &floor : floors) {
            if (floor.Floor == ProjectMarker)
                return true;
        }
        return false;
    }
    bool isEmpty() const { return cells.isEmpty(); }
};

} // namespace lorvane
