/*
 * Tests the masking helpers of cImageManipulation on a 4 × 4 picture whose left half is magenta,
 * used as the mask colour, and whose right half is red. maskOf must give a one-bit mask set where
 * the mask colour is. PaintTransparentDC must draw only the non-mask pixels of the requested
 * source area and leave the destination elsewhere. An ARGB icon drawn through
 * PaintTransparentPicture must keep its transparent pixels.
 */
#include "drawing/cImageManipulation.h"

#include <QPainter>
#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace Wendle;

namespace {

const QColor magenta(255, 0, 255);

/// A 4 × 4 picture: mask colour in the left half, red in the right half.
QImage halfMasked()
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(magenta);
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x)
            picture.setPixelColor(x, y, Qt::red);
    return picture;
}

TEST(cImageManipulation, shouldSetMaskBitsWhereThePictureHasTheMaskColour)
{
    const QImage mask = cImageManipulation::maskOf(halfMasked(), magenta);
    EXPECT_EQ(mask.format(), QImage::Format_Mono);
    EXPECT_EQ(mask.pixelIndex(0, 0), 1);
    EXPECT_EQ(mask.pixelIndex(1, 3), 1);
    EXPECT_EQ(mask.pixelIndex(2, 0), 0);
}

TEST(cImageManipulation, shouldLeaveTheDestinationWhereThePictureHasTheMaskColour)
{
    QImage dest(8, 8, QImage::Format_RGB32);
    dest.fill(QColor(0, 128, 0));
    QPainter painter(&dest);
    // Drawn at (2, 2) for 4 × 4: destination x 2 and 3 take the magenta half and stay green, while
    // x 4 and 5 become red.
    cImageManipulation::PaintTransparentDC(painter, 2, 2, 4, 4, halfMasked(), 0, 0, magenta);
    painter.end();
    EXPECT_EQ(dest.pixelColor(2, 2), QColor(0, 128, 0));
    EXPECT_EQ(dest.pixelColor(4, 2), QColor(Qt::red));
    EXPECT_EQ(dest.pixelColor(6, 2), QColor(0, 128, 0)); // nothing drawn beyond Width
}

TEST(cImageManipulation, shouldCopyOnlyTheSourceAreaAsked)
{
    QImage dest(8, 8, QImage::Format_RGB32);
    dest.fill(Qt::white);
    QPainter painter(&dest);
    // The source starts at (2, 1), inside the red half, and is drawn 2 × 2 at (0, 0). So (1, 1)
    // turns red, while (2, 0), outside the area, stays white.
    cImageManipulation::PaintTransparentDC(painter, 0, 0, 2, 2, halfMasked(), 2, 1, magenta);
    painter.end();
    EXPECT_EQ(dest.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(dest.pixelColor(2, 0), QColor(Qt::white));
}

TEST(cImageManipulation, shouldKeepAnIconsTransparentPixelsTransparent)
{
    QImage icon(4, 4, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    icon.setPixelColor(3, 3, Qt::blue);
    QImage dest(4, 4, QImage::Format_RGB32);
    dest.fill(Qt::yellow);
    QPainter painter(&dest);
    // The icon has no magenta, so only its alpha decides what stays transparent.
    cImageManipulation::PaintTransparentPicture(painter, icon, 0, 0, 4, 4, 0, 0, magenta);
    painter.end();
    EXPECT_EQ(dest.pixelColor(0, 0), QColor(Qt::yellow));
    EXPECT_EQ(dest.pixelColor(3, 3), QColor(Qt::blue));
}

} // namespace
