/*
 * Tests `LayoutGenerator`, which fills a `BuildingDocument`'s grid and its header, floor and cell
 * collections. Its inputs are either a floor count, a unit count, a rooms-per-unit list and
 * special floors with their room counts, or a count of buildings for a project layout. The fixture
 * binds references to the document's parts and builds the generator last from the document, the
 * scripted interaction that records messages, and the room-numbering rules. The tests check cell
 * texts, styles, sizes and model entries. They also check that argument errors leave the grid
 * untouched, with exactly one message, while a bad special floor clears the layout. Further checks
 * cover one change signal per generation, counted progress and bounded reads of the rules.
 */
#include "layout/LayoutGenerator.h"
#include "grid/FlexGridModel.h"
#include "model/BuildingDocument.h"
#include "numbering/MapRoomRuleSource.h"
#include "ui/ScriptedUserInteraction.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

// Fore colours the generator gives header and floor-label cells, compared as raw values.
constexpr quint32 kRed = 0x0000FF;
constexpr quint32 kBlue = 0xFF0000;
constexpr quint32 kMagenta = 0xFF00FF;

// Remembers the announced maximum, each value set and how often the run began and ended.
struct ProgressLog : LayoutProgress
{
    void begin(int max) override
    {
        maximum = max;
        ++begins;
    }
    void setValue(int value) override { values.append(value); }
    void end() override { ++ends; }
    int maximum = -1;
    int begins = 0;
    int ends = 0;
    QList<int> values;
};

class LayoutGeneratorTest : public ::testing::Test
{
protected:
    // Column widths are a tenth of this width cut to whole twips: 14405 / 10 = 1440.5 becomes
    // 1440.
    LayoutGeneratorTest() { grid.setWidth(14405); } // W/10 = 1440.5: whole twips kept

    // Always a building layout; the project form is called directly where a test needs it.
    bool build(int floors, int units, const QString &info, const QString &spe = QString(),
               const QString &spes = QString())
    {
        return gen.createBuild(floors, units, info, spe, spes, false);
    }

    QStringList rowTexts(int row) const
    {
        QStringList out;
        for (int c = 0; c < grid.cols(); ++c)
            out << grid.textMatrix(row, c);
        return out;
    }

    QStringList columnTexts(int col) const
    {
        QStringList out;
        for (int r = 0; r < grid.rows(); ++r)
            out << grid.textMatrix(r, col);
        return out;
    }

    QStringList allTexts() const
    {
        QStringList out;
        for (int r = 0; r < grid.rows(); ++r)
            out << rowTexts(r);
        return out;
    }

    // An empty text when nothing was shown, so tests can compare without first checking the count.
    QString lastMessage() const { return ui.messages().isEmpty() ? QString() : ui.messages().last().text; }

    BuildingDocument document;
    // These references are bound to the document declared just above. Members initialise in
    // declaration order, so `document` exists first, and `gen` comes last after `ui` and `rules`.
    FlexGridModel &grid = document.grid();
    Collection<cHeader> &headers = document.headers();
    Collection<cFloor> &floors = document.floors();
    Collection<cCell> &cells = document.cells();
    ScriptedUserInteraction ui;
    MapRoomRuleSource rules = MapRoomRuleSource::withDefaults();
    LayoutGenerator gen{document, ui, rules};
};

TEST_F(LayoutGeneratorTest, headersGroupRoomsByUnit)
{
    // Units of 2, 2 and 3 rooms give 7 room columns plus the floor column: 8 columns.
    ASSERT_TRUE(build(5, 3, QStringLiteral("2,2,3")));
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(grid.cols(), 8);
    EXPECT_EQ(rowTexts(0),
              QStringList({"楼层", "1单元", "1单元", "2单元", "2单元", "3单元", "3单元", "3单元"}));
    EXPECT_EQ(rowTexts(1), QStringList({"楼层", "1号", "2号", "1号", "2号", "1号", "2号", "3号"}));
    for (int c = 0; c < grid.cols(); ++c) {
        EXPECT_EQ(grid.colWidth(c), 1440) << c;
        for (int r = 0; r < 2; ++r) {
            const FlexCell &cell = grid.cell(r, c);
            EXPECT_TRUE(cell.bold);
            EXPECT_EQ(cell.textStyle, 1);
            EXPECT_EQ(cell.alignment, 4);
            if (c > 0) {
                EXPECT_EQ(cell.foreColor, r == 0 ? kRed : kBlue);
            }
        }
    }
    EXPECT_EQ(grid.rowHeight(0), 285);
    EXPECT_EQ(grid.rowHeight(1), 285);
    EXPECT_EQ(grid.mergeCells(), 1);
    EXPECT_TRUE(grid.mergeCol(0));
    EXPECT_TRUE(grid.mergeRow(0));
    EXPECT_FALSE(grid.mergeRow(1));

    // One header per room column, keyed by its id as text. Ids run 1 to 7 with `col` equal to the
    // id, and `No` restarts at 1 in each unit.
    ASSERT_EQ(headers.count(), 7);
    const int units[] = {1, 1, 2, 2, 3, 3, 3};
    const int positions[] = {1, 2, 1, 2, 1, 2, 3};
    for (int id = 1; id <= 7; ++id) {
        const cHeader *h = headers.find(QString::number(id));
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->row, 1);
        EXPECT_EQ(h->col, id);
        EXPECT_EQ(h->ID, id);
        EXPECT_EQ(h->DanYuan, units[id - 1]);
        EXPECT_EQ(h->No, positions[id - 1]);
        EXPECT_EQ(h->Width, 1440.0f);
        EXPECT_EQ(h->Height, 285.0f);
    }
}

TEST_F(LayoutGeneratorTest, ordinaryFloorsRunTopDownAndEveryRoomIsNumbered)
{
    // Rooms of 1 and 2 per unit give 3 room columns. Three floors under two header rows give 5
    // rows.
    ASSERT_TRUE(build(3, 2, QStringLiteral("1,2")));
    EXPECT_EQ(grid.rows(), 5);
    EXPECT_EQ(columnTexts(0), QStringList({"楼层", "楼层", " 3", " 2", " 1"}));
    EXPECT_EQ(rowTexts(2), QStringList({" 3", "301", "302", "303"}));
    EXPECT_EQ(rowTexts(4), QStringList({" 1", "101", "102", "103"}));
    for (int r = 2; r < 5; ++r) {
        EXPECT_EQ(grid.cell(r, 0).foreColor, kMagenta);
        EXPECT_TRUE(grid.cell(r, 0).bold);
        EXPECT_EQ(grid.cell(r, 1).alignment, 4);
        EXPECT_TRUE(grid.mergeRow(r));
    }

    ASSERT_EQ(floors.count(), 3);
    // Floors run top down: index 0 is floor 3 on row 2. Ordinary floors keep `EndRow` at 0.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(floors[i].row, i + 2);
        EXPECT_EQ(floors[i].Floor, QString::number(3 - i));
        EXPECT_FALSE(floors[i].bSpecial);
        EXPECT_EQ(floors[i].BeginRow, i + 2);
        EXPECT_EQ(floors[i].EndRow, 0);
        EXPECT_EQ(floors[i].Width, 1440.0f);
        EXPECT_EQ(floors[i].Height, float(grid.rowHeight(i + 2)));
    }

    ASSERT_EQ(cells.count(), 9);
    // Cells are numbered row by row. For example n = 5 gives row 2 + 4/3 = 3, column 1 + 4%3 = 2,
    // floor 3 − 1 = 2.
    for (int n = 1; n <= 9; ++n) {
        const cCell *cell = cells.find(QString::number(n));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->row, 2 + (n - 1) / 3);
        EXPECT_EQ(cell->col, 1 + (n - 1) % 3);
        EXPECT_EQ(cell->Caption, grid.textMatrix(cell->row, cell->col));
        EXPECT_EQ(cell->Floor, QString::number(3 - (n - 1) / 3));
        EXPECT_EQ(quint32(cell->BackColor), grid.cell(cell->row, cell->col).backColor);
        EXPECT_EQ(cell->Width, 1440.0f);
    }
}

TEST_F(LayoutGeneratorTest, specialFloorSpreadsOverRowsItsRoomsNeed)
{
    // Floor 1 with 14 rooms in 7 columns needs 2 rows. These replace the ordinary floor 1, so rows
    // = 2 headers + 4 floors + 2 = 8.
    ASSERT_TRUE(build(5, 1, QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("14")));
    EXPECT_EQ(grid.rows(), 8);
    EXPECT_EQ(grid.textMatrix(6, 0), QStringLiteral(" 1"));
    EXPECT_EQ(grid.textMatrix(7, 0), QStringLiteral(" 1"));
    ASSERT_EQ(floors.count(), 6);
    // Both rows of the special floor get a floor entry with the same band, rows 6 to 7.
    for (int i : {4, 5}) {
        EXPECT_TRUE(floors[i].bSpecial);
        EXPECT_EQ(floors[i].Floor, QStringLiteral("1"));
        EXPECT_EQ(floors[i].BeginRow, 6);
        EXPECT_EQ(floors[i].EndRow, 7);
    }
    EXPECT_EQ(rowTexts(6).mid(1), QStringList({"01", "02", "03", "04", "05", "06", "07"}));
    EXPECT_EQ(rowTexts(7).mid(1), QStringList({"08", "09", "10", "11", "12", "13", "14"}));
}

TEST_F(LayoutGeneratorTest, belowGroundAndNamedFloorsFollowInListOrder)
{
    // `-1` and the garage are new floors below the five ordinary ones, one row each because 7 and
    // 3 rooms fit in 7 columns: 2 + 5 + 2 = 9 rows.
    ASSERT_TRUE(build(5, 1, QStringLiteral("7"), QStringLiteral("-1,车库"), QStringLiteral("7,3")));
    EXPECT_EQ(grid.rows(), 9);
    EXPECT_EQ(grid.textMatrix(7, 0), QStringLiteral(" -1"));
    EXPECT_EQ(grid.textMatrix(8, 0), QStringLiteral(" 车库"));
    ASSERT_EQ(floors.count(), 7);
    EXPECT_EQ(floors[5].Floor, QStringLiteral("-1"));
    EXPECT_EQ(floors[6].Floor, QStringLiteral("车库"));
    for (int i : {5, 6}) {
        EXPECT_TRUE(floors[i].bSpecial);
        EXPECT_EQ(floors[i].BeginRow, floors[i].row);
        EXPECT_EQ(floors[i].EndRow, floors[i].row);
    }
    // Three garage rooms: the later positions repeat the last room so the run merges.
    EXPECT_EQ(rowTexts(8).mid(1), QStringList({"01", "02", "03", "03", "03", "03", "03"}));
    // 6 rows of 7 rooms come before the garage, so its first cell is number 43.
    EXPECT_EQ(cells.find(QString::number(7 * 6 + 1))->Floor, QStringLiteral("车库"));
}

TEST_F(LayoutGeneratorTest, specialFloorWithoutRoomsAddsNoRows)
{
    // Zero rooms give these specials no rows. Floor 2 keeps its ordinary row, and `-1` does not
    // appear.
    ASSERT_TRUE(build(4, 1, QStringLiteral("3"), QStringLiteral("-1,2"), QStringLiteral("0,0")));
    EXPECT_EQ(grid.rows(), 6);
    EXPECT_EQ(floors.count(), 4);
    EXPECT_EQ(columnTexts(0).mid(2), QStringList({" 4", " 3", " 2", " 1"}));
}

TEST_F(LayoutGeneratorTest, namedFloorStartingWithANumberStillGetsItsRow)
{
    // "1层" is not the plain number 1, so it does not replace floor 1 and gets its own row: 2 + 2 +
    // 1 = 5 rows with 7 rooms each, 21 cells.
    ASSERT_TRUE(build(2, 1, QStringLiteral("7"), QStringLiteral("1层"), QStringLiteral("7")));
    EXPECT_EQ(grid.rows(), 5);
    EXPECT_EQ(grid.textMatrix(4, 0), QStringLiteral(" 1层"));
    ASSERT_EQ(floors.count(), 3);
    EXPECT_EQ(floors[2].Floor, QStringLiteral("1层"));
    EXPECT_EQ(cells.count(), 21);
}

TEST_F(LayoutGeneratorTest, specialFloorAboveTopLeavesClearedGridAndEmptyModel)
{
    ASSERT_TRUE(build(3, 1, QStringLiteral("2")));
    // Unlike the argument errors further down, this rejection comes after the layout is started,
    // so the earlier layout is cleared rather than kept.
    EXPECT_FALSE(build(8, 1, QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("2")));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(lastMessage(), QStringLiteral("特殊楼层输入有误，请重新输入"));
    EXPECT_EQ(ui.messages().last().title, QStringLiteral("提示"));
    for (const QString &text : allTexts())
        EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(headers.isEmpty());
    EXPECT_TRUE(floors.isEmpty());
    EXPECT_TRUE(cells.isEmpty());
}

TEST_F(LayoutGeneratorTest, regenerationLeavesNothingOfThePreviousLayout)
{
    ASSERT_TRUE(build(6, 2, QStringLiteral("3,3")));
    // Colours one room of the old layout so the rebuild can be seen to reset it.
    grid.setRow(2);
    grid.setCol(1);
    grid.setCellBackColor(0x00FF00);
    ASSERT_TRUE(build(2, 1, QStringLiteral("2")));
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.cols(), 3);
    EXPECT_EQ(cells.count(), 4);
    EXPECT_EQ(floors.count(), 2);
    EXPECT_EQ(headers.count(), 2);
    // 2 floors × 2 rooms = 4 cells, and the first is back to the white background.
    EXPECT_EQ(quint32(cells[0].BackColor), 0xFFFFFFu);
}

TEST_F(LayoutGeneratorTest, floorLayoutAloneReadsUncheckedListsLeniently)
{
    // More units than items, a count that is text and one that is negative: no crash,
    // the odd counts are 0 rooms and only the listed unit gets columns.
    ASSERT_TRUE(gen.BuildFloorLayout(3, 1000000, QStringLiteral(",2,"), QStringLiteral(",车库,-1,"),
                                     QStringLiteral(",abc,-5,")));
    // Only the item "2" gives columns, despite a million units: 1 floor column + 2 rooms. No
    // message is shown, because this step runs without the argument checks.
    EXPECT_EQ(grid.cols(), 3);
    EXPECT_EQ(grid.rows(), 5);
    EXPECT_EQ(headers.count(), 2);
    EXPECT_EQ(floors.count(), 3);
    EXPECT_TRUE(cells.isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());
}

// One parameter row. `name` becomes the test's name suffix, and `title` is empty for messages
// shown without a title.
struct RejectCase
{
    const char *name;
    int floors;
    int units;
    const char *info;
    const char *spe;
    const char *spes;
    const char *message;
    const char *title;
};

class LayoutGeneratorRejects : public LayoutGeneratorTest, public ::testing::WithParamInterface<RejectCase>
{
};

// Every argument error keeps the layout that was on screen.
TEST_P(LayoutGeneratorRejects, showsMessageAndKeepsGrid)
{
    // A valid layout is drawn first so the test can show that the rejected call leaves it as it
    // was.
    ASSERT_TRUE(build(3, 2, QStringLiteral("1,2")));
    const QStringList before = allTexts();
    const qsizetype cellCount = cells.count();
    const RejectCase &c = GetParam();
    // No change signal at all, not merely the same texts afterwards.
    QSignalSpy changed(&grid, &FlexGridModel::changed);
    EXPECT_FALSE(build(c.floors, c.units, QString::fromUtf8(c.info), QString::fromUtf8(c.spe),
                       QString::fromUtf8(c.spes)));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
    EXPECT_EQ(ui.messages().last().title, QString::fromUtf8(c.title));
    EXPECT_EQ(allTexts(), before);
    EXPECT_EQ(cells.count(), cellCount);
    EXPECT_EQ(changed.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, LayoutGeneratorRejects,
    ::testing::Values(
        RejectCase{"noFloors", 0, 1, "2", "", "", "请先输入“总层数”，“单元数”及“单元信息”", ""},
        RejectCase{"noUnits", 5, 0, "2", "", "", "请先输入“总层数”，“单元数”及“单元信息”", ""},
        RejectCase{"noCellInfo", 5, 1, "", "", "", "请先输入“总层数”，“单元数”及“单元信息”", ""},
        RejectCase{"fullWidthCommas", 5, 2, "2，2", "", "",
                   "“单元数”及“单元信息”不一致，请重输\n（注意：单元信息间隔必须用英文逗号）！", ""},
        RejectCase{"tooFewCounts", 5, 1, "2", "1,-1", "14", "对不起，特殊楼层对应户数输入有误", "提示"},
        RejectCase{"countsWithoutFloors", 5, 1, "2", "", "3,4", "对不起，特殊楼层对应户数输入有误", "提示"},
        RejectCase{"textCount", 5, 1, "2", "-1", "abc", "对不起，特殊楼层对应户数输入有误", "提示"},
        RejectCase{"negativeCount", 5, 1, "2", "-1", "-3", "对不起，特殊楼层对应户数输入有误", "提示"},
        RejectCase{"negativeFloors", -5, 1, "2", "", "", "“总层数”和“单元数”不能为负数，请重输", "提示"},
        RejectCase{"textRooms", 5, 2, "2,a", "", "",
                   "“单元信息”输入有误，每单元户数必须是不小于0的整数，请重输", "提示"},
        RejectCase{"negativeRooms", 5, 2, "2,-1", "", "",
                   "“单元信息”输入有误，每单元户数必须是不小于0的整数，请重输", "提示"},
        RejectCase{"noRooms", 5, 2, "0,0", "", "", "“单元信息”输入有误，每层至少要有一户，请重输", "提示"},
        RejectCase{"tooManyFloors", 1000, 1, "1", "", "", "总层数不能超过999层", "提示"},
        RejectCase{"tooManyRooms", 2, 2, "5000,5001", "", "", "每层户数不能超过10000户", "提示"},
        RejectCase{"tooManyCells", 999, 1, "100", "", "",
                   "楼盘表过大（行数×列数不能超过100000），请减少层数或户数", "提示"},
        RejectCase{"hugeSpecialFloor", 5, 1, "2", "-1", "1000000000",
                   "楼盘表过大（行数×列数不能超过100000），请减少层数或户数", "提示"}),
    [](const auto &param) { return std::string(param.param.name); });

TEST_F(LayoutGeneratorTest, generationIsOneUpdateBatchWithBoundedProgress)
{
    ProgressLog progress;
    gen.setProgress(&progress);
    QSignalSpy changed(&grid, &FlexGridModel::changed);
    // The values must count 1, 2, 3 … once per body cell, that is per generated cell, and never
    // pass the announced maximum.
    ASSERT_TRUE(build(4, 2, QStringLiteral("2,3"), QStringLiteral("-1"), QStringLiteral("12")));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(progress.begins, 1);
    EXPECT_EQ(progress.ends, 1);
    EXPECT_EQ(progress.values.size(), cells.count());
    EXPECT_EQ(progress.values.size(), (grid.rows() - 2) * (grid.cols() - 1));
    for (qsizetype i = 0; i < progress.values.size(); ++i)
        ASSERT_EQ(progress.values[i], i + 1);
    EXPECT_LE(progress.values.last(), progress.maximum);
}

TEST_F(LayoutGeneratorTest, rulesAreReadAtMostTwicePerGenerationAndAfreshForTheNext)
{
    // Units of 4 and 4 put unit 2's last room in column 8. On the top floor, row 2, the default
    // rule names it 2008.
    ASSERT_TRUE(build(20, 2, QStringLiteral("4,4"), QStringLiteral("-1,车库"), QStringLiteral("8,4")));
    EXPECT_LE(rules.callCount(), 2);
    EXPECT_EQ(grid.textMatrix(2, 8), QStringLiteral("2008"));

    rules.resetCallCount();
    // After a rule change the next generation must read the rules again. This rule joins unit, "-"
    // and floor, and numbers right to left, so column 8 becomes 2-2001.
    rules.setRule(OrdinaryRoomRule, {QStringLiteral("单元"), QStringLiteral("-"), QStringLiteral("楼层"),
                                     QStringLiteral("递增"), QStringLiteral("从右向左")});
    ASSERT_TRUE(build(20, 2, QStringLiteral("4,4"), QStringLiteral("-1,车库"), QStringLiteral("8,4")));
    EXPECT_LE(rules.callCount(), 2);
    EXPECT_EQ(grid.textMatrix(2, 8), QStringLiteral("2-2001"));
}

TEST_F(LayoutGeneratorTest, projectLayoutPlacesOneCellPerBuilding)
{
    // Project layout: only the building count is used. Twenty buildings at 15 per row give 2 rows
    // and 16 columns.
    ASSERT_TRUE(gen.createBuild(0, 0, QString(), QString(), QStringLiteral("20"), true));
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(grid.cols(), 16);
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.mergeCells(), 2);
    EXPECT_TRUE(grid.mergeCol(0));
    EXPECT_TRUE(grid.mergeRow(0));
    EXPECT_EQ(grid.textMatrix(0, 0), QStringLiteral("楼层"));
    EXPECT_EQ(grid.textMatrix(1, 0), QStringLiteral("楼层"));
    EXPECT_EQ(grid.colWidth(0), 20);
    // 14405 / 15 = 960 twips per building column.
    EXPECT_EQ(grid.colWidth(15), 14405 / 15);
    EXPECT_EQ(grid.rowHeight(0), 20);
    // The second header row is hidden by a zero height.
    EXPECT_EQ(grid.rowHeight(1), 0);
    for (int r : {2, 3}) {
        EXPECT_EQ(grid.textMatrix(r, 0), QStringLiteral("dalmora1"));
        EXPECT_EQ(grid.cell(r, 0).foreColor, 0x8000000Du);
        EXPECT_TRUE(grid.mergeRow(r));
    }
    EXPECT_EQ(grid.textMatrix(2, 1), QStringLiteral(" 1"));
    EXPECT_EQ(grid.textMatrix(2, 15), QStringLiteral(" 15"));
    QStringList last = rowTexts(3).mid(1);
    EXPECT_EQ(last.mid(0, 5), QStringList({" 16", " 17", " 18", " 19", " 20"}));
    // The second row has only five buildings; the last one repeats over the 10 remaining columns
    // so the run merges. That gives 2 × 15 = 30 cells.
    EXPECT_EQ(last.mid(5), QStringList(10, QStringLiteral(" 20")));
    ASSERT_EQ(cells.count(), 30);
    for (const cCell &cell : cells)
        EXPECT_EQ(cell.Floor, QStringLiteral("1"));
    EXPECT_EQ(cells.find(QStringLiteral("30"))->Caption, QStringLiteral(" 20"));
    EXPECT_TRUE(headers.isEmpty());
    EXPECT_TRUE(floors.isEmpty());
}

TEST_F(LayoutGeneratorTest, smallProjectUsesOneRowOfItsOwnWidth)
{
    // Blanks around the count are ignored: 3 buildings give one row of 3 building columns plus the
    // marker column.
    ASSERT_TRUE(gen.createBuild(0, 0, QString(), QString(), QStringLiteral(" 3 "), true));
    EXPECT_EQ(grid.cols(), 4);
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(rowTexts(2), QStringList({"dalmora1", " 1", " 2", " 3"}));
}

TEST_F(LayoutGeneratorTest, projectArgumentErrorsKeepGrid)
{
    ASSERT_TRUE(build(2, 1, QStringLiteral("2")));
    const QStringList before = allTexts();
    const struct
    {
        const char *count;
        const char *message;
    } cases[] = {{"", "请先输入“总幢数”"},
                 {"  ", "请先输入“总幢数”"},
                 {"0", "“总幢数”输入有误，请输入大于0的整数"},
                 {"-4", "“总幢数”输入有误，请输入大于0的整数"},
                 {"abc", "“总幢数”输入有误，请输入大于0的整数"},
                 {"1000000", "总幢数过多（表格不能超过100000格），请重输"}};
    for (const auto &c : cases) {
        // Messages are cleared for each case so every case must show exactly one.
        ui.clear();
        EXPECT_FALSE(gen.createBuild(5, 1, QStringLiteral("2"), QString(), QString::fromUtf8(c.count), true));
        EXPECT_EQ(ui.messageTexts(), QStringList(QString::fromUtf8(c.message))) << c.count;
        EXPECT_EQ(allTexts(), before);
    }
}

} // namespace
