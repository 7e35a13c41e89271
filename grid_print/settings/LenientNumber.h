#pragma once

#include "pagemont_export.h"

#include <QStringView>

namespace pagemont {

/**
 * Numbers in the settings and layout files are read the way the older programs read them:
 * from the start of the trimmed text up to the first character that cannot continue a number
 * (sign, digits, one decimal point, an exponent); text that does not start with a number is 0.
 * Conversions to integers round half to even, as those programs did, and clamp to the target
 * type instead of overflowing.
 */
class PAGEMONT_INTERNAL_EXPORT LenientNumber
{
public:
    static double parse(QStringView text);
    /// value rounded half to even and clamped to [min, max]; NaN gives 0.
    static qint64 round(double value, qint64 min, qint64 max);
    static int toInt(QStringView text);
    static qint16 toInt16(QStringView text);
    /// A 32-bit colour; negative values (system colours as a signed long) keep their bits.
    static quint32 toColour(QStringView text);
};

} // namespace pagemont
