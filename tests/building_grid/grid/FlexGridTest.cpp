/*
 * Checks FlexGrid, the widget that shows a FlexGridModel. It covers the conversion of twip sizes
 * to pixels through the logical DPI, hit testing with rowAt/colAt, the click, double-click and
 * press signals, and the painting of colours, merged blocks, raised text and hidden rows. It also
 * checks the scroll bars and a view over a model it does not own. Fixture tests use a shown 400 ×
 * 300 grid of 5 rows and 4 columns, change its model, and then read pixels from a grab of the
 * viewport.
 */
#include "grid/FlexGrid.h"

#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

/// A shown grid of fixed pixel size with 1440-twip-per-inch sizes easy to convert.
class FlexGridWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Size and content are set before show, and the wait for exposure makes cell geometry and
        // grabs reflect a real window.
        grid.resize(400, 300);
        grid.model()->setRows(5);
        grid.model()->setCols(4);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    // 1440 twips make one inch, so px(1440) equals logicalDpiX pixels, which keeps the expected
    // values below simple.
    int px(int twips) const { return grid.twipsToPixelsX(twips); }
    int py(int twips) const { return grid.twipsToPixelsY(twips); }
    QImage viewportImage() { return grid.viewport()->grab().toImage(); }

    FlexGrid grid;
};

} // namespace

// Column 0 is 1440 twips, one inch, so it is dpiX pixels wide; row 0 is 720 twips, so it is dpiY /
// 2 pixels high. Row 1 has height 0, so row 2 starts right where row 0 ends. Points outside the
// grid give -1, and a row past the end gives a null rect.
TEST_F(FlexGridWidgetTest, shouldMapPixelsToCellsWithTwipSizes)
{
    FlexGridModel *m = grid.model();
    m->setColWidth(0, 1440);
    m->setRowHeight(0, 720);
    m->setRowHeight(1, 0);

    const int dpiX = grid.logicalDpiX();
    const int dpiY = grid.logicalDpiY();
    EXPECT_EQ(grid.cellRect(0, 0), QRect(0, 0, dpiX, dpiY / 2));
    const QRect second = grid.cellRect(2, 1);
    EXPECT_EQ(second.left(), dpiX);
    EXPECT_EQ(second.top(), dpiY / 2);
    EXPECT_EQ(second.width(), px(FlexGridModel::DefaultColWidth));

    EXPECT_EQ(grid.colAt(dpiX - 1), 0);
    EXPECT_EQ(grid.colAt(dpiX), 1);
    // The hidden row 1 is never hit: the pixel below row 0 is row 2.
    EXPECT_EQ(grid.rowAt(dpiY / 2), 2);
    EXPECT_EQ(grid.rowAt(-1), -1);
    EXPECT_EQ(grid.colAt(5000), -1);
    EXPECT_TRUE(grid.cellRect(9, 0).isNull());
}

// The resize event must be delivered before the check, hence processEvents. The model's width then
// equals the viewport width converted to twips.
TEST_F(FlexGridWidgetTest, shouldKeepModelWidthEqualToViewportTwips)
{
    grid.resize(600, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.model()->width(), grid.pixelsToTwipsX(grid.viewport()->width()));
    EXPECT_EQ(grid.gridWidth(), grid.model()->width());
}

// The click lands in the merged "302" block at column 2, and that column, not the block's first,
// becomes current. One click yields one cellClicked with (3,2), one enterCell and one
// mousePressed.
TEST_F(FlexGridWidgetTest, shouldMakeClickedCellCurrentAndEmitClick)
{
    QSignalSpy clicked(&grid, &FlexGrid::cellClicked);
    QSignalSpy entered(&grid, &FlexGrid::enterCell);
    QSignalSpy pressed(&grid, &FlexGrid::mousePressed);
    grid.model()->setMergeCells(1);
    grid.model()->setMergeRow(3, true);
    grid.model()->setTextMatrix(3, 1, QStringLiteral("302"));
    grid.model()->setTextMatrix(3, 2, QStringLiteral("302"));

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(3, 2).center());

    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(grid.col(), 2); // the clicked cell, not the block's first column
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), 3);
    EXPECT_EQ(clicked[0][1].toInt(), 2);
    ASSERT_EQ(entered.count(), 1);
    EXPECT_EQ(pressed.count(), 1);

    // Clicking the same cell again is a click but not a cell change.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(3, 2).center());
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_EQ(entered.count(), 1);
}

// A right press reports the button and the viewport position through mousePressed only: no
// cellClicked, and the current row stays 0.
TEST_F(FlexGridWidgetTest, shouldReportRightButtonWithoutMovingCurrentCell)
{
    QSignalSpy pressed(&grid, &FlexGrid::mousePressed);
    QSignalSpy clicked(&grid, &FlexGrid::cellClicked);
    const QPoint pos = grid.cellRect(2, 2).center();

    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, pos);

    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(pressed[0][1].toPoint(), pos);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(grid.row(), 0);
}

TEST_F(FlexGridWidgetTest, shouldEmitDoubleClickForCellUnderMouse)
{
    QSignalSpy doubled(&grid, &FlexGrid::cellDoubleClicked);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(1, 3).center());
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled[0][0].toInt(), 1);
    EXPECT_EQ(doubled[0][1].toInt(), 3);
}

// 0x0000FF is red in OLE order, so (1,1) paints red, while its neighbour keeps the white default.
// The merged "A" block takes (3,0)'s green and spans both cells. The pixel at cell 0's right edge,
// where a grid line would otherwise fall, is green too.
TEST_F(FlexGridWidgetTest, shouldPaintCellBackgroundAndMergedBlockWithoutInnerLine)
{
    FlexGridModel *m = grid.model();
    m->setRow(1);
    m->setCol(1);
    m->setCellBackColor(0x0000FF); // red in OLE order
    m->setMergeCells(1);
    m->setMergeRow(3, true);
    m->setTextMatrix(3, 0, QStringLiteral("A"));
    m->setTextMatrix(3, 1, QStringLiteral("A"));
    m->setRow(3);
    m->setCol(0);
    m->setCellBackColor(0x00FF00);

    const QImage image = viewportImage();
    const QRect red = grid.cellRect(1, 1);
    EXPECT_EQ(QColor(image.pixel(red.center())), QColor(255, 0, 0));
    EXPECT_EQ(QColor(image.pixel(grid.cellRect(1, 2).center())), QColor(255, 255, 255));

    // The block takes its first cell's colour and has no grid line between its cells.
    const QRect block = grid.spanRect(3, 1);
    EXPECT_EQ(block, grid.cellRect(3, 0).united(grid.cellRect(3, 1)));
    const int y = block.top() + 2;
    EXPECT_EQ(QColor(image.pixel(grid.cellRect(3, 0).right(), y)), QColor(0, 255, 0));
    EXPECT_EQ(QColor(image.pixel(grid.cellRect(3, 1).center().x(), y)), QColor(0, 255, 0));
}

// Both cells share the grey background, the "HH" text and alignment 4; only style 1 differs. Grey
// 0x808080 gives qGray 128 and black text gives 0, so any pixel above 200 comes from the raised
// drawing.
TEST_F(FlexGridWidgetTest, shouldDrawRaisedTextDifferentlyFromFlatText)
{
    FlexGridModel *m = grid.model();
    m->setText(QStringLiteral("HH"));
    m->setCellAlignment(4);
    m->setCol(1);
    m->setText(QStringLiteral("HH"));
    m->setCellAlignment(4);
    m->setCellTextStyle(1);
    m->setCellBackColor(0x808080);
    m->setRow(0);
    m->setCol(0);
    m->setCellBackColor(0x808080);

    const QImage image = viewportImage();
    const QImage flat = image.copy(grid.cellRect(0, 0));
    const QImage raised = image.copy(grid.cellRect(0, 1));
    EXPECT_NE(flat, raised);
    // The raised copy adds light pixels that the grey background and black text lack.
    int light = 0;
    for (int y = 0; y < raised.height(); ++y)
        for (int x = 0; x < raised.width(); ++x)
            light += qGray(raised.pixel(x, y)) > 200;
    EXPECT_GT(light, 0);
}

// The row is red but 0 high, so no pixel down to row 3's bottom edge in column 0 may be red.
TEST_F(FlexGridWidgetTest, shouldNotShowRowOfHeightZero)
{
    FlexGridModel *m = grid.model();
    m->setRow(1);
    m->setCol(0);
    m->setCellBackColor(0x0000FF);
    m->setRowHeight(1, 0);

    EXPECT_EQ(grid.cellRect(1, 0).height(), 0);
    const QImage image = viewportImage();
    for (int y = 0; y < grid.cellRect(3, 0).bottom(); ++y)
        ASSERT_NE(QColor(image.pixel(grid.cellRect(0, 0).center().x(), y)), QColor(255, 0, 0)) << y;
}

// 500 rows and 60 default-width columns overflow 400 × 300, so both bars appear once layout events
// are processed. At the vertical maximum, row 499 ends exactly on the viewport's last pixel.
TEST_F(FlexGridWidgetTest, shouldShowScrollBarsForLargeGridAndScrollCells)
{
    EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
    grid.model()->setRows(500);
    grid.model()->setCols(60);
    QCoreApplication::processEvents();
    EXPECT_TRUE(grid.verticalScrollBar()->isVisible());
    EXPECT_TRUE(grid.horizontalScrollBar()->isVisible());

    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    EXPECT_EQ(grid.rowAt(grid.viewport()->height() - 1), 499);
    EXPECT_EQ(grid.cellRect(499, 0).bottom(), grid.viewport()->height() - 1);
}

// Writes through the view land in the outside model, and the model outlives the view with the text
// still in it.
TEST(FlexGridSharedModelTest, shouldShowAModelItDoesNotOwn)
{
    FlexGridModel model;
    model.setRows(2);
    model.setCols(2);
    {
        FlexGrid view(&model);
        view.setTextMatrix(1, 1, QStringLiteral("x"));
        EXPECT_EQ(view.model(), &model);
    }
    EXPECT_EQ(model.textMatrix(1, 1), "x");
}
