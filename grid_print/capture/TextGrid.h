#pragma once

#include "pagemont_export.h"

#include "GridSource.h"

#include <QSet>
#include <QStringList>
#include <QVector>

namespace pagemont {

/**
 * A flex grid held in memory, for sources that are not controls (files read by tools, tests):
 * cell texts row by row and one width per column (twips, -1 for the default).
 *
 * Rows appended hold only the cells they were given, one after another in one list, so that a
 * ragged file costs its own cells and not rows times its widest row.
 */
class PAGEMONT_INTERNAL_EXPORT TextGrid : public GridSource
{
public:
    TextGrid() = default;
    TextGrid(int rows, int cols, int colWidth = -1);

    /// Appends a row; the column count grows to the widest row, shorter rows read as empty.
    void appendRow(const QStringList &cells);
    /// Appends a cell to a row begun by beginRow(), as appendRow() does for a whole row.
    void beginRow();
    void appendCell(const QString &text);
    /// The cells the row holds itself; those after them read as empty.
    int cellsInRow(int row) const;
    /// Every cell held, all rows together.
    qsizetype cellCount() const { return m_cells.size(); }

    int rows() const override { return int(m_rowStart.size()); }
    int cols() const override { return int(m_widths.size()); }
    int colWidth(int col) const override { return m_widths.value(col); }
    void setColWidth(int col, int twips) override;
    QString textMatrix(int row, int col) const override;
    void setTextMatrix(int row, int col, const QString &text);

    /// A grid copied from one that merges keeps its flags; until one is set it has none.
    bool hasMergeFlags() const override { return m_hasMergeFlags; }
    int mergeCells() const override { return m_mergeCells; }
    bool mergeRow(int row) const override { return m_mergeRows.contains(row); }
    bool mergeCol(int col) const override { return m_mergeCols.contains(col); }
    void setMergeCells(int mode);
    void setMergeRow(int row, bool merge);
    void setMergeCol(int col, bool merge);

private:
    qsizetype rowEnd(int row) const;

    QVector<QString> m_cells;      // row after row
    QVector<qsizetype> m_rowStart; // where each row's cells begin in m_cells
    QVector<int> m_widths;
    bool m_hasMergeFlags = false;
    int m_mergeCells = 0;
    QSet<int> m_mergeRows;
    QSet<int> m_mergeCols;
};

} // namespace pagemont
