/*
 * Reads numbers leniently: parse finds the longest prefix of the trimmed text that forms a number
 * and passes only that prefix to std::from_chars. round then clamps and rounds the result for the
 * integer conversions. toInt, toInt16 and toColour each chain parse and round with the bounds of
 * their target type.
 */
#include "settings/LenientNumber.h"

#include <QByteArray>

#include <charconv>
#include <cmath>
#include <limits>

namespace pagemont {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

/// Length of the leading run of ASCII digits of text from pos.
qsizetype digitsFrom(QStringView text, qsizetype pos)
{
    qsizetype end = pos;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - pos;
}

} // namespace

double LenientNumber::parse(QStringView text)
{
    // Example: "  -12.5e3px" trims to "-12.5e3px". The sign, two integer digits, the point, one
    // fraction digit and "e3" move pos to 7, so "-12.5e3" is converted to -12500.
    const QStringView t = text.trimmed();
    qsizetype pos = 0;
    if (pos < t.size() && (t[pos] == QLatin1Char('+') || t[pos] == QLatin1Char('-')))
        ++pos;
    const qsizetype intDigits = digitsFrom(t, pos);
    pos += intDigits;
    qsizetype fracDigits = 0;
    if (pos < t.size() && t[pos] == QLatin1Char('.')) {
        fracDigits = digitsFrom(t, pos + 1);
        pos += 1 + fracDigits;
    }
    // A sign or point with no digit, as in "-" or ".", is not a number and reads 0; ".5" still
    // counts and reads 0.5.
    if (intDigits + fracDigits == 0)
        return 0.0;
    if (pos < t.size() && (t[pos] == QLatin1Char('e') || t[pos] == QLatin1Char('E'))) {
        qsizetype exp = pos + 1;
        if (exp < t.size() && (t[exp] == QLatin1Char('+') || t[exp] == QLatin1Char('-')))
            ++exp;
        const qsizetype expDigits = digitsFrom(t, exp);
        // An exponent with no digits, as in "4e" or "4e+", is left out, so both of these read 4.
        if (expDigits > 0)
            pos = exp + expDigits;
    }
    QByteArray ascii = t.left(pos).toLatin1();
    // std::from_chars rejects a leading plus, so it is dropped here; it accepts a leading minus.
    if (ascii.startsWith('+'))
        ascii.remove(0, 1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    Q_UNUSED(end);
    if (ec == std::errc::result_out_of_range) {
        // Either far too large or far too small: keep the sign, clamp the size.
        const bool negative = ascii.startsWith('-');
        // Example: "1e999" clamps to the largest double and "-1e999" to its negative, while
        // "1e-999" reads 0.
        const bool tiny = ascii.contains("e-") || ascii.contains("E-");
        if (tiny)
            return 0.0;
        return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
    return value;
}

qint64 LenientNumber::round(double value, qint64 min, qint64 max)
{
    if (std::isnan(value))
        return 0;
    if (value <= double(min))
        return min;
    if (value >= double(max))
        return max;
    return qint64(std::nearbyint(value));
}

int LenientNumber::toInt(QStringView text)
{
    return int(round(parse(text), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

qint16 LenientNumber::toInt16(QStringView text)
{
    return qint16(round(parse(text), std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

quint32 LenientNumber::toColour(QStringView text)
{
    // The range runs from the signed 32-bit minimum up to the unsigned maximum, so "-1" becomes
    // 0xFFFFFFFF instead of being clamped to 0.
    const qint64 value =
        round(parse(text), std::numeric_limits<qint32>::min(), std::numeric_limits<quint32>::max());
    return quint32(value);
}

} // namespace pagemont
