#include "drawing/TabOutline.h"
#include "drawing/GradientFill.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace Wendle;

namespace {

const TabOutline::Colors colors{QColor(152, 160, 160), QColor(232, 144, 40), QColor(240, 240, 224)};

/// The runs painted in order onto a blank image, as the painter does.
QImage paint(const QVector<PixelRun> &runs, const QSize &size = QSize(40, 40))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    for (const PixelRun &run : runs)
        painter.fillRect(run.rect, run.color);
    return image;
}

TEST(TabOutline, shouldDrawTheUnselectedTopTabWithRoundedCornersAndNoBottom)
{
    // Area of a 10 wide tab at (5, 5): L = 5, R = 15, T = 5, B = 5 + 8.
    const QImage image = paint(TabOutline::unselected(QRect(5, 5, 11, 8), Wendle::tTop, false, colors));
    const QColor frame = colors.frame;
    EXPECT_EQ(image.pixelColor(7, 5), frame);  // top edge starts at L + 2
    EXPECT_EQ(image.pixelColor(13, 5), frame); // and ends at R − 2
    EXPECT_NE(image.pixelColor(14, 5), frame);
    EXPECT_EQ(image.pixelColor(6, 6), frame); // rounded corners
    EXPECT_EQ(image.pixelColor(14, 6), frame);
    EXPECT_EQ(image.pixelColor(5, 7), frame); // sides from T + 2 to B − 1
    EXPECT_EQ(image.pixelColor(15, 12), frame);
    EXPECT_NE(image.pixelColor(5, 13), frame);
    EXPECT_NE(image.pixelColor(10, 12), frame); // open at the bottom
}

TEST(TabOutline, shouldOpenTheSelectedTabIntoTheBody)
{
    const QImage image = paint(TabOutline::selected(QRect(5, 5, 11, 8), Wendle::tTop, false, colors));
    EXPECT_EQ(image.pixelColor(3, 5), colors.frame);   // grown side at L − 2
    EXPECT_EQ(image.pixelColor(17, 12), colors.frame); // and R + 2
    EXPECT_EQ(image.pixelColor(5, 3), colors.frame);   // grown top at T − 2
    EXPECT_EQ(image.pixelColor(4, 4), colors.frame);   // corners at (L − 1, T − 1)
    for (int x = 4; x <= 16; ++x)
        EXPECT_EQ(image.pixelColor(x, 13), colors.back) << x;
    EXPECT_NE(image.pixelColor(3, 13), colors.back);
}

/// Maps a top-aligned picture onto another alignment, as the outline turns with the strip.
QPoint turned(const QPoint &p, const QRect &topArea, Wendle::eTabAlignment alignment, const QRect &area)
{
    const int a = p.x() - topArea.left();
    const int k = p.y() - topArea.top();
    switch (alignment) {
    case Wendle::tBottom:
        return {area.left() + a, area.bottom() - k};
    case Wendle::tLeft:
        return {area.left() + k, area.top() + a};
    case Wendle::tRight:
        return {area.right() - k, area.top() + a};
    default:
        return p;
    }
}

class TurnedOutline : public ::testing::TestWithParam<Wendle::eTabAlignment>
{
};

TEST_P(TurnedOutline, shouldBeTheTopOutlineTurnedToFaceTheBody)
{
    const Wendle::eTabAlignment alignment = GetParam();
    const QRect topArea(6, 6, 13, 9);
    const bool stacked = !Wendle::isHorizontal(alignment);
    const QRect area = stacked ? QRect(6, 6, 9, 13) : topArea;
    for (const bool selected : {false, true}) {
        const auto build = selected ? &TabOutline::selected : &TabOutline::unselected;
        const QImage top = paint(build(topArea, Wendle::tTop, true, colors));
        const QImage other = paint(build(area, alignment, true, colors));
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const QPoint to = turned(QPoint(x, y), topArea, alignment, area);
                if (!QRect(0, 0, 40, 40).contains(to))
                    continue;
                ASSERT_EQ(top.pixelColor(x, y), other.pixelColor(to))
                    << x << "," << y << " selected " << selected;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments, TurnedOutline,
                         ::testing::Values(Wendle::tLeft, Wendle::tRight, Wendle::tBottom));

TEST(GradientFill, shouldBandFromTheFarEdgeWithTheStartColour)
{
    const QVector<PixelRun> bands =
        GradientFill::bands(QColor(0, 0, 0), QColor(200, 100, 50), QRect(0, 0, 10, 20), 20, Qt::Vertical);
    ASSERT_EQ(bands.size(), 20); // 20 ÷ 255 rounds to a step of 1 pixel
    EXPECT_EQ(bands.first().rect, QRect(0, 19, 10, 1));
    EXPECT_EQ(bands.first().color, QColor(0, 0, 0));
    EXPECT_EQ(bands[10].color, QColor(100, 50, 25));
    EXPECT_EQ(bands.last().rect, QRect(0, 0, 10, 1));
    EXPECT_EQ(bands.last().color, QColor(190, 95, 47));
}

TEST(GradientFill, shouldUseWiderBandsForLongExtentsAndCoverTheRectangle)
{
    const QRect rect(3, 0, 600, 4);
    const QVector<PixelRun> bands = GradientFill::bands(Qt::white, Qt::black, rect, 600, Qt::Horizontal);
    EXPECT_EQ(bands.first().rect, QRect(601, 0, 2, 4)); // step 600 ÷ 255 = 2, from the right
    int covered = 0;
    for (const PixelRun &band : bands)
        covered += band.rect.width();
    EXPECT_EQ(covered, 600);
    EXPECT_EQ(bands.last().rect.left(), 3);
}

} // namespace
