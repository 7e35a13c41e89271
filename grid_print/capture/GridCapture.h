#pragma once

#include "pagemont_export.h"

#include "GridSource.h"
#include "capture/CapturedTable.h"

namespace pagemont {

/**
 * The capture rules of the three kinds of source, without any widget.
 *
 * A flex-grid column is printed when it is wider than 144 twips, a list-view header when it is
 * 144 twips or wider; a data grid prints every column, widening those of 144 twips or less to
 * 216 on the source. A column's title is its text in row 0 (the header's text, the field's
 * name), "NULL" and the column number when that is empty, with the column number appended
 * when an earlier column already has the title. An empty result (no columns) means nothing
 * can be laid out. A flex grid with merge flags hands on which cells it shows as one (see
 * GridMerges), so that the printout merges exactly where the screen does.
 */
class PAGEMONT_INTERNAL_EXPORT GridCapture
{
public:
    static constexpr int MinimumWidth = 144;      ///< twips
    static constexpr int DefaultGridWidth = 2000; ///< twips, for flex-grid columns of width -1
    static constexpr int WidenedDataWidth = 216;  ///< twips

    /// Records from source row startRow (0-based) to the last; row 0 always gives the titles.
    /// Columns of width -1 are set to 2000 twips on the source first.
    static CapturedTable captureFlexGrid(GridSource &grid, int startRow);
    static CapturedTable captureListView(const ListSource &list);
    static CapturedTable captureDataGrid(DataGridSource &grid);

    static bool printsGridColumn(int twips) { return twips > MinimumWidth; }
    static bool printsListColumn(int twips) { return twips >= MinimumWidth; }

private:
    /// The records of a grid with merge flags, each cell with how the grid joins it to its neighbours.
    static void captureWithMerges(const GridSource &grid, int first, const QVector<int> &printed,
                                  CapturedTable &table);
};

} // namespace pagemont
