#pragma once

#include <QString>
#include <QtGlobal>

namespace lorvane {

/// The look every drawn building shares, whether it was generated, read from a text or edited.
namespace LayoutLook {
inline constexpr int HeaderRowHeight = 285;                ///< twips, each of the two header rows
inline constexpr quint32 UnitHeaderColor = 0x0000FF;       ///< red
inline constexpr quint32 PositionHeaderColor = 0xFF0000;   ///< blue
inline constexpr quint32 FloorLabelColor = 0xFF00FF;       ///< magenta
inline constexpr quint32 HighlightColor = 0x8000000D;      ///< system highlight, resolved by the view
inline const QString FloorHeader = QStringLiteral("楼层"); ///< caption of column 0 in both header rows
} // namespace LayoutLook

} // namespace lorvane
