/*
 * Checks the strip's drawing pixel by pixel on images grabbed from a shown strip, taking tab and
 * button rectangles from tabGeometry instead of fixed coordinates. The tests cover the coloured
 * strip on a tab's top edge, drawn for the hot tab and for the selected tab while focused. They
 * also cover the selected tab opening into the body and scroll buttons appearing only on overflow.
 * The rest cover mask-coloured picture pixels letting the background through, caption colours by
 * tab state, and several changes merging into one repaint.
 */
#include "StripFixture.h"
#include "tabmodel/TabColor.h"

#include <QPainter>

// The libraries' classes by their short names.
using namespace Wendle;

namespace {

class StripRendering : public StripFixture
{
};

TEST_F(StripRendering, shouldDrawTheHotStripOnAnUnselectedTabOnlyWhileTheMouseIsOverIt)
{
    showStrip(QSize(300, 100), {100, 100});
    strip->setTabHotStripColor(QColor(200, 100, 0));
    const QRect tab2 = strip->tabGeometry().tabArea(2); // (104, 2) … (204, 23)
    hover(tabCentre(2));
    ASSERT_EQ(strip->hotTab(), 2);

    QImage image = grab();
    const int x = tab2.left() + 5; // left of the caption
    // The hot strip is three rows: the set colour on the top edge, then 20 lighter per channel on
    // each row (200,100,0 → 220,120,20 → 240,140,40), with back colour from the fourth row down.
    EXPECT_EQ(image.pixelColor(x, tab2.top()), QColor(200, 100, 0));
    EXPECT_EQ(image.pixelColor(x, tab2.top() + 1), QColor(220, 120, 20));
    EXPECT_EQ(image.pixelColor(x, tab2.top() + 2), QColor(240, 140, 40));
    // The lighter rows start right inside the tab's left edge.
    EXPECT_EQ(image.pixelColor(tab2.left() + 1, tab2.top() + 1), QColor(220, 120, 20));
    EXPECT_EQ(image.pixelColor(x, tab2.top() + 3), strip->BackColor());

    // With the mouse over the body no tab is hot, and the top edge goes back to frame colour over
    // back colour.
    hover(strip->tabGeometry().body().center());
    EXPECT_EQ(strip->hotTab(), 0);
    image = grab();
    EXPECT_EQ(image.pixelColor(x, tab2.top()), strip->FrameColor());
    EXPECT_EQ(image.pixelColor(x, tab2.top() + 1), strip->BackColor());
}

TEST_F(StripRendering, shouldDrawTheStripOnTheSelectedTabOnlyWithTheFocus)
{
    showStrip(QSize(300, 100), {100, 100});
    const QRect outline = strip->tabGeometry().outlineArea(1);
    // Focus is processed before grabbing, because the strip on the selected tab depends on
    // hasFocus.
    strip->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(strip->hasFocus());
    EXPECT_EQ(grab().pixelColor(outline.left() + 6, outline.top()), strip->TabHotStripColor());
    // Losing focus turns the same pixel back to frame colour.
    strip->clearFocus();
    QApplication::processEvents();
    EXPECT_EQ(grab().pixelColor(outline.left() + 6, outline.top()), strip->FrameColor());
}

TEST_F(StripRendering, shouldOpenTheSelectedTabIntoTheBody)
{
    showStrip(QSize(300, 100), {100, 100});
    strip->clearFocus(); // without the focus strip on its top edge
    const QImage image = grab();
    const int bodyTop = strip->tabGeometry().body().top();
    const QRect selected = strip->tabGeometry().tabArea(1);
    ASSERT_EQ(bodyTop, selected.bottom() + 1);
    // Along the body's top row, the selected tab's width plus one pixel on each side is back
    // colour, so the tab reads as open into the body.
    for (int x = selected.left() - 1; x <= selected.right() + 1; ++x)
        ASSERT_EQ(image.pixelColor(x, bodyTop), strip->BackColor()) << x;
    // Two pixels left of the tab, the body's frame line resumes.
    EXPECT_EQ(image.pixelColor(selected.left() - 2, bodyTop), strip->FrameColor());
    EXPECT_EQ(image.pixelColor(tabCentre(2).x(), bodyTop), strip->FrameColor()); // closed under tab 2
    EXPECT_EQ(image.pixelColor(selected.left(), selected.top() - 2), strip->FrameColor()); // grown by 2
}

TEST_F(StripRendering, shouldShowScrollButtonsOnlyWhenTheTabsDoNotFit)
{
    showStrip(QSize(150, 80), {60, 60, 60});
    // Three 60-pixel tabs overflow 150 pixels, so only tabs 1 and 2 are shown and the scroll
    // buttons appear.
    ASSERT_TRUE(strip->tabGeometry().scrollButtons());
    EXPECT_EQ(strip->lastShownTab(), 2);
    const QRect button = strip->tabGeometry().pRightDown();
    QImage image = grab();
    EXPECT_EQ(image.pixelColor(button.topLeft()), strip->FrameColor());
    // The gradient: darker towards the bottom of the button than towards its top.
    EXPECT_LT(image.pixelColor(button.left() + 2, button.bottom() - 1).lightness(),
              image.pixelColor(button.left() + 2, button.top() + 1).lightness());

    strip->resize(188, 80); // 2 + 3 × 62 pixels: everything fits
    image = grab();
    EXPECT_FALSE(strip->tabGeometry().scrollButtons());
    EXPECT_EQ(strip->lastShownTab(), 3);
    EXPECT_EQ(image.pixelColor(186, 10), strip->FrameColor());                        // tab 3's right edge
    EXPECT_EQ(image.pixelColor(button.topLeft() + QPoint(3, 1)), strip->BackColor()); // inside tab 3
}

TEST_F(StripRendering, shouldShowTheBackgroundThroughMaskColouredPicturePixels)
{
    showStrip(QSize(300, 100), {100, 100});
    strip->setBackColor(QColor(10, 200, 30));
    QImage picture(16, 16, QImage::Format_RGB32);
    // The picture is all mask colour except a red 4×4 square at 6 to 9 in both directions.
    picture.fill(strip->MaskColor());
    for (int y = 6; y < 10; ++y)
        for (int x = 6; x < 10; ++x)
            picture.setPixelColor(x, y, Qt::red);
    strip->setTabPicture(2, picture);
    // picturePos gives the point where the picture's top-left corner lands in tab 2.
    const QPoint at = strip->tabGeometry().picturePos(2, picture.size());
    const QImage image = grab();
    // Mask-coloured pixels are not drawn, so the green back colour shows through, while the red
    // square is drawn as it is.
    EXPECT_EQ(image.pixelColor(at + QPoint(1, 1)), QColor(10, 200, 30));
    EXPECT_EQ(image.pixelColor(at + QPoint(7, 7)), QColor(Qt::red));
}

TEST_F(StripRendering, shouldColourCaptionsByState)
{
    showStrip(QSize(400, 100), {120, 120, 120});
    strip->setTabCaption(1, QStringLiteral("MMMM"));
    strip->setTabCaption(2, QStringLiteral("MMMM"));
    strip->setTabCaption(3, QStringLiteral("MMMM"));
    strip->setTabEnabled(3, false);
    // A bold 16-pixel font gives strokes wide enough to hold pixels of the exact caption colour,
    // not only smoothed edges.
    QFont bold;
    bold.setPixelSize(16);
    bold.setBold(true);
    strip->setTabFont(bold);
    strip->setForeColor(QColor(255, 0, 0));
    strip->setForeColorActive(QColor(0, 255, 0));
    strip->setForeColorDisabled(QColor(0, 0, 255));
    const QImage image = grab();
    // Searches a tab's area for a pixel exactly equal to color, inset 2 at the sides, 3 at the top
    // and 1 at the bottom to leave out the outline and the top-edge strip rows.
    const auto has = [&image, this](int index, const QColor &color) {
        const QRect area = strip->tabGeometry().tabArea(index).adjusted(2, 3, -2, -1);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y) == color)
                    return true;
        return false;
    };
    // The selected tab uses ForeColorActive, the other enabled tab ForeColor and the disabled tab
    // ForeColorDisabled; the unselected tab must not show the active colour.
    EXPECT_TRUE(has(1, QColor(0, 255, 0)));
    EXPECT_TRUE(has(2, QColor(255, 0, 0)));
    EXPECT_FALSE(has(2, QColor(0, 255, 0)));
    EXPECT_TRUE(has(3, QColor(0, 0, 255)));
}

/// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the paint still reach the strip, so the filter only counts.
        return false;
    }
};

TEST_F(StripRendering, shouldRepaintOnceForChangesMadeTogether)
{
    showStrip(QSize(300, 100), {100, 100});
    // Paints left over from showing the strip are flushed before counting starts.
    QApplication::processEvents();
    PaintCounter counter;
    strip->installEventFilter(&counter);
    // A selection change and a colour change made before the event loop runs must merge into one
    // paint.
    strip->setSelectedTab(2);
    strip->setFrameColor(Qt::black);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
}

} // namespace
