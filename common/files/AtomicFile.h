#pragma once

#include "lorvane_common_export.h"

#include <QByteArray>
#include <QString>

namespace lorvanecommon {

/**
 * Replaces a file only once its whole new content is written: a failure on the way (a full disk,
 * a lost share) leaves the old file as it was, never a truncated one.
 */
namespace AtomicFile {

/// Writes @p bytes to @p path; false with the reason in @p error (when given) on failure.
LORVANE_COMMON_INTERNAL_EXPORT bool write(const QString &path, const QByteArray &bytes,
                                          QString *error = nullptr);

/// Writes @p text in the legacy text encoding (TextFileCodec) to @p path, as write() does.
LORVANE_COMMON_INTERNAL_EXPORT bool writeText(const QString &path, const QString &text,
                                              QString *error = nullptr);

} // namespace AtomicFile

} // namespace lorvanecommon
