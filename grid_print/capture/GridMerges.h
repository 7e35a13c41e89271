#pragma once

#include "pagemont_export.h"

#include <QStringList>
#include <QVector>

namespace pagemont {

/**
 * Which neighbouring cells a flex grid shows as one, by the grid's own rule: nothing merges in
 * mode 0 or where a cell is empty; along a row whose merge flag is set, equal neighbours form a
 * run; down a column whose merge flag is set, a run joins the one above when the row above holds
 * exactly that run (every column of a wider run merging, the row above merging too), and in
 * mode 2 only under a left part identical to the row above. Rows are read whole, every source
 * column, so narrow columns that are not printed still part runs as the grid does.
 */
class PAGEMONT_INTERNAL_EXPORT GridMerges
{
public:
    /// The merge modes of a flex grid, as its mergeCells numbers them.
    enum Mode : int { Never = 0, Free = 1, RestrictRows = 2 };

    struct Flags
    {
        int mode = Never;
        QVector<bool> cols; ///< the merge flag of every source column
    };

    /// For each column of @p row, the first column of the run it shows as one with.
    static QVector<int> runStarts(const QStringList &row, bool rowMerges, int mode);
    /**
     * For each column of @p row, whether its cell shows as one with the cell above, in the row
     * @p above (whose run starts are @p aboveStarts).
     */
    static QVector<bool> joinsAbove(const QStringList &above, const QVector<int> &aboveStarts,
                                    const QStringList &row, const QVector<int> &starts, const Flags &flags);
};

} // namespace pagemont
