#include "files/BoundedFile.h"

#include "encoding/TextFileCodec.h"
#include "files/AtomicFile.h"

#include <QFile>

namespace lorvanecommon {

namespace BoundedFile {

namespace {

std::optional<QByteArray> refuse(Outcome *outcome, Outcome why, const QFile &file, QString *error)
{
    if (outcome)
        *outcome = why;
    if (error && why == Outcome::Failed)
        *error = file.errorString();
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> read(const QString &path, qint64 maxBytes, Outcome *outcome, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(outcome, Outcome::Failed, file, error);
    const qint64 size = file.size();
    if (size > maxBytes)
        return refuse(outcome, Outcome::TooLarge, file, error);
    // Asking for the limit would reserve the limit; asking for the size reserves the file. One byte
    // more tells a file that grew after it was measured.
    QByteArray bytes = file.read(size + 1);
    if (bytes.size() > maxBytes)
        return refuse(outcome, Outcome::TooLarge, file, error);
    if (file.error() != QFileDevice::NoError)
        return refuse(outcome, Outcome::Failed, file, error);
    if (outcome)
        *outcome = Outcome::Done;
    return bytes;
}

Outcome writeText(const QString &path, const QString &text, qint64 maxBytes, QString *error)
{
    // Every character takes at least one byte in the file's encoding and a surrogate pair at
    // least one: a text this long cannot fit, and need not be encoded to know it.
    if (text.size() / 2 > maxBytes)
        return Outcome::TooLarge;
    const QByteArray bytes = TextFileCodec::encode(text);
    if (bytes.size() > maxBytes)
        return Outcome::TooLarge;
    return AtomicFile::write(path, bytes, error) ? Outcome::Done : Outcome::Failed;
}

QString sizeText(qint64 bytes)
{
    constexpr qint64 MiB = 1024 * 1024;
    if (bytes >= MiB && bytes % MiB == 0)
        return QStringLiteral("%1 MiB").arg(bytes / MiB);
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 KiB").arg(bytes / 1024);
    return QStringLiteral("%1 字节").arg(bytes);
}

} // namespace BoundedFile

} // namespace lorvanecommon
