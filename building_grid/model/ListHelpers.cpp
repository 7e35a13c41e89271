/*
 * Text helpers for comma lists and for numbers at the start of labels. numberLength measures a
 * number prefix by hand using ASCII digits only, and leadingNumber and isNumeric build on it.
 * ListItem picks the n-th field between separators.
 */
#include "model/ListHelpers.h"

#include <cmath>

namespace lorvane {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Length of the number that starts at pos (sign, digits, fraction, exponent), 0 when none.
// Full-width digits are deliberately not digits: labels typed with them are names.
qsizetype numberLength(const QString &text, qsizetype pos)
{
    const qsizetype start = pos;
    const qsizetype n = text.size();
    if (pos < n && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-')))
        ++pos;
    // digits counts integer and fraction digits together, so ".5" reads as a number of length 2.
    qsizetype digits = 0;
    while (pos < n && isAsciiDigit(text[pos])) {
        ++pos;
        ++digits;
    }
    if (pos < n && text[pos] == QLatin1Char('.')) {
        qsizetype frac = pos + 1;
        while (frac < n && isAsciiDigit(text[frac])) {
            ++frac;
            ++digits;
        }
        // A dot after digits is part of the number even without fraction digits, so "5." has
        // length 2, while "." or "-" alone gives 0.
        if (digits > 0)
            pos = frac;
    }
    if (digits == 0)
        return 0;
    // An exponent only counts when digits follow it, so "12E" still reads as 12.
    if (pos < n && (text[pos] == QLatin1Char('e') || text[pos] == QLatin1Char('E'))) {
        qsizetype exp = pos + 1;
        if (exp < n && (text[exp] == QLatin1Char('+') || text[exp] == QLatin1Char('-')))
            ++exp;
        const qsizetype expDigits = exp;
        while (exp < n && isAsciiDigit(text[exp]))
            ++exp;
        // Without exponent digits the exponent is dropped, so "1e+" has length 1.
        if (exp > expDigits)
            pos = exp;
    }
    // The length includes a leading sign.
    return pos - start;
}

qsizetype skipBlanks(const QString &text, qsizetype pos)
{
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    return pos;
}

double toNumber(const QString &text, qsizetype pos, qsizetype len)
{
    bool ok = false;
    const double value = QStringView(text).mid(pos, len).toDouble(&ok);
    // A span that does not convert, or converts to a value that is not finite, reads as 0.
    return ok && std::isfinite(value) ? value : 0.0;
}

} // namespace

int CountChar(const QString &text, const QString &ch)
{
    if (ch.isEmpty())
        return 0;
    // Only the first character of ch is counted.
    return int(text.count(ch.at(0)));
}

QString ListItem(const QString &text, int index, const QString &separator, bool afterColon)
{
    if (index < 0 || separator.isEmpty())
        return QString();
    qsizetype begin = 0;
    // Index 0 is the text before the first separator. An index past the last separator gives an
    // empty text, and ListItem(",2,3,", 2, ",", false) gives "3".
    for (int i = 0; i < index; ++i) {
        const qsizetype at = text.indexOf(separator, begin);
        if (at < 0)
            return QString();
        begin = at + separator.size();
    }
    qsizetype end = text.indexOf(separator, begin);
    if (end < 0)
        end = text.size();
    QString item = text.mid(begin, end - begin);
    // With afterColon, everything up to and including the item's first colon is dropped.
    if (afterColon) {
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            item = item.mid(colon + 1);
    }
    return item.trimmed();
}

QString wrapList(const QString &text)
{
    return QLatin1Char(',') + text + QLatin1Char(',');
}

double leadingNumber(const QString &text)
{
    // Leading blanks are skipped and text after the number is ignored, so " 12层" gives 12.
    const qsizetype pos = skipBlanks(text, 0);
    const qsizetype len = numberLength(text, pos);
    return len > 0 ? toNumber(text, pos, len) : 0.0;
}

bool isNumeric(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    // The number has to cover the whole trimmed text, so "1e5" is numeric and "12E" is not.
    return numberLength(trimmed, 0) == trimmed.size();
}

} // namespace lorvane
