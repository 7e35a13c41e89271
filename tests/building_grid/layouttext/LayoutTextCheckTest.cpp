// Telling a damaged layout text from a sound one: every text the writer makes is sound, and a
// text that lost lines or whose counts were changed is not.

#include "layouttext/LayoutTextCheck.h"
#include "LayoutTextTestSupport.h"
#include "layouttext/GridRescan.h"
#include "layouttext/LayoutFile.h"
#include "layouttext/LayoutTextReader.h"
#include "layouttext/LayoutTextWriter.h"

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

QString damageOf(const QString &text)
{
    LayoutTextReader::Report report;
    const LayoutSnapshot layout = LayoutTextReader::read(text, report);
    EXPECT_TRUE(report.foundMarker);
    return LayoutTextCheck::damage(layout, report);
}

QString written(GeneratedLayout &g, bool project)
{
    LayoutSnapshot s = GridRescan::scan(g.grid, project, g.floors, g.cells);
    return LayoutTextWriter::write(s);
}

TEST(LayoutTextCheck, shouldFindNothingWrongInWhatTheWriterWrites)
{
    GeneratedLayout building;
    ASSERT_TRUE(
        building.building(7, 2, QStringLiteral("2,3"), QStringLiteral("1,-1"), QStringLiteral("9,4")));
    EXPECT_EQ(damageOf(written(building, false)), QString());
    GeneratedLayout project;
    ASSERT_TRUE(project.project(23));
    EXPECT_EQ(damageOf(written(project, true)), QString());
}

TEST(LayoutTextCheck, shouldNameTheSectionACutTextEndsInAndWhatDisagrees)
{
    GeneratedLayout g;
    ASSERT_TRUE(g.building(3, 1, QStringLiteral("2")));
    const QString text = written(g, false);
    EXPECT_TRUE(damageOf(text.left(text.indexOf(QStringLiteral("Col0End")))).startsWith(u"楼层部分没有结束"));
    EXPECT_TRUE(damageOf(text.left(text.indexOf(QStringLiteral("Row1End")))).startsWith(u"表头部分没有结束"));

    QString noHeaders = text;
    noHeaders.replace(QStringLiteral("Dalmora2005-01-01Row1Begin"), QStringLiteral("lost"));
    EXPECT_EQ(damageOf(noHeaders), u"没有表头部分");

    QString wider = text;
    wider.replace(QStringLiteral("Cols=3"), QStringLiteral("Cols=4"));
    EXPECT_EQ(damageOf(wider), u"表头记录应有 3 条（列数为 4），文件中有 2 条");

    // Counts that agree, but a cell placed outside the grid they give.
    QString moved = text;
    const qsizetype cells = moved.indexOf(QStringLiteral("CellBegin\r\n")) + 11;
    moved.replace(cells, 1, QStringLiteral("9"));
    EXPECT_TRUE(damageOf(moved).contains(u"在第 9 行")) << damageOf(moved).toStdString();
}

TEST(LayoutTextCheck, shouldCallTheCorpusFileCutShortDamaged)
{
    const QString text = LayoutFile::read(
        QStringLiteral(LORVANE_SOURCE_DIR "/tests/building_grid/layouttext/corpus/truncated.lvg"));
    EXPECT_TRUE(damageOf(text).contains(u"没有结束")) << damageOf(text).toStdString();
}

} // namespace
