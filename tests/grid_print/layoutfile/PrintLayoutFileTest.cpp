/*
 * Tests the layout file format through BuildAdmin::SaveFile and OpenFile, and through
 * PrintLayoutFile::write directly. A file is a release tag line, the PageWidth and PageHeight
 * lines, and one "[n]" marker for each page. Each page has a PLine block of nine values for each
 * line and a Text block of eight values for each text, each value on a line of its own. The tests
 * cover the round trip, the exact text written, the limits on pages, items per page and file size,
 * lenient number reading, and a corpus of damaged files. Each refusal is expected to leave one
 * empty page and one FormatMessage.
 */
#include "PrintTestSupport.h"

#include "capture/TextGrid.h"
#include "encoding/TextFileCodec.h"
#include "interaction/ScriptedPrintInteraction.h"
#include "layoutfile/PrintLayoutFile.h"
#include "pages/PageStore.h"
#include "preview/BuildAdmin.h"
#include "settings/FieldCodes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace pagemont;
using namespace lorvanecommon;

namespace {

// A refusal for size appends its reason after this text, so most checks compare the whole message
// list.
const QString FormatMessage = QStringLiteral("文件格式不正确，打开失败");

class PrintLayoutFileTest : public ::testing::Test
{
protected:
    // Every message the admin raises lands in ui, where the tests read it.
    PrintLayoutFileTest() { admin.setInteraction(&ui); }

    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    static QString corpus(const char *name) { return corpusDir() + QLatin1Char('/') + QLatin1String(name); }

    /// Lays out records rows of a three-column grid with the test's settings.
    void layOut(int records, int colWidth = 2500)
    {
        // The grid has a header row 列1 to 列3, followed by records rows of cellName values.
        TextGrid grid(records + 1, 3, colWidth);
        for (int c = 0; c < 3; ++c)
            grid.setTextMatrix(0, c, QStringLiteral("列%1").arg(c + 1));
        for (int r = 1; r <= records; ++r)
            for (int c = 0; c < 3; ++c)
                grid.setTextMatrix(r, c, cellName(r - 1, c));
        ASSERT_TRUE(admin.doPreview(grid));
    }

    ScopedSettingsDir settings;
    QTemporaryDir dir;
    ScriptedPrintInteraction ui;
    BuildAdmin admin;
};

} // namespace

TEST_F(PrintLayoutFileTest, shouldReproduceEveryItemAfterSaveAndOpen)
{
    settings.writeDefaults({{QStringLiteral("FooterRight"), QStringLiteral("[Page # of Pages #]")},
                            {QStringLiteral("HeaderCenter"), QStringLiteral("楼盘展示")},
                            {QStringLiteral("FontSize"), QStringLiteral("10.5")}});
    layOut(150);
    ASSERT_GT(admin.Totalpages(), 2);
    ASSERT_TRUE(admin.SaveFile(path("job.ptlx")));

    BuildAdmin reopened;
    reopened.setInteraction(&ui);
    ASSERT_TRUE(reopened.OpenFile(path("job.ptlx")));
    EXPECT_TRUE(ui.messages().isEmpty());
    ASSERT_EQ(reopened.Totalpages(), admin.Totalpages());
    EXPECT_EQ(reopened.myWidth(), admin.myWidth());
    EXPECT_EQ(reopened.myHeight(), admin.myHeight());
    // A reopened job starts on page 1.
    EXPECT_EQ(reopened.Currentpage(), 1);
    for (int p = 1; p <= admin.Totalpages(); ++p) {
        const PageStore::Page &saved = admin.pages().page(p);
        const PageStore::Page &read = reopened.pages().page(p);
        EXPECT_EQ(read.lines, saved.lines) << "page " << p;
        ASSERT_EQ(read.texts.size(), saved.texts.size()) << "page " << p;
        for (int i = 0; i < saved.texts.size(); ++i) {
            Textobj expected = saved.texts[i];
            expected.Str = FieldCodes::fillPageCount(expected.Str, admin.Totalpages());
            EXPECT_EQ(read.texts[i], expected) << "page " << p << " text " << i;
        }
    }
    // The placeholder does not survive a save.
    EXPECT_NE(reopened.pages().page(2).texts.last().Str, QStringLiteral("2 of [Pages]"));
}

TEST_F(PrintLayoutFileTest, shouldWriteTheExactFormatInGbkWithCrLf)
{
    PageStore store;
    // The pen is set, then a line is drawn from (100, 200) to (300, 200). A text holding the
    // [Pages] placeholder follows, and NewPage adds an empty second page.
    store.SetPen(0, 1, 0, 1, 14737632);
    store.setCurrentX(100);
    store.setCurrentY(200);
    store.LineTo(300, 200);
    store.SetTextFont(QStringLiteral("宋体"), 10.5, true, false, false, false, 255);
    store.setCurrentX(10);
    store.setCurrentY(20);
    store.PutText(QStringLiteral("第 1 页，共 [Pages] 页"), true);
    store.NewPage();

    const QString R = PrintLayoutFile::releaseTag();
    // The listing begins with an empty line and the bare release tag. The line's nine values
    // follow in the order set, then the text's values, with [Pages] filled in as 2. The empty item
    // at the end and the final CR LF make the text end in an empty line.
    const QStringList expected = {QString(),
                                  R,
                                  R + QStringLiteral("PageWidth=11907"),
                                  R + QStringLiteral("PageHeight=16840"),
                                  R + QStringLiteral("[0]"),
                                  R + QStringLiteral(" PLine Begin"),
                                  QStringLiteral("1"),
                                  QStringLiteral("0"),
                                  QStringLiteral("0"),
                                  QStringLiteral("1"),
                                  QStringLiteral("14737632"),
                                  QStringLiteral("100"),
                                  QStringLiteral("200"),
                                  QStringLiteral("300"),
                                  QStringLiteral("200"),
                                  R + QStringLiteral(" PLine End"),
                                  R + QStringLiteral(" Text Begin"),
                                  QStringLiteral("1"),
                                  QStringLiteral("0"),
                                  QStringLiteral("宋体"),
                                  QStringLiteral("10.5"),
                                  QStringLiteral("255"),
                                  QStringLiteral("10"),
                                  QStringLiteral("20"),
                                  QStringLiteral("第 1 页，共 2 页"),
                                  R + QStringLiteral(" Text End"),
                                  R + QStringLiteral("[1]"),
                                  R + QStringLiteral(" PLine Begin"),
                                  R + QStringLiteral(" PLine End"),
                                  R + QStringLiteral(" Text Begin"),
                                  R + QStringLiteral(" Text End"),
                                  QString()};
    EXPECT_EQ(PrintLayoutFile::write(store, 11907, 16840),
              expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

TEST_F(PrintLayoutFileTest, shouldKeep131PagesAndSayHowManyWereLeftOut)
{
    // A PagerHeight of 60 makes the pages short enough for 400 records to pass 131 pages. The save
    // keeps 131, and its one message gives how many were dropped.
    settings.writeDefaults({{QStringLiteral("PagerHeight"), QStringLiteral("60")}});
    layOut(400);
    const int total = admin.Totalpages();
    ASSERT_GT(total, 131);
    ASSERT_TRUE(admin.SaveFile(path("long.ptlx")));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().text.contains(QString::number(total - 131)))
        << ui.messages().first().text.toStdString();

    BuildAdmin reopened;
    reopened.setInteraction(&ui);
    ASSERT_TRUE(reopened.OpenFile(path("long.ptlx")));
    EXPECT_EQ(reopened.Totalpages(), 131);
    EXPECT_EQ(reopened.pages().page(131).texts, admin.pages().page(131).texts);
}

TEST_F(PrintLayoutFileTest, shouldListEveryItemOfAFileWrittenByTheOlderProgram)
{
    // The corpus file was written by the older program. The expected values show how each line's
    // values map onto the Lineobj fields and each text's values onto the Textobj fields.
    ASSERT_TRUE(admin.OpenFile(corpus("legacy_gbk.ptlx")));
    ASSERT_EQ(admin.Totalpages(), 2);
    const PageStore::Page &first = admin.pages().page(1);
    ASSERT_EQ(first.lines.size(), 2);
    EXPECT_EQ(first.lines[0], (Lineobj{{1134, 1134}, {10773, 1134}, 0, 0, 1, 1, 14737632}));
    EXPECT_EQ(first.lines[1], (Lineobj{{1134, 1278}, {5954, 1700}, 0, 14737632, 1, 0, 14737632}));
    ASSERT_EQ(first.texts.size(), 3);
    EXPECT_EQ(
        first.texts[0],
        (Textobj{{4820, 1134}, QStringLiteral("楼盘展示"), {QStringLiteral("宋体"), 14, true, false}, 0}));
    EXPECT_EQ(first.texts[1].prnFont.Size, 10.5);
    EXPECT_EQ(first.texts[1].ForeColor, 255u);
    EXPECT_EQ(
        first.texts[2],
        (Textobj{
            {5500, 16000}, QStringLiteral("第 1 页，共 2 页"), {QStringLiteral("黑体"), 9, false, true}, 0}));
    const PageStore::Page &second = admin.pages().page(2);
    EXPECT_TRUE(second.lines.isEmpty());
    ASSERT_EQ(second.texts.size(), 1);
    // The full-width digits must come through the decoding unchanged.
    EXPECT_EQ(second.texts[0].Str, QStringLiteral("１０１室"));
}

TEST_F(PrintLayoutFileTest, shouldSkipWhateverComesBeforeTheReleaseLineAndFallBackToA4)
{
    QFile file(path("late.ptlx"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QString R = PrintLayoutFile::releaseTag();
    // The marker before the release line is skipped. This file uses LF line ends and UTF-8, unlike
    // the files the writer makes.
    file.write(QStringList{QStringLiteral("something else"), R + QStringLiteral("[0]"), R,
                           R + QStringLiteral("[0]"), R + QStringLiteral(" PLine Begin"),
                           R + QStringLiteral(" PLine End"), R + QStringLiteral(" Text Begin"),
                           QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("宋体"),
                           QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                           QStringLiteral("text"), R + QStringLiteral(" Text End")}
                   .join(QStringLiteral("\n"))
                   .toUtf8());
    file.close();
    // Setting the width to 1 first means the expected 11907 can only come from the fallback.
    admin.setMyWidth(1);
    // The size line is missing, so the page marker after the release line is used up as one.
    ASSERT_TRUE(admin.OpenFile(path("late.ptlx")));
    EXPECT_EQ(admin.myWidth(), 11907);
    EXPECT_EQ(admin.myHeight(), 16840);
    EXPECT_EQ(admin.Totalpages(), 1);
    EXPECT_TRUE(admin.pages().page(1).texts.isEmpty());
}

TEST_F(PrintLayoutFileTest, shouldRefuseAFileWithoutTheReleaseLine)
{
    // A job is laid out first, so the refused open must be seen to replace it with one empty page.
    layOut(3);
    ASSERT_FALSE(admin.OpenFile(corpus("not_a_layout.ptlx")));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().text, FormatMessage);
    EXPECT_EQ(ui.messages().first().title, QStringLiteral("提示"));
    EXPECT_EQ(ui.messages().first().icon, PrintInteraction::Icon::Critical);
    EXPECT_EQ(admin.Totalpages(), 1);
    EXPECT_TRUE(admin.pages().page(1).texts.isEmpty());
}

// linesOnLastPage also guards textsOnFirstPage, and −1 skips both counts.
struct CorpusCase
{
    const char *file;
    bool opens;
    int pages;
    int linesOnLastPage; ///< -1: not checked (items made of noise)
    int textsOnFirstPage;
};

class ReaderCorpus : public PrintLayoutFileTest, public ::testing::WithParamInterface<CorpusCase>
{
};

TEST_P(ReaderCorpus, shouldSurviveDamagedInput)
{
    const CorpusCase &c = GetParam();
    EXPECT_EQ(admin.OpenFile(corpus(c.file)), c.opens);
    EXPECT_EQ(admin.Totalpages(), c.pages);
    if (c.linesOnLastPage >= 0) {
        EXPECT_EQ(admin.pages().page(admin.Totalpages()).lines.size(), c.linesOnLastPage);
        EXPECT_EQ(admin.pages().page(1).texts.size(), c.textsOnFirstPage);
    }
    // FormatMessage must appear exactly when the file is refused.
    EXPECT_EQ(ui.messageTexts().contains(FormatMessage), !c.opens);
}

INSTANTIATE_TEST_SUITE_P(Files, ReaderCorpus,
                         ::testing::Values(CorpusCase{"truncated_text_item.ptlx", true, 1, 2, 1},
                                           CorpusCase{"truncated_line_item.ptlx", true, 1, 1, 0},
                                           CorpusCase{"binary.ptlx", false, 1, 0, 0},
                                           CorpusCase{"binary_after_header.ptlx", true, 1, -1, -1},
                                           CorpusCase{"oversized_numbers.ptlx", true, 2, 1, 0},
                                           CorpusCase{"missing_markers.ptlx", true, 2, 1, 0},
                                           CorpusCase{"not_a_layout.ptlx", false, 1, 0, 0},
                                           CorpusCase{"empty.ptlx", false, 1, 0, 0}),
                         [](const auto &param) {
                             QString name = QString::fromLatin1(param.param.file);
                             // Dropping the five characters of ".ptlx" leaves the file name as the
                             // case name.
                             name.chop(5);
                             return name.toStdString();
                         });

TEST_F(PrintLayoutFileTest, shouldOpenEveryFileOfTheCorpusWithoutHarm)
{
    const QStringList files = QDir(corpusDir()).entryList({QStringLiteral("*.ptlx")}, QDir::Files);
    // Every corpus file is opened in turn, and ui is cleared between files so that each file's
    // messages are judged alone.
    ASSERT_GE(files.size(), 9);
    for (const QString &file : files) {
        ui.clear();
        if (admin.OpenFile(corpusDir() + QLatin1Char('/') + file)) {
            EXPECT_TRUE(ui.messages().isEmpty()) << file.toStdString();
            continue;
        }
        // A refused file leaves one empty page and says why, once.
        EXPECT_EQ(ui.messageTexts(), QStringList{FormatMessage}) << file.toStdString();
        EXPECT_EQ(admin.Totalpages(), 1);
        EXPECT_TRUE(admin.pages().page(1).lines.isEmpty() && admin.pages().page(1).texts.isEmpty());
    }
}

TEST_F(PrintLayoutFileTest, shouldClampOversizedNumbersToTheirFields)
{
    ASSERT_TRUE(admin.OpenFile(corpus("oversized_numbers.ptlx")));
    // Numbers past their field are clamped to its range. The width and height are clamped to 32
    // bits, LineWidth and LineStyle to 16 bits, and ForeColor to all ones unsigned.
    EXPECT_EQ(admin.myWidth(), std::numeric_limits<qint32>::max());
    EXPECT_EQ(admin.myHeight(), std::numeric_limits<qint32>::min());
    // The page number beyond any count starts page 2; "[-5]" starts none.
    ASSERT_EQ(admin.Totalpages(), 2);
    const Lineobj &line = admin.pages().page(2).lines.first();
    EXPECT_EQ(line.LineWidth, 32767);
    EXPECT_EQ(line.LineStyle, -32768);
    EXPECT_EQ(line.pt1.x, std::numeric_limits<qint32>::max());
    EXPECT_EQ(line.pt2.x, 0); // "nan" and "inf" are not numbers here
    const Textobj &text = admin.pages().page(2).texts.first();
    EXPECT_TRUE(text.prnFont.Bold);
    EXPECT_TRUE(text.prnFont.Italic);
    EXPECT_EQ(text.ForeColor, 0xFFFFFFFFu);
    EXPECT_EQ(text.prnFont.Size, 1638);
    EXPECT_EQ(text.pt, (Tpoint{std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min()}));
}

TEST_F(PrintLayoutFileTest, shouldRefuseAnOversizedFileUnreadAndReadAVeryLongLine)
{
    // resize fills the file to one byte past MaxFileBytes. It must be refused by its size, with
    // the 64 MiB limit named.
    QFile huge(path("huge.ptlx"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(PrintLayoutFile::MaxFileBytes + 1));
    huge.close();
    EXPECT_FALSE(admin.OpenFile(path("huge.ptlx")));
    EXPECT_EQ(ui.messageTexts(), QStringList{FormatMessage + QStringLiteral("：文件超过 64 MiB 的上限")});
    EXPECT_EQ(admin.Totalpages(), 1);

    const QString R = PrintLayoutFile::releaseTag();
    // A single text value of 4,194,304 characters must come back at the same length.
    const QString longText(4 * 1024 * 1024, QChar(0x697C));
    QFile longLine(path("long_line.ptlx"));
    ASSERT_TRUE(longLine.open(QIODevice::WriteOnly));
    longLine.write(TextFileCodec::encode(QStringList{
        R, R + QStringLiteral("PageWidth=100"), R + QStringLiteral("PageHeight=200"),
        R + QStringLiteral("[0]"), R + QStringLiteral(" PLine Begin"), R + QStringLiteral(" PLine End"),
        R + QStringLiteral(" Text Begin"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("宋体"),
        QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), longText}
                                             .join(QStringLiteral("\r\n"))));
    longLine.close();
    ASSERT_TRUE(admin.OpenFile(path("long_line.ptlx")));
    ASSERT_EQ(admin.pages().page(1).texts.size(), 1);
    EXPECT_EQ(admin.pages().page(1).texts.first().Str.size(), longText.size());
}

namespace {

/// A file of pages made of the given page texts, each between its markers, in GBK with CR LF.
void writePages(const QString &path, const QStringList &pages)
{
    // The header repeats the writer's: an empty line, the tag, then the width and height. Each
    // page string must end in CR LF, because the marker of the next page follows it directly.
    const QString R = PrintLayoutFile::releaseTag();
    QString text = QStringLiteral("\r\n") + R + QStringLiteral("\r\n") + R + QStringLiteral("PageWidth=11907\r\n") +
                   R + QStringLiteral("PageHeight=16840\r\n");
    for (qsizetype p = 0; p < pages.size(); ++p)
        text += R + QStringLiteral("[%1]\r\n").arg(p) + pages[p];
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(TextFileCodec::encode(text));
}

/// A page of lines, each a line item of nine lines of text.
QString linesPage(int lines, const QString &number = QStringLiteral("1"))
{
    const QString R = PrintLayoutFile::releaseTag();
    // Each line item is nine copies of number, one to a line, followed by an empty text block.
    return R + QStringLiteral(" PLine Begin\r\n") + QString(number + QStringLiteral("\r\n")).repeated(9 * lines) + R +
           QStringLiteral(" PLine End\r\n") + R + QStringLiteral(" Text Begin\r\n") + R + QStringLiteral(" Text End\r\n");
}

} // namespace

TEST_F(PrintLayoutFileTest, shouldReadNoMorePagesThanTheWriterKeepsAndSayHowManyWereLeftOut)
{
    // 422,067 page markers and nothing else: once read as that many pages.
    const QString R = PrintLayoutFile::releaseTag();
    // The markers run from 1 to 422,066 after the "[0]" that writePages adds. Reading stops at
    // MaxPages and gives one Warning that names the limit.
    QString markers;
    for (int p = 1; p < 422067; ++p)
        markers += R + QStringLiteral("[%1]\r\n").arg(p);
    writePages(path("markers.ptlx"), {markers});
    ASSERT_TRUE(admin.OpenFile(path("markers.ptlx")));
    EXPECT_EQ(admin.Totalpages(), PrintLayoutFile::MaxPages);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().icon, PrintInteraction::Icon::Warning);
    EXPECT_TRUE(ui.messages().first().text.contains(QString::number(PrintLayoutFile::MaxPages)));

    // Whole pages are counted exactly: 200 pages keep 131 and tell of 69.
    ui.clear();
    writePages(path("pages.ptlx"), QStringList(200, linesPage(1)));
    ASSERT_TRUE(admin.OpenFile(path("pages.ptlx")));
    EXPECT_EQ(admin.Totalpages(), PrintLayoutFile::MaxPages);
    // The last page kept must still hold its line.
    EXPECT_EQ(admin.pages().page(PrintLayoutFile::MaxPages).lines.size(), 1);
    ASSERT_EQ(ui.messageTexts().size(), 1);
    EXPECT_TRUE(ui.messageTexts().first().contains(QStringLiteral("后面的 69 页"))) << qPrintable(ui.messageTexts().first());
}

TEST_F(PrintLayoutFileTest, shouldKeepNoMoreItemsOnAPageThanTheWriterWritesAndRefuseToWriteMore)
{
    // Page 1 has seven lines more than the limit. It keeps MaxItemsPerPage, page 2 is untouched,
    // and the one message counts the 7.
    writePages(path("dense.ptlx"), {linesPage(PrintLayoutFile::MaxItemsPerPage + 7), linesPage(2)});
    ASSERT_TRUE(admin.OpenFile(path("dense.ptlx")));
    ASSERT_EQ(admin.Totalpages(), 2);
    EXPECT_EQ(admin.pages().page(1).lines.size(), PrintLayoutFile::MaxItemsPerPage);
    EXPECT_EQ(admin.pages().page(2).lines.size(), 2);
    ASSERT_EQ(ui.messageTexts().size(), 1);
    EXPECT_TRUE(ui.messageTexts().first().contains(QStringLiteral("超出的 7 项"))) << qPrintable(ui.messageTexts().first());

    // What was read can be written, and one item more is refused by the writer with the limit named.
    EXPECT_TRUE(PrintLayoutFile::write(admin.pages(), 11907, 16840).has_value());
    PageStore store;
    // The loop runs to MaxItemsPerPage inclusive, which gives one line too many, so write must
    // refuse and name the limit in error.
    for (int i = 0; i <= PrintLayoutFile::MaxItemsPerPage; ++i)
        store.addLine(Lineobj{});
    QString error;
    EXPECT_FALSE(PrintLayoutFile::write(store, 11907, 16840, {}, &error).has_value());
    EXPECT_TRUE(error.contains(QString::number(PrintLayoutFile::MaxItemsPerPage))) << qPrintable(error);
}

TEST_F(PrintLayoutFileTest, shouldWriteNoFileItWouldRefuseToOpenAndKeepTheOldOne)
{
    // A number read leniently ("1e9") is written out in full ("1000000000"): a file of 45 MB read
    // here would be written as one of more than 64 MiB.
    writePages(path("grows.ptlx"), QStringList(10, linesPage(99000, QStringLiteral("1e9"))));
    ASSERT_TRUE(admin.OpenFile(path("grows.ptlx")));
    ASSERT_EQ(admin.Totalpages(), 10);
    // No message may appear, which requires 99,000 lines a page to be within the item limit.
    ASSERT_TRUE(ui.messages().isEmpty()) << qPrintable(ui.messageTexts().join(u'\n'));
    QFile old(path("job.ptlx"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    EXPECT_FALSE(admin.SaveFile(path("job.ptlx")));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().icon, PrintInteraction::Icon::Critical);
    EXPECT_TRUE(ui.messages().first().text.contains(QStringLiteral("64 MiB"))) << qPrintable(ui.messageTexts().first());
    QFile kept(path("job.ptlx"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
    // Only grows.ptlx and job.ptlx may remain, so the failed save must leave no other file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}
