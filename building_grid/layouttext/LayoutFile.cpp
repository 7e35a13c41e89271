/*
 * Reads and writes layout text through a size-bounded file, and reports results through optional
 * out-pointers.
 */
#include "LayoutFile.h"

#include "encoding/TextFileCodec.h"
#include "files/BoundedFile.h"

namespace lorvane {

namespace {

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

QString LayoutFile::read(const QString &path, bool *ok, bool *tooLarge)
{
    // ok starts as false, so every early return reports a failure.
    if (ok)
        *ok = false;
    lorvanecommon::BoundedFile::Outcome outcome{};
    const std::optional<QByteArray> bytes = lorvanecommon::BoundedFile::read(path, MaxFileBytes, &outcome);
    // tooLarge is set from the read's outcome, whether or not the read succeeded.
    if (tooLarge)
        *tooLarge = outcome == lorvanecommon::BoundedFile::Outcome::TooLarge;
    if (!bytes)
        return QString();
    if (ok)
        *ok = true;
    return lorvanecommon::TextFileCodec::decode(*bytes);
}

QString LayoutFile::tooLargeMessage()
{
    return QStringLiteral("超过 %1 的上限").arg(lorvanecommon::BoundedFile::sizeText(MaxFileBytes));
}

bool LayoutFile::write(const QString &path, const QString &text, QString *error)
{
    // Empty text is refused before the file is touched.
    if (text.isEmpty())
        return fail(error, QStringLiteral("empty layout text"));
    using lorvanecommon::BoundedFile::Outcome;
    switch (lorvanecommon::BoundedFile::writeText(path, text, MaxFileBytes, error)) {
    case Outcome::Done:
        return true;
    case Outcome::TooLarge:
        return fail(error, QStringLiteral("文件将") + tooLargeMessage());
    case Outcome::Failed:
        break;
    }
    // On a Failed outcome, *error is left as writeText set it.
    return false;
}

} // namespace lorvane
