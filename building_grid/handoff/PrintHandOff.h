#pragma once

#include "lorvane_export.h"

#include <QList>
#include <QString>
#include <QVariant>

class QObject;

namespace lorvane {

/**
 * What the building table hands the printing control for a print preview. The calls go by the
 * printing control's dispatch identifiers, late-bound, as hosts that embed both controls call
 * it: the three page-header texts blanked (the printing control keeps them between previews),
 * the location and land number as headers, or "楼盘展示" when there is neither, merged cells,
 * no repeated column titles, capture from grid row 0, and the preview of the grid.
 */
class LORVANE_INTERNAL_EXPORT PrintHandOff
{
public:
    struct Call
    {
        quint32 dispId = 0;
        QVariantList args;
        bool operator==(const Call &) const = default;
    };

    /// The calls before the preview, in order.
    static QList<Call> calls(const QString &location, const QString &landNo);

    /**
     * Makes the calls on printer (an object with an invoke(dispId, args, ok) method, as the
     * printing control has), then previews grid. The first call the printer does not answer
     * ends the hand-off; its identifier is returned, 0 when every call was made.
     */
    static quint32 run(QObject &printer, QObject *grid, const QString &location, const QString &landNo);
};

} // namespace lorvane
