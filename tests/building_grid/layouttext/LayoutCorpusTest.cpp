/*
 * Reads each committed damaged layout file from the corpus directory, parses it with
 * LayoutTextReader and checks the table size and section record counts the reader gives. It then
 * hands the snapshot to a LayoutDrawer on a fresh BuildingDocument and checks whether drawing
 * succeeds. Each CorpusCase row holds one file's expected outcome. A second test looks inside the
 * oversized file at single cells.
 */
#include "LayoutTextTestSupport.h"
#include "layouttext/LayoutDrawer.h"
#include "layouttext/LayoutFile.h"
#include "layouttext/LayoutTextReader.h"
#include "model/BuildingDocument.h"

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

// The damaged files are made by corpus/make_corpus.py and committed.
struct CorpusCase
{
    // File name relative to the corpus directory; the test joins it to the source path.
    const char *file;
    int rows, cols;
    int floors, headers, cells;
    bool drawable;
};

// Lets gtest name a failing parameter by its file instead of dumping the struct's bytes.
void PrintTo(const CorpusCase &c, std::ostream *os)
{
    *os << c.file;
}

class LayoutCorpus : public ::testing::TestWithParam<CorpusCase>
{
};

TEST_P(LayoutCorpus, shouldReadTheDamagedFileIntoTheEmptyOrPartialLayoutTheRulesGive)
{
    const CorpusCase &c = GetParam();
    bool ok = false;
    const QString text = LayoutFile::read(
        QStringLiteral(LORVANE_SOURCE_DIR "/tests/building_grid/layouttext/corpus/") + QLatin1String(c.file),
        &ok);
    ASSERT_TRUE(ok);
    const LayoutSnapshot s = LayoutTextReader::read(text);
    EXPECT_EQ(s.rows, c.rows);
    EXPECT_EQ(s.cols, c.cols);
    EXPECT_EQ(s.floors.count(), c.floors);
    EXPECT_EQ(s.headers.count(), c.headers);
    EXPECT_EQ(s.cells.count(), c.cells);

    BuildingDocument document;
    const FlexGridModel &grid = document.grid();
    LayoutDrawer drawer(document);
    EXPECT_EQ(drawer.DrawLayoutFromModel(s), c.drawable);
    // Whatever drawing did, the grid stays within the cell limit; the product is taken in qint64
    // so that sizes such as 2000000000 by 2000000000 cannot overflow int.
    EXPECT_LE(qint64(grid.rows()) * grid.cols(), LayoutGenerator::MaxGridCells);
}

INSTANTIATE_TEST_SUITE_P(LayoutTextReader, LayoutCorpus,
                         ::testing::Values(CorpusCase{"truncated.lvg", 4, 3, 2, 2, 2, true},
                                           CorpusCase{"reordered.lvg", 4, 3, 0, 0, 0, false},
                                           CorpusCase{"oversized.lvg", 2000000000, 2000000000, 2, 2, 4,
                                                      false},
                                           CorpusCase{"binary.lvg", 0, 0, 0, 0, 0, false},
                                           CorpusCase{"binary-after-marker.lvg", 4, 3, 0, 0, 0, false}));

TEST(LayoutCorpusDetails, shouldKeepTheLongCaptionAndReadOutOfRangeNumbersAsZero)
{
    const LayoutSnapshot s = LayoutTextReader::read(LayoutFile::read(
        QStringLiteral(LORVANE_SOURCE_DIR "/tests/building_grid/layouttext/corpus/oversized.lvg")));
    ASSERT_EQ(s.cells.count(), 4);
    // A caption of 200000 characters is kept whole.
    EXPECT_EQ(s.cells[0].Caption.size(), 200000);
    EXPECT_EQ(s.cells[0].row, 0);
    // Numbers out of range come back as zero rather than a clamped value.
    EXPECT_EQ(s.cells[0].Width, 0.0f);
    EXPECT_EQ(s.cells[3].Caption, QStringLiteral("102"));
}

} // namespace
