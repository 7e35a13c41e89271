/*
 * Tests TabGeometry::compute. From a client size, tab widths, enabled flags, alignment, selected
 * tab and first shown tab, it produces a rectangle for each tab, the body and the scroll buttons,
 * and it hit-tests points against them. Tabs are numbered from 1, and a tab that is not shown gets
 * an empty rect. The expected numbers pin the layout rules: a 2 pixel margin, a 2 pixel step
 * between top tabs, tabs 22 high, and on the left and right edges a column at least 20 wide.
 */
#include "drawing/TabGeometry.h"

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace Wendle;

namespace {

// Builds an input with a client 100 high and every tab enabled; the other fields keep their
// defaults.
TabGeometry::Input row(int clientWidth, QVector<int> widths, int firstShown = 1)
{
    TabGeometry::Input input;
    input.client = QSize(clientWidth, 100);
    input.widths = std::move(widths);
    input.enabled = QVector<bool>(input.widths.size(), true);
    input.firstShown = firstShown;
    return input;
}

TEST(TabGeometry, shouldShowScrollButtonsExactlyWhenTheRowDoesNotFit)
{
    // 2 + 3 × (60 + 2) = 188 pixels are needed.
    const TabGeometry fits = TabGeometry::compute(row(188, {60, 60, 60}));
    EXPECT_FALSE(fits.scrollButtons());
    EXPECT_EQ(fits.lastShown(), 3);
    EXPECT_TRUE(fits.pLeftUp().isEmpty());

    // At 150 pixels the panel spans x 106 to 145. Tab 3 is hidden, and tab 2 (x 64 to 124) runs
    // under the panel.
    const TabGeometry narrow = TabGeometry::compute(row(150, {60, 60, 60}));
    EXPECT_TRUE(narrow.scrollButtons());
    EXPECT_EQ(narrow.lastShown(), 2);
    EXPECT_TRUE(narrow.rightButtonEnabled());
    EXPECT_TRUE(narrow.tabArea(3).isEmpty());
    EXPECT_TRUE(narrow.reachesUnderButtons(2));
    EXPECT_FALSE(narrow.reachesUnderButtons(1));
    // Buttons of side TabHeight − 4 on a panel 2 × 18 + 4 wide, 4 pixels in from the right edge.
    EXPECT_EQ(narrow.picBlank().right(), 150 - 5);
    EXPECT_EQ(narrow.picBlank().width(), 40);
    // The buttons sit 2 pixels in from the panel's left edge, at x 108 and then 126.
    EXPECT_EQ(narrow.pLeftUp(), QRect(108, 4, 18, 18));
    EXPECT_EQ(narrow.pRightDown(), QRect(126, 4, 18, 18));
}

TEST(TabGeometry, shouldPlaceTopTabsTwoPixelsApartAndTheBodyBelowThem)
{
    const TabGeometry g = TabGeometry::compute(row(300, {60, 40}));
    // Each tab area is its width plus 1 wide, and the next starts 1 pixel later: 2 + 61 + 1 = 64.
    // The body starts at y 24, right under tabs placed at y 2 and 22 high.
    EXPECT_EQ(g.tabArea(1), QRect(2, 2, 61, 22));
    EXPECT_EQ(g.tabArea(2), QRect(64, 2, 41, 22));
    EXPECT_EQ(g.outlineArea(1), QRect(0, 0, 65, 24)); // selected: grown by 2 except towards the body
    EXPECT_EQ(g.body(), QRect(0, 24, 300, 76));
}

TEST(TabGeometry, shouldDisableTheRightButtonOnceTheLastTabIsShown)
{
    // In 200 pixels, three tabs fit beside the buttons. Starting at tab 3 shows tabs 3 to 5 and
    // disables the right button, and a firstShown of 9 is clamped to 5.
    const TabGeometry first = TabGeometry::compute(row(200, {60, 60, 60, 60, 60}, 1));
    EXPECT_EQ(first.lastShown(), 3);
    const TabGeometry end = TabGeometry::compute(row(200, {60, 60, 60, 60, 60}, 3));
    EXPECT_EQ(end.firstShown(), 3);
    EXPECT_EQ(end.lastShown(), 5);
    EXPECT_FALSE(end.rightButtonEnabled());
    EXPECT_EQ(TabGeometry::compute(row(200, {60, 60, 60, 60, 60}, 9)).firstShown(), 5);
}

TEST(TabGeometry, shouldStartAtTheFirstTabWheneverEverythingFits)
{
    // Without buttons there would be no way back to the tabs before the scroll position.
    const TabGeometry g = TabGeometry::compute(row(400, {60, 60, 60}, 3));
    EXPECT_EQ(g.firstShown(), 1);
    EXPECT_FALSE(g.tabArea(1).isEmpty());
}

TEST(TabGeometry, shouldGiveStackedTabsAColumnAtLeastTwentyWide)
{
    TabGeometry::Input input = row(200, {12, 8, 15});
    input.alignment = Wendle::tLeft;
    const TabGeometry g = TabGeometry::compute(input);
    EXPECT_EQ(g.tabDepth(), 20);
    // Widths 12, 8 and 15 are all under 20, so the column is 20 wide; a single width of 70 widens
    // the whole column.
    EXPECT_EQ(g.tabArea(1), QRect(2, 2, 20, 22));
    EXPECT_EQ(g.tabArea(2), QRect(2, 25, 20, 22)); // a step of TabHeight + 1
    EXPECT_EQ(g.body().left(), 22);
    input.widths = {12, 70, 15};
    EXPECT_EQ(TabGeometry::compute(input).tabDepth(), 70);
}

TEST(TabGeometry, shouldScrollStackedTabsByHeight)
{
    TabGeometry::Input input = row(200, {40, 40, 40, 40, 40});
    input.alignment = Wendle::tRight;
    input.client = QSize(200, 117); // 2 + 5 × 23 = 117 fits exactly
    EXPECT_FALSE(TabGeometry::compute(input).scrollButtons());
    input.client = QSize(200, 116);
    const TabGeometry g = TabGeometry::compute(input);
    ASSERT_TRUE(g.scrollButtons());
    EXPECT_EQ(g.picBlank().height(), 46);
    EXPECT_EQ(g.pLeftUp().size(), QSize(36, 20));
    EXPECT_EQ(g.pRightDown().top(), g.pLeftUp().bottom() + 1);
    // Stacked, the down button lies directly under the up button, and the last shown tab reaches
    // into the panel's rows.
    EXPECT_GE(g.tabArea(g.lastShown()).bottom(), g.picBlank().top());
    EXPECT_EQ(g.tabArea(1).right(), 200 - 3);
}

class EveryAlignment : public ::testing::TestWithParam<Wendle::eTabAlignment>
{
};

TEST_P(EveryAlignment, shouldKeepTabsOnTheirEdgeOutsideTheBodyWithinTheControl)
{
    TabGeometry::Input input = row(320, {50, 70, 30});
    input.client = QSize(320, 200);
    input.alignment = GetParam();
    input.selectedTab = 2;
    // Tab 2 is selected, so its outline is the grown one, and it must still fit inside the 320 ×
    // 200 client on every edge.
    const TabGeometry g = TabGeometry::compute(input);
    const QRect client(0, 0, 320, 200);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(client.contains(g.outlineArea(i))) << i;
        EXPECT_FALSE(g.body().intersects(g.tabArea(i))) << i;
    }
    // The open side of the tabs touches the body's frame line.
    const QRect area = g.tabArea(2);
    const QRect body = g.body();
    switch (GetParam()) {
    case Wendle::tTop:
        EXPECT_EQ(area.bottom() + 1, body.top());
        break;
    case Wendle::tBottom:
        EXPECT_EQ(area.top() - 1, body.bottom());
        break;
    case Wendle::tLeft:
        EXPECT_EQ(area.right() + 1, body.left());
        break;
    case Wendle::tRight:
        EXPECT_EQ(area.left() - 1, body.right());
        break;
    }
    EXPECT_EQ(g.enabledTabAt(area.center()), 2);
    // The centre of tab 2 hits tab 2, and the centre of the body hits nothing, returned as 0.
    EXPECT_EQ(g.enabledTabAt(body.center()), 0);
}

INSTANTIATE_TEST_SUITE_P(Alignments, EveryAlignment,
                         ::testing::Values(Wendle::tTop, Wendle::tLeft, Wendle::tRight, Wendle::tBottom));

TEST(TabGeometry, shouldPassOverDisabledTabsAndTheButtonPanelWhenHitTesting)
{
    TabGeometry::Input input = row(150, {60, 60, 60});
    input.enabled = {true, false, true};
    TabGeometry g = TabGeometry::compute(input);
    // x 80 lies in tab 2: while it is disabled the hit returns 0, and once enabled it returns 2. x
    // 110 is inside the panel starting at 106, so it hits nothing even though tab 2 extends there.
    EXPECT_EQ(g.enabledTabAt(QPoint(80, 10)), 0);
    input.enabled = {true, true, true};
    g = TabGeometry::compute(input);
    EXPECT_EQ(g.enabledTabAt(QPoint(80, 10)), 2);
    EXPECT_EQ(g.enabledTabAt(QPoint(110, 10)), 0); // tab 2 continues under the panel
}

} // namespace
