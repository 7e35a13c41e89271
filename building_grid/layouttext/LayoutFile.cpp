#include "LayoutFile.h"

#include "encoding/PrintFileCodec.h"

#include <QFile>
#include <QSaveFile>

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
    return PrintFileCodec::decode(bytes);
}

bool LayoutFile::write(const QString &path, const QString &text, QString *error)
{
    if (text.isEmpty())
        return fail(error, QStringLiteral("empty layout text"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, file.errorString());
    const QByteArray bytes = PrintFileCodec::encode(text);
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(error, reason);
    }
    if (!file.commit())
        return fail(error, file.errorString());
    return true;
}
