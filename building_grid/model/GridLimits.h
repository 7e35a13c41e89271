#pragma once

#include <QtGlobal>

namespace lorvane {

/// How large a building the table draws, whoever makes the grid: generation, a layout text, an edit.
namespace GridLimits {
inline constexpr int MaxFloors = 999;
inline constexpr int MaxRoomColumns = 10000;
inline constexpr qint64 MaxGridCells = 100000; ///< rows × columns, header rows included
/// The largest room or building count a text is read as; beyond it no count is a real one.
inline constexpr qint64 MaxCount = 1000000000;
} // namespace GridLimits

} // namespace lorvane
