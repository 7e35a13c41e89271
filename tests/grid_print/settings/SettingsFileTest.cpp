/*
 * Tests the settings text format and the PrintSettings file on disk. The SettingsText tests work
 * on strings: lookup finds a key's value, normalise strips the quote lines for rewriting, fileText
 * puts them back and replaceKey swaps one value. The PrintSettings tests run in a
 * ScopedSettingsDir and check creation from the defaults, GBK and CRLF output, byte-identical
 * rewrites, reading UTF-8, errors on an unreadable file and the size limit.
 */
#include "PrintTestSupport.h"

#include "encoding/TextFileCodec.h"
#include "settings/PrintSettings.h"
#include "settings/PrintSettingsError.h"
#include "settings/SettingsDefaults.h"
#include "settings/SettingsText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace pagemont;
using namespace lorvanecommon;

namespace {

QString lines(std::initializer_list<const char *> settingLines)
{
    // Setting lines sit between two lines holding only a double quote, each ending CRLF:
    // lines({"Top= 1"}) gives "\"\r\nTop= 1\r\n\"\r\n".
    QString text = QStringLiteral("\"\r\n");
    for (const char *line : settingLines)
        text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return text + QStringLiteral("\"\r\n");
}

} // namespace

// The lookup takes the first line holding the key anywhere, so line order is part of the format.
TEST(SettingsLookup, shouldTakeTheFirstLineContainingTheKeyAnywhere)
{
    // Matching ignores case and searches the whole line, value included: "Top" is found inside
    // "stop here", so the first line answers before the Top line is reached.
    const QString text = lines({"HeaderLeft= stop here", "Top= 12"});
    EXPECT_EQ(SettingsText::lookup(text, QStringLiteral("Top")), QStringLiteral("stop here"));
    EXPECT_EQ(SettingsText::lookup(text, QStringLiteral("Left")), QStringLiteral("stop here"));
    EXPECT_EQ(SettingsText::lookup(text, QStringLiteral("headerleft")), QStringLiteral("stop here"));
    // A key on no line yields an empty QString.
    EXPECT_EQ(SettingsText::lookup(text, QStringLiteral("Buttom")), QString());
}

TEST(SettingsLookup, shouldTrimAroundTheValueAndAcceptAMissingBlank)
{
    // The value is what follows the first '=', trimmed; blanks before '=' and a missing blank
    // after it are accepted, and later '=' signs stay in the value.
    const QString text = lines({"FontName=宋体", "FontSize =  10.5  ", "HeaderCenter= a = b"});
    EXPECT_EQ(SettingsText::lookup(text, QStringLiteral("FontName")), QStringLiteral("宋体"));
    EXPECT_EQ(SettingsText::lookup(text, QStringLiteral("FontSize")), QStringLiteral("10.5"));
    EXPECT_EQ(SettingsText::lookup(text, QStringLiteral("HeaderCenter")), QStringLiteral("a = b"));
}

TEST(SettingsLookup, shouldFindEveryDefaultKeyOnItsOwnLine)
{
    // The default order puts keys contained in longer keys first; each one must find itself.
    const QString text = SettingsDefaults::fileText();
    // Compared trimmed because lookup trims the value.
    for (const auto &[key, value] : SettingsDefaults::entries())
        EXPECT_EQ(SettingsText::lookup(text, key), value.trimmed()) << key.toStdString();
}

TEST(SettingsRewrite, shouldLeaveAFileWrittenByTheControlByteForByteTheSame)
{
    const QString original = SettingsDefaults::fileText();
    const QString normalised = SettingsText::normalise(original);
    // The normalised text begins with CRLF, has no quote lines, and its first key is ShowHeaders.
    EXPECT_TRUE(normalised.startsWith(QStringLiteral("\r\nShowHeaders= 1\r\n")));
    EXPECT_FALSE(normalised.contains(QLatin1Char('"')));
    EXPECT_EQ(SettingsText::fileText(normalised), original);
}

TEST(SettingsRewrite, shouldDropEmptyAndQuoteLinesAndAcceptBareLineFeeds)
{
    const QString text = QStringLiteral("\"\n\nGridHor= 1\n\"comment\nGridVer= 0\n\n\"");
    // Empty lines and lines starting with a quote, such as "\"comment", are dropped, and bare LF
    // line ends come out as CRLF.
    EXPECT_EQ(SettingsText::normalise(text), QStringLiteral("\r\nGridHor= 1\r\nGridVer= 0\r\n"));
}

TEST(SettingsRewrite, shouldReplaceOnlyExistingKeysFromTheKeyToTheLineEnd)
{
    const QString text = QStringLiteral("\r\nGridMerge= 0\r\nTop= 10\r\n");
    EXPECT_EQ(SettingsText::replaceKey(text, QStringLiteral("GridMerge"), QStringLiteral("1")),
              QStringLiteral("\r\nGridMerge= 1\r\nTop= 10\r\n"));
    // A key absent from the text is not added; the text comes back unchanged.
    EXPECT_EQ(SettingsText::replaceKey(text, QStringLiteral("HeaderLeft"), QStringLiteral("x")), text);
    // The key's spelling in the new line is the writer's, whatever case the file had.
    EXPECT_EQ(SettingsText::replaceKey(QStringLiteral("\r\ntop= 3\r\n"), QStringLiteral("Top"),
                                       QStringLiteral("4")),
              QStringLiteral("\r\nTop= 4\r\n"));
}

TEST(PrintSettingsFile, shouldCreateAMissingFileWithEveryKeyInOrder)
{
    ScopedSettingsDir dir;
    ASSERT_FALSE(QFileInfo::exists(dir.filePath()));
    // Reading a missing file first creates it from the defaults.
    EXPECT_EQ(PrintSettings().value(QStringLiteral("PagerSize")), QStringLiteral("A4"));
    ASSERT_TRUE(QFileInfo::exists(dir.filePath()));

    const QString text = TextFileCodec::decode(dir.bytes());
    const QStringList fileLines = TextFileCodec::splitLines(text);
    const QStringList keys = SettingsDefaults::keys();
    // Two lines more than keys: the opening and closing quote lines.
    ASSERT_EQ(fileLines.size(), keys.size() + 2);
    EXPECT_EQ(fileLines.first(), QStringLiteral("\""));
    EXPECT_EQ(fileLines.last(), QStringLiteral("\""));
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_TRUE(fileLines.at(i + 1).startsWith(keys.at(i) + QStringLiteral("= "))) << i;
}

TEST(PrintSettingsFile, shouldShipTheBuiltInDefaultsAsTheInstalledFile)
{
    // The installed file must be byte for byte the encoded built-in defaults.
    QFile shipped(QStringLiteral(LORVANE_SOURCE_DIR "/grid_print/settings/QvConfig.ini"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    EXPECT_EQ(shipped.readAll(), TextFileCodec::encode(SettingsDefaults::fileText()));
}

TEST(PrintSettingsFile, shouldWriteGbkWithCrLfAndRewriteOnlyTheGivenKeys)
{
    ScopedSettingsDir dir;
    dir.writeDefaults();
    const PrintSettings settings;
    // A key the file lacks is skipped and the write still succeeds.
    ASSERT_TRUE(settings.write({{QStringLiteral("HeaderCenter"), QStringLiteral("楼盘展示")},
                                {QStringLiteral("GridMerge"), QStringLiteral("1")},
                                {QStringLiteral("NoSuchKey"), QStringLiteral("x")}}));

    const QByteArray bytes = dir.bytes();
    EXPECT_TRUE(bytes.contains("HeaderCenter= \xC2\xA5\xC5\xCC\xD5\xB9\xCA\xBE\r\n")); // GBK 楼盘展示
    EXPECT_FALSE(TextFileCodec::isUtf8(bytes));
    EXPECT_FALSE(bytes.contains("NoSuchKey"));
    // Every LF belongs to a CRLF, so no bare line end is written.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count("\n"));
    EXPECT_EQ(settings.value(QStringLiteral("GridMerge")), QStringLiteral("1"));
    // Keys not given keep their values.
    EXPECT_EQ(settings.value(QStringLiteral("FontName")), QStringLiteral("宋体"));
}

TEST(PrintSettingsFile, shouldRewriteAnUnchangedFileByteForByte)
{
    ScopedSettingsDir dir;
    dir.writeDefaults({{QStringLiteral("HeaderCenter"), QStringLiteral("楼盘展示 [Page # of Pages #]")}});
    const QByteArray before = dir.bytes();
    // Writing no keys, or a value equal to the one stored, must not change a single byte.
    ASSERT_TRUE(PrintSettings().write({}));
    EXPECT_EQ(dir.bytes(), before);
    ASSERT_TRUE(PrintSettings().write(QStringLiteral("GridMerge"), QStringLiteral("0")));
    EXPECT_EQ(dir.bytes(), before);
}

TEST(PrintSettingsFile, shouldKeepAValueOnItsKeysLine)
{
    ScopedSettingsDir dir;
    dir.writeDefaults();
    const qsizetype lineCount = dir.bytes().count('\n');
    ASSERT_TRUE(PrintSettings().write(QStringLiteral("FooterLeft"), QStringLiteral("one\r\ntwo\nthree")));
    // Each line break inside the value, CRLF or LF, becomes one blank, keeping the value on its
    // key's line and the file's line count unchanged.
    EXPECT_EQ(PrintSettings().value(QStringLiteral("FooterLeft")), QStringLiteral("one two three"));
    EXPECT_EQ(dir.bytes().count('\n'), lineCount);
}

TEST(PrintSettingsFile, shouldReadUtf8WithAndWithoutByteOrderMark)
{
    ScopedSettingsDir dir;
    const QByteArray utf8 = SettingsDefaults::fileText().toUtf8();
    // Written as UTF-8 instead of GBK, the file must still be read correctly.
    dir.writeBytes(utf8);
    EXPECT_EQ(PrintSettings().value(QStringLiteral("HeaderFontName")), QStringLiteral("宋体"));
    // The byte order mark in front must not disturb the first key's line.
    dir.writeBytes("\xEF\xBB\xBF" + utf8);
    EXPECT_EQ(PrintSettings().value(QStringLiteral("ShowHeaders")), QStringLiteral("1"));
}

TEST(PrintSettingsFile, shouldRaiseAFileErrorForAFileThatCannotBeRead)
{
    ScopedSettingsDir dir;
    // A directory where the file should be exists but cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(dir.filePath()));
    // Reading throws PrintSettingsError, while writing reports the failure by returning false.
    EXPECT_THROW(PrintSettings().value(QStringLiteral("Top")), PrintSettingsError);
    EXPECT_FALSE(PrintSettings().write(QStringLiteral("Top"), QStringLiteral("5")));
}

TEST(PrintSettingsFile, shouldUseTheDirectoryTheEnvironmentNames)
{
    ScopedSettingsDir dir;
    EXPECT_EQ(PrintSettings::directory(), dir.path());
    EXPECT_EQ(PrintSettings::defaultFilePath(), dir.path() + QStringLiteral("/QvConfig.ini"));
}

// A header of megabytes once reached every page of every job and the layout file with it.
TEST(SettingsFileLimit, shouldRefuseToReadOrWriteAFileBeyondItsLimitAndKeepTheOldOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QvConfig.ini"));
    // Settings on an explicit path, outside any ScopedSettingsDir.
    const PrintSettings settings(path);
    ASSERT_TRUE(settings.ensureExists());
    // A value of MaxFileBytes characters alone pushes the file past the limit.
    const QString header(int(PrintSettings::MaxFileBytes), QLatin1Char('x'));
    EXPECT_FALSE(settings.write(QStringLiteral("HeaderCenter"), header));
    // The refused write leaves the old file, so the default HeaderCenter is still read.
    EXPECT_EQ(settings.value(QStringLiteral("HeaderCenter")),
              SettingsText::lookup(SettingsDefaults::fileText(), QStringLiteral("HeaderCenter")));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Written directly, past PrintSettings, to put an oversized file on disk.
    file.write(TextFileCodec::encode(SettingsDefaults::fileText() + header));
    file.close();
    try {
        settings.value(QStringLiteral("Top"));
        FAIL() << "a settings file beyond the limit must be refused";
    } catch (const PrintSettingsError &error) {
        // The error message must state the limit as "1 MiB".
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("1 MiB"))) << error.what();
    }
}
