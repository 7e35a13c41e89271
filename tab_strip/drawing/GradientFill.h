#pragma once

#include "wendle_export.h"

#include "drawing/TabOutline.h"

#include <QColor>
#include <QRect>
#include <QVector>

namespace Wendle {

/**
 * The banded gradient of the scroll buttons.
 *
 * Bands of extent ÷ 255 pixels (at least 1) are laid from the far edge (bottom for a vertical
 * gradient, right for a horizontal one) back to the near edge. The first band takes start;
 * a band d pixels from the far edge takes start + (end − start) × d ÷ extent per channel.
 */
class WENDLE_INTERNAL_EXPORT GradientFill
{
public:
    static QVector<PixelRun> bands(const QColor &start, const QColor &end, const QRect &rect, int extent,
                                   Qt::Orientation direction);
};

} // namespace Wendle
