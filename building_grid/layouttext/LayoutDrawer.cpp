/*
 * Draws a LayoutSnapshot into the document's grid. load first gives the snapshot's collections and
 * flags to the document, then calls DrawLayoutFromModel. That method checks isDrawable, opens one
 * update batch, clears and resizes the grid, draws the building or project frame, and then draws
 * the cells. put selects the grid's current cell, so the setCell* calls that follow it style that
 * cell.
 */
#include "LayoutDrawer.h"

#include "LayoutTextSyntax.h"
#include "grid/FlexGridModel.h"
#include "model/BuildingDocument.h"
#include "model/GridLimits.h"
#include "model/LayoutLook.h"
#include "model/LayoutProgress.h"

#include <algorithm>
#include <cmath>

namespace lorvane {

namespace {

constexpr int kProjectFrame = 20; // width of the marker column and height of row 0, twips

int twips(float value)
{
    // This also catches NaN, since !(NaN > 0) is true, so negative and undefined sizes become 0.
    // For example 1234.6 gives 1235 and 50000 is clamped to 40000.
    if (!(value > 0))
        return 0;
    return int(std::min(std::round(value), float(LayoutDrawer::MaxTwips)));
}

} // namespace

bool LayoutDrawer::isDrawable(const LayoutSnapshot &layout)
{
    // A negative rows or cols fails these tests as well. The product is taken in qint64 so a large
    // size cannot overflow int before the comparison.
    if (layout.cells.isEmpty() || layout.rows < 3 || layout.cols < 2)
        return false;
    return qint64(layout.rows) * layout.cols <= GridLimits::MaxGridCells;
}

LayoutDrawer::LayoutDrawer(BuildingDocument &document) : m_document(document), m_grid(document.grid()) {}

bool LayoutDrawer::load(const LayoutSnapshot &layout)
{
    // The flags and collections are set before the drawability check, so a refused layout still
    // replaces them.
    m_document.setHandMade(layout.handMade);
    if (layout.isProject())
        m_document.setProject(true);
    m_document.adoptCollections(layout.headers, layout.floors, layout.cells);
    return isDrawable(layout) && DrawLayoutFromModel(layout);
}

bool LayoutDrawer::DrawLayoutFromModel(const LayoutSnapshot &layout)
{
    if (!isDrawable(layout)) {
        // A refused layout still sends end() to the receiver, even though begin() was never sent.
        if (m_progress)
            m_progress->end();
        return false;
    }
    if (m_progress)
        m_progress->begin(int(layout.cells.count()));
    {
        // The inner block limits the batch's lifetime, so the batch ends before the receiver gets
        // end().
        FlexGridUpdate batch(m_grid);
        // The structure is cleared before resizing, so no merges or sizes from the old grid
        // remain.
        m_grid.clearStructure();
        m_grid.setRows(layout.rows);
        m_grid.setCols(layout.cols);
        if (layout.isProject())
            drawProjectFrame(layout);
        else
            drawBuildingFrame(layout);
        drawCells(layout);
    }
    if (m_progress)
        m_progress->end();
    return true;
}

bool LayoutDrawer::inBody(int row, int col) const
{
    // Rows 0–1 and column 0 hold the frame, so only cells outside them are body.
    return row >= 2 && row < m_grid.rows() && col >= 1 && col < m_grid.cols();
}

void LayoutDrawer::put(int row, int col, const QString &text)
{
    m_grid.setRow(row);
    m_grid.setCol(col);
    m_grid.setText(text);
    m_grid.setCellAlignment(FlexGridModel::AlignCenterCenter);
}

void LayoutDrawer::drawBuildingFrame(const LayoutSnapshot &layout)
{
    m_grid.setMergeCells(FlexGridModel::MergeFree);
    m_grid.setMergeCol(0, true);
    m_grid.setMergeRow(0, true);
    m_grid.setRowHeight(0, LayoutLook::HeaderRowHeight);
    // Without headers, row 1 gets the default header height; otherwise the first header's height
    // decides.
    m_grid.setRowHeight(1, layout.headers.isEmpty() ? LayoutLook::HeaderRowHeight
                                                    : twips(layout.headers[0].Height));

    const auto title = [this](int row, int col, const QString &text, quint32 color) {
        put(row, col, text);
        m_grid.setCellFontBold(true);
        m_grid.setCellTextStyle(FlexGridModel::TextRaised);
        m_grid.setCellForeColor(color);
    };
    title(0, 0, LayoutLook::FloorHeader, 0);
    title(1, 0, LayoutLook::FloorHeader, 0);
    for (const cHeader &h : layout.headers) {
        if (h.col < 1 || h.col >= m_grid.cols())
            continue;
        title(0, h.col, QString::number(h.DanYuan) + QStringLiteral("单元"), LayoutLook::UnitHeaderColor);
        title(1, h.col, QString::number(h.No) + QStringLiteral("号"), LayoutLook::PositionHeaderColor);
        m_grid.setColWidth(h.col, twips(h.Width));
    }
    for (const cFloor &f : layout.floors) {
        if (f.row < 2 || f.row >= m_grid.rows())
            continue;
        title(f.row, 0, QLatin1Char(' ') + LayoutTextSyntax::trimBlanks(f.Floor),
              LayoutLook::FloorLabelColor);
        // Every drawn floor sets column 0's width, so the last valid floor in the list decides it.
        m_grid.setColWidth(0, twips(f.Width));
        m_grid.setRowHeight(f.row, twips(f.Height));
    }
}

void LayoutDrawer::drawProjectFrame(const LayoutSnapshot &layout)
{
    m_grid.setMergeCells(FlexGridModel::MergeRestrictRows);
    m_grid.setMergeCol(0, true);
    m_grid.setMergeRow(0, true);
    m_grid.setColWidth(0, kProjectFrame);
    m_grid.setRowHeight(0, kProjectFrame);
    // A height of 0 hides row 1 in the project grid.
    m_grid.setRowHeight(1, 0);
    m_grid.setTextMatrix(0, 0, LayoutLook::FloorHeader);
    m_grid.setTextMatrix(1, 0, LayoutLook::FloorHeader);
    for (const cFloor &f : layout.floors) {
        if (f.row < 2 || f.row >= m_grid.rows())
            continue;
        put(f.row, 0, LayoutSnapshot::ProjectMarker);
        m_grid.setCellForeColor(LayoutLook::HighlightColor);
        m_grid.setColWidth(0, twips(f.Width));
        m_grid.setRowHeight(f.row, twips(f.Height));
    }
}

void LayoutDrawer::drawCells(const LayoutSnapshot &layout)
{
    for (int r = 2; r < m_grid.rows(); ++r)
        m_grid.setMergeRow(r, true);
    int done = 0;
    for (const cCell &c : layout.cells) {
        // done counts every cell, skipped ones too, so the last value equals the count passed to
        // begin().
        if (m_progress)
            m_progress->setValue(++done);
        if (!inBody(c.row, c.col))
            continue;
        put(c.row, c.col, c.Caption);
        // Every cell sets its column's width, so the last cell drawn in a column decides that
        // width.
        m_grid.setColWidth(c.col, twips(c.Width));
        m_grid.setCellBackColor(quint32(c.BackColor));
        m_grid.setCellForeColor(quint32(c.TextColor));
    }
}

} // namespace lorvane
