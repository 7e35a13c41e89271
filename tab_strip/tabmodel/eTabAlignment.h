#pragma once

#include "wendle_export.h"

#include <QObject>

namespace Wendle {

Q_NAMESPACE_EXPORT(WENDLE_EXPORT)

/// The edge of the control that carries the tabs; the values are those stored in property bags.
enum eTabAlignment { tTop = 0, tLeft = 1, tRight = 2, tBottom = 3 };
Q_ENUM_NS(eTabAlignment)

/// True for the alignments whose tabs stand side by side in a row (top and bottom).
inline bool isHorizontal(eTabAlignment alignment)
{
    return alignment == tTop || alignment == tBottom;
}

} // namespace Wendle
