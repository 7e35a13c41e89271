/*
 * Tests `GridRescan::scan`, which rebuilds a layout snapshot from what a grid shows, and
 * `LayoutDrawer`, which draws a snapshot into a document's grid. A previous snapshot, or previous
 * floors and cells, tells the scan which floors are special and which room keys to carry over. The
 * drawer tests pass a snapshot through the text writer and reader and draw it. Rescanning must
 * then give the same layout, and the drawn cells must match the generator's grid. Other tests
 * cover refused sizes and objects placed outside the body.
 */
#include "layouttext/GridRescan.h"
#include "LayoutTextTestSupport.h"
#include "layouttext/LayoutDrawer.h"
#include "layouttext/LayoutTextReader.h"
#include "layouttext/LayoutTextWriter.h"
#include "model/BuildingDocument.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

// Five floors, floor 1 over two rows, then -1 and a garage of one row each; units of 3 and 4.
bool buildWithSpecials(GeneratedLayout &gen)
{
    // Units of 3 and 4 give 7 room columns, so floor 1's 14 rooms fill two rows, 6 and 7, with
    // rows 8 and 9 for `-1` and the garage.
    return gen.building(5, 2, QStringLiteral("3,4"), QStringLiteral("1,-1,车库"), QStringLiteral("14,7,3"));
}

TEST(GridRescan, shouldRebuildTheModelOfAGeneratedBuilding)
{
    GeneratedLayout gen;
    ASSERT_TRUE(buildWithSpecials(gen));
    const LayoutSnapshot generated = gen.snapshot();
    const LayoutSnapshot scanned = GridRescan::scan(gen.grid, false, generated);
    expectSameLayout(scanned, generated);
    ASSERT_NE(scanned.headers.find(QStringLiteral("7")), nullptr);
    // Header 7 is the fourth room of the second unit, after unit 1's three.
    EXPECT_EQ(scanned.headers.find(QStringLiteral("7"))->No, 4);
    ASSERT_NE(scanned.cells.find(QStringLiteral("1")), nullptr);
    // Cell 1 is the first room of the top floor, on the first body row.
    EXPECT_EQ(scanned.cells.find(QStringLiteral("1"))->row, 2);
}

TEST(GridRescan, shouldTellBandsFromTheGridAloneWhenNoPreviousModelKnowsTheFloor)
{
    GeneratedLayout gen;
    ASSERT_TRUE(buildWithSpecials(gen));
    // Without a previous model, only a label spanning several rows reveals a special floor. `-1`
    // and the garage, one row each, come back as ordinary.
    const LayoutSnapshot scanned = GridRescan::scan(gen.grid, false, {}, {});
    QStringList bands;
    for (const cFloor &f : scanned.floors)
        bands << QStringLiteral("%1:%2:%3-%4").arg(f.Floor).arg(f.bSpecial).arg(f.BeginRow).arg(f.EndRow);
    EXPECT_EQ(bands, (QStringList{"5:0:2-0", "4:0:3-0", "3:0:4-0", "2:0:5-0", "1:1:6-7", "1:1:6-7",
                                  "-1:0:8-0", "车库:0:9-0"}));
}

TEST(GridRescan, shouldRebuildAGeneratedProjectWithMarkerRowsOnly)
{
    GeneratedLayout gen;
    ASSERT_TRUE(gen.project(20));
    // The project flag makes the scan read marker rows only, giving no headers and two floors for
    // rows 2 and 3.
    const LayoutSnapshot scanned = GridRescan::scan(gen.grid, true, gen.snapshot());
    EXPECT_TRUE(scanned.isProject());
    EXPECT_TRUE(scanned.headers.isEmpty());
    ASSERT_EQ(scanned.floors.count(), 2);
    EXPECT_EQ(scanned.floors[1].row, 3);
    EXPECT_EQ(describeAll(scanned.cells), describeAll(gen.cells));
    EXPECT_EQ(scanned.cells[scanned.cells.count() - 1].Caption, QStringLiteral(" 20"));
}

TEST(GridRescan, shouldKeepRoomKeysOnlyWhereTheSameCaptionStillStands)
{
    GeneratedLayout gen;
    ASSERT_TRUE(gen.building(2, 1, QStringLiteral("2")));
    Collection<cCell> previous = gen.cells;
    for (cCell &c : previous) {
        c.RoomId = QStringLiteral("R") + c.Caption;
        c.BuildID = QStringLiteral("B9");
    }
    // Blanks around a previous caption still match the grid's text, so the first cell keeps its
    // keys.
    previous[0].Caption = QLatin1Char(' ') + previous[0].Caption + QLatin1Char(' '); // blanks do not count
    // Cell index 1 is row 2, column 2; renaming it in the grid drops its keys in the scan.
    gen.grid.setTextMatrix(2, 2, QStringLiteral("299"));
    const LayoutSnapshot scanned = GridRescan::scan(gen.grid, false, gen.floors, previous);
    ASSERT_EQ(scanned.cells.count(), 4);
    EXPECT_EQ(scanned.cells[0].RoomId, QStringLiteral("R") + gen.cells[0].Caption);
    EXPECT_EQ(scanned.cells[0].BuildID, QStringLiteral("B9"));
    EXPECT_TRUE(scanned.cells[1].RoomId.isEmpty()); // renamed in the grid
    EXPECT_TRUE(scanned.cells[1].BuildID.isEmpty());
    EXPECT_EQ(scanned.cells[3].RoomId, QStringLiteral("R") + gen.cells[3].Caption);
}

class LayoutDrawerTest : public ::testing::Test
{
protected:
    // Passes the snapshot through the text form, writer then reader.
    LayoutSnapshot throughText(const LayoutSnapshot &s) const
    {
        return LayoutTextReader::read(LayoutTextWriter::write(s));
    }

    BuildingDocument document;
    FlexGridModel &grid = document.grid();
    LayoutDrawer drawer{document};
    DrawProgress progress;
};

TEST_F(LayoutDrawerTest, shouldDrawABuildingThatRescansToTheSameLayout)
{
    GeneratedLayout gen;
    ASSERT_TRUE(buildWithSpecials(gen));
    LayoutSnapshot saved = gen.snapshot();
    saved.handMade = true;
    for (cCell &c : saved.cells)
        c.RoomId = QStringLiteral("R%1-%2").arg(c.row).arg(c.col);
    const LayoutSnapshot loaded = throughText(saved);

    drawer.setProgress(&progress);
    QSignalSpy changes(&grid, &FlexGridModel::changed);
    ASSERT_TRUE(drawer.DrawLayoutFromModel(loaded));
    // The whole draw is one change signal, with one progress value per cell up to the cell count.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(progress.maximum, loaded.cells.count());
    EXPECT_EQ(progress.values.size(), loaded.cells.count());
    EXPECT_EQ(progress.values.last(), loaded.cells.count());
    EXPECT_EQ(progress.ends, 1);

    LayoutSnapshot rescanned = GridRescan::scan(grid, false, loaded);
    // Matches the flag of `loaded` so the comparison looks at the layout alone.
    rescanned.handMade = true;
    expectSameLayout(rescanned, loaded);
    // The drawn grid must show the same text and styles as the generator's grid, cell by cell.
    for (int r = 0; r < gen.grid.rows(); ++r) {
        for (int c = 0; c < gen.grid.cols(); ++c) {
            const FlexCell &want = gen.grid.cell(r, c);
            const FlexCell &got = grid.cell(r, c);
            EXPECT_EQ(got.text, want.text) << r << "," << c;
            EXPECT_EQ(got.foreColor, want.foreColor) << r << "," << c;
            EXPECT_EQ(got.bold, want.bold) << r << "," << c;
            EXPECT_EQ(got.alignment, want.alignment) << r << "," << c;
        }
    }
    EXPECT_EQ(grid.mergedSpan(6, 0), gen.grid.mergedSpan(6, 0)); // floor 1's two rows show one label
}

TEST_F(LayoutDrawerTest, shouldDrawAProjectAsTheProjectGridLooks)
{
    GeneratedLayout gen;
    ASSERT_TRUE(gen.project(20));
    // The project is saved as its own rescan, so drawing it tests the drawer against the project
    // grid's look.
    const LayoutSnapshot saved = GridRescan::scan(gen.grid, true, gen.snapshot());
    const LayoutSnapshot loaded = throughText(saved);
    ASSERT_TRUE(loaded.isProject());
    ASSERT_TRUE(drawer.DrawLayoutFromModel(loaded));

    EXPECT_EQ(grid.mergeCells(), 2);
    EXPECT_EQ(grid.rowHeight(1), 0);
    EXPECT_EQ(grid.colWidth(0), 20);
    EXPECT_EQ(grid.textMatrix(3, 0), QStringLiteral("dalmora1"));
    EXPECT_EQ(grid.cell(3, 0).foreColor, 0x8000000Du);
    EXPECT_EQ(grid.mergedSpan(3, 15), gen.grid.mergedSpan(3, 15)); // building 20 spans the rest of its row
    expectSameLayout(GridRescan::scan(grid, true, loaded), loaded);
}

TEST_F(LayoutDrawerTest, shouldRefuseLayoutsNoGridShouldHoldAndLeaveTheGridAlone)
{
    grid.setRows(3);
    grid.setCols(2);
    grid.setTextMatrix(2, 1, QStringLiteral("before"));
    LayoutSnapshot s;
    cCell cell;
    cell.row = 2;
    cell.col = 1;
    s.cells.add(cell);
    const std::pair<int, int> sizes[] = {
        {2000000000, 2000000000}, {-3, 5}, {5, -3}, {100001, 1}, {2, 5}, {317, 317}, {0, 0}};
    for (const auto &[rows, cols] : sizes) {
        s.rows = rows;
        s.cols = cols;
        EXPECT_FALSE(drawer.DrawLayoutFromModel(s)) << rows << "x" << cols;
    }
    s.rows = 3;
    s.cols = 2;
    s.cells.clear();
    // A valid size without any cell is refused as well, and neither refusal touched the grid.
    EXPECT_FALSE(drawer.DrawLayoutFromModel(s));
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.textMatrix(2, 1), QStringLiteral("before"));
}

TEST_F(LayoutDrawerTest, shouldSkipObjectsOutsideTheBodyAndClampSizes)
{
    LayoutSnapshot s;
    s.rows = 3;
    s.cols = 3;
    // With 3 × 3 and two header rows, only row 2 with columns 1 and 2 is body. Six of these eight
    // places lie outside it.
    const std::pair<int, int> places[] = {{2, 1}, {0, 1}, {1, 2}, {2, 0}, {3, 1}, {2, 3}, {-1, -1}, {2, 2}};
    for (const auto &[row, col] : places) {
        cCell c;
        c.row = row;
        c.col = col;
        c.Caption = QStringLiteral("c%1.%2").arg(row).arg(col);
        // An oversized width must be cut to `LayoutDrawer::MaxTwips`.
        c.Width = 1e30f;
        s.cells.add(c);
    }
    // The floor's row 7 and the header's column −4 lie outside the grid and are skipped without
    // failing the draw.
    s.floors.add(cFloor{.row = 7,
                        .Floor = QStringLiteral("9"),
                        .bSpecial = false,
                        .BeginRow = 7,
                        .EndRow = 0,
                        .Width = -5,
                        .Height = 240});
    s.headers.add(cHeader{.row = 1, .col = -4, .DanYuan = 1, .No = 1, .ID = 1, .Width = 100, .Height = 285});
    drawer.setProgress(&progress);
    ASSERT_TRUE(drawer.DrawLayoutFromModel(s));
    EXPECT_EQ(progress.values.size(), 8); // every object counts, drawn or not
    EXPECT_EQ(grid.textMatrix(2, 1), QStringLiteral("c2.1"));
    EXPECT_EQ(grid.textMatrix(2, 2), QStringLiteral("c2.2"));
    EXPECT_EQ(grid.textMatrix(0, 1), QString());
    EXPECT_EQ(grid.textMatrix(1, 2), QString());
    EXPECT_EQ(grid.textMatrix(2, 0), QString());
    EXPECT_EQ(grid.colWidth(1), LayoutDrawer::MaxTwips);
}

} // namespace
