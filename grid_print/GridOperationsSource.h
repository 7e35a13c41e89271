#pragma once

#include "GridSource.h"

namespace pagemont {

/**
 * A GridSource over any class with the grid operations rows(), cols(), colWidth(col),
 * setColWidth(col, twips) and textMatrix(row, col), such as the building table's FlexGrid and
 * FlexGridModel, and, when the class has them, mergeCells(), mergeRow(row) and mergeCol(col).
 * The grid is kept by the caller and read only while capturing.
 */
template <typename Grid> class GridOperationsSource : public GridSource
{
public:
    explicit GridOperationsSource(Grid &grid) : m_grid(grid) {}

    int rows() const override { return m_grid.rows(); }
    int cols() const override { return m_grid.cols(); }
    int colWidth(int col) const override { return m_grid.colWidth(col); }
    void setColWidth(int col, int twips) override { m_grid.setColWidth(col, twips); }
    QString textMatrix(int row, int col) const override { return m_grid.textMatrix(row, col); }

    // A grid class with merge flags hands them on; one that also says whether it has them set
    // (an in-memory grid filled from a file) is asked.
    bool hasMergeFlags() const override
    {
        if constexpr (requires { m_grid.hasMergeFlags(); })
            return m_grid.hasMergeFlags();
        else
            return requires
            {
                m_grid.mergeCells();
            };
    }
    int mergeCells() const override
    {
        if constexpr (requires { m_grid.mergeCells(); })
            return m_grid.mergeCells();
        else
            return 0;
    }
    bool mergeRow(int row) const override
    {
        if constexpr (requires { m_grid.mergeRow(row); })
            return m_grid.mergeRow(row);
        else
            return false;
    }
    bool mergeCol(int col) const override
    {
        if constexpr (requires { m_grid.mergeCol(col); })
            return m_grid.mergeCol(col);
        else
            return false;
    }

private:
    Grid &m_grid;
};

} // namespace pagemont

// Hosts name these as they did before the library had a namespace.
using pagemont::GridOperationsSource;
