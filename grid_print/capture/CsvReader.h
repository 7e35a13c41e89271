#pragma once

#include "pagemont_export.h"

#include "capture/TextGrid.h"

#include <QByteArray>
#include <QString>

namespace pagemont {

/**
 * Comma-separated values as a grid: the first line gives the titles (grid row 0), every
 * further line a row. Accepts UTF-8 (with or without BOM) and GBK, CR LF or LF line ends,
 * and fields in double quotes holding commas, doubled quotes and line breaks. A blank line
 * between records is skipped.
 *
 * A table is refused, with an empty grid and error (when given) naming the limit, once it
 * passes MaxColumns, MaxRows or MaxCells: reading stops there, so that a few kilobytes of commas
 * cost no more than the table they claim.
 */
class PAGEMONT_INTERNAL_EXPORT CsvReader
{
public:
    /// The most columns a row may have: far more than a page range can show.
    static constexpr int MaxColumns = 1024;
    /// The most lines, the title line included.
    static constexpr int MaxRows = 1000000;
    /// The most cells of the table as it is printed: rows times the widest row.
    static constexpr qint64 MaxCells = 16000000;

    static TextGrid parse(const QString &text, QString *error = nullptr);
    static TextGrid parse(const QByteArray &bytes, QString *error = nullptr);
};

} // namespace pagemont
