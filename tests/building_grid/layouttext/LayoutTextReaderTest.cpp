#include "layouttext/LayoutTextReader.h"
#include "LayoutTextTestSupport.h"
#include "model/GridLimits.h"

#include <gtest/gtest.h>

#include <limits>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

// Ends the last line as well, as the writer does.
QString crlf(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// An empty first line, then the exact marker line where reading starts.
const QStringList kHead = {QString(), "Dalmora2005-01-01", "Dalmora2005-01-01Rows=4",
                           "Dalmora2005-01-01Cols=2"};
// Two floor records of seven lines each.
const QStringList kFloors = {"Dalmora2005-01-01Col0Begin",
                             "2",
                             "2",
                             "0",
                             "2",
                             "0",
                             "1440",
                             "240",
                             "3",
                             "1",
                             "0",
                             "3",
                             "0",
                             "1440",
                             "240",
                             "Dalmora2005-01-01Col0End"};
// One header record of seven lines.
const QStringList kHeaders = {"Dalmora2005-01-01Row1Begin", "1", "1", "1", "1", "1", "1440", "285",
                              "Dalmora2005-01-01Row1End"};
// Two cells of eight lines each, no key lines, since the head has no -Hand marker.
const QStringList kCells = {"Dalmora2005-01-01CellBegin",
                            "2",
                            "1",
                            "201",
                            "2",
                            "16777215",
                            "0",
                            "1440",
                            "240",
                            "3",
                            "1",
                            "101",
                            "1",
                            "16777215",
                            "0",
                            "1440",
                            "240",
                            "Dalmora2005-01-01CellEnd"};

TEST(LayoutTextReader, shouldStartAtTheFirstLineThatIsExactlyAMarker)
{
    // Each junk line holds the marker text but none is exactly the marker, so reading starts in
    // kHead and the junk Rows=99 is ignored.
    const QStringList junk = {"楼盘表 2005", "xDalmora2005-01-01", "Dalmora2005-01-01 Plan",
                              "Dalmora2005-01-01Rows=99"};
    bool found = false;
    const LayoutSnapshot s = LayoutTextReader::read(crlf(junk + kHead + kFloors + kHeaders + kCells), &found);
    EXPECT_TRUE(found);
    EXPECT_EQ(s.rows, 4);
    EXPECT_EQ(s.floors.count(), 2);
    EXPECT_EQ(s.headers.count(), 1);
    ASSERT_EQ(s.cells.count(), 2);
    EXPECT_EQ(s.cells[1].Caption, QStringLiteral("101"));

    // Dropping kHead's first two lines leaves no exact marker line, so nothing is read at all.
    const LayoutSnapshot none = LayoutTextReader::read(crlf(junk + kHead.mid(2) + kFloors + kCells), &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(none.rows, 0);
    EXPECT_TRUE(none.floors.isEmpty());
    EXPECT_TRUE(none.cells.isEmpty());
}

TEST(LayoutTextReader, shouldFindLaterMarkersByContainmentAndTrimBlanks)
{
    QStringList lines = kHead + kFloors + kHeaders;
    // After trimming, this line counts as the marker that starts reading and sets handMade.
    lines[1] = QStringLiteral("  Dalmora2005-01-01-Hand  ");
    // Found by containment; the number is taken from after "=" and the trailing word is ignored,
    // giving 7.
    lines[2] = QStringLiteral("size Dalmora2005-01-01Rows=7 rows");
    lines[3] = QStringLiteral("w=3 Dalmora2005-01-01Cols=2"); // the number after the first "="
    // Section markers are found inside decoration too, and each field is trimmed.
    lines << QStringLiteral("--Dalmora2005-01-01CellBegin--") << "2"
          << "1"
          << "  201 "
          << "2"
          << "16777215"
          << "0"
          << "1440"
          << "240"
          << "  R1  "
          << "B1"
          << "Dalmora2005-01-01CellEnd";
    const LayoutSnapshot s = LayoutTextReader::read(crlf(lines));
    EXPECT_TRUE(s.handMade);
    EXPECT_EQ(s.rows, 7);
    EXPECT_EQ(s.cols, 3);
    ASSERT_EQ(s.cells.count(), 1);
    EXPECT_EQ(s.cells[0].Caption, QStringLiteral("201"));
    EXPECT_EQ(s.cells[0].RoomId, QStringLiteral("R1"));
    EXPECT_EQ(s.cells[0].BuildID, QStringLiteral("B1"));
}

TEST(LayoutTextReader, shouldLoseTheLineReadInPlaceOfAMissingBeginLine)
{
    QStringList lines = kHead + kFloors + kHeaders + kCells;
    // Without the header Begin line every later test reads one line too late.
    lines.removeAt(lines.indexOf("Dalmora2005-01-01Row1Begin"));
    const LayoutSnapshot s = LayoutTextReader::read(crlf(lines));
    EXPECT_EQ(s.floors.count(), 2);
    EXPECT_TRUE(s.headers.isEmpty());
    // The header test read the header's first line, the cell test its second: no cells.
    EXPECT_TRUE(s.cells.isEmpty());

    QStringList noRows = kHead + kFloors + kHeaders + kCells;
    // Removes the Rows line.
    noRows.removeAt(2);
    const LayoutSnapshot t = LayoutTextReader::read(crlf(noRows));
    // The Rows test took the Cols line, the Cols test the floors' Begin line: every later test misses.
    EXPECT_EQ(t.rows, 0);
    EXPECT_EQ(t.cols, 0);
    EXPECT_TRUE(t.floors.isEmpty());
    EXPECT_TRUE(t.cells.isEmpty());
}

TEST(LayoutTextReader, shouldReadNumbersByTheirLeadingNumber)
{
    QStringList lines = kHead + kFloors + kHeaders + kCells;
    const qsizetype cell = lines.indexOf("Dalmora2005-01-01CellBegin") + 1;
    // Reads the leading 2 and ignores the rest.
    lines[cell] = QStringLiteral("2行");
    // No leading number, so the column is 0.
    lines[cell + 1] = QStringLiteral("abc");
    // The smallest qint32 is still in range.
    lines[cell + 4] = QStringLiteral("-2147483648");
    lines[cell + 5] = QStringLiteral("4294967295"); // beyond 32 bits
    lines[cell + 6] = QStringLiteral("1440.75twips");
    // Beyond the float range, so the height reads as 0.
    lines[cell + 7] = QStringLiteral("1e60");
    const qsizetype floor = lines.indexOf("Dalmora2005-01-01Col0Begin") + 1;
    // The first floor's special flag: the leading 1 makes it true.
    lines[floor + 2] = QStringLiteral("1.0");
    lines[floor + 9] = QStringLiteral("-1"); // True as the older program wrote it is not 1
    const LayoutSnapshot s = LayoutTextReader::read(crlf(lines));
    ASSERT_EQ(s.cells.count(), 2);
    EXPECT_EQ(s.cells[0].row, 2);
    EXPECT_EQ(s.cells[0].col, 0);
    EXPECT_EQ(s.cells[0].BackColor, std::numeric_limits<qint32>::min());
    EXPECT_EQ(s.cells[0].TextColor, 0);
    EXPECT_EQ(s.cells[0].Width, 1440.75f);
    EXPECT_EQ(s.cells[0].Height, 0.0f);
    EXPECT_TRUE(s.floors[0].bSpecial);
    EXPECT_FALSE(s.floors[1].bSpecial);
}

TEST(LayoutTextReader, shouldDropLineFeedsInsideLinesAndSplitAtLineFeedsOnlyWithoutCarriageReturns)
{
    QStringList lines = kHead + kFloors + kHeaders + kCells;
    const qsizetype caption = lines.indexOf("Dalmora2005-01-01CellBegin") + 3;
    // In a text with CR LF, a bare LF is not a line end; it is dropped, giving "201".
    lines[caption] = QStringLiteral("2\n01");
    EXPECT_EQ(LayoutTextReader::read(crlf(lines)).cells[0].Caption, QStringLiteral("201"));

    // A CR alone ends a line, as an LF does in a text that has no CR at all.
    const QStringList plain = kHead + kFloors + kHeaders + kCells;
    for (const QString &end : {QStringLiteral("\r"), QStringLiteral("\n")}) {
        // Joined without a trailing line end: the last line must still be read.
        const LayoutSnapshot s = LayoutTextReader::read(plain.join(end));
        EXPECT_EQ(s.cells.count(), 2) << end.toStdString();
        EXPECT_EQ(s.floors.count(), 2);
    }
}

} // namespace

namespace {

/// A text whose floors section holds floors records and whose other sections are empty.
QString floorsText(qint64 floors)
{
    // Each repeat is one seven-line floor record; the Rows and Cols give a six-cell table.
    const QString M = QStringLiteral("Dalmora2005-01-01");
    return M + QStringLiteral("\r\n") + M + QStringLiteral("Rows=3\r\n") + M + QStringLiteral("Cols=2\r\n") + M +
           QStringLiteral("Col0Begin\r\n") + QStringLiteral("2\r\n1\r\n0\r\n2\r\n2\r\n900\r\n300\r\n").repeated(floors) +
           M + QStringLiteral("Col0End\r\n") + M + QStringLiteral("Row1Begin\r\n") + M + QStringLiteral("Row1End\r\n") + M +
           QStringLiteral("CellBegin\r\n") + M + QStringLiteral("CellEnd\r\n");
}

TEST(LayoutTextReaderLimits, shouldStopAtASectionOfMoreRecordsThanTheTableHasCellsAndSaySo)
{
    LayoutTextReader::Report report;
    // Exactly the limit is accepted, and reading goes on to the end of the cells section.
    const LayoutSnapshot atLimit = LayoutTextReader::read(floorsText(GridLimits::MaxGridCells), report);
    EXPECT_FALSE(report.tooLarge);
    EXPECT_EQ(atLimit.floors.count(), GridLimits::MaxGridCells);
    EXPECT_TRUE(report.sectionEnded[LayoutTextReader::Cells]);

    // One record more stops the read at the limit.
    const LayoutSnapshot beyond = LayoutTextReader::read(floorsText(GridLimits::MaxGridCells + 1), report);
    EXPECT_TRUE(report.tooLarge);
    EXPECT_EQ(beyond.floors.count(), GridLimits::MaxGridCells);
    EXPECT_FALSE(report.sectionEnded[LayoutTextReader::Floors]);
    EXPECT_FALSE(report.sectionBegun[LayoutTextReader::Headers]); // nothing after the cut is read
}

} // namespace
