/*
 * Checks GridCopy, which copies one grid into another a slice of cells at a time through step,
 * together with the window and the menu command that use it. Per-cell attributes are read through
 * the source's current cell. The copy therefore moves the current cell and puts it back
 * afterwards, even when stopped early. A source needs only the grid operations the copy calls, so
 * the plain CheckerGrid struct serves as well as FlexGridModel. A last test covers InPlaceEdit's
 * editor area and its change check.
 */
#include "handoff/GridCopy.h"
#include "control/Lorvane.h"
#include "dialogs/frmBig.h"
#include "editing/InPlaceEdit.h"
#include "grid/FlexGrid.h"
#include "store/BuildingStore.h"
#include "ui/ScriptedUserInteraction.h"

#include <QProgressBar>
#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

/// A coloured building with special floors, laid out by the control as a clerk would.
class EnlargedView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The control takes ownership of the scripted UI; the raw pointer is kept to read its
        // records and views.
        auto scripted = std::make_unique<ScriptedUserInteraction>();
        ui = scripted.get();
        control.setUserInteraction(std::move(scripted));
        control.resize(900, 600);
        // An in-memory database, with the schema created before CreateBuild, gives each test an
        // empty registry of its own.
        control.setConnString(QStringLiteral(":memory:"));
        control.InitDB();
        BuildingStore::createSchema(control.store()->database());
        control.setUserID(QStringLiteral("clerk"));
        control.CreateBuild(4, 2, QStringLiteral("2,3"), QStringLiteral("-1,-2"), QStringLiteral("7,2"),
                            false);
        FlexGridModel &grid = source();
        // Should generation fail, the failure message names the scripted messages, which explain
        // it.
        ASSERT_GT(grid.rows(), 4) << ui->messageTexts().join(u'\n').toStdString();
        // States, a bold cell, another alignment and a hidden row, so that every attribute is seen.
        grid.setRow(3);
        grid.setCol(2);
        grid.setCellBackColor(0x0000FF);
        grid.setCellForeColor(0x123456);
        grid.setCellFontBold(true);
        grid.setCellTextStyle(1);
        grid.setCellAlignment(FlexGridModel::AlignRightTop);
        // A hidden row and a non-default column width make the size attributes differ from fresh
        // defaults.
        grid.setRowHeight(4, 0);
        grid.setColWidth(3, 2345);
        // The current cell is left at (2,1) so that tests can check that a copy restores it.
        grid.setRow(2);
        grid.setCol(1);
    }

    FlexGridModel &source() { return *control.grid()->model(); }

    // Compares everything a copy carries. The size ASSERTs stop before the loops could index cells
    // that one grid lacks.
    static void expectSameGrid(const FlexGridModel &a, const FlexGridModel &b)
    {
        ASSERT_EQ(a.rows(), b.rows());
        ASSERT_EQ(a.cols(), b.cols());
        EXPECT_EQ(a.mergeCells(), b.mergeCells());
        for (int c = 0; c < a.cols(); ++c) {
            EXPECT_EQ(a.colWidth(c), b.colWidth(c)) << "column " << c;
            EXPECT_EQ(a.mergeCol(c), b.mergeCol(c)) << "column " << c;
        }
        for (int r = 0; r < a.rows(); ++r) {
            EXPECT_EQ(a.rowHeight(r), b.rowHeight(r)) << "row " << r;
            EXPECT_EQ(a.mergeRow(r), b.mergeRow(r)) << "row " << r;
            for (int c = 0; c < a.cols(); ++c) {
                const FlexCell &x = a.cell(r, c);
                const FlexCell &y = b.cell(r, c);
                EXPECT_EQ(x.text, y.text) << r << "," << c;
                EXPECT_EQ(x.backColor, y.backColor) << r << "," << c;
                EXPECT_EQ(x.foreColor, y.foreColor) << r << "," << c;
                EXPECT_EQ(x.alignment, y.alignment) << r << "," << c;
                EXPECT_EQ(x.textStyle, y.textStyle) << r << "," << c;
                EXPECT_EQ(x.bold, y.bold) << r << "," << c;
            }
        }
    }

    Lorvane control;
    ScriptedUserInteraction *ui = nullptr;
};

// total is rows × cols; each step(7) copies up to 7 cells and returns true while cells remain, so
// the empty loop runs the copy to its end.
TEST_F(EnlargedView, copiesEveryTextColourSizeAndMergeFlagAndPutsTheSourcesCurrentCellBack)
{
    FlexGridModel copy;
    GridCopy<FlexGridModel> job(source(), copy);
    EXPECT_EQ(job.total(), source().rows() * source().cols());
    while (job.step(7)) {
    }
    EXPECT_EQ(job.done(), job.total());
    expectSameGrid(source(), copy);
    EXPECT_EQ(source().row(), 2);
    EXPECT_EQ(source().col(), 1);
}

// The command hands its copy to the UI port, recorded in enlargedViews, instead of opening a
// window. The unchanged ConvertToString result, the menu still enabled and no messages show that
// it leaves the control untouched.
TEST_F(EnlargedView, theMenuCommandShowsTheGridThroughThePortAndChangesNothing)
{
    const QString before = control.ConvertToString(false);
    control.menuItem(QStringLiteral("mnuBig"))->trigger();
    ASSERT_EQ(ui->enlargedViews().size(), 1u);
    expectSameGrid(source(), *ui->enlargedViews().front());
    EXPECT_TRUE(control.menuItem(QStringLiteral("mnuBig"))->isEnabled());
    EXPECT_EQ(control.ConvertToString(false), before);
    EXPECT_TRUE(ui->messages().isEmpty());
}

// copyAll copies in one go. The progress maximum is the cell count, and the progress picture is
// hidden once the copy is done. show starts a sliced copy again, and cancelCopy stops it while
// still restoring the source's current row.
TEST_F(EnlargedView, theWindowCopiesOnShowingAndAStoppedCopyKeepsWhatItHas)
{
    frmBig window;
    window.setSource(source());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("楼盘表/Dalmora 1.1.1"));
    window.copyAll();
    EXPECT_FALSE(window.isCopying());
    EXPECT_EQ(window.progressBar()->maximum(), source().rows() * source().cols());
    expectSameGrid(source(), *window.grid()->model());
    EXPECT_FALSE(window.findChild<QWidget *>(QStringLiteral("PicProgress"))->isVisible());

    window.show(); // showing starts the copy again, a slice at a time
    EXPECT_TRUE(window.isCopying());
    window.cancelCopy();
    EXPECT_FALSE(window.isCopying());
    EXPECT_EQ(source().row(), 2) << "a stopped copy puts the source's current cell back too";
}

// With no rows there are no cells, so the window grid and the progress maximum are both 0.
TEST(EnlargedViewOfNothing, aGridWithoutRowsGivesAnEmptyWindowAndAProgressMaximumOf0)
{
    FlexGridModel empty;
    empty.setRows(0);
    frmBig window;
    window.setSource(empty);
    window.copyAll();
    EXPECT_EQ(window.grid()->rows(), 0);
    EXPECT_EQ(window.progressBar()->maximum(), 0);
}

/// Not a FlexGridModel: a grid of another kind with the same operations.
struct CheckerGrid
{
    int rows() const { return 3; }
    int cols() const { return 2; }
    int row() const { return r; }
    int col() const { return c; }
    void setRow(int v) { r = v; }
    void setCol(int v) { c = v; }
    int cellAlignment() const { return FlexGridModel::AlignRightCenter; }
    quint32 cellForeColor() const { return 0x010203; }
    int cellTextStyle() const { return 0; }
    bool cellFontBold() const { return (r + c) % 2 == 0; }
    quint32 cellBackColor() const { return (r + c) % 2 ? 0xFFFFFF : 0x000000; }
    int colWidth(int col) const { return 1000 + col; }
    int rowHeight(int row) const { return 300 + row; }
    int mergeCells() const { return 2; }
    bool mergeCol(int col) const { return col == 1; }
    bool mergeRow(int row) const { return row == 0; }
    QString textMatrix(int row, int col) const { return QStringLiteral("%1/%2").arg(row).arg(col); }
    int r = 1, c = 1;
};

// makeGridCopy deduces the source type. One step of 100 covers all 6 cells. (1,0) has odd parity
// and so copies white; (1,1) has even parity and so copies bold. The checker's row is back at 1
// afterwards.
TEST(EnlargedViewOfAnyGrid, readsAGridOfAnotherKindThroughItsOperations)
{
    CheckerGrid checker;
    FlexGridModel copy;
    makeGridCopy(checker, copy)->step(100);
    ASSERT_EQ(copy.rows(), 3);
    ASSERT_EQ(copy.cols(), 2);
    EXPECT_EQ(copy.textMatrix(2, 1), QStringLiteral("2/1"));
    EXPECT_EQ(copy.cell(1, 0).backColor, 0xFFFFFFu);
    EXPECT_TRUE(copy.cell(1, 1).bold);
    EXPECT_EQ(copy.colWidth(1), 1001);
    EXPECT_EQ(copy.rowHeight(2), 302);
    EXPECT_EQ(copy.mergeCells(), 2);
    EXPECT_TRUE(copy.mergeCol(1));
    EXPECT_TRUE(copy.mergeRow(0));
    EXPECT_FALSE(copy.mergeRow(1));
    EXPECT_EQ(checker.r, 1);
}

} // namespace

// Columns 2 and 3 are 1000 and 1500 twips wide, so the area starting at column 2 is 2500 wide and
// takes row 1's height of 300. changedBy compares against the text given to open, so only a
// different text counts as a change.
TEST(InPlaceEditArea, coversTheWholeBlockOfARoomFromItsFirstCell)
{
    FlexGridModel grid;
    grid.setRows(4);
    grid.setCols(5);
    grid.setColWidth(2, 1000);
    grid.setColWidth(3, 1500);
    grid.setRowHeight(1, 300);
    const InPlaceEdit::Area area = InPlaceEdit::areaOf(grid, {1, 1}, {2, 3});
    EXPECT_EQ(area.row, 1);
    EXPECT_EQ(area.col, 2);
    EXPECT_EQ(area.width, 2500);
    EXPECT_EQ(area.height, 300);

    InPlaceEdit edit;
    EXPECT_FALSE(edit.isOpen());
    edit.open(1, 3, QStringLiteral("101"));
    EXPECT_TRUE(edit.isOpen());
    EXPECT_FALSE(edit.changedBy(QStringLiteral("101")));
    EXPECT_TRUE(edit.changedBy(QStringLiteral("101A")));
    edit.close();
    EXPECT_FALSE(edit.isOpen());
}
