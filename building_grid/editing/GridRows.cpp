/*
 * Moves, blanks and copies grid rows and columns cell by cell through the model's current-cell
 * setters, and finds runs of equal trimmed captions. insertRows and insertColsCopyingLeft grow the
 * grid first, then shift from the far end toward the insertion point so that no source is
 * overwritten before it is read. removeRows shifts the rows below the removed block up and shrinks
 * the grid last. The run finders stop at row 2 and column 1, so header rows and the label column
 * never join a run.
 */
#include "editing/GridRows.h"

#include "grid/FlexGridModel.h"

namespace lorvane {

namespace GridRows {

namespace {

QString trimmedAt(const FlexGridModel &grid, int row, int col)
{
    return grid.textMatrix(row, col).trimmed();
}

// Copies every column's cell plus the row height and merge flag; the source row keeps its
// contents, so callers either overwrite it or cut it off.
void moveRow(FlexGridModel &grid, int from, int to)
{
    for (int c = 0; c < grid.cols(); ++c)
        putCell(grid, to, c, grid.cell(from, c));
    grid.setRowHeight(to, grid.rowHeight(from));
    grid.setMergeRow(to, grid.mergeRow(from));
}

void blankRow(FlexGridModel &grid, int row)
{
    // One default cell shared by every call, written into each column of the row.
    static const FlexCell blank;
    for (int c = 0; c < grid.cols(); ++c)
        putCell(grid, row, c, blank);
    grid.setRowHeight(row, FlexGridModel::DefaultRowHeight);
    grid.setMergeRow(row, false);
}

} // namespace

void putCell(FlexGridModel &grid, int row, int col, const FlexCell &cell)
{
    // The source may be a reference into the grid itself: copy before moving the current cell.
    const FlexCell value = cell;
    // Writing goes through the current cell, so after any of these functions the model's current
    // row and column are left at the last cell written.
    grid.setRow(row);
    grid.setCol(col);
    grid.setText(value.text);
    grid.setCellForeColor(value.foreColor);
    grid.setCellBackColor(value.backColor);
    grid.setCellAlignment(value.alignment);
    grid.setCellTextStyle(value.textStyle);
    grid.setCellFontBold(value.bold);
}

void insertRows(FlexGridModel &grid, int at, int count)
{
    if (count <= 0 || at < 0 || at > grid.rows())
        return;
    const int oldRows = grid.rows();
    grid.setRows(oldRows + count);
    // Walks upward from the old last row: with at 3, count 2 and 6 old rows, row 5 goes to 7, 4 to
    // 6 and 3 to 5, then rows 3 and 4 are blanked.
    for (int r = oldRows - 1; r >= at; --r)
        moveRow(grid, r, r + count);
    for (int r = at; r < at + count; ++r)
        blankRow(grid, r);
}

void removeRows(FlexGridModel &grid, int first, int count)
{
    if (count <= 0 || first < 0 || first + count > grid.rows())
        return;
    // With first 2 and count 1, row 3 goes to 2, row 4 to 3 and so on; the now duplicated last
    // count rows are then cut off.
    for (int r = first + count; r < grid.rows(); ++r)
        moveRow(grid, r, r - count);
    grid.setRows(grid.rows() - count);
}

void insertColsCopyingLeft(FlexGridModel &grid, int at, int count)
{
    // at must be at least 1 because the new columns copy column at−1.
    if (count <= 0 || at < 1 || at > grid.cols())
        return;
    const int oldCols = grid.cols();
    grid.setCols(oldCols + count);
    for (int c = oldCols - 1; c >= at; --c) {
        for (int r = 0; r < grid.rows(); ++r)
            putCell(grid, r, c + count, grid.cell(r, c));
        grid.setColWidth(c + count, grid.colWidth(c));
        grid.setMergeCol(c + count, grid.mergeCol(c));
    }
    for (int c = at; c < at + count; ++c) {
        for (int r = 0; r < grid.rows(); ++r)
            putCell(grid, r, c, grid.cell(r, at - 1));
        grid.setColWidth(c, grid.colWidth(at - 1));
        grid.setMergeCol(c, grid.mergeCol(at - 1));
    }
}

Run floorBand(const FlexGridModel &grid, int row)
{
    return verticalRun(grid, row, 0);
}

Run verticalRun(const FlexGridModel &grid, int row, int col)
{
    Run run{row, row};
    if (row < 2 || row >= grid.rows())
        return run;
    const QString text = trimmedAt(grid, row, col);
    // Stopping at row 2 keeps the run inside the body rows.
    while (run.first > 2 && trimmedAt(grid, run.first - 1, col) == text)
        --run.first;
    while (run.last + 1 < grid.rows() && trimmedAt(grid, run.last + 1, col) == text)
        ++run.last;
    return run;
}

Run horizontalRun(const FlexGridModel &grid, int row, int col)
{
    Run run{col, col};
    if (col < 1 || col >= grid.cols())
        return run;
    const QString text = trimmedAt(grid, row, col);
    while (run.first > 1 && trimmedAt(grid, row, run.first - 1) == text)
        --run.first;
    while (run.last + 1 < grid.cols() && trimmedAt(grid, row, run.last + 1) == text)
        ++run.last;
    return run;
}

} // namespace GridRows

} // namespace lorvane
