// Which cells of a grid with merge flags the capture hands on as one: exactly those the grid
// shows as one, and a grid without flags keeps the rule that equal neighbours merge.

#include "capture/GridMerges.h"
#include "capture/CapturedTable.h"
#include "capture/GridCapture.h"
#include "capture/MetaGridSource.h"
#include "capture/TextGrid.h"

#include <QObject>

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace pagemont;

namespace {

/// Rows of texts, column widths 1000 twips, with no merge flags set.
TextGrid gridOf(const QList<QStringList> &rows)
{
    TextGrid grid;
    for (const QStringList &row : rows)
        grid.appendRow(row);
    for (int c = 0; c < grid.cols(); ++c)
        grid.setColWidth(c, 1000);
    return grid;
}

/// "u" where the captured cell joins the one above, "l" where it joins its left, "." otherwise.
QStringList joins(const CapturedTable &table)
{
    QStringList rows;
    for (int r = 0; r < table.recordCount(); ++r) {
        QString row;
        for (int k = 0; k < table.columnCount(); ++k)
            row += table.mergesUp(r, k) ? u'u' : table.mergesLeft(r, k) ? u'l' : u'.';
        rows << row;
    }
    return rows;
}

TEST(GridMerges, shouldJoinOnlyWhereTheGridsFlagsMergeAndNeverEmptyCells)
{
    TextGrid grid = gridOf({{"t", "t", "t"}, {"A", "A", "x"}, {"A", "A", "x"}, {"", "", "x"}, {"", "", "y"}});
    EXPECT_EQ(joins(GridCapture::captureFlexGrid(grid, 1)), (QStringList{".l.", "uuu", ".lu", "uu."}))
        << "without flags equal neighbours merge, empty ones too";

    grid.setMergeCells(1);
    EXPECT_EQ(joins(GridCapture::captureFlexGrid(grid, 1)), (QStringList{"...", "...", "...", "..."}))
        << "no row or column merges";
    for (int r = 1; r < 5; ++r)
        grid.setMergeRow(r, true);
    EXPECT_EQ(joins(GridCapture::captureFlexGrid(grid, 1)), (QStringList{".l.", ".l.", "...", "..."}));
    grid.setMergeCol(2, true);
    EXPECT_EQ(joins(GridCapture::captureFlexGrid(grid, 1)), (QStringList{".l.", ".lu", "..u", "..."}));
    // A run of two columns joins the run above only when both columns merge.
    grid.setMergeCol(0, true);
    EXPECT_EQ(joins(GridCapture::captureFlexGrid(grid, 1)), (QStringList{".l.", ".lu", "..u", "..."}));
    grid.setMergeCol(1, true);
    EXPECT_EQ(joins(GridCapture::captureFlexGrid(grid, 1)), (QStringList{".l.", "uuu", "..u", "..."}));
    grid.setMergeCells(0);
    EXPECT_EQ(joins(GridCapture::captureFlexGrid(grid, 1)), (QStringList{"...", "...", "...", "..."}));
}

TEST(GridMerges, shouldJoinWholeRunsOnlyAndRestrictToAnIdenticalLeftPartInModeTwo)
{
    // Row 2's run "B B" sits under a wider run "B B B": not the same block, so it does not join.
    TextGrid grid =
        gridOf({{"t", "t", "t"}, {"B", "B", "B"}, {"B", "B", "z"}, {"1", "q", "z"}, {"2", "q", "z"}});
    grid.setMergeCells(1);
    for (int r = 1; r < 5; ++r)
        grid.setMergeRow(r, true);
    for (int c = 0; c < 3; ++c)
        grid.setMergeCol(c, true);
    EXPECT_EQ(joins(GridCapture::captureFlexGrid(grid, 1)), (QStringList{".ll", ".l.", "..u", ".uu"}));
    grid.setMergeCells(2);
    EXPECT_EQ(joins(GridCapture::captureFlexGrid(grid, 1)), (QStringList{".ll", ".l.", "...", "..."}))
        << "under a different left part (another floor label) nothing merges down";
}

TEST(GridMerges, shouldLetNarrowUnprintedColumnsPartRunsAsOnScreen)
{
    TextGrid grid = gridOf({{"t", "n", "t"}, {"A", "B", "A"}});
    grid.setColWidth(1, 100); // not printed, but it stands between the two A's on screen
    grid.setMergeCells(1);
    grid.setMergeRow(1, true);
    EXPECT_EQ(joins(GridCapture::captureFlexGrid(grid, 1)), (QStringList{".."}));
}

/// A grid offering its operations and merge flags only by name, as a late-bound host's grid does.
class NamedMergingGrid : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Rows READ Rows)
    Q_PROPERTY(int MergeCells READ MergeCells)
public:
    int Rows() const { return grid.rows(); }
    int MergeCells() const { return 1; }
    Q_INVOKABLE int Cols() const { return grid.cols(); }
    Q_INVOKABLE int ColWidth(int col) const { return grid.colWidth(col); }
    Q_INVOKABLE QString TextMatrix(int row, int col) const { return grid.textMatrix(row, col); }
    Q_INVOKABLE bool MergeRow(int) const { return false; }
    Q_INVOKABLE bool MergeCol(int col) const { return col == 1; }
    TextGrid grid = gridOf({{"t", "t"}, {"A", "A"}, {"A", "A"}});
};

TEST(GridMerges, shouldReadTheMergeFlagsOfAGridByName)
{
    NamedMergingGrid named;
    MetaGridSource source(&named);
    ASSERT_TRUE(source.hasMergeFlags());
    EXPECT_EQ(joins(GridCapture::captureFlexGrid(source, 1)), (QStringList{"..", ".u"}));
}

} // namespace

#include "GridMergesTest.moc"
