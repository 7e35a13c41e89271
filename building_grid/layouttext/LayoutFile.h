#pragma once

#include "lorvane_export.h"

#include <QString>

namespace lorvane {

/**
 * Layout files ("*.lvg") on disk. They are written in GBK with the CR LF line ends of the
 * layout text, as the office's older program writes them; reading also accepts UTF-8 with
 * or without a byte order mark.
 */
class LORVANE_INTERNAL_EXPORT LayoutFile
{
public:
    /// Larger files are refused unread, and never written: a real layout is a few megabytes at most.
    static constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;
    /// What a file or text too large for a layout file passes, naming the limit: "超过 64 MiB 的上限".
    static QString tooLargeMessage();

    /// The decoded text of the file at path; ok (when given) is false when it cannot be read,
    /// tooLarge (when given) true when that is because it passes MaxFileBytes.
    static QString read(const QString &path, bool *ok = nullptr, bool *tooLarge = nullptr);

    /**
     * Replaces the file at path with text in GBK, atomically: a failed or interrupted write
     * leaves the old file as it was. An empty text writes nothing and returns false, so an
     * empty layout never overwrites a file, and neither does a text whose file would pass MaxFileBytes
     * (error then says so, tooLargeMessage()). error (when given) receives the reason of a failure.
     */
    static bool write(const QString &path, const QString &text, QString *error = nullptr);
};

} // namespace lorvane
