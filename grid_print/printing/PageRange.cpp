/*
 * Turns the text typed into the print dialog into page lists and copy counts. expand writes spans
 * out as a comma list, pagesToPrint keeps the numbers in that list that lie in range, and the
 * copies helpers filter, read and step the copies box. Every number is read through number, which
 * trims the text and accepts only finite values.
 */
#include "printing/PageRange.h"

#include <QStringList>

#include <cmath>

namespace pagemont {

namespace {

// Infinity and NaN are rejected; a value with an exponent, such as "1e3", is read as 1000.
bool number(const QString &text, double &value)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

} // namespace

// For example, "2.5,3,x" with total 5 gives [2, 3]: 2.5 rounds to 2 and x is skipped. An empty
// list gives no pages.
QList<int> PageRange::pagesToPrint(const QString &list, int total)
{
    QList<int> pages;
    for (const QString &item : list.split(QLatin1Char(','))) {
        double value = 0;
        if (!number(item, value))
            continue;
        // Rounded half to even, as the older programs converted numbers.
        const double rounded = std::nearbyint(value);
        // A page 0 or below has nothing to print either.
        if (rounded >= 1 && rounded <= total)
            pages.append(int(rounded));
    }
    return pages;
}

QString PageRange::expand(const QString &rangeText)
{
    QString list;
    for (const QString &part : rangeText.split(QLatin1Char(','))) {
        // The search starts at index 1 so that a leading minus, as in "-3", is not read as a span.
        const int dash = part.indexOf(QLatin1Char('-'), 1);
        double a = 0, b = 0;
        if (dash > 0 && number(part.left(dash), a) && number(part.mid(dash + 1), b)) {
            const qint64 from = qint64(std::nearbyint(a));
            const qint64 to = qint64(std::nearbyint(b));
            // For example, "5-2" gives "5,2,". A rising span lists at most 100000 pages.
            if (to <= from) {
                list += QString::number(from) + QLatin1Char(',') + QString::number(to) + QLatin1Char(',');
            } else {
                // Bounded, so that a slip of the finger (1-99999999) cannot exhaust memory.
                for (qint64 p = from; p <= to && p - from < 100000; ++p)
                    list += QString::number(p) + QLatin1Char(',');
            }
        } else if (!part.trimmed().isEmpty()) {
            // An item that is not a valid span, such as "2-x", is passed on trimmed, and
            // pagesToPrint later drops it.
            list += part.trimmed() + QLatin1Char(',');
        }
    }
    return list;
}

QString PageRange::filterCopies(const QString &typed)
{
    QString kept;
    for (QChar c : typed) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'))
            kept += c;
    }
    return kept;
}

int PageRange::copies(const QString &box)
{
    if (box.trimmed().isEmpty())
        return 1;
    double value = 0;
    if (!number(box, value))
        return 0;
    // For example, "abc" gives 0, "2.5" gives 2 and "40000" is held to 32767.
    return int(qBound(0.0, std::nearbyint(value), 32767.0));
}

QString PageRange::stepCopies(const QString &box, bool up)
{
    double value = 0;
    // Text that is not a number counts as 0, so stepping it up gives "1", and "2.5" gives "3.5".
    if (!number(box, value))
        value = 0;
    if (up)
        value += 1;
    else if (value > 0)
        value -= 1;
    return QString::number(value);
}

} // namespace pagemont
