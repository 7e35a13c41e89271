/*
 * Checks BoundedFile's byte-limited file access. read returns the whole file, or nothing when the
 * file is larger than the limit, and it reports Done, TooLarge or Failed through an out-parameter,
 * with the system's reason on request. writeText encodes the text with TextFileCodec before it
 * compares the length with the limit. A refused write leaves the old file and no other file
 * behind. sizeText turns a byte count into the text the limit is shown in.
 */
#include "files/BoundedFile.h"
#include "encoding/TextFileCodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvanecommon;
using BoundedFile::Outcome;

namespace {

// Writes the raw bytes directly, without the codec, so later reads see exactly these bytes.
void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(BoundedFile, shouldReadAFileUpToItsLimitWholeAndRefuseOneByteMoreUnread)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f"));
    put(path, QByteArray(1000, 'a'));
    // Starts from Failed so that the Done check proves read set the outcome.
    Outcome outcome = Outcome::Failed;
    const std::optional<QByteArray> exact = BoundedFile::read(path, 1000, &outcome);
    ASSERT_TRUE(exact.has_value());
    EXPECT_EQ(outcome, Outcome::Done);
    EXPECT_EQ(*exact, QByteArray(1000, 'a'));

    // The file is 1000 bytes and the limit is 999, so read gives TooLarge and returns no bytes.
    EXPECT_FALSE(BoundedFile::read(path, 999, &outcome).has_value());
    EXPECT_EQ(outcome, Outcome::TooLarge);

    // An empty file is a file, and nothing there is a failure with the system's reason.
    put(dir.filePath(QStringLiteral("empty")), QByteArray());
    EXPECT_EQ(BoundedFile::read(dir.filePath(QStringLiteral("empty")), 10, &outcome), QByteArray());
    EXPECT_EQ(outcome, Outcome::Done);
    QString error;
    EXPECT_FALSE(BoundedFile::read(dir.filePath(QStringLiteral("missing")), 10, &outcome, &error));
    EXPECT_EQ(outcome, Outcome::Failed);
    EXPECT_FALSE(error.isEmpty());
}

TEST(BoundedFile, shouldWriteNothingWhenTheEncodedTextPassesTheLimitAndKeepTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("layout.lvg"));
    put(path, "old");
    // Four characters of Chinese are eight bytes in the file's encoding: the limit counts bytes.
    const QString text = QStringLiteral("楼盘表楼");
    // The text encodes to 8 bytes, one more than the limit of 7. The write is refused and the file
    // still holds "old".
    EXPECT_EQ(BoundedFile::writeText(path, text, 7), Outcome::TooLarge);
    EXPECT_EQ(BoundedFile::read(path, 100), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("layout.lvg")});

    // A limit equal to the encoded length is accepted.
    ASSERT_EQ(BoundedFile::writeText(path, text, 8), Outcome::Done);
    EXPECT_EQ(BoundedFile::read(path, 8), TextFileCodec::encode(text));
    EXPECT_EQ(BoundedFile::writeText(dir.filePath(QStringLiteral("no/dir/x")), text, 8), Outcome::Failed);
}

TEST(BoundedFile, shouldNameTheLimitInTheUnitAClerkReads)
{
    // 67108864 bytes reads as 64 MiB and 524288 as 512 KiB, while 1000 stays in bytes.
    EXPECT_EQ(BoundedFile::sizeText(64 * 1024 * 1024), u"64 MiB");
    EXPECT_EQ(BoundedFile::sizeText(512 * 1024), u"512 KiB");
    EXPECT_EQ(BoundedFile::sizeText(1000), u"1000 字节");
}

} // namespace
