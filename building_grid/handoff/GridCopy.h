#pragma once

#include "lorvane_export.h"

#include "grid/FlexGridModel.h"

#include <algorithm>
#include <memory>

namespace lorvane {

/// A copy of one grid into another, done a slice at a time so that a window can show its
/// progress and stop it.
class LORVANE_INTERNAL_EXPORT GridCopyJob
{
public:
    virtual ~GridCopyJob() = default;
    /// Cells to copy: rows × cols of the source (0 for a grid without rows).
    virtual int total() const = 0;
    virtual int done() const = 0;
    /// Copies up to @p cells more cells; false once every cell is copied.
    virtual bool step(int cells) = 0;
};

/**
 * Copies @p Source cell by cell into a FlexGridModel as the enlarged view shows it: for each
 * cell, row by row, its alignment, text colour, text style, bold flag and background, the width
 * of its column, the height of its row, the merge mode, the merge flags of its column and row,
 * and its text. The source is read through the grid operations alone (rows(), cols(),
 * setRow(), setCol(), cellAlignment(), cellForeColor(), cellTextStyle(), cellFontBold(),
 * cellBackColor(), colWidth(), rowHeight(), mergeCells(), mergeCol(), mergeRow(),
 * textMatrix()), so any grid with them serves. The source's current cell walks with the copy
 * and is put back where it was once the copy ends or is dropped.
 */
template <typename Source> class GridCopy : public GridCopyJob
{
public:
    GridCopy(Source &source, FlexGridModel &target)
        : m_source(source), m_target(target), m_rows(source.rows()), m_cols(source.cols()),
          m_savedRow(source.row()), m_savedCol(source.col())
    {
        m_target.setRows(m_rows);
        m_target.setCols(m_cols);
    }
    ~GridCopy() override { restore(); }
    GridCopy(const GridCopy &) = delete;
    GridCopy &operator=(const GridCopy &) = delete;

    int total() const override { return m_rows * m_cols; }
    int done() const override { return m_done; }

    bool step(int cells) override
    {
        const FlexGridUpdate batch(m_target);
        // The source's current cell walks with the copy; a source that batches its changes tells
        // its view once per slice, not twice per cell.
        if constexpr (requires { m_source.beginUpdate(); })
            m_source.beginUpdate();
        for (int i = 0; i < cells && m_done < total(); ++i, ++m_done)
            copyCell(m_done / m_cols, m_done % m_cols);
        if constexpr (requires { m_source.endUpdate(); })
            m_source.endUpdate();
        if (m_done < total())
            return true;
        restore();
        return false;
    }

private:
    void copyCell(int r, int c)
    {
        m_source.setRow(r);
        m_source.setCol(c);
        m_target.setRow(r);
        m_target.setCol(c);
        m_target.setCellAlignment(m_source.cellAlignment());
        m_target.setCellForeColor(m_source.cellForeColor());
        m_target.setCellTextStyle(m_source.cellTextStyle());
        m_target.setCellFontBold(m_source.cellFontBold());
        m_target.setCellBackColor(m_source.cellBackColor());
        m_target.setColWidth(c, m_source.colWidth(c));
        m_target.setRowHeight(r, m_source.rowHeight(r));
        m_target.setMergeCells(m_source.mergeCells());
        m_target.setMergeCol(c, m_source.mergeCol(c));
        m_target.setMergeRow(r, m_source.mergeRow(r));
        m_target.setTextMatrix(r, c, m_source.textMatrix(r, c));
    }

    void restore()
    {
        if (m_restored)
            return;
        m_restored = true;
        if (m_savedRow < m_source.rows())
            m_source.setRow(m_savedRow);
        if (m_savedCol < m_source.cols())
            m_source.setCol(m_savedCol);
    }

    Source &m_source;
    FlexGridModel &m_target;
    const int m_rows;
    const int m_cols;
    const int m_savedRow;
    const int m_savedCol;
    int m_done = 0;
    bool m_restored = false;
};

/// A copy job of any grid with the grid operations.
template <typename Source> std::unique_ptr<GridCopyJob> makeGridCopy(Source &source, FlexGridModel &target)
{
    return std::make_unique<GridCopy<Source>>(source, target);
}

} // namespace lorvane
