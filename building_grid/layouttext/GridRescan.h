#pragma once

#include "lorvane_export.h"

#include "LayoutSnapshot.h"

namespace lorvane {

class BuildingDocument;
class FlexGridModel;

/**
 * Rebuilds the layout model from a grid as it now stands, after an edit and before the
 * layout is written as text.
 *
 * Building variant: every body row (2 … rows−1) gives a floor, labelled with its column-0
 * text trimmed of blanks; a run of rows with the same label is one band. A band of more than
 * one row, or a label the previous model had as special, is special (BeginRow and EndRow the
 * band's first and last row); otherwise the floor is ordinary (BeginRow its row, EndRow 0).
 * Every room column (1 … cols−1) gives a header, unit and position read from the row-0 text
 * before "单元" and the row-1 text before "号". Every body cell gives a cell.
 *
 * Project variant: only rows whose column-0 text is "dalmora1" are read; each gives a floor
 * labelled "dalmora1" and its cells, whose floor is "1" as in a generated project. No headers.
 *
 * Cells keep RoomId and BuildID of the previous cell at the same row and column when their
 * trimmed captions agree, since a hand-made text carries those keys. Headers and cells get
 * the keys a generated layout has (header ID; running cell number from 1). Sizes are the
 * grid's widths and heights in twips; colours the cells' own. handMade is left false.
 */
class LORVANE_INTERNAL_EXPORT GridRescan
{
public:
    static LayoutSnapshot scan(const FlexGridModel &grid, bool project,
                               const Collection<cFloor> &previousFloors,
                               const Collection<cCell> &previousCells);
    static LayoutSnapshot scan(const FlexGridModel &grid, bool project, const LayoutSnapshot &previous)
    {
        return scan(grid, project, previous.floors, previous.cells);
    }
    /// The document as its layout text carries it: its grid rescanned, with its hand-made flag.
    static LayoutSnapshot snapshot(const BuildingDocument &document);
};

} // namespace lorvane
