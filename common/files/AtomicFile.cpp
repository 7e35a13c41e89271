#include "files/AtomicFile.h"

#include "encoding/TextFileCodec.h"

#include <QSaveFile>

namespace lorvanecommon {

namespace AtomicFile {

bool write(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // Without commit() the new content is discarded and the old file stays as it was.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    if (written && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

bool writeText(const QString &path, const QString &text, QString *error)
{
    return write(path, TextFileCodec::encode(text), error);
}

} // namespace AtomicFile

} // namespace lorvanecommon
