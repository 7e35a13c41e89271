/*
 * Converts the millimetre settings into twip margins and paper size, and derives tenths of the
 * printable area.
 */
#include "pages/PageGeometry.h"

#include "settings/LayoutSettings.h"
#include "settings/LenientNumber.h"

#include <limits>

namespace pagemont {

namespace {

qint16 margin(double millimetres, double factor)
{
    const qint64 twips =
        LenientNumber::round(millimetres * factor * PageGeometry::TwipsPerCm / 10,
                             std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    // A result of 0 twips falls back to DefaultMargin; e.g. a 10 mm top margin is 10 × 1.6 × 567 /
    // 10 = 907.2, stored as 907.
    return twips == 0 ? PageGeometry::DefaultMargin : qint16(twips);
}

qint32 paper(double millimetres)
{
    return qint32(LenientNumber::round(PageGeometry::TwipsPerCm * millimetres / 10,
                                       std::numeric_limits<qint32>::min(),
                                       std::numeric_limits<qint32>::max()));
}

qint16 tenth(qint64 span)
{
    return qint16(LenientNumber::round(span / 10.0, std::numeric_limits<qint16>::min(),
                                       std::numeric_limits<qint16>::max()));
}

} // namespace

PageGeometry PageGeometry::fromSettings(const LayoutSettings &settings)
{
    PageGeometry g;
    g.intTop = margin(settings.top, 1.6);
    g.intButtom = margin(settings.buttom, 1.8);
    g.intLeft = margin(settings.left, 1.2);
    g.intRight = margin(settings.right, 1.2);
    g.myWidth = paper(settings.pagerWidth);
    g.myHeight = paper(settings.pagerHeight);
    return g;
}

qint16 PageGeometry::printableWidthTenth() const
{
    // The difference is taken in 64 bits so it cannot overflow before dividing; e.g. 11907 − 1134
    // − 1134 = 9639 gives 964.
    return tenth(qint64(myWidth) - intRight - intLeft);
}

qint16 PageGeometry::printableHeightTenth() const
{
    return tenth(qint64(myHeight) - intButtom - intTop);
}

} // namespace pagemont
