#pragma once

#include <QString>

#include <functional>

namespace lorvane {
class FlexGridModel;
}
using lorvane::FlexGridModel;
class QTextStream;

/// Extra text printed right after a cell's caption (a room's colour); empty for none.
using CellSuffix = std::function<QString(int row, int col)>;

/// Prints the visible rows of @p grid as rows of captions in aligned columns.
void printCaptions(const FlexGridModel &grid, QTextStream &out, const CellSuffix &suffix = {});

/**
 * A room colour as the clerk names it: the state that gives the colour (查封 for sealed or
 * restricted, 抵押, 租赁, 登记, 备案), 无 for the white of a room without a state, and #RRGGBB
 * for any other OLE colour (0x00BBGGRR).
 */
QString colorLabel(quint32 ole);
