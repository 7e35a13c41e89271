#pragma once

#include "lorvane_export.h"

namespace lorvane {

class FlexGridModel;
struct FlexCell;

/**
 * Row and column surgery on a flex grid through its plain operations, and the runs of equal
 * captions the editing commands act on. Rows and columns count from 0; body rows start at 2,
 * room columns at 1. Callers batch the changes (beginUpdate/endUpdate) so a view repaints once.
 */
namespace GridRows {

/// An inclusive range of rows or columns.
struct LORVANE_INTERNAL_EXPORT Run
{
    int first = 0;
    int last = -1;
    int size() const { return last - first + 1; }
    bool contains(int i) const { return i >= first && i <= last; }
};

/// Writes every attribute of @p cell into (row, col).
LORVANE_INTERNAL_EXPORT void putCell(FlexGridModel &grid, int row, int col, const FlexCell &cell);

/// Inserts @p count empty rows before @p at (at == rows() appends); rows below move down.
LORVANE_INTERNAL_EXPORT void insertRows(FlexGridModel &grid, int at, int count);
/// Removes rows first … first+count−1; rows below move up with texts, formats, heights, flags.
LORVANE_INTERNAL_EXPORT void removeRows(FlexGridModel &grid, int first, int count);
/// Inserts @p count columns before @p at; each new cell copies its left neighbour, width too.
LORVANE_INTERNAL_EXPORT void insertColsCopyingLeft(FlexGridModel &grid, int at, int count);

/// The body rows around @p row whose column-0 label, trimmed, is the same: one floor's band.
LORVANE_INTERNAL_EXPORT Run floorBand(const FlexGridModel &grid, int row);
/// The consecutive body rows of column @p col around @p row with the same trimmed caption.
LORVANE_INTERNAL_EXPORT Run verticalRun(const FlexGridModel &grid, int row, int col);
/// The consecutive room columns of @p row around @p col with the same trimmed caption.
LORVANE_INTERNAL_EXPORT Run horizontalRun(const FlexGridModel &grid, int row, int col);

} // namespace GridRows

} // namespace lorvane
