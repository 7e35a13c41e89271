#pragma once

#include "lorvane_export.h"

#include <QVariantMap>

/**
 * The colour a room or a project's building is painted in by its legal states, OLE 0x00BBGGRR.
 * The first matching state wins: sealed or restricted, mortgaged, leased, registered, filed.
 */
namespace StatusColors {

constexpr quint32 Sealed = 0x0000FF;     // red
constexpr quint32 Mortgaged = 0x8080FF;  // pink
constexpr quint32 Leased = 0xFFFFC0;     // light cyan
constexpr quint32 Registered = 0x00FFFF; // yellow
constexpr quint32 Filed = 0x00FF00;      // green
constexpr quint32 Free = 0xFFFFFF;       // white

/// A room row of 房间表; missing and NULL columns count as empty.
LORVANE_INTERNAL_EXPORT quint32 roomColor(const QVariantMap &room);
/// A building row of 房屋表 in a project layout: filed buildings green, others white.
LORVANE_INTERNAL_EXPORT quint32 projectColor(const QVariantMap &building);

} // namespace StatusColors
