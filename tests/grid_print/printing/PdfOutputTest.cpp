/*
 * Checks the page painter and the PDF writer. A multi-page job laid out by BuildAdmin is written
 * as PDF, in one pass or in parts side by side, and every text of each page, field codes filled,
 * must be found on its own page. Printing to a PDF file must put the whole page sequence into one
 * document. Other tests paint a PageStore into an image to check where lines, rectangles and
 * glyphs land in twips, the paper of a wide page, and the order of colour channels.
 */
#include "PrintTestSupport.h"
#include "printing/PdfText.h"

#include "capture/TextGrid.h"
#include "interaction/ScriptedPrintInteraction.h"
#include "pages/PageStore.h"
#include "preview/BuildAdmin.h"
#include "printing/PageOutput.h"
#include "printing/PagePainter.h"
#include "settings/FieldCodes.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace pagemont;

namespace {

/// A layout of rows records over several pages, with Chinese and digits in every row and a
/// header and footer carrying field codes.
class PdfOutput : public ::testing::Test
{
protected:
    void layOut(int rows)
    {
        // The footer's field codes are filled per page, so each page carries its own number and
        // the total.
        dir.writeDefaults({{QStringLiteral("HeaderLeft"), QStringLiteral("房屋登记簿")},
                           {QStringLiteral("FooterRight"), QStringLiteral("[Page # of Pages #]")}});
        TextGrid grid(rows + 1, 3, 2200);
        grid.setTextMatrix(0, 0, QStringLiteral("房号"));
        grid.setTextMatrix(0, 1, QStringLiteral("面积"));
        grid.setTextMatrix(0, 2, QStringLiteral("权利人"));
        for (int r = 1; r <= rows; ++r) {
            grid.setTextMatrix(r, 0, QString::number(1000 + r));
            grid.setTextMatrix(r, 1, QStringLiteral("%1.5").arg(60 + r));
            grid.setTextMatrix(r, 2, QStringLiteral("张%1").arg(r));
        }
        admin.setInteraction(&ui);
        // Start row 0 lets the column titles print. The setting is static, so it is set back to 1
        // after the layout rather than left at 0 for later tests.
        BuildAdmin::setPrnGridStartRow(0);
        ASSERT_TRUE(admin.doPreview(grid));
        BuildAdmin::setPrnGridStartRow(1);
    }

    /// Every text of every page, field codes filled, is found on that page of the file.
    void expectEveryTextOnItsOwnPage(const QString &pdf)
    {
        const PdfText text = PdfText::read(pdf);
        ASSERT_TRUE(text.ok) << text.error.toStdString();
        EXPECT_TRUE(text.warnings.isEmpty()) << text.warnings.toStdString();
        ASSERT_EQ(text.pages.size(), admin.Totalpages());
        // Counts the texts checked, so a file with nearly empty pages fails the final check of
        // more than three texts a page.
        qsizetype checked = 0;
        for (int p = 1; p <= admin.Totalpages(); ++p) {
            EXPECT_EQ(PdfText::missingTexts(text.pages.at(p - 1), admin.pages(), p), QStringList())
                << "page " << p;
            checked += admin.pages().page(p).texts.size();
        }
        EXPECT_GT(checked, admin.Totalpages() * 3);
    }

    ScopedSettingsDir dir;
    ScriptedPrintInteraction ui;
    BuildAdmin admin;
    QTemporaryDir out;
};

TEST_F(PdfOutput, shouldWriteEveryPageWithEveryTextSearchableOnItsOwnPage)
{
    layOut(150);
    ASSERT_GT(admin.Totalpages(), 2);
    const QString pdf = out.filePath(QStringLiteral("job.pdf"));
    ASSERT_TRUE(PageOutput::writePdf(admin.pages(), admin.myWidth(), admin.myHeight(), pdf));
    expectEveryTextOnItsOwnPage(pdf);
    const PdfText text = PdfText::read(pdf);
    EXPECT_TRUE(text.pages.first().contains(QStringLiteral("房屋登记簿")));
    EXPECT_TRUE(text.pages.last().contains(QStringLiteral("张150")));
}

TEST_F(PdfOutput, shouldJoinPartsWrittenSideBySideInPageOrderReportingProgressOnTheCallersThread)
{
    // 400 rows give at least seven pages, so three parts cannot be of equal length.
    layOut(400);
    const int total = admin.Totalpages();
    ASSERT_GE(total, 7) << "three parts of unequal length";
    QList<int> reported;
    bool otherThread = false;
    const QString pdf = out.filePath(QStringLiteral("parts.pdf"));
    ASSERT_TRUE(PageOutput::writePdf(
        admin.pages(), admin.myWidth(), admin.myHeight(), pdf,
        [&](int done, int all) {
            // Notes whether any progress call ran off the application's thread; writePdf must
            // deliver them on the caller's thread.
            otherThread |= QThread::currentThread() != qApp->thread();
            EXPECT_EQ(all, total);
            reported.append(done);
        },
        3));
    expectEveryTextOnItsOwnPage(pdf);
    EXPECT_FALSE(otherThread);
    ASSERT_FALSE(reported.isEmpty());
    // Progress never goes back and ends at the total page count.
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_EQ(reported.last(), total);
}

TEST_F(PdfOutput, shouldPrintTheWholeSequenceIntoOneFileWhenThePrinterIsAPdfFile)
{
    layOut(150);
    ASSERT_GE(admin.Totalpages(), 3);
    const QString pdf = out.filePath(QStringLiteral("printed.pdf"));
    admin.setPrinter(QString(), pdf);
    // Pages 3, 1, 3 in two copies make six pages in one file.
    ASSERT_EQ(admin.doPrint(false, QStringLiteral("3,1,3"), 2), 0);

    const PdfText text = PdfText::read(pdf);
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    const QList<int> sequence{3, 1, 3, 3, 1, 3};
    ASSERT_EQ(text.pages.size(), sequence.size()) << "a document a page would leave only the last";
    for (qsizetype i = 0; i < sequence.size(); ++i) {
        EXPECT_EQ(PdfText::missingTexts(text.pages.at(i), admin.pages(), sequence.at(i)), QStringList())
            << "printed page " << i + 1 << " is page " << sequence.at(i);
    }
}

TEST(PagePainter, shouldPaintLinesRectanglesAndTextWhereTheTwipsSay)
{
    PageStore store;
    // 0x0000ff paints red because colour values are read as blue-green-red, as the last test
    // shows.
    store.SetPen(0, 1, 0x0000ff, 1, 0); // red line
    store.setCurrentX(1440);
    store.setCurrentY(720);
    store.LineTo(2880, 720);
    // The last argument 0xff0000 fills blue under the same reading.
    store.SetPen(0, 1, 0, 0, 0xff0000); // blue filled rectangle
    store.setCurrentX(1440);
    store.setCurrentY(1440);
    // Under this pen, the LineTo from (1440, 1440) to (2880, 2880) paints a filled rectangle.
    store.LineTo(2880, 2880);
    QImage image(300, 300, QImage::Format_RGB32); // 100 pixels an inch
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // 1440 twips map to 100 pixels, so twip coordinates can be painted directly.
        painter.scale(100.0 / 1440, 100.0 / 1440);
        PagePainter::paintPage(store, 1, painter);
    }
    // The line runs from 100 to 200 px at y = 50, so (150, 50) is on it and (50, 50) lies left of
    // it.
    EXPECT_EQ(image.pixelColor(150, 50), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::white));
    // The rectangle spans 100 to 200 px on each axis, so (150, 150) is inside and (250, 250) is
    // outside.
    EXPECT_EQ(image.pixelColor(150, 150), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(250, 250), QColor(Qt::white));
}

TEST(PdfPaper, shouldWriteAWidePageOnTurnedPaperOfTheLayoutsSize)
{
    PageStore store;
    store.SetTextFont(QStringLiteral("宋体"), 12, false, false, false, false, 0);
    // (15000, 10000) lies near the far corner of a 16840 × 11907 page, past the width of the same
    // paper upright.
    store.setCurrentX(15000);
    store.setCurrentY(10000);
    store.PutText(QStringLiteral("右下角"), false);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("wide.pdf"));
    ASSERT_TRUE(PageOutput::writePdf(store, 16840, 11907, pdf));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000)) << "pdfinfo (poppler-utils) is needed";
    const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                          .match(QString::fromUtf8(info.readAllStandardOutput()));
    ASSERT_TRUE(size.hasMatch());
    // Twips over 20 give points: 16840 / 20 = 842 and 11907 / 20 ≈ 595.35.
    EXPECT_NEAR(size.captured(1).toDouble(), 16840 / 20.0, 1);
    EXPECT_NEAR(size.captured(2).toDouble(), 11907 / 20.0, 1);
    const PdfText text = PdfText::read(pdf);
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    EXPECT_TRUE(text.pages.value(0).contains(QStringLiteral("右下角")))
        << "text near the far corner is on the page";
}

TEST(PagePainter, shouldPlaceEveryTextsGlyphsExactlyAsTheFullTextLayoutDoes)
{
    // Plain texts take the painter's shortcut; the rest (a script that is shaped, characters
    // outside the basic plane or missing from the font, bold) take the full layout. Either way
    // the pixels must be those of the full layout.
    const QStringList texts{QStringLiteral("R000001-0 住宅"), QStringLiteral("面积 89.5 ㎡ 〇"),
                            QStringLiteral("Ünïcödé Straße"), QStringLiteral("سلام عليكم"),
                            QStringLiteral("𠀋 丁目"),        QStringLiteral("[Pages] 页")};
    // Both weights are checked because bold always takes the full layout.
    for (const bool bold : {false, true}) {
        PageStore store;
        store.SetTextFont(QStringLiteral("宋体"), 14, bold, false, false, false, 0);
        for (int i = 0; i < texts.size(); ++i) {
            store.setCurrentX(300);
            store.setCurrentY(300 + i * 500);
            store.PutText(texts.at(i), false);
        }
        QImage shortcut(500, 350, QImage::Format_RGB32);
        shortcut.fill(Qt::white);
        // A blank copy for the reference painting.
        QImage layout = shortcut;
        {
            QPainter painter(&shortcut);
            painter.scale(100.0 / 1440, 100.0 / 1440);
            PagePainter::paintPage(store, 1, painter);
        }
        {
            QPainter painter(&layout);
            painter.scale(100.0 / 1440, 100.0 / 1440);
            for (const Textobj &item : store.page(1).texts) {
                QFont font(item.prnFont.Name);
                // The pixel size is the point size times 20, the twips in a point, since the
                // painter is scaled to twips.
                font.setPixelSize(qRound(item.prnFont.Size * 20));
                font.setBold(item.prnFont.Bold);
                // With no hinting, glyph outlines are not snapped to the pixel grid.
                font.setHintingPreference(QFont::PreferNoHinting);
                painter.setFont(font);
                // drawText takes a baseline, so the ascent is added to the text's top. The
                // page-count field is filled as the painter fills it.
                painter.drawText(QPointF(item.pt.x, item.pt.y + QFontMetricsF(font).ascent()),
                                 FieldCodes::fillPageCount(item.Str, store.Totalpages()));
            }
        }
        EXPECT_EQ(shortcut, layout) << (bold ? "bold" : "regular");
        // A pixel within the first text's line, so two blank images cannot pass as equal.
        EXPECT_NE(shortcut.pixelColor(60, 27), QColor(Qt::white)) << "the texts are drawn at all";
    }
}

TEST(PagePainter, shouldMapOlderColourValuesBlueGreenRed)
{
    // In 0x00102030 the low byte 0x30 is red, 0x20 green and 0x10 blue.
    EXPECT_EQ(PagePainter::colour(0x00102030), QColor(0x30, 0x20, 0x10));
}

} // namespace
