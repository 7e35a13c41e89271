/*
 * Drives PreviewSurface over a BuildAdmin that has laid out a 300-row grid, shown offscreen at 900
 * × 700, and checks the pixels of its backscreen. The checks cover white pages framed in black on
 * a grey desk for each arrangement, text on the page, zoom steps, bar and drag panning, the
 * right-button signals and turning the paper. The fixture writes settings, lays out the job, then
 * shows and draws the surface before any test grabs an image. Slot positions are read back from
 * the surface's layout, so every pixel check follows what the layout computed.
 */
#include "PrintTestSupport.h"

#include "capture/TextGrid.h"
#include "interaction/ScriptedPrintInteraction.h"
#include "preview/BuildAdmin.h"
#include "preview/PreviewSurface.h"

#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace pagemont;

namespace {

// The grey painted around and between the pages; pixels just outside a frame are compared against
// it.
const QColor Desk(0x80, 0x80, 0x80);

/// A surface over a laid-out job of several pages, shown offscreen at a known size.
class PreviewSurfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir.writeDefaults();
        // 300 rows of two columns, the second mixing a Chinese character with the row number, are
        // enough for at least six pages.
        TextGrid grid(300, 2, 2000);
        for (int r = 0; r < 300; ++r) {
            grid.setTextMatrix(r, 0, QString::number(r));
            grid.setTextMatrix(r, 1, QStringLiteral("房%1").arg(r));
        }
        admin.setInteraction(&ui);
        ASSERT_TRUE(admin.doPreview(grid));
        ASSERT_GE(admin.Totalpages(), 6);
        admin.setProperty("strSCliectRect", QStringLiteral("big"));
        surface.resize(900, 700);
        surface.show();
        // Paints the backscreen once, so a grab has something to read even before an arrangement
        // call.
        surface.OnDraw();
    }

    // Renders the backscreen widget into an image for pixel checks.
    QImage grab() { return surface.Backscreen()->grab().toImage(); }

    /// The white page and its black frame at the slot's corner, the desk just outside it.
    void expectFrame(const QImage &image, int slot)
    {
        const QRect r = surface.layout().slotPixels(slot).toRect();
        SCOPED_TRACE(testing::Message() << "slot " << slot << " at " << r.x() << "," << r.y());
        // Two pixels inside the slot's corner must already be white page, past the frame line.
        EXPECT_EQ(image.pixelColor(r.x() + 2, r.y() + 2), QColor(Qt::white));
        // Slots of the first column and row start at the viewport's edge, their frame outside;
        // the desk shows between slots where the 200 twips gap is wide enough to see.
        const bool gapShows = PreviewLayout::SlotGap / (surface.layout().k() * 15) >= 5;
        // The gap in pixels is 200 twips over k × 15 twips a pixel, so the desk is sought 3 px
        // outside the frame only when the gap is at least 5 px wide.
        if (r.x() > 0) {
            EXPECT_EQ(image.pixelColor(r.x() - 1, r.y() + 5), QColor(Qt::black));
            if (gapShows) {
                EXPECT_EQ(image.pixelColor(r.x() - 3, r.y() + 5), Desk);
            }
        }
        if (r.y() > 0) {
            EXPECT_EQ(image.pixelColor(r.x() + 5, r.y() - 1), QColor(Qt::black));
            if (gapShows) {
                EXPECT_EQ(image.pixelColor(r.x() + 5, r.y() - 3), Desk);
            }
        }
    }

    ScopedSettingsDir dir;
    ScriptedPrintInteraction ui;
    BuildAdmin admin;
    // Declared after admin, so admin is built before the surface that takes its address and
    // destroyed after it.
    PreviewSurface surface{&admin};
};

TEST_F(PreviewSurfaceTest, shouldDrawPageFramesWhereEachArrangementPutsThem)
{
    struct Case
    {
        const char *name;
        std::function<void()> show;
        int columns;
        int rows;
    };
    // Each case pairs an arrangement call with the columns and rows it must produce; six pages
    // fill even the largest grid.
    const QList<Case> cases = {
        {"whole", [&] { surface.showWholePage(); }, 1, 1},
        {"two", [&] { surface.showMuliPage(2); }, 2, 1},
        {"four", [&] { surface.showMuliPage(4); }, 2, 2},
        {"six", [&] { surface.showMuliPage(6); }, 3, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        ASSERT_EQ(surface.layout().columns(), c.columns);
        ASSERT_EQ(surface.layout().rows(), c.rows);
        const QImage image = grab();
        for (int slot = 0; slot < c.columns * c.rows; ++slot)
            expectFrame(image, slot);
        // The whole grid fits: nothing to scroll, desk to the right of the last column.
        EXPECT_FALSE(surface.Vbar()->isEnabled());
        EXPECT_FALSE(surface.Hbar()->isEnabled());
        const QRectF last = surface.layout().slotPixels(c.columns - 1);
        // Four pixels right of the last column's right edge, at its middle height, must be desk,
        // not page.
        EXPECT_EQ(image.pixelColor(int(last.right()) + 4, int(last.center().y())), Desk);
    }
}

TEST_F(PreviewSurfaceTest, shouldShowEveryPageInTheMultipleArrangementAndTextOnThem)
{
    // A factor of 0.25 is reported by DispScale as the divisor 4 (the zoom test shows the
    // reciprocal), so the pages shrink and many columns fit.
    surface.setDispScale(0.25);
    surface.showAllPage();
    const int columns = surface.layout().columns();
    // Rows are the pages divided by columns, rounded up: for example 7 pages over 3 columns give 6
    // / 3 + 1 = 3.
    EXPECT_EQ(surface.layout().rows(), (admin.Totalpages() - 1) / columns + 1);
    const QImage image = grab();
    for (int slot = 0; slot < admin.Totalpages(); ++slot)
        expectFrame(image, slot);
    // Text was painted on the first page.
    const QRect page = surface.layout().slotPixels(0).toRect().adjusted(2, 2, -2, -2);
    // The page is shrunk by two pixels on each side, so the black frame is not counted as ink.
    int inked = 0;
    for (int y = page.top(); y < page.bottom(); ++y)
        for (int x = page.left(); x < page.right(); ++x)
            inked += image.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(inked, 100);
}

TEST_F(PreviewSurfaceTest, shouldHalveThePageOnScreenOnZoomInAndReportTheDivisor)
{
    surface.showPage();
    const double before = surface.layout().slotPixels(0).width();
    const QImage one = grab();
    // Each zoomIn doubles the divisor, 1 → 2 → 4 → 8, halving the page width on screen each time.
    surface.zoomIn();
    surface.zoomIn();
    surface.zoomIn();
    EXPECT_DOUBLE_EQ(surface.DispScale(), 8.0);
    const QImage small = grab();
    EXPECT_NEAR(surface.layout().slotPixels(0).width(), before / 8, 0.01);
    // The page's right edge is drawn where the smaller page ends, not where the big one did.
    const int edge = int(before / 8);
    // At the same x, the earlier image still showed white page while the zoomed one shows desk, so
    // the edge was repainted.
    EXPECT_EQ(small.pixelColor(edge + 4, 20), Desk);
    EXPECT_EQ(one.pixelColor(edge + 4, 5), QColor(Qt::white));
    surface.zoomOut();
    EXPECT_DOUBLE_EQ(surface.DispScale(), 4.0);
    // A factor of 2 means 200 %, reported as the divisor 0.5.
    surface.setDispScale(2);
    EXPECT_DOUBLE_EQ(surface.DispScale(), 0.5);
    EXPECT_TRUE(surface.Vbar()->isEnabled()) << "a page at 200 % is taller than the viewport";
}

TEST_F(PreviewSurfaceTest, shouldMoveThePagesWhenTheBarMovesOrThePaperIsDragged)
{
    surface.showPage();
    ASSERT_TRUE(surface.Vbar()->isEnabled());
    // Bar value 10 pans the pages 10 × 100 twips up, as in the layout test.
    surface.Vbar()->setValue(10);
    EXPECT_EQ(surface.layout().panY(), -1000);
    // Enters pan mode, in which a left-button drag moves the paper.
    surface.Pan();
    const QPoint from(100, 100);
    QTest::mousePress(surface.Backscreen(), Qt::LeftButton, {}, from);
    QTest::mouseRelease(surface.Backscreen(), Qt::LeftButton, {}, from + QPoint(10, 20));
    // The 10 × 20 pixel drag becomes 150 × 300 twips at 15 twips a pixel, added to the pan the bar
    // already set.
    EXPECT_EQ(surface.layout().panX(), 10 * 15);
    EXPECT_EQ(surface.layout().panY(), -1000 + 20 * 15);
    // Leaving pan mode returns the mouse to clicking.
    surface.setMouse();
    EXPECT_FALSE(surface.panMode());
}

TEST_F(PreviewSurfaceTest, shouldRaiseClickAndMouseUpForTheRightButtonOnly)
{
    surface.showWholePage();
    // The spies record every emission of Click and MouseUp so their counts and arguments can be
    // checked.
    QSignalSpy clicks(&surface, &PreviewSurface::Click);
    QSignalSpy ups(&surface, &PreviewSurface::MouseUp);
    const QPoint onPage = surface.layout().slotPixels(0).center().toPoint();
    QTest::mouseClick(surface.Backscreen(), Qt::LeftButton, {}, onPage);
    EXPECT_EQ(clicks.count() + ups.count(), 0);
    QTest::mouseClick(surface.Backscreen(), Qt::RightButton, {}, onPage);
    ASSERT_EQ(clicks.count(), 1);
    ASSERT_EQ(ups.count(), 1);
    // Both signals carry 2 in their first argument for the right button.
    EXPECT_EQ(clicks.first().first().toInt(), 2);
    EXPECT_EQ(ups.first().first().toInt(), 2);
}

TEST_F(PreviewSurfaceTest, shouldTurnThePaperWhenTheOrientationChanges)
{
    const int width = admin.myWidth();
    const int height = admin.myHeight();
    // true keeps the paper as it is, while false swaps the admin's width and height.
    surface.VerticalDir(true);
    EXPECT_EQ(admin.myWidth(), width);
    surface.VerticalDir(false);
    EXPECT_EQ(admin.myWidth(), height);
    EXPECT_EQ(admin.myHeight(), width);
    surface.showMuliPage(2);
    EXPECT_EQ(surface.layout().rows(), 2) << "landscape pages stack";
}

} // namespace
