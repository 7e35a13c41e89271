#include "grid/OleColor.h"

namespace lorvane {

namespace {

QPalette::ColorRole systemRole(quint32 index)
{
    switch (index) {
    case 4:  // menu
    case 5:  // window
    case 12: // application workspace
        return QPalette::Base;
    case 0:  // scroll bar
    case 1:  // desktop
    case 15: // button face
        return QPalette::Button;
    case 2:  // active caption
    case 13: // highlight
        return QPalette::Highlight;
    case 9:  // caption text
    case 14: // highlight text
        return QPalette::HighlightedText;
    case 16: // button shadow
        return QPalette::Mid;
    case 17: // grey text
        return QPalette::PlaceholderText;
    case 18: // button text
        return QPalette::ButtonText;
    case 20: // button highlight
        return QPalette::Light;
    case 21: // 3-D dark shadow
        return QPalette::Shadow;
    case 22: // 3-D light
        return QPalette::Midlight;
    case 23: // tooltip text
        return QPalette::ToolTipText;
    case 24: // tooltip background
        return QPalette::ToolTipBase;
    case 7: // menu text
    case 8: // window text
        return QPalette::Text;
    case 6: // window frame
    default:
        return QPalette::WindowText;
    }
}

} // namespace

QColor oleToColor(quint32 ole, const QPalette &palette)
{
    if (ole & 0x80000000u) {
        // The old system "window" pair is the text-entry pair (Base/Text) in Qt's palette.
        return palette.color(systemRole(ole & 0xFFu));
    }
    return QColor(int(ole & 0xFF), int((ole >> 8) & 0xFF), int((ole >> 16) & 0xFF));
}

quint32 colorToOle(const QColor &color)
{
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

} // namespace lorvane
