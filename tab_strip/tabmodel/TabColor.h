#pragma once

#include "wendle_export.h"

#include <QColor>
#include <QPalette>

namespace Wendle {

/**
 * Colour arithmetic of the tab strip. The control keeps plain opaque RGB colours: every
 * colour that is set is resolved first, and saved colours are 32-bit values 0x00BBGGRR
 * (red in the low byte) whose high bit names a system colour.
 */
namespace TabColor {
/// The colour less n on each of red, green and blue, each clamped to 0…255.
WENDLE_INTERNAL_EXPORT QColor darken(const QColor &color, int n);
/// The colour plus n on each of red, green and blue, each clamped to 0…255.
WENDLE_INTERNAL_EXPORT QColor lighten(const QColor &color, int n);
/// The colour as the control stores it: opaque RGB.
WENDLE_INTERNAL_EXPORT QColor plain(const QColor &color);
/// A saved 0x00BBGGRR value; system colours (high bit set) are looked up in palette.
WENDLE_INTERNAL_EXPORT QColor fromOle(quint32 value, const QPalette &palette);
/// The 0x00BBGGRR value of a colour.
WENDLE_INTERNAL_EXPORT quint32 toOle(const QColor &color);
} // namespace TabColor

} // namespace Wendle
