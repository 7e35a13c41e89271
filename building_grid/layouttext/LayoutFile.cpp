#include "LayoutFile.h"

#include "encoding/TextFileCodec.h"
#include "files/AtomicFile.h"

#include <QFile>

namespace lorvane {

namespace {

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

QString LayoutFile::read(const QString &path, bool *ok)
{
    if (ok)
        *ok = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileBytes)
        return QString();
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    if (bytes.size() > MaxFileBytes)
        return QString();
    if (ok)
        *ok = true;
    return lorvanecommon::TextFileCodec::decode(bytes);
}

bool LayoutFile::write(const QString &path, const QString &text, QString *error)
{
    if (text.isEmpty())
        return fail(error, QStringLiteral("empty layout text"));
    return lorvanecommon::AtomicFile::writeText(path, text, error);
}

} // namespace lorvane
