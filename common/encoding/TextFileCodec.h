#pragma once

#include "lorvane_common_export.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lorvanecommon {

/**
 * Text of the files the controls share with the office's older programs: the print settings
 * file, the print layout file and the building layout file.
 *
 * Writing always produces GBK (encoded as GB18030, its superset, so that no character is ever
 * lost) with CR LF line ends. Reading accepts GBK as well as UTF-8 with or without a byte order
 * mark; bytes that are valid UTF-8 are read as UTF-8, anything else as GBK.
 */
class LORVANE_COMMON_INTERNAL_EXPORT TextFileCodec
{
public:
    /// The text in GBK; line ends are left as they are in text.
    static QByteArray encode(const QString &text);
    /// The text of bytes in UTF-8 (with or without BOM) or GBK; undecodable bytes become U+FFFD.
    static QString decode(const QByteArray &bytes);
    /// True when bytes hold nothing but well-formed UTF-8 (a leading BOM included).
    static bool isUtf8(const QByteArray &bytes);
    /// The lines of text, split at LF with a trailing CR removed; a final line end adds no line.
    static QStringList splitLines(const QString &text);
};

} // namespace lorvanecommon
