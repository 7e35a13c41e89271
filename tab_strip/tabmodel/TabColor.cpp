/*
 * Colour arithmetic for the tab strip. darken, lighten and plain each rebuild a colour from its
 * RGB channels through shifted, which drops alpha. fromOle and toOle convert to and from the saved
 * 0x00BBGGRR form.
 */
#include "tabmodel/TabColor.h"

#include <algorithm>

namespace Wendle {

namespace {

QColor shifted(const QColor &color, int n)
{
    const QColor rgb = color.toRgb();
    const auto channel = [n](int value) { return std::clamp(value + n, 0, 255); };
    // Each channel is clamped on its own, so (250,10,0) shifted by 20 gives (255,30,20), and the
    // result is opaque.
    return QColor(channel(rgb.red()), channel(rgb.green()), channel(rgb.blue()));
}

} // namespace

QColor TabColor::darken(const QColor &color, int n)
{
    return shifted(color, -n);
}

QColor TabColor::lighten(const QColor &color, int n)
{
    return shifted(color, n);
}

QColor TabColor::plain(const QColor &color)
{
    return shifted(color, 0);
}

QColor TabColor::fromOle(quint32 value, const QPalette &palette)
{
    // Without the high bit the value is RGB with red in the low byte: 0x00FF8000 gives red 0,
    // green 128 and blue 255.
    if (!(value & 0x80000000u))
        return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    // Only the system colours a tab strip is plausibly given; anything else reads as button text.
    switch (value & 0xFFu) {
    case 5: // window
        return palette.color(QPalette::Base);
    case 8: // window text
        return palette.color(QPalette::Text);
    case 15: // button face
        return palette.color(QPalette::Button);
    case 16: // button shadow
        return palette.color(QPalette::Mid);
    case 17: // grey text
        return palette.color(QPalette::Disabled, QPalette::ButtonText);
    case 13: // highlight
        return palette.color(QPalette::Highlight);
    default:
        return palette.color(QPalette::ButtonText);
    }
}

quint32 TabColor::toOle(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}

} // namespace Wendle
