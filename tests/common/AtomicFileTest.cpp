#include "files/AtomicFile.h"
#include "encoding/TextFileCodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvanecommon;

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(AtomicFile, shouldReplaceAFileWithTheWholeTextInTheLegacyEncoding)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("layout.lvg"));
    ASSERT_TRUE(AtomicFile::write(path, QByteArray(4096, 'x')));
    const QString text = QStringLiteral("楼层\r\n1单元,301\r\n");
    QString error;
    ASSERT_TRUE(AtomicFile::writeText(path, text, &error)) << qPrintable(error);
    const QByteArray bytes = contents(path);
    EXPECT_EQ(bytes, TextFileCodec::encode(text)); // nothing of the longer old file is left
    EXPECT_FALSE(TextFileCodec::isUtf8(bytes));
    EXPECT_EQ(TextFileCodec::decode(bytes), text);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("layout.lvg")});
}

TEST(AtomicFile, shouldSayWhyWhenTheFileCannotBeWrittenAndLeaveNothingBehind)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(AtomicFile::writeText(dir.filePath(QStringLiteral("missing/layout.lvg")),
                                       QStringLiteral("301"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing"))));

    // A folder where the file should be stays a folder, and what it holds stays.
    const QString folder = dir.filePath(QStringLiteral("taken"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inside")));
    error.clear();
    EXPECT_FALSE(AtomicFile::write(folder, QByteArrayLiteral("301"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QDir(folder + QStringLiteral("/inside")).exists());
    EXPECT_FALSE(AtomicFile::write(folder, QByteArrayLiteral("301"))); // no reason asked for: still refused
}

} // namespace
