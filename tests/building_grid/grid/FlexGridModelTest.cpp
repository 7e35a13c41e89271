/*
 * Checks FlexGridModel on its own, with no widget: resizing, cell properties that setters write
 * through the current cell, out-of-range calls that do nothing, the changed signal batched by
 * nested beginUpdate/endUpdate pairs, and geometryRevision, which tracks sizes only. The merge
 * tests show how mergedSpan joins equal, non-empty neighbouring texts, depending on the mergeCells
 * mode and the per-row and per-column flags. A FlexSpan reads as top row, left column, bottom row,
 * right column. The colour tests check the OLE integer order and how high-bit values resolve to
 * palette roles. Each test builds its own grid, so no state passes between them.
 */
#include "grid/FlexGridModel.h"
#include "grid/OleColor.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

/// A grid of rows x cols whose texts are "r,c".
void fillCoordinates(FlexGridModel &grid, int rows, int cols)
{
    // The size is set before the texts, because setTextMatrix outside the current size is ignored
    // and would store nothing.
    grid.setRows(rows);
    grid.setCols(cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            grid.setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
}

// Writes from column 0 rightwards; any entry past the last column is dropped by the same
// out-of-range rule.
void setRowTexts(FlexGridModel &grid, int row, const QStringList &texts)
{
    for (int c = 0; c < texts.size(); ++c)
        grid.setTextMatrix(row, c, texts[c]);
}

} // namespace

// Shrinking to 2 × 3 keeps the cells that still fit. Growing back to 4 × 5 brings empty cells in
// both the new rows and the new columns, so the dropped texts are gone for good.
TEST(FlexGridModelTest, shouldKeepTextsInsideNewSizeAndDropTheRest)
{
    FlexGridModel grid;
    fillCoordinates(grid, 4, 5);

    grid.setRows(2);
    grid.setCols(3);
    EXPECT_EQ(grid.textMatrix(1, 2), "1,2");
    EXPECT_EQ(grid.textMatrix(0, 0), "0,0");

    // Growing again brings fresh cells, not the dropped texts.
    grid.setRows(4);
    grid.setCols(5);
    EXPECT_EQ(grid.textMatrix(1, 2), "1,2");
    EXPECT_EQ(grid.textMatrix(3, 4), "");
    EXPECT_EQ(grid.textMatrix(1, 4), "");
    EXPECT_EQ(grid.textMatrix(3, 0), "");
}

// The current cell (1,1) falls outside the 1 × 1 grid and is pulled back to (0,0). Row 1 and
// column 1 grown again get the default sizes, flags and colour, not the width, zero height, merge
// flags and red they had before.
TEST(FlexGridModelTest, shouldGiveNewRowsAndColumnsDefaultSizesAndFlags)
{
    FlexGridModel grid;
    grid.setRows(2);
    grid.setCols(2);
    grid.setColWidth(1, 50);
    grid.setRowHeight(1, 0);
    grid.setMergeRow(1, true);
    grid.setMergeCol(1, true);
    grid.setRow(1);
    grid.setCol(1);
    grid.setCellBackColor(0xFF);

    grid.setRows(1);
    grid.setCols(1);
    EXPECT_EQ(grid.row(), 0);
    EXPECT_EQ(grid.col(), 0);

    grid.setRows(3);
    grid.setCols(3);
    EXPECT_EQ(grid.colWidth(1), FlexGridModel::DefaultColWidth);
    EXPECT_EQ(grid.rowHeight(1), FlexGridModel::DefaultRowHeight);
    EXPECT_FALSE(grid.mergeRow(1));
    EXPECT_FALSE(grid.mergeCol(1));
    EXPECT_EQ(grid.cell(1, 1).backColor, FlexCell().backColor);
}

// An empty grid has no current cell, so setText and setCellFontBold have no effect. Size getters
// return 0 out of range, and mergedSpan of a cell outside the grid is just that one cell. A
// negative row count is stored as 0.
TEST(FlexGridModelTest, shouldIgnoreOutOfRangeAccess)
{
    FlexGridModel grid;
    EXPECT_EQ(grid.textMatrix(0, 0), "");
    grid.setText(QStringLiteral("x")); // empty grid: no current cell
    grid.setCellFontBold(true);
    EXPECT_EQ(grid.text(), "");

    fillCoordinates(grid, 2, 2);
    grid.setTextMatrix(-1, 0, QStringLiteral("bad"));
    grid.setTextMatrix(2, 0, QStringLiteral("bad"));
    grid.setColWidth(7, 10);
    grid.setRowHeight(-3, 10);
    grid.setMergeRow(9, true);
    grid.setRow(5);
    grid.setCol(-1);

    EXPECT_EQ(grid.textMatrix(2, 0), "");
    EXPECT_EQ(grid.textMatrix(0, -1), "");
    EXPECT_EQ(grid.colWidth(7), 0);
    EXPECT_EQ(grid.rowHeight(-3), 0);
    EXPECT_FALSE(grid.mergeRow(9));
    EXPECT_EQ(grid.row(), 0);
    EXPECT_EQ(grid.col(), 0);
    EXPECT_EQ(grid.cell(100, 100).text, "");
    EXPECT_EQ(grid.mergedSpan(100, 3), (FlexSpan{100, 3, 100, 3}));
    grid.setRows(-4);
    EXPECT_EQ(grid.rows(), 0);
}

// Each cell setter writes to the current cell (2,1) only, and getters such as cellBackColor read
// it back. Moving to column 2 makes the getters read that cell's default values.
TEST(FlexGridModelTest, shouldApplyCellPropertiesToCurrentCellOnly)
{
    FlexGridModel grid;
    grid.setRows(3);
    grid.setCols(3);
    grid.setRow(2);
    grid.setCol(1);
    grid.setText(QStringLiteral("301"));
    grid.setCellAlignment(4);
    grid.setCellForeColor(0xFF0000);
    grid.setCellBackColor(0x00FF00);
    grid.setCellTextStyle(1);
    grid.setCellFontBold(true);

    const FlexCell &c = grid.cell(2, 1);
    EXPECT_EQ(c.text, "301");
    EXPECT_EQ(c.alignment, 4);
    EXPECT_EQ(c.foreColor, 0xFF0000u);
    EXPECT_EQ(c.backColor, 0x00FF00u);
    EXPECT_EQ(c.textStyle, 1);
    EXPECT_TRUE(c.bold);
    EXPECT_EQ(grid.cellBackColor(), 0x00FF00u);

    const FlexCell &neighbour = grid.cell(2, 2);
    EXPECT_FALSE(neighbour.bold);
    EXPECT_EQ(neighbour.backColor, FlexCell().backColor);

    grid.setCol(2);
    EXPECT_FALSE(grid.cellFontBold());
    EXPECT_EQ(grid.text(), "");
}

// cellLeft sums the widths of the columns before the current one: 100 + 250 = 350 for column 2.
// cellTop sums the rows above: 285 + 0 + 300 = 585 for row 3, with the hidden row adding nothing.
TEST(FlexGridModelTest, shouldMeasureCurrentCellPositionSkippingHiddenRows)
{
    FlexGridModel grid;
    grid.setRows(4);
    grid.setCols(4);
    grid.setColWidth(0, 100);
    grid.setColWidth(1, 250);
    grid.setRowHeight(0, 285);
    grid.setRowHeight(1, 0);
    grid.setRowHeight(2, 300);
    grid.setRow(3);
    grid.setCol(2);
    EXPECT_EQ(grid.cellLeft(), 350);
    EXPECT_EQ(grid.cellTop(), 585);
    grid.setRow(0);
    grid.setCol(0);
    EXPECT_EQ(grid.cellLeft(), 0);
    EXPECT_EQ(grid.cellTop(), 0);
}

// changed fires only when the outermost endUpdate closes a batch that changed something: the inner
// endUpdate leaves the count at 0, and the outer one raises it to 1.
TEST(FlexGridModelTest, shouldEmitChangedOncePerOutermostBatch)
{
    FlexGridModel grid;
    QSignalSpy spy(&grid, &FlexGridModel::changed);

    grid.beginUpdate();
    grid.setRows(10);
    grid.setCols(10);
    grid.beginUpdate();
    for (int r = 0; r < 10; ++r)
        grid.setTextMatrix(r, r, QStringLiteral("x"));
    grid.endUpdate();
    EXPECT_EQ(spy.count(), 0);
    grid.endUpdate();
    EXPECT_EQ(spy.count(), 1);

    // A batch without changes stays silent; unbatched changes notify each time.
    grid.beginUpdate();
    // Cell (0,0) already holds "x", so writing it again changes nothing and the batch emits
    // nothing. Outside a batch, each change emits once, taking 1 to 3.
    grid.setTextMatrix(0, 0, QStringLiteral("x"));
    grid.endUpdate();
    EXPECT_EQ(spy.count(), 1);
    grid.setTextMatrix(1, 0, QStringLiteral("a"));
    grid.setColWidth(1, 10);
    EXPECT_EQ(spy.count(), 3);

    // refresh emits even without a change; an endUpdate with no open batch emits nothing.
    grid.refresh();
    EXPECT_EQ(spy.count(), 4);
    grid.endUpdate(); // unbalanced: ignored
    EXPECT_EQ(spy.count(), 4);
}

// Texts and colours leave geometryRevision alone, so a view can skip relayout for them; a row
// height change, even to 0, raises it.
TEST(FlexGridModelTest, shouldBumpGeometryRevisionOnlyForSizes)
{
    FlexGridModel grid;
    grid.setRows(2);
    grid.setCols(2);
    const quint64 before = grid.geometryRevision();
    grid.setTextMatrix(0, 0, QStringLiteral("a"));
    grid.setCellBackColor(0x123456);
    EXPECT_EQ(grid.geometryRevision(), before);
    grid.setRowHeight(1, 0);
    EXPECT_GT(grid.geometryRevision(), before);
}

// clear empties texts only, so colours, widths and merge flags survive. clearStructure resets
// those to their defaults but keeps the 2 × 2 size.
TEST(FlexGridModelTest, shouldClearTextsButKeepFormattingUntilStructureIsCleared)
{
    FlexGridModel grid;
    grid.setRows(2);
    grid.setCols(2);
    grid.setMergeCells(1);
    grid.setMergeRow(0, true);
    grid.setColWidth(1, 77);
    grid.setText(QStringLiteral("a"));
    grid.setCellBackColor(0xFF);

    grid.clear();
    EXPECT_EQ(grid.textMatrix(0, 0), "");
    EXPECT_EQ(grid.cellBackColor(), 0xFFu);
    EXPECT_EQ(grid.colWidth(1), 77);

    grid.clearStructure();
    EXPECT_EQ(grid.cellBackColor(), FlexCell().backColor);
    EXPECT_EQ(grid.colWidth(1), FlexGridModel::DefaultColWidth);
    EXPECT_FALSE(grid.mergeRow(0));
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.cols(), 2);
}

// --- merging ---------------------------------------------------------------------------

TEST(FlexGridMergeTest, shouldMergeEqualNeighboursInRowOnlyWhenRowAllowsIt)
{
    // Mode 1 with row 0's flag set joins the two "101" cells into columns 1-2, and each cell of
    // the block reports the same span. Row 1 has no flag, so it stays split. Mode 0 turns all
    // merging off.
    FlexGridModel grid;
    grid.setRows(2);
    grid.setCols(4);
    grid.setMergeCells(1);
    setRowTexts(grid, 0, {"a", "101", "101", "b"});
    setRowTexts(grid, 1, {"a", "101", "101", "b"});
    grid.setMergeRow(0, true);

    EXPECT_EQ(grid.mergedSpan(0, 2), (FlexSpan{0, 1, 0, 2}));
    EXPECT_EQ(grid.mergedSpan(0, 1), (FlexSpan{0, 1, 0, 2}));
    EXPECT_EQ(grid.mergedSpan(1, 1), (FlexSpan{1, 1, 1, 1}));
    EXPECT_EQ(grid.mergedSpan(0, 3), (FlexSpan{0, 3, 0, 3}));

    grid.setMergeCells(0);
    EXPECT_EQ(grid.mergedSpan(0, 1), (FlexSpan{0, 1, 0, 1}));
}

// Even with every row and column flag set, the empty texts of a fresh grid never join.
TEST(FlexGridMergeTest, shouldNeverMergeEmptyTexts)
{
    FlexGridModel grid;
    grid.setRows(3);
    grid.setCols(3);
    grid.setMergeCells(1);
    for (int i = 0; i < 3; ++i) {
        grid.setMergeRow(i, true);
        grid.setMergeCol(i, true);
    }
    EXPECT_EQ(grid.mergedSpan(1, 1), (FlexSpan{1, 1, 1, 1}));
}

// Column 0's flag joins rows 0-1 ("楼层") and rows 2-4 (" 车库", compared with its space). Column 1
// has different texts in each row, so it stays single. Clearing the flag splits the block.
TEST(FlexGridMergeTest, shouldMergeColumnsVerticallyWhenColumnAllowsIt)
{
    FlexGridModel grid;
    grid.setRows(5);
    grid.setCols(2);
    grid.setMergeCells(1);
    for (int r = 0; r < 5; ++r)
        setRowTexts(grid, r, {r < 2 ? "楼层" : " 车库", QString::number(r)});
    grid.setMergeCol(0, true);

    EXPECT_EQ(grid.mergedSpan(0, 0), (FlexSpan{0, 0, 1, 0}));
    EXPECT_EQ(grid.mergedSpan(3, 0), (FlexSpan{2, 0, 4, 0}));
    EXPECT_EQ(grid.mergedSpan(3, 1), (FlexSpan{3, 1, 3, 1}));

    grid.setMergeCol(0, false);
    EXPECT_EQ(grid.mergedSpan(3, 0), (FlexSpan{3, 0, 3, 0}));
}

// The "R" runs in rows 0 and 1 both cover columns 1-2, so they form one 2 × 2 block. Row 2's run
// reaches column 3 and stays a separate block. Column 0's "x" joins all three rows.
TEST(FlexGridMergeTest, shouldJoinRowRunsVerticallyOnlyWhenTheRunsAreIdentical)
{
    FlexGridModel grid;
    grid.setRows(3);
    grid.setCols(4);
    grid.setMergeCells(1);
    setRowTexts(grid, 0, {"x", "R", "R", "y"});
    setRowTexts(grid, 1, {"x", "R", "R", "z"});
    setRowTexts(grid, 2, {"x", "R", "R", "R"});
    for (int i = 0; i < 4; ++i)
        grid.setMergeCol(i, true);
    for (int i = 0; i < 3; ++i)
        grid.setMergeRow(i, true);

    // Rows 0 and 1 carry the same run; row 2's run is longer, so it stays apart.
    const FlexSpan block{0, 1, 1, 2};
    for (int r = 0; r <= 1; ++r)
        for (int c = 1; c <= 2; ++c)
            EXPECT_EQ(grid.mergedSpan(r, c), block) << r << "," << c;
    EXPECT_EQ(grid.mergedSpan(2, 3), (FlexSpan{2, 1, 2, 3}));
    EXPECT_EQ(grid.mergedSpan(1, 0), (FlexSpan{0, 0, 2, 0}));
}

// In mode 1, column merging ignores the cells to the left, so columns 1 and 2 join rows 0-2. In
// mode 2, rows join vertically only where their cells to the left match as well; row 2's "B" cuts
// columns 1 and 2 at row 1 and stands alone itself.
TEST(FlexGridMergeTest, shouldRestrictVerticalMergeToRowsWithEqualLeftCells)
{
    FlexGridModel grid;
    grid.setRows(3);
    grid.setCols(3);
    setRowTexts(grid, 0, {"A", "p", "q"});
    setRowTexts(grid, 1, {"A", "p", "q"});
    setRowTexts(grid, 2, {"B", "p", "q"});
    for (int c = 0; c < 3; ++c)
        grid.setMergeCol(c, true);

    grid.setMergeCells(1);
    EXPECT_EQ(grid.mergedSpan(1, 1), (FlexSpan{0, 1, 2, 1}));
    EXPECT_EQ(grid.mergedSpan(1, 2), (FlexSpan{0, 2, 2, 2}));

    grid.setMergeCells(2);
    EXPECT_EQ(grid.mergedSpan(1, 1), (FlexSpan{0, 1, 1, 1}));
    EXPECT_EQ(grid.mergedSpan(2, 2), (FlexSpan{2, 2, 2, 2}));
    EXPECT_EQ(grid.mergedSpan(2, 0), (FlexSpan{2, 0, 2, 0}));
}

// Mode 2 limits vertical joins only: the two " 2" cells in row 0 still join into columns 2-3.
TEST(FlexGridMergeTest, shouldStillMergeWithinRowsInRestrictRowsMode)
{
    FlexGridModel grid;
    grid.setRows(1);
    grid.setCols(4);
    grid.setMergeCells(2);
    grid.setMergeRow(0, true);
    setRowTexts(grid, 0, {"楼层", " 1", " 2", " 2"});
    EXPECT_EQ(grid.mergedSpan(0, 3), (FlexSpan{0, 2, 0, 3}));
}

// At first "other" separates the two "12" cells. Once row 1 has height 0, it no longer separates
// them, so rows 0-2 join, with the hidden row inside the span. Row 3's "11" differs and stays
// alone.
TEST(FlexGridMergeTest, shouldMergeAcrossHiddenRows)
{
    FlexGridModel grid;
    grid.setRows(4);
    grid.setCols(1);
    grid.setMergeCells(1);
    grid.setMergeCol(0, true);
    setRowTexts(grid, 0, {"12"});
    setRowTexts(grid, 1, {"other"});
    setRowTexts(grid, 2, {"12"});
    setRowTexts(grid, 3, {"11"});

    EXPECT_EQ(grid.mergedSpan(0, 0), (FlexSpan{0, 0, 0, 0}));
    grid.setRowHeight(1, 0);
    EXPECT_EQ(grid.mergedSpan(0, 0), (FlexSpan{0, 0, 2, 0}));
    EXPECT_EQ(grid.mergedSpan(2, 0), (FlexSpan{0, 0, 2, 0}));
    EXPECT_EQ(grid.mergedSpan(3, 0), (FlexSpan{3, 0, 3, 0}));
}

// --- colours ---------------------------------------------------------------------------

TEST(OleColorTest, shouldReadRedFromTheLowByte)
{
    // An OLE colour keeps red in the low byte and blue in the high one, so 0x123456 is R 0x56, G
    // 0x34, B 0x12; colorToOle reverses this exactly.
    const QPalette palette;
    EXPECT_EQ(oleToColor(0x0000FF, palette), QColor(255, 0, 0));
    EXPECT_EQ(oleToColor(0xFF0000, palette), QColor(0, 0, 255));
    EXPECT_EQ(oleToColor(0x123456, palette), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(colorToOle(QColor(0x56, 0x34, 0x12)), 0x123456u);
}

TEST(OleColorTest, shouldResolveSystemColoursFromThePalette)
{
    // Values with the high bit set are not RGB at all: each one is looked up in the palette passed
    // in, as the four roles set here show.
    QPalette palette;
    palette.setColor(QPalette::Highlight, QColor(1, 2, 3));
    palette.setColor(QPalette::HighlightedText, QColor(4, 5, 6));
    palette.setColor(QPalette::Base, QColor(7, 8, 9));
    palette.setColor(QPalette::Text, QColor(10, 11, 12));
    EXPECT_EQ(oleToColor(0x8000000D, palette), QColor(1, 2, 3));
    EXPECT_EQ(oleToColor(0x8000000E, palette), QColor(4, 5, 6));
    EXPECT_EQ(oleToColor(0x80000005, palette), QColor(7, 8, 9));
    EXPECT_EQ(oleToColor(0x80000008, palette), QColor(10, 11, 12));
}
