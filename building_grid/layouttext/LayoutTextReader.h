#pragma once

#include "lorvane_export.h"

#include "LayoutSnapshot.h"

#include <QString>
#include <QStringView>

namespace lorvane {

/**
 * Reads a layout text leniently, the way layout files and stored layouts have always been read.
 *
 * Lines end at CR or CR LF; LF characters left in a line are dropped and blanks trimmed. (A
 * text with no CR at all is split at LF instead, so a file whose line ends were converted
 * still opens.) Lines before the first marker are skipped; the marker must equal
 * "Dalmora2005-01-01" or "Dalmora2005-01-01-Hand", and without one the layout is empty. The
 * lines after it are tested by containment, one line per test: a missing Rows=, Cols= or
 * section Begin line loses the line read in its place, and the section is skipped.
 *
 * Numbers are read by their leading number (text after it ignored, none gives 0); an integer
 * outside the 32-bit range and a single outside its range read as 0. A section ends at its
 * End line; an object cut off by the end of the text is dropped. Numbers are only recorded,
 * never acted on, and the cost is linear in the length of the text. A section of more records
 * than the table has cells is not read on (Report::tooLarge): its layout is cut, never drawn.
 */
class LORVANE_INTERNAL_EXPORT LayoutTextReader
{
public:
    /// What reading found of the text's own structure, beside the layout it yields.
    struct Report
    {
        bool foundMarker = false;
        int lines = 0;             ///< lines read, the marker's included
        bool sectionBegun[3] = {}; ///< floors, headers, cells: the Begin line stood in its place
        bool sectionEnded[3] = {}; ///< the section's End line was reached
        /// A section holds more records than the building table has cells (GridLimits::MaxGridCells):
        /// reading stopped there. (Rows= and Cols= are only numbers and cost nothing.)
        bool tooLarge = false;
    };
    enum Section { Floors = 0, Headers = 1, Cells = 2 };

    /// The layout in text; foundMarker, when given, tells whether a marker line was found.
    static LayoutSnapshot read(QStringView text, bool *foundMarker = nullptr);
    /// The same reading, telling in @p report how the text's structure held up.
    static LayoutSnapshot read(QStringView text, Report &report);
};

} // namespace lorvane
