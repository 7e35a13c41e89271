#pragma once

#include "lorvane_export.h"

#include "LayoutSnapshot.h"

namespace lorvane {

class BuildingDocument;
class FlexGridModel;
class LayoutProgress;

/**
 * DrawLayoutFromModel: draws a layout read from a text into a grid, in the look a generated
 * layout has. A building gets its two header rows (unit in red, position in blue) and its
 * floor column (magenta, one leading blank); a project (a "dalmora1" floor) gets the project
 * grid with the marker in column 0 and row 1 hidden. Widths and heights come from the
 * objects; each cell gets its caption, centred, with its colours.
 *
 * The document (and the progress receiver, when set) belong to the caller and must outlive the
 * drawer. The whole draw is one update batch, so a view repaints once.
 *
 * A text may say anything, so the drawer checks before it touches the grid: a layout without
 * cells, with a negative size, without a body (fewer than 3 rows or 2 columns) or with more
 * than GridLimits::MaxGridCells cells is refused and the grid is left as it was. Objects
 * that lie outside the body of the grid are skipped; sizes are clamped to 0 … MaxTwips.
 */
class LORVANE_INTERNAL_EXPORT LayoutDrawer
{
public:
    static constexpr int MaxTwips = 40000; ///< keeps the summed geometry of the largest grid inside int

    explicit LayoutDrawer(BuildingDocument &document);

    /// Progress receiver: begin(number of cells), one step per cell, end(). Not owned; may be nullptr.
    void setProgress(LayoutProgress *progress) { m_progress = progress; }

    /// True when the layout was drawn; false, with the grid untouched, when it was refused.
    bool DrawLayoutFromModel(const LayoutSnapshot &layout);
    /**
     * Makes @p layout the document: its collections and hand-made flag (and the project flag when
     * it is a project), then its grid drawn. False when it was refused: the collections are then
     * the layout's all the same, and the grid is as it was.
     */
    bool load(const LayoutSnapshot &layout);

    /// True when layout can be drawn (see the class comment).
    static bool isDrawable(const LayoutSnapshot &layout);

private:
    void drawBuildingFrame(const LayoutSnapshot &layout);
    void drawProjectFrame(const LayoutSnapshot &layout);
    void drawCells(const LayoutSnapshot &layout);
    bool inBody(int row, int col) const;
    void put(int row, int col, const QString &text);

    BuildingDocument &m_document;
    FlexGridModel &m_grid;
    LayoutProgress *m_progress = nullptr;
};

} // namespace lorvane
