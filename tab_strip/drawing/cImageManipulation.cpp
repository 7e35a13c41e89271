/*
 * Draws pictures with one colour keyed out: maskOf marks the pixels whose RGB matches the key,
 * PaintTransparentDC makes those pixels fully transparent in an ARGB copy before drawing it, and
 * PaintTransparentPicture first flattens a picture that has alpha onto the key colour so its
 * transparent parts become key pixels.
 */
#include "drawing/cImageManipulation.h"

#include <QPainter>

namespace Wendle {

QImage cImageManipulation::maskOf(const QImage &source, const QColor &clrMask)
{
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    QImage mask(rgb.size(), QImage::Format_Mono);
    mask.fill(0);
    // Alpha is masked off on both sides, so only red, green and blue decide a match.
    const QRgb key = clrMask.rgb() & RGB_MASK;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if ((line[x] & RGB_MASK) == key)
                mask.setPixel(x, y, 1);
        }
    }
    return mask;
}

void cImageManipulation::PaintTransparentDC(QPainter &dest, int xDest, int yDest, int Width, int Height,
                                            const QImage &source, int xSrc, int ySrc, const QColor &clrMask)
{
    // The masked pixels are blacked out and made fully transparent, so that composing the piece
    // over the destination keeps the destination exactly where the mask is set.
    QImage piece = source.copy(xSrc, ySrc, Width, Height).convertToFormat(QImage::Format_ARGB32);
    const QImage mask = maskOf(piece, clrMask);
    for (int y = 0; y < piece.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(piece.scanLine(y));
        for (int x = 0; x < piece.width(); ++x) {
            // A zero pixel is transparent black, which the painter's default source-over
            // composition leaves invisible.
            if (mask.pixelIndex(x, y))
                line[x] = 0;
        }
    }
    dest.drawImage(xDest, yDest, piece);
}

void cImageManipulation::PaintTransparentPicture(QPainter &dest, const QImage &picSource, int xDest,
                                                 int yDest, int Width, int Height, int xSrc, int ySrc,
                                                 const QColor &clrMask)
{
    if (!picSource.hasAlphaChannel()) {
        PaintTransparentDC(dest, xDest, yDest, Width, Height, picSource, xSrc, ySrc, clrMask);
        return;
    }
    QImage work(picSource.size(), QImage::Format_RGB32);
    // Fully transparent pixels keep the key colour and are keyed out; half-transparent ones are
    // blended with it and drawn opaque.
    work.fill(clrMask);
    QPainter onWork(&work);
    onWork.drawImage(0, 0, picSource);
    onWork.end();
    PaintTransparentDC(dest, xDest, yDest, Width, Height, work, xSrc, ySrc, clrMask);
}

} // namespace Wendle
