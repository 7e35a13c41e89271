#pragma once

#include "pagemont_export.h"

#include <QList>
#include <QString>

namespace pagemont {

/**
 * The page lists and copy counts of a print job, as text the user typed. Pages are 1-based.
 */
class PAGEMONT_INTERNAL_EXPORT PageRange
{
public:
    /**
     * The pages a print job prints from a comma-separated list such as "3,1,3": every item that
     * is a number, rounded, in order and as often as it appears, when it lies within 1 … total.
     * Anything else (a span "2-4", a word) is skipped.
     */
    static QList<int> pagesToPrint(const QString &list, int total);

    /**
     * The range box of the print dialog as the list pagesToPrint reads: "2-4,7" gives
     * "2,3,4,7,". A span a-b lists every page from a to b; when b is not greater than a, just
     * a and b. Single items are passed on as typed.
     */
    static QString expand(const QString &rangeText);

    /// The copies box keeps only digits and the decimal point.
    static QString filterCopies(const QString &typed);
    /// The copies the box asks for: empty counts as 1; the value is rounded, at least 0.
    static int copies(const QString &box);
    /// The spin control: up adds 1; down subtracts 1 while the value is greater than 0.
    static QString stepCopies(const QString &box, bool up);
};

} // namespace pagemont
