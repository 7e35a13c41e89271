// The printout merges exactly the cells the grid shows as one: random grids with random merge
// flags, captured for printing, against the grid's own merged blocks.

#include "grid/FlexGridModel.h"

#include "GridOperationsSource.h"
#include "capture/GridCapture.h"

#include <gtest/gtest.h>

#include <random>

// The libraries' classes by their short names.
using namespace lorvane;
using namespace pagemont;

namespace {

TEST(PrintMerges, shouldJoinCapturedCellsExactlyWhereTheGridsBlocksDo)
{
    // A fixed seed makes every round repeat exactly, so a failing round number can be reproduced.
    std::mt19937 random(20261209);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int round = 0; round < 300; ++round) {
        FlexGridModel grid;
        grid.setRows(pick(2, 7));
        grid.setCols(pick(1, 6));
        // Merge mode, row and column merge flags and texts are all random, so rounds mix merging
        // on and off in both directions.
        grid.setMergeCells(pick(0, 2));
        for (int c = 0; c < grid.cols(); ++c) {
            grid.setColWidth(c, 1000);
            grid.setMergeCol(c, pick(0, 2) > 0);
        }
        for (int r = 0; r < grid.rows(); ++r) {
            grid.setMergeRow(r, pick(0, 2) > 0);
            for (int c = 0; c < grid.cols(); ++c)
                grid.setTextMatrix(r, c, QStringList{"", "A", "B"}.at(pick(0, 2)));
        }
        GridOperationsSource<FlexGridModel> source(grid);
        // Record indices run from grid row 1, which is why each record below is compared with grid
        // row `record + 1`.
        const CapturedTable table = GridCapture::captureFlexGrid(source, 1);
        ASSERT_TRUE(table.hasSourceMerges());
        for (int record = 0; record < table.recordCount(); ++record) {
            const int r = record + 1;
            for (int c = 0; c < grid.cols(); ++c) {
                const FlexSpan span = grid.mergedSpan(r, c);
                // The first record never merges upward, even when the grid's block reaches into
                // the row above it.
                EXPECT_EQ(table.mergesUp(record, c), record > 0 && span.top < r)
                    << "round " << round << " cell " << r << "," << c;
                EXPECT_EQ(table.mergesLeft(record, c), span.left < c)
                    << "round " << round << " cell " << r << "," << c;
            }
        }
    }
}

} // namespace
