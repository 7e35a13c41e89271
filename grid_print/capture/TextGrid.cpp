/*
 * Stores a flex grid's cells in one flat list, with a start offset for each row, so rows may
 * differ in length. The column count is the widths list, which grows as wider rows are appended.
 * Merge settings are stored apart from the cells and are only reported back.
 */
#include "capture/TextGrid.h"

namespace pagemont {

TextGrid::TextGrid(int rows, int cols, int colWidth) : m_widths(qMax(0, cols), colWidth)
{
    // A grid of a given size is filled cell by cell in any order: every cell is there from the start.
    rows = qMax(0, rows);
    // Negative sizes become 0. For example, 3 rows by 4 columns hold 12 empty cells, with rows
    // starting at offsets 0, 4 and 8.
    m_cells.resize(qsizetype(rows) * m_widths.size());
    m_rowStart.reserve(rows);
    for (int r = 0; r < rows; ++r)
        m_rowStart.append(qsizetype(r) * m_widths.size());
}

void TextGrid::appendRow(const QStringList &cells)
{
    beginRow();
    for (const QString &cell : cells)
        appendCell(cell);
}

void TextGrid::beginRow()
{
    m_rowStart.append(m_cells.size());
}

void TextGrid::appendCell(const QString &text)
{
    // A cell appended before any row is begun opens row 0 itself.
    if (m_rowStart.isEmpty())
        beginRow();
    m_cells.append(text);
    const qsizetype width = m_cells.size() - m_rowStart.last();
    // New columns get width -1, the default.
    if (width > m_widths.size())
        m_widths.resize(width, -1);
}

qsizetype TextGrid::rowEnd(int row) const
{
    return row + 1 < m_rowStart.size() ? m_rowStart.at(row + 1) : m_cells.size();
}

int TextGrid::cellsInRow(int row) const
{
    if (row < 0 || row >= m_rowStart.size())
        return 0;
    return int(rowEnd(row) - m_rowStart.at(row));
}

void TextGrid::setColWidth(int col, int twips)
{
    if (col >= 0 && col < m_widths.size())
        m_widths[col] = twips;
}

QString TextGrid::textMatrix(int row, int col) const
{
    if (col < 0 || col >= cellsInRow(row))
        return QString();
    return m_cells.at(m_rowStart.at(row) + col);
}

void TextGrid::setTextMatrix(int row, int col, const QString &text)
{
    if (row < 0 || row >= m_rowStart.size() || col < 0 || col >= m_widths.size())
        return;
    const int held = cellsInRow(row);
    // For example, if row 1 holds 2 cells and col 4 is set, 3 empty cells are inserted at row 1's
    // end and every later row start moves by 3.
    if (col >= held) {
        // Only a short appended row grows here; the rows after it move along.
        const qsizetype grow = col + 1 - held;
        m_cells.insert(rowEnd(row), grow, QString());
        for (qsizetype r = row + 1; r < m_rowStart.size(); ++r)
            m_rowStart[r] += grow;
    }
    m_cells[m_rowStart.at(row) + col] = text;
}

void TextGrid::setMergeCells(int mode)
{
    // Each merge setter marks the flag, even when clearing a row or column, so hasMergeFlags stays
    // true once any setter has run.
    m_hasMergeFlags = true;
    m_mergeCells = mode;
}

void TextGrid::setMergeRow(int row, bool merge)
{
    m_hasMergeFlags = true;
    if (merge)
        m_mergeRows.insert(row);
    else
        m_mergeRows.remove(row);
}

void TextGrid::setMergeCol(int col, bool merge)
{
    m_hasMergeFlags = true;
    if (merge)
        m_mergeCols.insert(col);
    else
        m_mergeCols.remove(col);
}

} // namespace pagemont
