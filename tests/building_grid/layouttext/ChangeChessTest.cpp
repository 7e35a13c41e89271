/*
 * Tests `LayoutText::changeCaption`, which rewrites a stored layout text so that every cell whose
 * trimmed caption equals the trimmed old caption takes the new one. It reports through an optional
 * pointer whether the text was in the hand-made form. Results are checked both as raw lines and
 * after reading them back with `LayoutTextReader`. Text without the layout marker, or with no
 * matching caption, comes back in a form the tests compare with the input.
 */
#include "LayoutTextTestSupport.h"
#include "layouttext/LayoutText.h"
#include "layouttext/LayoutTextReader.h"
#include "layouttext/LayoutTextWriter.h"

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

// Four cells on row 2. The stored size 9 × 7 is kept apart from the cells, and " 102 " and "102"
// differ only by blanks, so one rename must reach both.
LayoutSnapshot twoRooms(bool handMade)
{
    LayoutSnapshot s;
    s.rows = 9; // as stored, not as the objects would suggest
    s.cols = 7;
    s.handMade = handMade;
    const char *captions[] = {"101", " 102 ", "102", "103"};
    for (int i = 0; i < 4; ++i) {
        cCell c;
        c.row = 2;
        c.col = i + 1;
        c.Caption = QString::fromLatin1(captions[i]);
        c.Floor = QStringLiteral("1");
        c.RoomId = QStringLiteral("R%1").arg(i);
        c.BuildID = QStringLiteral("B");
        s.cells.add(c);
    }
    return s;
}

QStringList captionsOf(const LayoutSnapshot &s)
{
    QStringList out;
    for (const cCell &c : s.cells)
        out << c.Caption;
    return out;
}

TEST(ChangeChess, shouldRenameEveryCellWithTheTrimmedOldCaptionAndKeepTheHandMadeForm)
{
    bool handMade = false;
    const QString result = LayoutText::changeCaption(
        LayoutTextWriter::write(twoRooms(true)), QStringLiteral(" 102"), QStringLiteral("102A"), &handMade);
    EXPECT_TRUE(handMade);
    const QStringList lines = result.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[1], QStringLiteral("Dalmora2005-01-01-Hand"));
    EXPECT_EQ(lines[2], QStringLiteral("Dalmora2005-01-01Rows=9"));
    EXPECT_EQ(lines[3], QStringLiteral("Dalmora2005-01-01Cols=7"));
    const qsizetype begin = lines.indexOf(QStringLiteral("Dalmora2005-01-01CellBegin"));
    const qsizetype end = lines.indexOf(QStringLiteral("Dalmora2005-01-01CellEnd"));
    // Ten lines per cell between the begin and end markers, for 4 cells.
    EXPECT_EQ(end - begin - 1, 4 * 10);

    const LayoutSnapshot back = LayoutTextReader::read(result);
    EXPECT_EQ(captionsOf(back), (QStringList{"101", "102A", "102A", "103"}));
    // The renamed cells keep their room keys.
    EXPECT_EQ(back.cells[1].RoomId, QStringLiteral("R1"));
    EXPECT_EQ(back.cells[2].RoomId, QStringLiteral("R2"));
}

TEST(ChangeChess, shouldMatchExactlyAndReturnThePlainTextRewrittenWhenNothingMatches)
{
    const QString input = LayoutTextWriter::write(twoRooms(false));
    bool handMade = true;
    // "10" must equal a whole trimmed caption, so "101" is untouched and the plain input comes
    // back unchanged.
    EXPECT_EQ(LayoutText::changeCaption(input, QStringLiteral("10"), QStringLiteral("X"), &handMade), input);
    EXPECT_FALSE(handMade);
    // The flag pointer may be left out.
    const QString renamed = LayoutText::changeCaption(input, QStringLiteral("103"), QStringLiteral("X"));
    EXPECT_EQ(captionsOf(LayoutTextReader::read(renamed)), (QStringList{"101", "102", "102", "X"}));
}

TEST(ChangeChess, shouldReturnATextWithoutMarkerAsItWas)
{
    const QString garbage = QStringLiteral("not a layout\r\n101\r\n");
    bool handMade = true;
    // Without the marker, the text is returned as given and the flag is cleared.
    EXPECT_EQ(LayoutText::changeCaption(garbage, QStringLiteral("101"), QStringLiteral("X"), &handMade),
              garbage);
    EXPECT_FALSE(handMade);
}

} // namespace
