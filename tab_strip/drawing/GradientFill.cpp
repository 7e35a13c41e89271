/*
 * Splits a rectangle into bands across the gradient direction, each filled with one colour blended
 * from start towards end, laid from the far edge back to the near edge.
 */
#include "drawing/GradientFill.h"

namespace Wendle {

namespace {

QColor blend(const QColor &start, const QColor &end, int d, int extent)
{
    // Integer blend per channel: from 0 to 200 with d = 30 and extent = 100 gives 0 + 200 × 30 ÷
    // 100 = 60.
    const auto channel = [d, extent](int from, int to) { return from + (to - from) * d / extent; };
    return QColor(channel(start.red(), end.red()), channel(start.green(), end.green()),
                  channel(start.blue(), end.blue()));
}

} // namespace

QVector<PixelRun> GradientFill::bands(const QColor &start, const QColor &end, const QRect &rect, int extent,
                                      Qt::Orientation direction)
{
    QVector<PixelRun> runs;
    if (rect.isEmpty())
        return runs;
    extent = qMax(1, extent);
    const int step = qMax(1, extent / 255);
    const bool vertical = direction == Qt::Vertical;
    const int far = vertical ? rect.bottom() : rect.right();
    const int nearEdge = vertical ? rect.top() : rect.left();
    const QColor from = start.toRgb();
    const QColor to = end.toRgb();
    for (int d = 0; far - d >= nearEdge; d += step) {
        const int outer = far - d;
        // The band at the near edge is cut short there: a 5-pixel rect with step 2 gives bands
        // 3…4, 1…2 and a 1-pixel band at 0.
        const int inner = qMax(nearEdge, outer - step + 1);
        const QColor color = d == 0 ? from : blend(from, to, d, extent);
        const QRect band = vertical ? QRect(rect.left(), inner, rect.width(), outer - inner + 1)
                                    : QRect(inner, rect.top(), outer - inner + 1, rect.height());
        runs.append({band, color});
    }
    return runs;
}

} // namespace Wendle
