#pragma once

#include "capture/GridSource.h"

/**
 * A GridSource over any class with the grid operations rows(), cols(), colWidth(col),
 * setColWidth(col, twips) and textMatrix(row, col), such as the building table's FlexGrid and
 * FlexGridModel. The grid is kept by the caller and read only while capturing.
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

private:
    Grid &m_grid;
};
