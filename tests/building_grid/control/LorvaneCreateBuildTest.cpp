/*
 * Tests CreateBuild, which lays rooms out in the control's grid from floor, unit and special-floor
 * arguments. The first fixture opens an in-memory registry, creates the building schema on it and
 * sets a user, so room numbers follow that user's stored room rules. The second fixture has no
 * database and a pre-filled grid, so only project layouts and argument checks can succeed there.
 * Each test checks grid captions, the Cells, Floors and Headers lists, or the messages the
 * scripted interaction recorded.
 */
#include "control/Lorvane.h"
#include "grid/FlexGrid.h"
#include "numbering/RoomRuleForm.h"
#include "store/BuildingStore.h"
#include "store/LorvaneDbError.h"
#include "ui/ScriptedUserInteraction.h"

#include <QTest>
#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

class LorvaneCreateBuild : public ::testing::Test
{
protected:
    // The scripted interaction goes in first so messages raised by any later call are recorded.
    // The connection string is set before InitDB, which opens it, and the schema is then created
    // on the database of the store InitDB produced.
    void SetUp() override
    {
        auto scripted = std::make_unique<ScriptedUserInteraction>();
        ui = scripted.get();
        control.setUserInteraction(std::move(scripted));
        // Gives the hidden control a size for the grid's columns to be laid out against.
        control.resize(1000, 600);
        control.setConnString(QStringLiteral(":memory:"));
        control.InitDB();
        BuildingStore::createSchema(control.store()->database());
        // The rule tests below save rules under this same user ID, so it decides whose rules
        // numbering reads.
        control.setUserID(QStringLiteral("clerk"));
    }

    QString caption(int row, int col) const { return control.grid()->textMatrix(row, col); }

    Lorvane control;
    ScriptedUserInteraction *ui = nullptr;
};

// Worked example: 5 floors and 2 units of 2 rooms give 4 room columns. Special floor "-1" has 3
// rooms. Two header rows, 5 floor rows and 1 special row make 8 rows. Six floor rows times 4
// columns give 24 cells.
TEST_F(LorvaneCreateBuild, shouldNumberRoomsWithTheUsersDefaultRules)
{
    control.CreateBuild(5, 2, QStringLiteral("2,2"), QStringLiteral("-1"), QStringLiteral("3"), false);
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_TRUE(control.grid()->isVisibleTo(&control));
    EXPECT_FALSE(control.findChild<QWidget *>(QStringLiteral("PicProgress"))->isVisibleTo(&control));
    ASSERT_EQ(control.grid()->rows(), 5 + 2 + 1);
    // Row 2 is the top floor, 5, so its first room is 501. Row 6 is floor 1, and column 4 is its
    // fourth room, 104.
    EXPECT_EQ(caption(2, 1), QStringLiteral("501"));
    EXPECT_EQ(caption(6, 4), QStringLiteral("104"));
    // The special floor's label keeps a leading space, and its rooms are numbered 01, 02, … with
    // no floor digit.
    EXPECT_EQ(caption(7, 0), QStringLiteral(" -1"));
    EXPECT_EQ(caption(7, 2), QStringLiteral("02"));
    EXPECT_EQ(caption(7, 4), QStringLiteral("03")); // clamped to the three rooms of the floor
    EXPECT_EQ(control.Cells().count(), 6 * 4);
    EXPECT_EQ(control.Floors().count(), 6);
    EXPECT_EQ(control.Headers().count(), 4);
}

TEST_F(LorvaneCreateBuild, shouldNumberTheNextBuildingByTheRuleSavedInTheRoomRuleDialog)
{
    // The scripted clerk fills page 1 of the rule dialog with a prefix and a divider, then saves
    // it.
    ui->answerRoomRules([](RoomRuleForm &form) {
        form.page(1).selectors[RoomRulePage::Pre] = QStringLiteral("单元");
        form.page(1).selectors[RoomRulePage::Divide] = QStringLiteral("-");
        form.save(1);
    });
    QAction *setup = control.menuItem(QStringLiteral("mnuRoomSetup"));
    ASSERT_TRUE(setup->isEnabled());
    setup->trigger();
    EXPECT_EQ(ui->roomRuleDialogs(), 1);
    // The save confirmation is the only message, so the dialog ran without errors.
    EXPECT_EQ(ui->messageTexts(), QStringList{QStringLiteral("保存成功")});
    control.CreateBuild(3, 2, QStringLiteral("2,2"), QString(), QString(), false);
    // Worked example: column 1 on floor 3 is unit 1's first room, giving 1-301. Column 4 on floor
    // 1 is in unit 2, giving 2-104, so the room count runs on across units.
    EXPECT_EQ(caption(2, 1), QStringLiteral("1-301"));
    EXPECT_EQ(caption(4, 4), QStringLiteral("2-104"));
}

TEST_F(LorvaneCreateBuild, shouldApplyRuleChangedBetweenGenerations)
{
    control.CreateBuild(3, 1, QStringLiteral("2"), QString(), QString(), false);
    EXPECT_EQ(caption(2, 2), QStringLiteral("302"));
    RoomRule rule{QStringLiteral("单元"), QStringLiteral("-"), QStringLiteral("楼层"), QStringLiteral("递增"),
                  QStringLiteral("从右向左")};
    // The rule is written straight to the store between two generations. The second caption shows
    // CreateBuild reads the stored rule on each call.
    control.store()->rules().saveRoomRule(1, QStringLiteral("clerk"), rule, std::nullopt);
    control.CreateBuild(3, 1, QStringLiteral("2"), QString(), QString(), false);
    EXPECT_EQ(caption(2, 2), QStringLiteral("1-301"));
}

TEST_F(LorvaneCreateBuild, shouldKeepShownLayoutWhenArgumentsAreRejected)
{
    control.CreateBuild(4, 1, QStringLiteral("3"), QString(), QString(), false);
    const QString before = caption(2, 1);
    // The unit list uses a full-width comma, which does not give the two units asked for. The
    // mismatch is reported, and the grid and the 4 × 3 cells from the first call stay.
    control.CreateBuild(4, 2, QStringLiteral("3，3"), QString(), QString(), false);
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_TRUE(ui->messages().first().text.startsWith(QStringLiteral("“单元数”及“单元信息”不一致")));
    EXPECT_EQ(caption(2, 1), before);
    EXPECT_EQ(control.Cells().count(), 4 * 3);
}

TEST_F(LorvaneCreateBuild, shouldLayOutProjectAndClearHandMadeFlag)
{
    // The last argument chooses a project layout of 3 buildings. That sets bTotalChess and clears
    // HandChess, and building 3 lands in column 3.
    control.CreateBuild(0, 0, QString(), QString(), QStringLiteral("3"), true);
    EXPECT_TRUE(control.bTotalChess());
    EXPECT_FALSE(control.HandChess());
    EXPECT_EQ(control.grid()->textMatrix(2, 0), QStringLiteral("dalmora1"));
    EXPECT_EQ(caption(2, 3).trimmed(), QStringLiteral("3"));
}

// The grid gets 4 × 2 cells with "kept" at (3,1) before any call. A later check that still finds
// "kept" shows the call left the grid alone.
class LorvaneCreateBuildWithoutDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto scripted = std::make_unique<ScriptedUserInteraction>();
        ui = scripted.get();
        control.setUserInteraction(std::move(scripted));
        control.resize(1000, 600);
        control.grid()->model()->setRows(4);
        control.grid()->model()->setCols(2);
        control.grid()->model()->setTextMatrix(3, 1, QStringLiteral("kept"));
    }

    Lorvane control;
    ScriptedUserInteraction *ui = nullptr;
};

TEST_F(LorvaneCreateBuildWithoutDatabase, shouldLayOutAProjectWhichNeedsNoRule)
{
    // A project layout needs no rule, so it works with no database. The grid keeps its 4 rows, and
    // building 20 shows at (3,5).
    control.CreateBuild(0, 0, QString(), QString(), QStringLiteral("20"), true);
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(control.grid()->rows(), 4);
    EXPECT_EQ(control.grid()->textMatrix(3, 5).trimmed(), QStringLiteral("20"));
}

TEST_F(LorvaneCreateBuildWithoutDatabase, shouldCheckArgumentsBeforeAskingForTheDatabase)
{
    // An empty building count is refused first.
    control.CreateBuild(0, 0, QString(), QString(), QString(), true);
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_EQ(ui->messages().first().text, QStringLiteral("请先输入“总幢数”"));

    // One unit entry for two units is refused by the argument check before any database is needed,
    // so no database message follows and the grid is untouched.
    control.CreateBuild(3, 2, QStringLiteral("2"), QString(), QString(), false);
    ASSERT_EQ(ui->messages().size(), 2);
    EXPECT_TRUE(ui->messages().last().text.startsWith(QStringLiteral("“单元数”及“单元信息”不一致")));
    EXPECT_EQ(control.grid()->textMatrix(3, 1), QStringLiteral("kept"));
}

TEST_F(LorvaneCreateBuildWithoutDatabase, shouldSayABuildingNeedsTheDatabaseAndKeepTheGrid)
{
    // These arguments are valid, so the missing database is the only problem. It is reported as
    // one message and not thrown.
    EXPECT_NO_THROW(control.CreateBuild(3, 1, QStringLiteral("2"), QString(), QString(), false));
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_TRUE(ui->messages().first().text.contains(QStringLiteral("数据库")))
        << ui->messages().first().text.toStdString();
    EXPECT_EQ(ui->messages().first().title, QStringLiteral("提示"));
    EXPECT_EQ(control.grid()->textMatrix(3, 1), QStringLiteral("kept"));
}

} // namespace
