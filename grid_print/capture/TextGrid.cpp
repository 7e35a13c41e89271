#include "capture/TextGrid.h"

namespace pagemont {

TextGrid::TextGrid(int rows, int cols, int colWidth)
    : m_rows(qMax(0, rows)), m_widths(qMax(0, cols), colWidth)
{}

void TextGrid::appendRow(const QStringList &cells)
{
    m_rows.append(cells);
    if (cells.size() > m_widths.size())
        m_widths.resize(cells.size(), -1);
}

void TextGrid::setColWidth(int col, int twips)
{
    if (col >= 0 && col < m_widths.size())
        m_widths[col] = twips;
}

QString TextGrid::textMatrix(int row, int col) const
{
    if (row < 0 || row >= m_rows.size())
        return QString();
    return m_rows.at(row).value(col);
}

void TextGrid::setTextMatrix(int row, int col, const QString &text)
{
    if (row < 0 || row >= m_rows.size() || col < 0 || col >= m_widths.size())
        return;
    QStringList &cells = m_rows[row];
    while (cells.size() <= col)
        cells.append(QString());
    cells[col] = text;
}

void TextGrid::setMergeCells(int mode)
{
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
