#pragma once

#include "lorvane_common_export.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace lorvanecommon {

/**
 * Files that a reader refuses beyond a size, read and written under that same size: what the
 * program writes it can always open again, and a hostile file costs no more memory than the
 * limit, whatever it claims.
 */
namespace BoundedFile {

enum class Outcome {
    Done,
    TooLarge, ///< the file (or the text to write) passes the limit; nothing was read or written
    Failed    ///< the file could not be opened, read or written; error holds the system's reason
};

/**
 * The whole content of @p path, read after its size has been checked against @p maxBytes, so
 * that a small file costs only its own size. Empty on failure, with @p outcome (when given) saying why.
 */
LORVANE_COMMON_INTERNAL_EXPORT std::optional<QByteArray> read(const QString &path, qint64 maxBytes,
                                                              Outcome *outcome = nullptr,
                                                              QString *error = nullptr);

/**
 * Writes @p text in the legacy text encoding (TextFileCodec) to @p path, atomically, unless the
 * encoded text passes @p maxBytes: then nothing is written and the old file stays as it was.
 */
LORVANE_COMMON_INTERNAL_EXPORT Outcome writeText(const QString &path, const QString &text, qint64 maxBytes,
                                                 QString *error = nullptr);

/// The limit as a clerk reads it: "64 MiB", "512 KiB".
LORVANE_COMMON_INTERNAL_EXPORT QString sizeText(qint64 bytes);

} // namespace BoundedFile

} // namespace lorvanecommon
