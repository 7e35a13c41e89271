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
    /// Larger files are refused unread: a real layout is a few megabytes at most.
    static constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;

    /// The decoded text of the file at path; ok (when given) is false when it cannot be read.
    static QString read(const QString &path, bool *ok = nullptr);

    /**
     * Replaces the file at path with text in GBK, atomically: a failed or interrupted write
     * leaves the old file as it was. An empty text writes nothing and returns false, so an
     * empty layout never overwrites a file. error (when given) receives the reason of a failure.
     */
    static bool write(const QString &path, const QString &text, QString *error = nullptr);
};

} // namespace lorvane
