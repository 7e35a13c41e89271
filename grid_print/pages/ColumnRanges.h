#pragma once

#include "pagemont_export.h"

#include "types/PrintTypes.h"

#include <QVector>

namespace pagemont {

/**
 * Splits the captured columns into ranges that fit across the paper. widths are twips, one per
 * column; myWidth and intLeft as in PageGeometry.
 *
 * A table narrower than myWidth - 2 * intLeft is one range. Otherwise columns are taken
 * greedily from the left: a running sum starts at 2 * intLeft and a range closes before the
 * column that makes the sum reach myWidth; a column wider than the paper is a range of its own.
 */
class PAGEMONT_INTERNAL_EXPORT ColumnRanges
{
public:
    static QVector<ColPos> compute(const QVector<int> &widths, qint32 myWidth, qint16 intLeft);
};

} // namespace pagemont
