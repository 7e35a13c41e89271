#pragma once

#include "lorvane_export.h"

#include "LayoutSnapshot.h"

#include <QString>

namespace lorvane {

/**
 * Writes a layout as the layout text: an empty line, the marker ("-Hand" when hand-made),
 * Rows= and Cols=, then the floor, header and cell sections in collection order, seven
 * lines per floor and per header, eight per cell or ten when hand-made. Every line ends
 * with CR LF.
 *
 * Integers are plain decimal, Booleans 1 or 0, singles in their shortest decimal form as a
 * single with "." (285, 1234.5). Captions are trimmed of blanks. CR and LF inside a string
 * are dropped, so that every object keeps its line count and the text reads back aligned.
 */
class LORVANE_INTERNAL_EXPORT LayoutTextWriter
{
public:
    static QString write(const LayoutSnapshot &layout);

    /// The shortest decimal text that reads back as the same single; non-finite values give "0".
    static QString formatSingle(float value);
};

} // namespace lorvane
