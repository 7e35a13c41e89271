#include "capture/GridMerges.h"

namespace pagemont {

QVector<int> GridMerges::runStarts(const QStringList &row, bool rowMerges, int mode)
{
    QVector<int> starts(row.size());
    for (qsizetype c = 0; c < row.size(); ++c) {
        const bool joins =
            mode != Never && rowMerges && c > 0 && !row.at(c).isEmpty() && row.at(c) == row.at(c - 1);
        starts[c] = joins ? starts[c - 1] : int(c);
    }
    return starts;
}

QVector<bool> GridMerges::joinsAbove(const QStringList &above, const QVector<int> &aboveStarts,
                                     const QStringList &row, const QVector<int> &starts, const Flags &flags)
{
    const qsizetype cols = row.size();
    QVector<bool> joins(cols, false);
    if (flags.mode == Never || above.size() != cols)
        return joins;
    // Mode 2 lets a column merge down only where everything to its left is the same as above.
    qsizetype sameUpTo = 0;
    while (sameUpTo < cols && above.at(sameUpTo) == row.at(sameUpTo))
        ++sameUpTo;
    for (qsizetype left = 0; left < cols;) {
        qsizetype right = left;
        while (right + 1 < cols && starts[right + 1] == left)
            ++right;
        const QString &text = row.at(left);
        // The row above must hold exactly this run: the same columns, the same text.
        bool whole = !text.isEmpty() && aboveStarts[left] == left &&
                     (right + 1 >= cols || aboveStarts[right + 1] != aboveStarts[left]);
        for (qsizetype c = left; whole && c <= right; ++c)
            whole = flags.cols.value(c) && above.at(c) == text && aboveStarts[c] == left;
        if (whole && flags.mode == RestrictRows)
            whole = left <= sameUpTo;
        for (qsizetype c = left; c <= right; ++c)
            joins[c] = whole;
        left = right + 1;
    }
    return joins;
}

} // namespace pagemont
