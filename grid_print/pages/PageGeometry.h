#pragma once

#include "pagemont_export.h"

#include <QtGlobal>

namespace pagemont {

struct LayoutSettings;

/**
 * Paper and margins of a layout, twips. Margins come from the settings in millimetres with a
 * factor per side (1.6 top, 1.8 bottom, 1.2 left and right, as the older printouts were
 * calibrated) at 567 twips per centimetre; a margin that comes out as 0 is 1134 (2 cm).
 * intLeft is also the inset on both sides when the table is fitted to the paper.
 */
struct PAGEMONT_INTERNAL_EXPORT PageGeometry
{
    static constexpr int TwipsPerCm = 567;
    static constexpr qint16 DefaultMargin = 1134;
    static constexpr qint32 A4Width = 11907;  ///< 21 cm
    static constexpr qint32 A4Height = 16840; ///< 29.7 cm, rounded

    qint16 intTop = DefaultMargin;
    qint16 intButtom = DefaultMargin;
    qint16 intLeft = DefaultMargin;
    qint16 intRight = DefaultMargin;
    qint32 myWidth = A4Width;
    qint32 myHeight = A4Height;

    /// The geometry the settings describe (no fallback for a paper size of 0).
    static PageGeometry fromSettings(const LayoutSettings &settings);

    /// A tenth of the width between the margins; right-hand header and footer texts start at
    /// intLeft + 9 tenths.
    qint16 printableWidthTenth() const;
    qint16 printableHeightTenth() const;
    /// The lowest row bottom that still lets the next row follow on the same page.
    /// (Wide enough for any paper a settings file gives, however absurd.)
    qint64 rowLimit() const { return qint64(myHeight) - intButtom - 72; }

    bool operator==(const PageGeometry &) const = default;
};

} // namespace pagemont
