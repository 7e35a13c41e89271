/*
 * Tests the page store that records drawn lines and texts per page, the margins and paper size
 * taken from layout settings, and the text measurer that sets widths. The store tests drive the
 * pen, font and current position, then read back the items stored on a page. The geometry tests
 * change keys in the default settings text before it is parsed. The measurer test needs one
 * installed font and stops with a message when it is missing.
 */
#include "pages/PageStore.h"
#include "interaction/ScriptedPrintInteraction.h"
#include "pages/PageGeometry.h"
#include "pages/TextMeasurer.h"
#include "settings/LayoutSettings.h"
#include "settings/SettingsDefaults.h"
#include "settings/SettingsText.h"

#include <QFontInfo>

#include <gtest/gtest.h>

#include <limits>

// The libraries' classes by their short names.
using namespace pagemont;

TEST(PageStore, shouldStoreItemsWithTheCurrentPenFontAndPosition)
{
    TextMeasurer measurer;
    PageStore store(&measurer);
    // The pen applies to the next LineTo, and its values come back in Lineobj in a different
    // order: 2, the colour, 3, 0, then the fill colour.
    store.SetPen(2, 3, 0x0000FF, 0, 0x00FF00);
    store.setCurrentX(100.5);
    store.setCurrentY(200);
    store.LineTo(300, 401.5);
    store.SetTextFont(QStringLiteral("宋体"), 10.5, true, false, true, false, 0x123456);
    store.PutText(QStringLiteral("甲"), false);
    // LineTo leaves the current position at the end of the line, so the text starts at x 300 and,
    // with no line feed, moves X on by its own width.
    EXPECT_DOUBLE_EQ(store.CurrentX(), 300 + measurer.width(u"甲"));
    store.PutText(QStringLiteral("乙"), true);

    const PageStore::Page &page = store.page(1);
    ASSERT_EQ(page.lines.size(), 1);
    // Points are stored as whole twips, and here both halves go to the even neighbour: 100.5
    // becomes 100 and 401.5 becomes 402.
    const Lineobj expected{{100, 200}, {300, 402}, 2, 0x0000FF, 3, 0, 0x00FF00};
    EXPECT_EQ(page.lines.first(), expected);
    ASSERT_EQ(page.texts.size(), 2);
    EXPECT_EQ(page.texts.first().pt, (Tpoint{300, 402}));
    EXPECT_EQ(page.texts.first().prnFont, (PrintFont{QStringLiteral("宋体"), 10.5, true, false}));
    EXPECT_EQ(page.texts.first().ForeColor, 0x123456u);
    // A line feed goes to the start of the next line.
    EXPECT_DOUBLE_EQ(store.CurrentX(), 0);
    // Y advances from the unrounded 401.5, not from the stored 402.
    EXPECT_DOUBLE_EQ(store.CurrentY(), 401.5 + measurer.lineHeight());
}

TEST(PageStore, shouldRefuseAPageBeyondTheLastWithAMessage)
{
    ScriptedPrintInteraction ui;
    PageStore store(nullptr, &ui);
    store.NewPage();
    store.NewPage();
    // A new store already holds one page, so two NewPage calls make three, and the newest page is
    // current.
    EXPECT_EQ(store.Totalpages(), 3);
    EXPECT_EQ(store.Currentpage(), 3);
    store.setCurrentpage(2);
    // Page 4 is past the last page, so the call is refused: page 2 stays current and one message
    // is recorded.
    store.setCurrentpage(4);
    EXPECT_EQ(store.Currentpage(), 2);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().text, QStringLiteral("无下一页！"));
    EXPECT_EQ(ui.messages().first().title, QStringLiteral("提示"));
    store.clear();
    EXPECT_EQ(store.Totalpages(), 1);
    EXPECT_TRUE(store.page(1).lines.isEmpty());
}

TEST(PageGeometry, shouldConvertMarginsWithTheirFactorsAndReadZeroAs1134)
{
    QString text = SettingsText::normalise(SettingsDefaults::fileText());
    for (const auto &[key, value] : {std::pair{"Top", "10"},
                                     {"Buttom", "0"},
                                     {"Left", "12.6760563380282"},
                                     {"Right", "abc"},
                                     {"PagerWidth", "297.00 "},
                                     {"PagerHeight", "210"}})
        text = SettingsText::replaceKey(text, QString::fromLatin1(key), QString::fromLatin1(value));
    const PageGeometry geometry = PageGeometry::fromSettings(LayoutSettings::fromText(text));
    EXPECT_EQ(geometry.intTop, 907);     // 10 × 1.6 × 56.7
    EXPECT_EQ(geometry.intButtom, 1134); // 0 is the default margin
    EXPECT_EQ(geometry.intLeft, 862);    // 12.676… × 1.2 × 56.7
    EXPECT_EQ(geometry.intRight, 1134);  // unreadable is 0
    // The trailing space in "297.00 " does not stop the parse: 297 × 56.7 = 16839.9 rounds to
    // 16840, and 210 × 56.7 = 11907.
    EXPECT_EQ(geometry.myWidth, 16840);
    EXPECT_EQ(geometry.myHeight, 11907);
    EXPECT_EQ(geometry.printableWidthTenth(), 1484); // (16840 − 1134 − 862) / 10, rounded
}

// A paper height of -1e308 in the settings file: the row limit once overflowed below the paper.
TEST(PageGeometry, shouldKeepTheRowLimitOfAnyPaperTheSettingsGive)
{
    QString text = SettingsDefaults::fileText();
    text = SettingsText::replaceKey(text, QStringLiteral("PagerHeight"), QStringLiteral("-1e308"));
    const PageGeometry geometry = PageGeometry::fromSettings(LayoutSettings::fromText(text));
    EXPECT_EQ(geometry.myHeight, std::numeric_limits<qint32>::min());
    // The row limit is the paper height less the bottom margin and 72, worked out in 64 bits so it
    // stays below even the smallest paper height.
    EXPECT_EQ(geometry.rowLimit(), qint64(std::numeric_limits<qint32>::min()) - geometry.intButtom - 72);
}

// Widths, wrapping and column ranges match the office's older printouts only with SimSun's
// metrics: every Latin letter and digit half an em wide.
TEST(TextMeasurer, shouldMeasureSongTiInUMingWithHalfWidthLatinLetters)
{
    TextMeasurer measurer;
    measurer.setFont(PrintFont{QStringLiteral("宋体"), 12, false, false});
    ASSERT_EQ(measurer.resolvedFamily(), QStringLiteral("AR PL UMing CN"))
        << "fonts-arphic-uming must be installed";
    const double em = measurer.width(u"中");
    EXPECT_NEAR(em, 240, 1); // 12 pt in twips
    const QString latin = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    for (QChar c : latin)
        EXPECT_NEAR(measurer.width(QStringView(&c, 1)), em / 2, 0.5) << QString(c).toStdString();
    // The sample holds eight half-width characters (r0001c1 and the digit 1), two CJK characters
    // and three spaces.
    EXPECT_NEAR(measurer.width(u"r0001c1 第 1 页"), 8 * em / 2 + 2 * em + 3 * measurer.width(u" "), 1);

    measurer.setFont(PrintFont{QStringLiteral("SimSun"), 12, false, false});
    EXPECT_EQ(measurer.resolvedFamily(), QStringLiteral("AR PL UMing CN"));
    // Qt's own font matching picks the same installed family, so plain QFont use agrees with the
    // measurer.
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("宋体"))).family(), QStringLiteral("AR PL UMing CN"));
}
