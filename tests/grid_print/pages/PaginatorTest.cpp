/*
 * Tests how the paginator lays a captured table out on pages: column ranges, blocks of records,
 * merged cells, wrapping, column header rows, and page headers and footers. The Pagination fixture
 * holds the default layout settings with all six header and footer texts cleared, a default
 * geometry, a measurer and a page store. run splits the table's column widths into ranges and
 * paginates with a fixed print time, so dates are predictable. Each test then inspects the stored
 * pages: cell texts of the form r<record>c<column>, horizontal grid lines starting at a given x,
 * or texts found by their string.
 */
#include "PrintTestSupport.h"

#include "pages/ColumnRanges.h"
#include "pages/PageStore.h"
#include "pages/Paginator.h"
#include "pages/TextMeasurer.h"
#include "settings/SettingsDefaults.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace pagemont;

namespace {

class Pagination : public ::testing::Test
{
protected:
    // The header and footer texts are cleared so that, by default, no page header takes room above
    // the rows. Tests set the ones they need.
    Pagination()
    {
        settings.headerLeft.clear();
        settings.headerCenter.clear();
        settings.headerRight.clear();
        settings.footerLeft.clear();
        settings.footerCenter.clear();
        settings.footerRight.clear();
    }

    double lineHeight(const FontSetting &font)
    {
        // Setting the font changes the shared measurer's state, so later width calls use this font
        // until it is set again.
        measurer.setFont(PrintFont{font.name, font.size, font.bold, font.italic});
        return measurer.lineHeight();
    }
    // A one-line row is its line height plus 144, which matches the 72 of padding above and below
    // the cell text in the tests that follow.
    double rowHeight() { return 144 + lineHeight(settings.body); }

    /// Makes exactly rows record rows fit on a page whose first row starts at firstTop.
    void fitRows(int rows, double firstTop)
    {
        // The limit sits halfway into the row after the last row wanted. For rows = 25, the 25th
        // row starts at firstTop + 24h and the 26th at firstTop + 25h, so the limit at firstTop +
        // 24.5h keeps a half-row margin on both sides against rounding.
        const double limit = firstTop + (rows - 0.5) * rowHeight();
        // This is the row limit, which is myHeight − intButtom − 72, solved for the paper height.
        geometry.myHeight = qint32(limit) + geometry.intButtom + 72;
    }

    void run(const CapturedTable &table)
    {
        // Ranges are computed before pagination because the paginator takes them as input, and
        // tests read them back from the fixture.
        ranges = ColumnRanges::compute(table.widths(), geometry.myWidth, geometry.intLeft);
        Paginator paginator(store, settings, geometry);
        paginator.setPrintTime(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
        paginator.run(table, ranges);
    }

    /// Records (1-based) and columns (1-based) of the cell texts on page.
    QList<int> cells(int page, int capture) const
    {
        static const QRegularExpression cell(QStringLiteral("^r(\\d+)c(\\d+)$"));
        QList<int> found;
        for (const Textobj &text : store.page(page).texts) {
            const auto match = cell.match(text.Str);
            if (match.hasMatch())
                found << match.captured(capture).toInt();
        }
        return found;
    }
    QSet<int> recordsOn(int page) const
    {
        const QList<int> list = cells(page, 1);
        return QSet<int>(list.begin(), list.end());
    }
    QSet<int> columnsOn(int page) const
    {
        const QList<int> list = cells(page, 2);
        return QSet<int>(list.begin(), list.end());
    }
    static QSet<int> span(int first, int last)
    {
        QSet<int> set;
        for (int i = first; i <= last; ++i)
            set << i;
        return set;
    }
    QList<qint32> horizontalLinesAt(int page, qint32 x1) const
    {
        QList<qint32> ys;
        for (const Lineobj &line : store.page(page).lines) {
            // Only grid lines (FillStyle 1) that are horizontal and start exactly at x1 count.
            // Background fills use FillStyle 0.
            if (line.FillStyle == 1 && line.pt1.y == line.pt2.y && line.pt1.x == x1)
                ys << line.pt1.y;
        }
        return ys;
    }
    const Textobj *textOn(int page, const QString &str) const
    {
        for (const Textobj &text : store.page(page).texts) {
            if (text.Str == str)
                return &text;
        }
        return nullptr;
    }

    LayoutSettings settings = LayoutSettings::fromText(SettingsDefaults::fileText());
    PageGeometry geometry;
    TextMeasurer measurer;
    PageStore store{&measurer};
    QVector<ColPos> ranges;
};

} // namespace

// Greedy splitting fills each range until the next column would reach the width between the
// insets, 11907 − 2 × 1134 = 9639. So 3 × 3000 = 9000 fits, while 4000 + 4000 + 4000 = 12000 does
// not, giving {1,2}, {3,4}, {5,5}.
TEST(ColumnRanges, shouldSplitGreedilyAndGiveAnOverwideColumnARangeOfItsOwn)
{
    // Paper 11907, inset 2 × 1134: ranges close before the column that reaches the paper width.
    EXPECT_EQ(ColumnRanges::compute({3000, 3000, 3000}, 11907, 1134), (QVector<ColPos>{{1, 3}}));
    EXPECT_EQ(ColumnRanges::compute({4000, 4000, 4000, 4000, 4000}, 11907, 1134),
              (QVector<ColPos>{{1, 2}, {3, 4}, {5, 5}}));
    // An overwide column gets a range of its own, and the narrow column after it starts a new
    // range rather than joining it.
    EXPECT_EQ(ColumnRanges::compute({20000, 1000, 30000, 1000}, 11907, 1134),
              (QVector<ColPos>{{1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    // W equal to the width between the insets is no longer one range.
    EXPECT_EQ(ColumnRanges::compute({4000, 5639}, 11907, 1134), (QVector<ColPos>{{1, 1}, {2, 2}}));
    EXPECT_TRUE(ColumnRanges::compute({}, 11907, 1134).isEmpty());
}

TEST_F(Pagination, shouldRepeatEachBlockOfRecordsForEveryColumnRange)
{
    settings.showHeaders = false;
    settings.gridHor = false;
    fitRows(25, geometry.intTop);
    // 40 records in six 4000-wide columns make three ranges of two columns each, and 25 rows per
    // page make blocks of records 1–25 and 26–40.
    run(makeTable(40, 6, 4000));

    ASSERT_EQ(ranges.size(), 3);
    ASSERT_EQ(store.Totalpages(), 6);
    const QSet<int> firstBlock = span(1, 25);
    const QSet<int> secondBlock = span(26, 40);
    // Pages go block by block: every range of one block is printed before the next block starts.
    const QList<QSet<int>> records = {firstBlock,  firstBlock,  firstBlock,
                                      secondBlock, secondBlock, secondBlock};
    const QList<QSet<int>> columns = {span(1, 2), span(3, 4), span(5, 6), span(1, 2), span(3, 4), span(5, 6)};
    for (int page = 1; page <= 6; ++page) {
        EXPECT_EQ(recordsOn(page), records[page - 1]) << "page " << page;
        EXPECT_EQ(columnsOn(page), columns[page - 1]) << "page " << page;
    }
    // After the run, the store's current page is back at the first page.
    EXPECT_EQ(store.Currentpage(), 1);
}

TEST_F(Pagination, shouldCentreATableThatFitsOnThePaper)
{
    run(makeTable(2, 3, 3001));
    ASSERT_EQ(ranges.size(), 1);
    // Three columns of 3001 make a 9003-wide table, centred by its left edge at half the spare
    // paper width.
    const qint32 x0 = PageStore::twips((geometry.myWidth - 9003) / 2.0);
    const QList<qint32> tops = horizontalLinesAt(1, x0);
    EXPECT_FALSE(tops.isEmpty());
    for (const Lineobj &line : store.page(1).lines) {
        EXPECT_GE(qMin(line.pt1.x, line.pt2.x), x0);
        EXPECT_LE(qMax(line.pt1.x, line.pt2.x), x0 + 9003);
    }
    // A text that fits is centred on the whole cell width from the padded start.
    const Textobj *cell = textOn(1, QStringLiteral("r1c2"));
    ASSERT_NE(cell, nullptr);
    measurer.setFont(cell->prnFont);
    EXPECT_EQ(cell->pt.x, PageStore::twips(x0 + 3001 + 72 + (3001 - measurer.width(u"r1c2")) / 2));
}

TEST_F(Pagination, shouldMergeEqualValuesDownAColumn)
{
    settings.gridMerge = true;
    settings.showHeaders = false;
    CapturedTable table(QStringList{QStringLiteral("用途")}, QVector<int>{3000});
    for (const char *value : {"A", "A", "B"})
        table.appendRecord({QString::fromLatin1(value)});
    run(table);

    // Bools add as 0 or 1, so these count the exact texts A and B on the page.
    int as = 0, bs = 0;
    for (const Textobj &text : store.page(1).texts) {
        as += text.Str == QLatin1String("A");
        bs += text.Str == QLatin1String("B");
    }
    EXPECT_EQ(as, 1);
    EXPECT_EQ(bs, 1);
    const qint32 x0 = PageStore::twips((geometry.myWidth - 3000) / 2.0);
    // With header rows off but the grid on, the top border lies 144 below the top margin.
    const double top = geometry.intTop + 144;
    const double row = rowHeight();
    // The top border, then no line under the first A, a line above B and one under it.
    EXPECT_EQ(horizontalLinesAt(1, x0), (QList<qint32>{PageStore::twips(top), PageStore::twips(top + 2 * row),
                                                       PageStore::twips(top + 3 * row)}));
}

TEST_F(Pagination, shouldMergeAcrossAPageBreakAndCloseEveryPage)
{
    settings.gridMerge = true;
    settings.showHeaders = false;
    // The first row starts at the top border, 144 below the margin, and three rows fit on each
    // page, so five records take two pages.
    fitRows(3, geometry.intTop + 144);
    run(makeTable(5, 1, 3000, [](int, int) { return QStringLiteral("同"); }));
    ASSERT_EQ(store.Totalpages(), 2);
    // The merge test looks at records: the first row of page 2 shows nothing either.
    EXPECT_NE(textOn(1, QStringLiteral("同")), nullptr);
    EXPECT_EQ(textOn(2, QStringLiteral("同")), nullptr);
    const qint32 x0 = PageStore::twips((geometry.myWidth - 3000) / 2.0);
    const double bottom = geometry.intTop + 144 + 3 * rowHeight();
    // Page 1 still gets a closing line under its last row, even though that row merges with the
    // next page's first row.
    EXPECT_TRUE(horizontalLinesAt(1, x0).contains(PageStore::twips(bottom)));
}

TEST_F(Pagination, shouldLeaveOutTheLineBetweenEqualNeighboursInARow)
{
    settings.gridMerge = true;
    // Columns 1 and 2 hold the same x, and column 3 holds y.
    run(makeTable(1, 3, 2000, [](int, int c) { return c < 2 ? QStringLiteral("x") : QStringLiteral("y"); }));
    const qint32 x0 = PageStore::twips((geometry.myWidth - 6000) / 2.0);
    QList<qint32> rowVerticals;
    const Lineobj last = store.page(1).lines.last();
    for (const Lineobj &line : store.page(1).lines) {
        // The last line stored marks the bottom of the row, and the verticals that end there are
        // the row's dividers. None sits at x0 + 2000, between the two equal cells.
        if (line.pt1.x == line.pt2.x && line.pt2.y == last.pt2.y && line.FillStyle == 1)
            rowVerticals << line.pt1.x;
    }
    EXPECT_EQ(rowVerticals, (QList<qint32>{x0, x0 + 4000, x0 + 6000}));
}

TEST_F(Pagination, shouldPlaceTheColumnHeaderRow144BelowTheTopWithoutHeaderTexts)
{
    // Each page's first record row lies below a column header row that starts 144 under the top
    // margin, so 25 records at 10 per page take three pages.
    fitRows(10, geometry.intTop + 144 + rowHeight());
    run(makeTable(25, 2, 3000));
    ASSERT_EQ(store.Totalpages(), 3);
    for (int page = 1; page <= 3; ++page) {
        ASSERT_NE(textOn(page, QStringLiteral("T1")), nullptr) << page;
        int backgrounds = 0;
        for (const Lineobj &line : store.page(page).lines) {
            if (line.FillStyle == 0) {
                ++backgrounds;
                EXPECT_EQ(line.pt1.y, geometry.intTop + 144);
                EXPECT_EQ(line.FillColor, settings.headerColor);
            }
        }
        // One header background per column, so two backgrounds on each page.
        EXPECT_EQ(backgrounds, 2);
        EXPECT_EQ(textOn(page, QStringLiteral("T2"))->pt.y, geometry.intTop + 144 + 72);
    }
}

TEST_F(Pagination, shouldDrawOnlyATopBorderBelowThePageHeaderWhenHeaderRowsAreOff)
{
    settings.showHeaders = false;
    settings.headerLeft = QStringLiteral("楼盘表");
    // The page header takes one line of its font's height below the top margin, and the border
    // goes 144 below that.
    const double headerBottom = geometry.intTop + lineHeight(settings.header);
    fitRows(10, headerBottom + 144);
    run(makeTable(25, 2, 3000));
    ASSERT_EQ(store.Totalpages(), 3);
    const qint32 x0 = PageStore::twips((geometry.myWidth - 6000) / 2.0);
    for (int page = 1; page <= 3; ++page) {
        EXPECT_EQ(textOn(page, QStringLiteral("T1")), nullptr);
        for (const Lineobj &line : store.page(page).lines)
            EXPECT_EQ(line.FillStyle, 1);
        EXPECT_EQ(horizontalLinesAt(page, x0).first(), PageStore::twips(headerBottom + 144)) << page;
        EXPECT_EQ(textOn(page, QStringLiteral("楼盘表"))->pt, (Tpoint{geometry.intLeft, geometry.intTop}));
    }
}

TEST_F(Pagination, shouldStartRowsRightBelowThePageHeaderWithoutHeaderRowOrBorder)
{
    settings.showHeaders = false;
    settings.gridHor = false;
    run(makeTable(1, 1, 3000));
    // Without a header row or border, the first row's top is the top margin, and its text sits 72
    // below.
    EXPECT_EQ(textOn(1, QStringLiteral("r1c1"))->pt.y, geometry.intTop + 72);
}

TEST_F(Pagination, shouldWrapLongTextsAndSplitLineBreaksIntoItemsOfTheirOwn)
{
    settings.showHeaders = false;
    const QString longText = QStringLiteral("房屋坐落于某某市某某区某某街道第一百零八号");
    run(makeTable(1, 2, 1440,
                  [&](int, int c) { return c == 0 ? longText : QStringLiteral("上\r\n中\n下"); }));
    measurer.setFont(store.page(1).texts.first().prnFont);
    const qint32 x0 = PageStore::twips((geometry.myWidth - 2880) / 2.0);
    QStringList wrapped;
    for (const Textobj &text : store.page(1).texts) {
        // Wrapped pieces of the first column start at the padded left edge x0 + 72, and each fits
        // the column width less both paddings, 1440 − 144.
        if (text.pt.x == x0 + 72) {
            EXPECT_LE(measurer.width(text.Str), 1440 - 144);
            wrapped << text.Str;
        }
        EXPECT_FALSE(text.Str.contains(QLatin1Char('\n')));
    }
    EXPECT_GT(wrapped.size(), 1);
    EXPECT_EQ(wrapped.join(QString()), longText);
    for (const char *piece : {"上", "中", "下"})
        EXPECT_NE(textOn(1, QString::fromUtf8(piece)), nullptr);
    // The row is as tall as its tallest cell.
    const Lineobj last = store.page(1).lines.last();
    EXPECT_EQ(last.pt2.y,
              PageStore::twips(geometry.intTop + 144 + 144 + wrapped.size() * lineHeight(settings.body)));
}

TEST_F(Pagination, shouldKeepOnlyTheLinesOfATallCellThatStartOnThePaperButSizeTheRowByAllOfThem)
{
    // A cell of 200,000 wrapped lines (a CSV with an unterminated quote): once a drawing item for
    // every line, millions of them below the paper's edge.
    settings.showHeaders = false;
    const int lines = 200000;
    run(makeTable(1, 1, 1440, [&](int, int) { return QStringLiteral("字\n").repeated(lines); }));
    const double height = lineHeight(settings.body);
    // Texts are kept only while their line starts above the paper's bottom edge, counted from the
    // row's top 144 below the margin.
    const qsizetype onPaper = qsizetype((geometry.myHeight - geometry.intTop - 144) / height) + 1;
    const QVector<Textobj> &texts = store.page(1).texts;
    EXPECT_EQ(texts.size(), onPaper);
    EXPECT_LT(texts.last().pt.y, geometry.myHeight);
    EXPECT_GE(texts.last().pt.y + height, geometry.myHeight - 1);
    // The row still reaches as far as all its lines do, as the grid itself measures it.
    EXPECT_EQ(store.page(1).lines.last().pt2.y, PageStore::twips(geometry.intTop + 144 + 144 + lines * height));
}

TEST_F(Pagination, shouldMoveOnInAColumnTooNarrowForASingleGlyph)
{
    settings.showHeaders = false;
    // A width of 145 leaves 1 twip inside the padding, too little for any glyph. Each glyph still
    // gets its own line instead of the wrapping stalling.
    run(makeTable(1, 1, 145, [](int, int) { return QStringLiteral("宽字"); }));
    EXPECT_NE(textOn(1, QStringLiteral("宽")), nullptr);
    EXPECT_NE(textOn(1, QStringLiteral("字")), nullptr);
}

TEST_F(Pagination, shouldPrintEveryRecordOfABlockInEveryRangeWhenLaterRangesAreTaller)
{
    settings.showHeaders = false;
    settings.gridHor = false;
    // Eight single-line rows fit per page, judged by range 1's row height.
    fitRows(8, geometry.intTop);
    // Column 3 wraps onto three lines: range 2's rows are taller than range 1's.
    const QString tall = QStringLiteral("一\n二\n三");
    run(makeTable(20, 4, 4000,
                  [&](int r, int c) { return c == 2 ? tall + cellName(r, c) : cellName(r, c); }));
    ASSERT_EQ(ranges.size(), 2);
    QMap<int, int> seenInRange1, seenInRange2;
    for (int page = 1; page <= store.Totalpages(); ++page) {
        for (const Textobj &text : store.page(page).texts) {
            static const QRegularExpression cell(QStringLiteral("^r(\\d+)c([14])$"));
            const auto match = cell.match(text.Str);
            if (match.hasMatch())
                ++(match.captured(2) == QLatin1String("1") ? seenInRange1
                                                           : seenInRange2)[match.captured(1).toInt()];
        }
    }
    for (int record = 1; record <= 20; ++record) {
        EXPECT_EQ(seenInRange1.value(record), 1) << record;
        EXPECT_EQ(seenInRange2.value(record), 1) << record;
    }
    // The first block is records 1-8: range 2 needs more than one page for it.
    EXPECT_EQ(recordsOn(1), span(1, 8));
    // Range 2's taller rows spread records 1–8 over pages 2 and 3, yet no record is lost or
    // repeated.
    EXPECT_TRUE(columnsOn(2).contains(4));
    EXPECT_TRUE(columnsOn(3).contains(4));
}

TEST_F(Pagination, shouldEndWithoutAnEmptyPageWhenTheLastRowFillsThePage)
{
    settings.showHeaders = false;
    settings.gridHor = false;
    settings.footerCenter = QStringLiteral("第 [Page #] 页");
    fitRows(5, geometry.intTop);
    run(makeTable(10, 1, 3000));
    // Ten records at five per page give exactly two pages. A full last page adds no empty third
    // page.
    ASSERT_EQ(store.Totalpages(), 2);
    EXPECT_EQ(recordsOn(2), span(6, 10));
    // The [Page #] token in the footer is replaced by the page number of the page it is on.
    EXPECT_NE(textOn(2, QStringLiteral("第 2 页")), nullptr);
}

TEST_F(Pagination, shouldPlaceHeaderAndFooterTextsWithTheirPageNumbers)
{
    settings.headerCenter = QStringLiteral("楼盘展示");
    settings.headerRight = QStringLiteral("[Page # of Pages #]");
    settings.footerLeft = QStringLiteral("[Date Printed]");
    settings.footerRight = QStringLiteral("Page [Page #] of [Total Pages]");
    // Rows start below the page header line, a 144 gap and the column header row.
    const double firstTop = geometry.intTop + lineHeight(settings.header) + 144 + rowHeight();
    fitRows(4, firstTop);
    run(makeTable(6, 1, 3000));
    ASSERT_EQ(store.Totalpages(), 2);

    // The right header text starts at nine tenths of the printable width from the left margin.
    const qint32 rightX = geometry.intLeft + 9 * geometry.printableWidthTenth();
    for (int page = 1; page <= 2; ++page) {
        // Only the page number is filled in here, and the stored text keeps a [Pages] placeholder,
        // as does the footer on the right.
        const Textobj *right = textOn(page, QStringLiteral("%1 of [Pages]").arg(page));
        ASSERT_NE(right, nullptr) << page;
        EXPECT_EQ(right->pt, (Tpoint{rightX, geometry.intTop}));
        EXPECT_EQ(right->prnFont.Bold, settings.header.bold);
        const Textobj *centre = textOn(page, QStringLiteral("楼盘展示"));
        measurer.setFont(centre->prnFont);
        EXPECT_EQ(centre->pt.x, PageStore::twips((geometry.myWidth - measurer.width(u"楼盘展示")) / 2));
        // The fixed print time gives the date 2024-03-05 in the footer on the left.
        EXPECT_EQ(textOn(page, QStringLiteral("2024-03-05"))->pt.x, geometry.intLeft);
        EXPECT_NE(textOn(page, QStringLiteral("Page [Page #] of [Pages]")), nullptr);
    }
    // The last page's footer sits below the bottom margin; a broken page's right below its rows.
    EXPECT_EQ(textOn(2, QStringLiteral("2024-03-05"))->pt.y, geometry.myHeight - geometry.intButtom + 144);
    // On a page that was broken, the footer sits 144 below the fourth row, the last row that fit.
    EXPECT_EQ(textOn(1, QStringLiteral("2024-03-05"))->pt.y,
              PageStore::twips(firstTop + 4 * rowHeight() + 144));
}
