#pragma once

#include "wendle_export.h"

#include "tabmodel/eTabAlignment.h"

#include <QColor>
#include <QRect>
#include <QVector>

namespace Wendle {

/// A straight run of pixels in one colour, one pixel thick.
struct WENDLE_INTERNAL_EXPORT PixelRun
{
    QRect rect;
    QColor color;
};

/**
 * The flat outline of one tab as pixel runs, drawn in order.
 *
 * The shape is described for a top-aligned tab (open side down) and turned for the other
 * alignments so that the open side always faces the body and the hot strip lies on the edge
 * away from it. area is the tab's unselected outline area (TabGeometry::tabArea).
 */
class WENDLE_INTERNAL_EXPORT TabOutline
{
public:
    struct Colors
    {
        QColor frame;
        QColor hotStrip;
        QColor back;
    };

    /// The outline of an unselected tab, with the hot strip when strip is set.
    static QVector<PixelRun> unselected(const QRect &area, Wendle::eTabAlignment alignment, bool strip,
                                        const Colors &colors);
    /// The outline of the selected tab: grown by 2 away from the body and at both ends, open into
    /// the body, with the hot strip when strip is set (the control has the focus).
    static QVector<PixelRun> selected(const QRect &area, Wendle::eTabAlignment alignment, bool strip,
                                      const Colors &colors);
};

} // namespace Wendle
