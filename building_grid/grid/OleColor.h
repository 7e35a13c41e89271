#pragma once

#include "lorvane_export.h"

#include <QColor>
#include <QPalette>

namespace lorvane {

/**
 * Resolves an OLE colour to a QColor.
 *
 * 0x00BBGGRR gives red in the low byte. A value with the high bit set
 * (0x80000000 | index) names a system colour by its index (5 window, 8 window text,
 * 13 highlight, 14 highlight text, 15 button face, …); it is looked up in palette.
 * Unknown system indices resolve to the palette's window text colour.
 */
LORVANE_INTERNAL_EXPORT QColor oleToColor(quint32 ole, const QPalette &palette);

/// The OLE value 0x00BBGGRR of an RGB colour (alpha dropped).
LORVANE_INTERNAL_EXPORT quint32 colorToOle(const QColor &color);

} // namespace lorvane
