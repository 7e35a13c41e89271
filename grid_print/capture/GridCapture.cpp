/*
 * Turns each kind of source into a CapturedTable: choose the printed columns by width, name them
 * from the header texts, then copy each record's texts of those columns. Flex grids with merge
 * flags take a second path that reads whole rows so it can record how each printed cell joins its
 * neighbours.
 */
#include "capture/GridCapture.h"

#include "capture/GridMerges.h"

namespace pagemont {

namespace {

/// Adds the title of source column column to titles by the naming rules.
void appendTitle(QStringList &titles, const QString &text, int column)
{
    // Column 2 with empty text becomes NULL2; column 3 titled A after an earlier A becomes A3.
    // Only one number is appended.
    QString title = text.isEmpty() ? QStringLiteral("NULL") + QString::number(column) : text;
    if (titles.contains(title))
        title += QString::number(column);
    titles << title;
}

} // namespace

CapturedTable GridCapture::captureFlexGrid(GridSource &grid, int startRow)
{
    const int cols = grid.cols();
    // Width -1 is written back to the source as 2000 twips before widths are read, so those
    // columns print.
    for (int c = 0; c < cols; ++c) {
        if (grid.colWidth(c) == -1)
            grid.setColWidth(c, DefaultGridWidth);
    }
    QVector<int> printed;
    QStringList titles;
    QVector<int> widths;
    for (int c = 0; c < cols; ++c) {
        const int width = grid.colWidth(c);
        if (!printsGridColumn(width))
            continue;
        printed << c;
        widths << width;
        // Titles come from row 0 whatever startRow is.
        appendTitle(titles, grid.textMatrix(0, c), c);
    }
    CapturedTable table(titles, widths);
    // With no printed column no records are read.
    if (printed.isEmpty())
        return table;
    const int rows = grid.rows();
    // A negative startRow counts from row 0; startRow 0 also captures the title row as a record.
    const int first = qMax(0, startRow);
    table.reserveRecords(qMax(0, rows - first));
    if (grid.hasMergeFlags()) {
        captureWithMerges(grid, first, printed, table);
        return table;
    }
    QStringList values;
    for (int r = first; r < rows; ++r) {
        values.clear();
        for (int c : printed)
            values << grid.textMatrix(r, c);
        table.appendRecord(values);
    }
    return table;
}

void GridCapture::captureWithMerges(const GridSource &grid, int first, const QVector<int> &printed,
                                    CapturedTable &table)
{
    const int cols = grid.cols();
    GridMerges::Flags flags;
    flags.mode = grid.mergeCells();
    for (int c = 0; c < cols; ++c)
        flags.cols << grid.mergeCol(c);
    QVector<quint8> joins;
    joins.reserve(qsizetype(qMax(0, grid.rows() - first)) * printed.size());
    QStringList above, row, values;
    QVector<int> aboveStarts;
    for (int r = first; r < grid.rows(); ++r) {
        row.clear();
        // Every source column is read, not only printed ones, so narrow unprinted columns still
        // break runs as the grid shows them.
        for (int c = 0; c < cols; ++c)
            row << grid.textMatrix(r, c);
        const QVector<int> starts = GridMerges::runStarts(row, grid.mergeRow(r), flags.mode);
        // The first record has no record before it to join, whatever the grid shows above it.
        const QVector<bool> down = r > first ? GridMerges::joinsAbove(above, aboveStarts, row, starts, flags)
                                             : QVector<bool>(cols, false);
        values.clear();
        for (qsizetype k = 0; k < printed.size(); ++k) {
            const int c = printed.at(k);
            values << row.at(c);
            quint8 bits = down.at(c) ? CapturedTable::JoinsAbove : 0;
            // The previous printed column is in this column's run when the run starts at or before
            // it: printed 0 and 2 with starts 0,0,0 joins across unprinted 1; starts 0,1,1 does
            // not.
            if (k > 0 && starts.at(c) <= printed.at(k - 1))
                bits |= CapturedTable::JoinsLeft;
            joins << bits;
        }
        table.appendRecord(values);
        // The current row and its run starts become the row above for the next record.
        above.swap(row);
        aboveStarts = starts;
    }
    table.setSourceMerges(std::move(joins));
}

CapturedTable GridCapture::captureListView(const ListSource &list)
{
    QVector<int> printed;
    QStringList titles;
    QVector<int> widths;
    for (int i = 0; i < list.columnCount(); ++i) {
        const int width = list.columnWidth(i);
        if (!printsListColumn(width))
            continue;
        printed << i;
        widths << width;
        appendTitle(titles, list.columnText(i), i);
    }
    CapturedTable table(titles, widths);
    if (printed.isEmpty())
        return table;
    table.reserveRecords(list.itemCount());
    QStringList values;
    for (int item = 0; item < list.itemCount(); ++item) {
        values.clear();
        // The first column's text is the item's own text, trimmed; later columns are sub-item
        // texts.
        for (int i : printed)
            values << (i == 0 ? list.itemText(item).trimmed() : list.subItem(item, i));
        table.appendRecord(values);
    }
    return table;
}

CapturedTable GridCapture::captureDataGrid(DataGridSource &grid)
{
    for (int i = 0; i < grid.columnCount(); ++i) {
        // Each column is made current before its width is checked; narrow ones are widened on the
        // source itself.
        grid.setCurrentColumn(i);
        if (grid.columnWidth(i) <= MinimumWidth)
            grid.setColumnWidth(i, WidenedDataWidth);
    }
    // Titles and records follow the field count, which may differ from the grid's column count.
    const int fields = grid.fieldCount();
    QStringList titles;
    QVector<int> widths;
    for (int i = 0; i < fields; ++i) {
        // The record set's own field names are unique already; a blank one still needs a title.
        appendTitle(titles, grid.fieldName(i), i);
        // A column the grid could not widen (hidden, or missing) still prints readable.
        const int width = i < grid.columnCount() ? grid.columnWidth(i) : 0;
        widths << (width <= MinimumWidth ? WidenedDataWidth : width);
    }
    CapturedTable table(titles, widths);
    table.reserveRecords(grid.recordCount());
    QStringList values;
    for (int r = 0; r < grid.recordCount(); ++r) {
        values.clear();
        for (int i = 0; i < fields; ++i)
            values << grid.fieldValue(r, i);
        table.appendRecord(values);
    }
    return table;
}

} // namespace pagemont
