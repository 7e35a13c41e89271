/*
 * Adds up the run's column widths and row heights in twips, anchoring the area at the block's
 * first row and column.
 */
#include "editing/InPlaceEdit.h"

#include "grid/FlexGridModel.h"

namespace lorvane {

InPlaceEdit::Area InPlaceEdit::areaOf(const FlexGridModel &grid, const GridRows::Run &rows,
                                      const GridRows::Run &cols)
{
    Area area{rows.first, cols.first, 0, 0};
    for (int c = cols.first; c <= cols.last; ++c)
        area.width += grid.colWidth(c);
    for (int r = rows.first; r <= rows.last; ++r)
        area.height += grid.rowHeight(r);
    return area;
}

} // namespace lorvane
