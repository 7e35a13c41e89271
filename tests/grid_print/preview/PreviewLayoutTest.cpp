/*
 * Checks PreviewLayout's arithmetic with no widget involved. It covers which grid each OrderStyle
 * picks, how many columns fit at a given k, and the zoom that fit() chooses. It also covers the
 * scroll bars derived from the hidden part, the slot rectangles in twips with their gaps, and
 * which page a slot shows. The a4 helper sets only paper, viewport and page count, so every test
 * calls arrange before reading columns, rows or slots.
 */
#include "preview/PreviewLayout.h"

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace pagemont;

namespace {

/// An A4 portrait paper in a viewport of 800 × 600 pixels at 96 dpi (15 twips a pixel).
PreviewLayout a4(int pages = 1)
{
    PreviewLayout layout;
    layout.setPaper(11907, 16840);
    layout.setViewport(QSizeF(800, 600));
    layout.setTotalPages(pages);
    return layout;
}

TEST(PreviewLayout, shouldArrangeTheFixedGridsAndTurnTwoPagesForLandscape)
{
    PreviewLayout layout = a4();
    layout.arrange(OrderStyle::Two);
    EXPECT_EQ(layout.columns(), 2);
    EXPECT_EQ(layout.rows(), 1);
    layout.arrange(OrderStyle::Six);
    // Six pages give three columns and two rows, packed into one check as columns × 10 + rows =
    // 32.
    EXPECT_EQ(layout.columns() * 10 + layout.rows(), 32);
    // Swapping width and height turns the paper to landscape, and the two-page grid then stacks
    // its pages, so slot 1 lies below slot 0.
    layout.setPaper(16840, 11907);
    layout.arrange(OrderStyle::Two);
    EXPECT_EQ(layout.columns(), 1);
    EXPECT_EQ(layout.rows(), 2);
    EXPECT_GT(layout.slotRect(1).top(), layout.slotRect(0).bottom());
}

TEST(PreviewLayout, shouldCountColumnsThatFitAndRowsForEveryPage)
{
    PreviewLayout layout = a4(7);
    // 800 px × 15 × k must hold 3 pages of 11907 twips but not 4.
    layout.setK(3.0);
    layout.arrange(OrderStyle::Multiple);
    EXPECT_EQ(layout.columns(), 3);
    // Seven pages over three columns need three rows, the last one holding a single page.
    EXPECT_EQ(layout.rows(), 3);
    // Slots count from 0 and pages from 1, so slot 6 shows the seventh page.
    EXPECT_EQ(layout.pageOfSlot(6, 1), 7);
    EXPECT_EQ(layout.pageOfSlot(7, 1), 0) << "a slot past the last page stays blank";
}

TEST(PreviewLayout, shouldFitTheGridWith200TwipsToSpareAndThenShowNoBars)
{
    PreviewLayout layout = a4();
    layout.arrange(OrderStyle::Four);
    layout.fit();
    // The grid is two pages each way, with 200 twips kept spare on each axis. Here zx = 11800 /
    // 23814 ≈ 0.4955 and zy = 8800 / 33680 ≈ 0.2613, and k is the reciprocal of the smaller one,
    // about 3.83.
    const double zx = (800 * 15 - 200) / (2.0 * 11907);
    const double zy = (600 * 15 - 200) / (2.0 * 16840);
    EXPECT_DOUBLE_EQ(layout.k(), 1.0 / std::min(zx, zy));
    layout.layout();
    EXPECT_FALSE(layout.hbar().enabled);
    EXPECT_FALSE(layout.vbar().enabled);
    EXPECT_EQ(layout.vbar().value, 0);
}

TEST(PreviewLayout, shouldOfferScrollingOverTheHiddenPartAndMoveThePagesTheOtherWay)
{
    PreviewLayout layout = a4();
    layout.arrange(OrderStyle::One);
    layout.layout(); // at k = 1 the page is taller than 600 px
    const PreviewLayout::ScrollBar v = layout.vbar();
    ASSERT_TRUE(v.enabled);
    // The page height plus 400 twips, less the 9000 twips the viewport shows, counted in steps of
    // 100 twips: (17240 − 9000) / 100 truncates to 82. That gives largeChange = int(9000 × 82 /
    // 17240) = 42 and smallChange = 4.
    EXPECT_EQ(v.maximum, int(((16840 + 400) - 600 * 15) / 100));
    EXPECT_EQ(v.largeChange, int(600 * 15 * v.maximum / double(16840 + 400)));
    EXPECT_EQ(v.smallChange, std::max(1, v.largeChange / 10));
    EXPECT_FALSE(layout.hbar().enabled) << "the page's width fits 800 px";

    // Each bar step moves the pages 100 twips up, so value 5 sets panY to −500. Going back to 3
    // sets panY outright to −300 rather than moving relative to −500.
    layout.scrollTo(Qt::Vertical, 5);
    EXPECT_EQ(layout.panY(), -500);
    EXPECT_EQ(layout.slotRect(0).top(), -500);
    layout.scrollTo(Qt::Vertical, 3);
    EXPECT_EQ(layout.panY(), -300);
}

TEST(PreviewLayout, shouldPlaceSlotsWithGapsAndFindTheSlotUnderThePointer)
{
    PreviewLayout layout = a4(4);
    layout.setK(4);
    layout.arrange(OrderStyle::Four);
    // Slot 3 is the second column and second row, so it is offset by one page plus the 200 twips
    // gap on each axis.
    EXPECT_EQ(layout.slotRect(3), QRectF(11907 + 200, 16840 + 200, 11907, 16840));
    // panBy works in twips and shifts every slot by the same amount.
    layout.panBy(600, 60);
    EXPECT_EQ(layout.slotRect(0).topLeft(), QPointF(600, 60));
    const QRectF pixels = layout.slotPixels(1);
    EXPECT_EQ(layout.slotAt(pixels.center()), 1);
    // At k = 4 pixel (1, 1) is 60 twips from the corner, left of slot 0, which the pan moved to x
    // = 600, so no slot is hit.
    EXPECT_EQ(layout.slotAt(QPointF(1, 1)), -1);
}

TEST(PreviewLayout, shouldShowTheStoredWindowOfPagesFromItsFirstPage)
{
    PreviewLayout layout = a4(10);
    layout.arrange(OrderStyle::Four);
    // With this window stored, the four-page grid starts at page 7 whatever first page pageOfSlot
    // is given. After switching to One, the second argument decides the page again.
    layout.setShowStyle(4, 6, 9);
    EXPECT_EQ(layout.pageOfSlot(0, 1), 7);
    EXPECT_EQ(layout.pageOfSlot(3, 1), 10);
    layout.arrange(OrderStyle::One);
    EXPECT_EQ(layout.pageOfSlot(0, 3), 3);
}

} // namespace
