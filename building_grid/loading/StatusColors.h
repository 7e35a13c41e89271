#pragma once

#include "lorvane_export.h"

#include "model/RoomStates.h"

namespace lorvane {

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

/// The fill of a room with @p states.
LORVANE_INTERNAL_EXPORT quint32 roomColor(const RoomStates &states);
/// The fill of a project's building whose 备案状态 is @p filed: filed buildings green, others white.
LORVANE_INTERNAL_EXPORT quint32 projectColor(const QString &filed);

} // namespace StatusColors

} // namespace lorvane
