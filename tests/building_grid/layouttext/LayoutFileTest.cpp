/*
 * Exercises LayoutFile, which turns a path into layout text and back. Reading decodes GBK or
 * UTF-8, with or without a byte-order mark, and refuses missing files and files over MaxFileBytes.
 * Writing produces GBK with CR LF and refuses empty or oversized text, and in the failures tested
 * it leaves the existing file as it was and no stray file beside it. The fixture owns a
 * QTemporaryDir that tests fill through put and inspect through bytesOf. oldProgramFile builds a
 * file of the older program's shape by hand, so the reader is checked against bytes the writer did
 * not make.
 */
#include "layouttext/LayoutFile.h"
#include "LayoutTextTestSupport.h"
#include "encoding/TextFileCodec.h"
#include "layouttext/LayoutTextReader.h"
#include "layouttext/LayoutTextWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;
using namespace lorvanecommon;

namespace {

// One room's expected fields, in the order they appear in a cell record.
struct OldRoom
{
    int row, col;
    const char *caption, *floor, *roomId, *buildId;
};

// Six rooms; the garage rooms need characters outside ASCII, and the last one has empty keys to
// show empty lines are kept in place.
const OldRoom kOldRooms[] = {
    {2, 1, "201", "2", "0000123", "00017"},       {2, 2, "202", "2", "0000124", "00017"},
    {3, 1, "101", "1", "0000125", "00017"},       {3, 2, "102", "1", "0000126", "00017"},
    {4, 1, "车库01", "车库", "0000127", "00017"}, {4, 2, "车库02", "车库", "", ""},
};

// A hand-made layout as the office's older program saves it: GBK, CR LF, a title block before
// the marker, ten lines per cell.
QByteArray oldProgramFile()
{
    // The title block and blank line come before the first marker line and must be skipped by the
    // reader.
    QStringList lines = {"楼盘表布局文件",
                         "某某花园 3幢",
                         QString(),
                         "Dalmora2005-01-01-Hand",
                         "Dalmora2005-01-01Rows=5",
                         "Dalmora2005-01-01Cols=3",
                         "Dalmora2005-01-01Col0Begin"};
    // Each floor record is seven lines: row, floor label, special flag, begin row, end row, width,
    // height; only the garage floor is special.
    const QStringList floorRows[] = {{"2", "2", "0", "2", "0", "1440", "240"},
                                     {"3", "1", "0", "3", "0", "1440", "240"},
                                     {"4", "车库", "1", "4", "4", "1440", "240"}};
    for (const QStringList &f : floorRows)
        lines << f;
    lines << "Dalmora2005-01-01Col0End"
          << "Dalmora2005-01-01Row1Begin";
    // Two header records on row 1, one per column c, with c also as the unit and ID fields.
    for (int c = 1; c <= 2; ++c)
        lines << "1" << QString::number(c) << QString::number(c) << "1" << QString::number(c) << "1440"
              << "285";
    lines << "Dalmora2005-01-01Row1End"
          << "Dalmora2005-01-01CellBegin";
    // Ten lines per cell: row, col, caption, floor, back colour (16777215 is 0xFFFFFF), text
    // colour, width, height, room key, building key.
    for (const OldRoom &r : kOldRooms) {
        lines << QString::number(r.row) << QString::number(r.col) << QString::fromUtf8(r.caption)
              << QString::fromUtf8(r.floor) << "16777215"
              << "0"
              << "1440"
              << "240" << r.roomId << r.buildId;
    }
    lines << "Dalmora2005-01-01CellEnd";
    // The trailing CR LF ends the last line too; the test using this asserts that the encoded
    // bytes are not valid UTF-8.
    return TextFileCodec::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

class LayoutFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    // An ASSERT here only returns from put, so a failed open still lets the calling test go on.
    void put(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray bytesOf(const QString &name) const
    {
        QFile file(path(name));
        // A file that cannot be opened reads as empty bytes, so comparisons still run.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Removed with everything in it when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(LayoutFileTest, shouldOpenAHandMadeFileOfTheOlderProgramWithEveryCaptionAndKey)
{
    const QByteArray bytes = oldProgramFile();
    ASSERT_FALSE(TextFileCodec::isUtf8(bytes)); // really GBK, not UTF-8 by accident
    put(QStringLiteral("old.lvg"), bytes);

    bool ok = false;
    const LayoutSnapshot s = LayoutTextReader::read(LayoutFile::read(path(QStringLiteral("old.lvg")), &ok));
    ASSERT_TRUE(ok);
    EXPECT_TRUE(s.handMade);
    EXPECT_EQ(s.rows, 5);
    EXPECT_EQ(s.cols, 3);
    EXPECT_EQ(s.floors.count(), 3);
    EXPECT_EQ(s.floors[2].Floor, QStringLiteral("车库"));
    EXPECT_TRUE(s.floors[2].bSpecial);
    EXPECT_EQ(s.headers.count(), 2);
    // Cells come back in file order, so index i matches kOldRooms[i].
    ASSERT_EQ(s.cells.count(), qsizetype(std::size(kOldRooms)));
    for (qsizetype i = 0; i < s.cells.count(); ++i) {
        const OldRoom &r = kOldRooms[i];
        EXPECT_EQ(s.cells[i].row, r.row);
        EXPECT_EQ(s.cells[i].col, r.col);
        EXPECT_EQ(s.cells[i].Caption, QString::fromUtf8(r.caption));
        EXPECT_EQ(s.cells[i].Floor, QString::fromUtf8(r.floor));
        // Keys are ASCII; the last room's empty keys must read as empty strings, not swallow the
        // next record.
        EXPECT_EQ(s.cells[i].RoomId, QLatin1String(r.roomId));
        EXPECT_EQ(s.cells[i].BuildID, QLatin1String(r.buildId));
    }
}

TEST_F(LayoutFileTest, shouldWriteGbkWithCrLfThatReadsBackTheSame)
{
    const QString name = path(QStringLiteral("saved.lvg"));
    // Decodes the bytes directly, so this test depends on the codec and not on reading a file.
    const LayoutSnapshot s = LayoutTextReader::read(TextFileCodec::decode(oldProgramFile()));
    const QString text = LayoutTextWriter::write(s);
    QString error;
    ASSERT_TRUE(LayoutFile::write(name, text, &error)) << error.toStdString();

    const QByteArray bytes = bytesOf(QStringLiteral("saved.lvg"));
    EXPECT_TRUE(bytes.contains("\xB3\xB5\xBF\xE2"
                               "01\r\n"));        // 车库01 in GBK
    EXPECT_FALSE(bytes.contains("\xE8\xBD\xA6")); // 车 in UTF-8
    // Every CR LF of the text becomes one in the file, and the next check shows there is no bare
    // LF.
    EXPECT_EQ(bytes.count("\r\n"), text.count(QStringLiteral("\r\n")));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_EQ(LayoutFile::read(name), text);
}

TEST_F(LayoutFileTest, shouldReadUtf8WithOrWithoutMarkAndRefuseMissingOrOversizedFiles)
{
    // The text holds characters outside ASCII, so it only reads back equal if the UTF-8 is
    // recognised rather than taken as GBK.
    const QString text = QStringLiteral("\r\nDalmora2005-01-01\r\nDalmora2005-01-01Rows=3\r\n车库\r\n");
    put(QStringLiteral("plain.lvg"), text.toUtf8());
    // The byte-order mark must be dropped, not kept as a leading character.
    put(QStringLiteral("bom.lvg"), "\xEF\xBB\xBF" + text.toUtf8());
    EXPECT_EQ(LayoutFile::read(path(QStringLiteral("plain.lvg"))), text);
    EXPECT_EQ(LayoutFile::read(path(QStringLiteral("bom.lvg"))), text);

    bool ok = true;
    // ok starts true so the check shows that read sets it false.
    EXPECT_TRUE(LayoutFile::read(path(QStringLiteral("missing.lvg")), &ok).isEmpty());
    EXPECT_FALSE(ok);
    QFile huge(path(QStringLiteral("huge.lvg")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(LayoutFile::MaxFileBytes + 1)); // sparse: costs no disk
    huge.close();
    ok = true;
    bool tooLarge = false;
    // Both flags report the refusal: ok false, tooLarge true.
    EXPECT_TRUE(LayoutFile::read(huge.fileName(), &ok, &tooLarge).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(tooLarge);
    // tooLarge is still true from the previous call, so this shows read clears it when the failure
    // is a missing file.
    LayoutFile::read(path(QStringLiteral("missing.lvg")), &ok, &tooLarge);
    EXPECT_FALSE(tooLarge);
}

TEST_F(LayoutFileTest, shouldWriteNoFileItsReaderWouldRefuseAndSayWhichLimitItPasses)
{
    put(QStringLiteral("keep.lvg"), "old layout");
    // Each of these characters takes two bytes in the file: half the limit in characters, and one more.
    const QString text(LayoutFile::MaxFileBytes / 2 + 1, QChar(0x697C));
    QString error;
    // The size limit is checked before the old file is touched.
    EXPECT_FALSE(LayoutFile::write(path(QStringLiteral("keep.lvg")), text, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("64 MiB"))) << qPrintable(error);
    EXPECT_EQ(bytesOf(QStringLiteral("keep.lvg")), QByteArray("old layout"));
    // No temporary or partial file is left in the directory.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.lvg")});

    // One character fewer is exactly the limit: written, and read back whole.
    ASSERT_TRUE(LayoutFile::write(path(QStringLiteral("keep.lvg")), text.left(text.size() - 1), &error))
        << qPrintable(error);
    bool ok = false;
    // All characters of the text come back, none cut at the limit.
    EXPECT_EQ(LayoutFile::read(path(QStringLiteral("keep.lvg")), &ok).size(), text.size() - 1);
    EXPECT_TRUE(ok);
}

TEST_F(LayoutFileTest, shouldLeaveTheOldFileWhenThereIsNothingToWriteOrTheWriteFails)
{
    put(QStringLiteral("keep.lvg"), "old layout");
    QString error;
    // An empty text is refused with a message rather than written as an empty file.
    EXPECT_FALSE(LayoutFile::write(path(QStringLiteral("keep.lvg")), QString(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(bytesOf(QStringLiteral("keep.lvg")), QByteArray("old layout"));

    // A directory that does not exist makes the write fail.
    EXPECT_FALSE(
        LayoutFile::write(path(QStringLiteral("no/such/dir/x.lvg")), QStringLiteral("x\r\n"), &error));
    // The error argument is optional.
    EXPECT_TRUE(LayoutFile::write(path(QStringLiteral("keep.lvg")), QStringLiteral("new\r\n")));
    EXPECT_EQ(bytesOf(QStringLiteral("keep.lvg")), QByteArray("new\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.lvg")});
}

} // namespace
