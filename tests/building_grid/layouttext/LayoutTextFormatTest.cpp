/*
 * Pins the exact text LayoutTextWriter produces and checks that LayoutTextReader reads it back.
 * smallLayout builds a snapshot of one floor, one header and one cell whose values probe edge
 * cases: a special floor, half-unit widths, a caption with blanks, a text colour with the top bit
 * set, and room and building keys. The tests cover the written lines, the shortest float form from
 * formatSingle, field-by-field round trips through expectSameLayout, line breaks inside strings,
 * and telling a project from a building by its marker floor.
 */
#include "LayoutTextTestSupport.h"
#include "layouttext/LayoutTextReader.h"
#include "layouttext/LayoutTextWriter.h"

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

// handMade chooses the -Hand marker line and, with it, whether cells carry their two key lines.
LayoutSnapshot smallLayout(bool handMade)
{
    LayoutSnapshot s;
    s.rows = 3;
    s.cols = 2;
    s.handMade = handMade;
    s.floors.add(cFloor{.row = 2,
                        .Floor = QStringLiteral("车库"),
                        .bSpecial = true,
                        .BeginRow = 2,
                        .EndRow = 2,
                        .Width = 1440.5f,
                        .Height = 240});
    s.headers.add(
        cHeader{.row = 1, .col = 1, .DanYuan = 1, .No = 1, .ID = 1, .Width = 1234.5f, .Height = 285});
    // The caption's blanks are trimmed, so every expected text and round trip shows it as "01".
    s.cells.add(cCell{.row = 2,
                      .col = 1,
                      .Caption = QStringLiteral("  01 "),
                      .Width = 1234.5f,
                      .Height = 240,
                      .BackColor = 0xFFFFFF,
                      .TextColor = qint32(0x8000000D),
                      .Floor = QStringLiteral("车库"),
                      .RoomId = QStringLiteral("R-17"),
                      .BuildID = QStringLiteral("B-3")});
    return s;
}

TEST(LayoutTextWriter, shouldWriteEveryLineOfTheFormatWithCrLf)
{
    // The leading "|" below makes the first expected line empty, as the writer writes it.
    const QString text = LayoutTextWriter::write(smallLayout(true));
    // Lines separated by "|" here only to keep the expected text on one screen.
    const QStringList expected =
        QStringLiteral("|Dalmora2005-01-01-Hand|Dalmora2005-01-01Rows=3|Dalmora2005-01-01Cols=2"
                       "|Dalmora2005-01-01Col0Begin|2|车库|1|2|2|1440.5|240|Dalmora2005-01-01Col0End"
                       "|Dalmora2005-01-01Row1Begin|1|1|1|1|1|1234.5|285|Dalmora2005-01-01Row1End"
                       "|Dalmora2005-01-01CellBegin|2|1|01|车库|16777215|-2147483635|1234.5|240|R-17|B-3"
                       "|Dalmora2005-01-01CellEnd")
            .split(QLatin1Char('|'));
    EXPECT_EQ(text, expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

TEST(LayoutTextWriter, shouldKeepLineBreaksInsideStringsFromShiftingLaterLines)
{
    LayoutSnapshot s = smallLayout(true);
    // Line breaks inside strings are dropped on writing, so "0\r\n1" reads back as "01" and the
    // building key after it still lands in its own field.
    s.cells[0].Caption = QStringLiteral("0\r\n1");
    s.floors[0].Floor = QStringLiteral("车\n库");
    const LayoutSnapshot back = LayoutTextReader::read(LayoutTextWriter::write(s));
    ASSERT_EQ(back.cells.count(), 1);
    EXPECT_EQ(back.cells[0].Caption, QStringLiteral("01"));
    EXPECT_EQ(back.cells[0].BuildID, QStringLiteral("B-3"));
    EXPECT_EQ(back.floors[0].Floor, QStringLiteral("车库"));
}

struct SingleCase
{
    float value;
    const char *text;
};

class SingleFormat : public ::testing::TestWithParam<SingleCase>
{
};

TEST_P(SingleFormat, shouldWriteTheShortestFormThatReadsBackAsTheSameSingle)
{
    // formatSingle must give the shortest text that reads back as the same float, for example
    // "0.1" for 0.1f rather than its longer decimal expansion.
    const QString text = LayoutTextWriter::formatSingle(GetParam().value);
    EXPECT_EQ(text, QLatin1String(GetParam().text));
    LayoutSnapshot s = smallLayout(false);
    s.cells[0].Width = GetParam().value;
    // Read back through a whole file, the width must equal the float exactly, not approximately.
    EXPECT_EQ(LayoutTextReader::read(LayoutTextWriter::write(s)).cells[0].Width, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(LayoutTextWriter, SingleFormat,
                         ::testing::Values(SingleCase{285.0f, "285"}, SingleCase{1234.5f, "1234.5"},
                                           SingleCase{0.1f, "0.1"}, SingleCase{1440.0f / 3.0f, "480"},
                                           SingleCase{1437.3f, "1437.3"}, SingleCase{0.0f, "0"},
                                           SingleCase{-12.25f, "-12.25"}));

TEST(LayoutTextRoundTrip, shouldKeepRoomAndBuildingKeysOfAHandMadeLayout)
{
    const LayoutSnapshot written = smallLayout(true);
    LayoutSnapshot expected = written;
    expected.cells[0].Caption = QStringLiteral("01");
    expectSameLayout(LayoutTextReader::read(LayoutTextWriter::write(written)), expected);
}

TEST(LayoutTextRoundTrip, shouldWriteEightLineCellsAndDropKeysOfAPlainLayout)
{
    const QString text = LayoutTextWriter::write(smallLayout(false));
    // Four head lines, floors Begin plus seven plus End, headers likewise, and cells Begin plus
    // eight plus End, since a plain layout writes no key lines.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 4 + 9 + 9 + 10);
    const LayoutSnapshot back = LayoutTextReader::read(text);
    ASSERT_EQ(back.cells.count(), 1);
    EXPECT_FALSE(back.handMade);
    EXPECT_TRUE(back.cells[0].RoomId.isEmpty());
    EXPECT_TRUE(back.cells[0].BuildID.isEmpty());
    // The text colour is still written when the keys are dropped.
    EXPECT_EQ(back.cells[0].TextColor, qint32(0x8000000D));
}

TEST(LayoutTextRoundTrip, shouldReadAGeneratedBuildingBackFieldForField)
{
    GeneratedLayout gen;
    ASSERT_TRUE(
        gen.building(4, 2, QStringLiteral("2,3"), QStringLiteral("1,-1,车库"), QStringLiteral("7,5,2")));
    // Copies the document's grid size and collections as the generator left them.
    LayoutSnapshot written = gen.snapshot();
    expectSameLayout(LayoutTextReader::read(LayoutTextWriter::write(written)), written);
    EXPECT_FALSE(written.isProject());
}

TEST(LayoutTextRoundTrip, shouldRecogniseAProjectByItsMarkerFloor)
{
    LayoutSnapshot s = smallLayout(false);
    EXPECT_FALSE(LayoutTextReader::read(LayoutTextWriter::write(s)).isProject());
    // The floor label that marks a project.
    s.floors[0].Floor = LayoutSnapshot::ProjectMarker;
    EXPECT_TRUE(LayoutTextReader::read(LayoutTextWriter::write(s)).isProject());
    // Only the exact label marks a project.
    s.floors[0].Floor = QStringLiteral("dalmora12");
    EXPECT_FALSE(LayoutTextReader::read(LayoutTextWriter::write(s)).isProject());
}

} // namespace
