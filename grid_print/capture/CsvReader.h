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
 */
class PAGEMONT_INTERNAL_EXPORT CsvReader
{
public:
    static TextGrid parse(const QString &text);
    static TextGrid parse(const QByteArray &bytes);
};

} // namespace pagemont
