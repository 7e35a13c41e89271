/*
 * Splits column widths into 1-based inclusive ColPos ranges, one per band of columns printed
 * across a page.
 */
#include "pages/ColumnRanges.h"

namespace pagemont {

QVector<ColPos> ColumnRanges::compute(const QVector<int> &widths, qint32 myWidth, qint16 intLeft)
{
    const int count = int(qMin<qsizetype>(widths.size(), 32767)); // ColPos holds 16-bit indices
    if (count == 0)
        return {};
    qint64 total = 0;
    for (int i = 0; i < count; ++i)
        total += widths[i];
    const qint64 inset = 2 * qint64(intLeft);
    if (total < myWidth - inset)
        return {ColPos{1, qint16(count)}};

    QVector<ColPos> ranges;
    int start = 0;
    qint64 sum = inset;
    for (int k = 0; k < count; ++k) {
        sum += widths[k];
        if (sum >= myWidth && k > start) {
            ranges.append(ColPos{qint16(start + 1), qint16(k)});
            start = k;
            // The closing column starts the next range; e.g. widths 3000, 4000, 5000 with myWidth
            // 11907 and intLeft 1134 give {1,2} and {3,3}.
            sum = inset + widths[k];
        }
    }
    ranges.append(ColPos{qint16(start + 1), qint16(count)});
    return ranges;
}

} // namespace pagemont
