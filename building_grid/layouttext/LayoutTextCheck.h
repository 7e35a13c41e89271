#pragma once

#include "lorvane_export.h"

#include "LayoutSnapshot.h"
#include "LayoutTextReader.h"

#include <QString>

namespace lorvane {

/**
 * Tells a damaged layout text from a sound one, after the lenient reader has read it. The
 * writer always puts all three sections with their End lines, one floor object per body row,
 * one header per room column and one cell per body cell (a project: a cell per room column of
 * each project row); a text that ends early, or whose Rows= and Cols= disagree with what it
 * holds, lost or gained lines on the way. Opening such a text would show a building that is not
 * the one saved, so a file command refuses it.
 */
class LORVANE_INTERNAL_EXPORT LayoutTextCheck
{
public:
    /// What is wrong with a text that has its marker, in words for the clerk; empty when sound.
    static QString damage(const LayoutSnapshot &layout, const LayoutTextReader::Report &report);
    /// Why a text too large for the table was not read on, naming the limit; empty otherwise.
    static QString tooLarge(const LayoutTextReader::Report &report);
};

} // namespace lorvane
