/*
 * Holds a grid of cells in one row-major vector, with heights and merge flags per row, widths and
 * merge flags per column, and a current cell that the Cell… accessors read and write. Mutators
 * check bounds and equality first and return quietly on out-of-range or unchanged input. Otherwise
 * they call touch(), or touchGeometry() when sizes move, which also bumps geometryRevision.
 * touch() emits changed() at once outside a batch; while beginUpdate() calls are open it only
 * marks the model dirty, so the outermost endUpdate() emits once. mergedSpan() works out merged
 * rectangles on demand from texts, flags and row heights, and nothing about merges is cached.
 */
#include "grid/FlexGridModel.h"

#include <algorithm>

namespace lorvane {

namespace {

// A shared read-only cell holding FlexCell's defaults, returned for out-of-range reads so cell()
// can always hand back a reference.
const FlexCell &defaultCell()
{
    static const FlexCell cell;
    return cell;
}

} // namespace

FlexGridModel::FlexGridModel(QObject *parent) : QObject(parent) {}

int FlexGridModel::rows() const
{
    return m_rows;
}
int FlexGridModel::cols() const
{
    return m_cols;
}

void FlexGridModel::setRows(int rows)
{
    // Negative counts clamp to 0, and an equal count skips resize(), so it neither signals nor
    // bumps the revision.
    rows = std::max(rows, 0);
    if (rows != m_rows)
        resize(rows, m_cols);
}

void FlexGridModel::setCols(int cols)
{
    cols = std::max(cols, 0);
    if (cols != m_cols)
        resize(m_rows, cols);
}

// Cells inside both the old and new size keep their content, and cells beyond the new size are
// dropped. New cells take FlexCell defaults, and new rows and columns take the default height or
// width with merging off.
void FlexGridModel::resize(int rows, int cols)
{
    // With the column count unchanged, each cell keeps its flat index r*cols+c, so truncating or
    // extending the vector preserves every kept cell.
    if (cols == m_cols) {
        // Row-major storage: growing or shrinking rows only touches the tail.
        m_cells.resize(qsizetype(rows) * cols);
    } else {
        // A column change moves every cell's index, so the kept rectangle is copied into a fresh
        // vector; for example, going from 2×3 to 2×2 moves (1,0) from index 3 to index 2.
        QVector<FlexCell> cells(qsizetype(rows) * cols);
        const int keepRows = std::min(rows, m_rows);
        const int keepCols = std::min(cols, m_cols);
        for (int r = 0; r < keepRows; ++r)
            for (int c = 0; c < keepCols; ++c)
                cells[qsizetype(r) * cols + c] = std::move(m_cells[qsizetype(r) * m_cols + c]);
        m_cells = std::move(cells);
    }
    m_rowHeights.resize(rows, DefaultRowHeight);
    m_mergeRows.resize(rows, false);
    m_colWidths.resize(cols, DefaultColWidth);
    m_mergeCols.resize(cols, false);
    m_rows = rows;
    m_cols = cols;
    // The current cell is clamped into the new bounds. With 0 rows or columns it becomes 0, which
    // contains() rejects, so writes to the current cell then do nothing.
    m_row = std::clamp(m_row, 0, std::max(rows - 1, 0));
    m_col = std::clamp(m_col, 0, std::max(cols - 1, 0));
    // Only setRows/setCols call this, and only when the size differs, so every resize bumps
    // geometryRevision.
    touchGeometry();
}

int FlexGridModel::row() const
{
    return m_row;
}
int FlexGridModel::col() const
{
    return m_col;
}

void FlexGridModel::setRow(int row)
{
    // An out-of-range index leaves the current row as it was rather than being clamped.
    if (row < 0 || row >= m_rows || row == m_row)
        return;
    m_row = row;
    touch();
}

void FlexGridModel::setCol(int col)
{
    if (col < 0 || col >= m_cols || col == m_col)
        return;
    m_col = col;
    touch();
}

bool FlexGridModel::contains(int row, int col) const
{
    return row >= 0 && row < m_rows && col >= 0 && col < m_cols;
}

const FlexCell &FlexGridModel::cell(int row, int col) const
{
    // text() and the Cell… getters therefore return FlexCell defaults when the current cell lies
    // outside an empty grid.
    if (!contains(row, col))
        return defaultCell();
    return m_cells[qsizetype(row) * m_cols + col];
}

// No bounds check is made here, so callers test contains() first.
FlexCell &FlexGridModel::cellRef(int row, int col)
{
    return m_cells[qsizetype(row) * m_cols + col];
}

QString FlexGridModel::textMatrix(int row, int col) const
{
    return cell(row, col).text;
}

void FlexGridModel::setTextMatrix(int row, int col, const QString &text)
{
    // Out-of-range writes are dropped, and unchanged text emits nothing.
    if (!contains(row, col) || cellRef(row, col).text == text)
        return;
    cellRef(row, col).text = text;
    touch();
}

QString FlexGridModel::text() const
{
    return textMatrix(m_row, m_col);
}
void FlexGridModel::setText(const QString &text)
{
    setTextMatrix(m_row, m_col, text);
}

int FlexGridModel::colWidth(int col) const
{
    // Out-of-range columns read as width 0.
    return col >= 0 && col < m_cols ? m_colWidths[col] : 0;
}

void FlexGridModel::setColWidth(int col, int twips)
{
    if (col < 0 || col >= m_cols)
        return;
    // Negative widths clamp to 0, and a real change counts as geometry.
    twips = std::max(twips, 0);
    if (m_colWidths[col] == twips)
        return;
    m_colWidths[col] = twips;
    touchGeometry();
}

int FlexGridModel::rowHeight(int row) const
{
    return row >= 0 && row < m_rows ? m_rowHeights[row] : 0;
}

void FlexGridModel::setRowHeight(int row, int twips)
{
    if (row < 0 || row >= m_rows)
        return;
    // A height of 0 is stored like any other but makes the row hidden when spans are merged.
    twips = std::max(twips, 0);
    if (m_rowHeights[row] == twips)
        return;
    m_rowHeights[row] = twips;
    touchGeometry();
}

int FlexGridModel::mergeCells() const
{
    return m_mergeCells;
}

void FlexGridModel::setMergeCells(int mode)
{
    // Only modes 0 to 2 are accepted; any other value is ignored.
    if (mode < 0 || mode > 2 || mode == m_mergeCells)
        return;
    m_mergeCells = mode;
    touch();
}

bool FlexGridModel::mergeRow(int row) const
{
    return row >= 0 && row < m_rows && m_mergeRows[row];
}

void FlexGridModel::setMergeRow(int row, bool merge)
{
    if (row < 0 || row >= m_rows || m_mergeRows[row] == merge)
        return;
    m_mergeRows[row] = merge;
    touch();
}

bool FlexGridModel::mergeCol(int col) const
{
    return col >= 0 && col < m_cols && m_mergeCols[col];
}

void FlexGridModel::setMergeCol(int col, bool merge)
{
    if (col < 0 || col >= m_cols || m_mergeCols[col] == merge)
        return;
    m_mergeCols[col] = merge;
    touch();
}

int FlexGridModel::cellAlignment() const
{
    return cell(m_row, m_col).alignment;
}
quint32 FlexGridModel::cellForeColor() const
{
    return cell(m_row, m_col).foreColor;
}
quint32 FlexGridModel::cellBackColor() const
{
    return cell(m_row, m_col).backColor;
}
int FlexGridModel::cellTextStyle() const
{
    return cell(m_row, m_col).textStyle;
}
bool FlexGridModel::cellFontBold() const
{
    return cell(m_row, m_col).bold;
}

// Writes one FlexCell field of the current cell through a member pointer, with the same no-op on
// an out-of-range current cell or an equal value, so each typed setter needs only one line.
template <typename T> void FlexGridModel::setCurrent(T FlexCell::*member, const T &value)
{
    if (!contains(m_row, m_col) || cellRef(m_row, m_col).*member == value)
        return;
    cellRef(m_row, m_col).*member = value;
    touch();
}

void FlexGridModel::setCellAlignment(int alignment)
{
    setCurrent(&FlexCell::alignment, alignment);
}
void FlexGridModel::setCellForeColor(quint32 ole)
{
    setCurrent(&FlexCell::foreColor, ole);
}
void FlexGridModel::setCellBackColor(quint32 ole)
{
    setCurrent(&FlexCell::backColor, ole);
}
void FlexGridModel::setCellTextStyle(int style)
{
    setCurrent(&FlexCell::textStyle, style);
}
void FlexGridModel::setCellFontBold(bool bold)
{
    setCurrent(&FlexCell::bold, bold);
}

// Sums the widths of the columns left of the current one; for example, widths 960, 960 and 500
// with col 2 give 1920.
int FlexGridModel::cellLeft() const
{
    int left = 0;
    for (int c = 0; c < m_col && c < m_cols; ++c)
        left += m_colWidths[c];
    return left;
}

int FlexGridModel::cellTop() const
{
    int top = 0;
    for (int r = 0; r < m_row && r < m_rows; ++r)
        top += m_rowHeights[r];
    return top;
}

int FlexGridModel::width() const
{
    return m_width;
}

void FlexGridModel::setWidth(int twips)
{
    // The view reports its own size here; nothing is drawn differently, so no changed().
    m_width = std::max(twips, 0);
}

void FlexGridModel::clear()
{
    // Only texts are erased, changed() fires only when at least one cell held text, and
    // geometryRevision stays the same.
    bool any = false;
    for (FlexCell &c : m_cells) {
        if (!c.text.isEmpty()) {
            c.text.clear();
            any = true;
        }
    }
    if (any)
        touch();
}

void FlexGridModel::clearStructure()
{
    // Resets every cell, width, height and merge flag but keeps the row and column counts, the
    // current cell and the merge mode; it always bumps geometryRevision.
    std::fill(m_cells.begin(), m_cells.end(), FlexCell());
    std::fill(m_colWidths.begin(), m_colWidths.end(), DefaultColWidth);
    std::fill(m_rowHeights.begin(), m_rowHeights.end(), DefaultRowHeight);
    std::fill(m_mergeRows.begin(), m_mergeRows.end(), false);
    std::fill(m_mergeCols.begin(), m_mergeCols.end(), false);
    touchGeometry();
}

bool FlexGridModel::isHidden(int row) const
{
    // Callers pass a valid row index.
    return m_rowHeights[row] == 0;
}

// Only a row with its merge flag set widens. The run then extends over neighbours with exactly
// equal text; for example, texts A A B with col 0 give [0,1].
std::pair<int, int> FlexGridModel::horizontalRun(int row, int col) const
{
    int left = col;
    int right = col;
    if (!m_mergeRows[row])
        return {left, right};
    const QString &text = cell(row, col).text;
    while (left > 0 && cell(row, left - 1).text == text)
        --left;
    while (right + 1 < m_cols && cell(row, right + 1).text == text)
        ++right;
    return {left, right};
}

bool FlexGridModel::joinsVertically(int row, int from, int left, int right, const QString &text) const
{
    // Only whole, identical runs join, so every cell of a block reports the same rectangle
    // and the view can paint each block exactly once.
    if (left != right && !m_mergeRows[row])
        return false;
    // Every cell of the run needs its column's merge flag and the same text.
    for (int c = left; c <= right; ++c) {
        if (!m_mergeCols[c] || cell(row, c).text != text)
            return false;
    }
    // In a merging row the run must be maximal: an equal neighbour outside [left,right] means this
    // row's run has another shape, so it does not join.
    if (m_mergeRows[row]) {
        if (left > 0 && cell(row, left - 1).text == text)
            return false;
        if (right + 1 < m_cols && cell(row, right + 1).text == text)
            return false;
    }
    if (m_mergeCells == MergeRestrictRows) {
        // Restrict rows: a column joins vertically only under an identical left part.
        for (int c = 0; c < left; ++c) {
            if (cell(row, c).text != cell(from, c).text)
                return false;
        }
    }
    return true;
}

int FlexGridModel::nextVisibleRow(int row, int step) const
{
    // Hidden rows are skipped, so they never break a vertical merge.
    for (row += step; row >= 0 && row < m_rows; row += step) {
        // Returning -1 when no visible row remains ends the scan loops in mergedSpan.
        if (!isHidden(row))
            return row;
    }
    return -1;
}

// Empty text never merges, so blank cells stay 1×1. The horizontal run is fixed first, then the
// span grows up and down over visible rows that join with the same columns and text, stopping at
// the first row that does not. Hidden rows passed over lie inside top..bottom.
FlexSpan FlexGridModel::mergedSpan(int row, int col) const
{
    FlexSpan span{row, col, row, col};
    if (m_mergeCells == MergeNever || !contains(row, col))
        return span;
    const QString &text = cell(row, col).text;
    if (text.isEmpty())
        return span;
    const auto [left, right] = horizontalRun(row, col);
    span.left = left;
    span.right = right;
    for (int r = nextVisibleRow(row, -1); r >= 0 && joinsVertically(r, row, left, right, text);
         r = nextVisibleRow(r, -1))
        span.top = r;
    for (int r = nextVisibleRow(row, 1); r >= 0 && joinsVertically(r, row, left, right, text);
         r = nextVisibleRow(r, 1))
        span.bottom = r;
    return span;
}

quint64 FlexGridModel::geometryRevision() const
{
    return m_geometryRevision;
}

void FlexGridModel::beginUpdate()
{
    ++m_updateDepth;
}

void FlexGridModel::endUpdate()
{
    // An unbalanced endUpdate is ignored, so the depth never goes negative.
    if (m_updateDepth == 0)
        return;
    // Only the outermost endUpdate emits, and only when something changed inside the batch.
    if (--m_updateDepth == 0 && m_dirty) {
        m_dirty = false;
        emit changed();
    }
}

void FlexGridModel::refresh()
{
    // Emits even inside an open batch and clears the dirty flag, so the batch's own endUpdate
    // stays silent unless later changes mark it dirty again.
    m_dirty = false;
    emit changed();
}

void FlexGridModel::touch()
{
    if (m_updateDepth > 0)
        m_dirty = true;
    else
        emit changed();
}

void FlexGridModel::touchGeometry()
{
    // The revision counts every geometry change, even when several are batched into a single
    // changed().
    ++m_geometryRevision;
    touch();
}

} // namespace lorvane
