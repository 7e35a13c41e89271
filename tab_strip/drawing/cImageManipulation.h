#pragma once

#include "wendle_export.h"

#include <QColor>
#include <QImage>

class QPainter;

namespace Wendle {

/**
 * Pictures drawn with one colour treated as transparent, as tab pictures are drawn with
 * MaskColor. Sizes and positions are pixels; source positions are in the picture.
 */
class WENDLE_INTERNAL_EXPORT cImageManipulation
{
public:
    /// One-bit mask of source: a pixel is set (1) where its RGB equals clrMask's.
    static QImage maskOf(const QImage &source, const QColor &clrMask);
    /**
     * Draws the Width × Height area of source at (xSrc, ySrc) onto the destination at
     * (xDest, yDest): pixels of clrMask leave the destination as it was, all others cover it.
     */
    static void PaintTransparentDC(QPainter &dest, int xDest, int yDest, int Width, int Height,
                                   const QImage &source, int xSrc, int ySrc, const QColor &clrMask);
    /**
     * As PaintTransparentDC for a picture. A picture with its own transparency (an icon) is first
     * laid on a work image filled with clrMask, so its transparent pixels stay transparent.
     */
    static void PaintTransparentPicture(QPainter &dest, const QImage &picSource, int xDest, int yDest,
                                        int Width, int Height, int xSrc, int ySrc, const QColor &clrMask);
};

} // namespace Wendle
