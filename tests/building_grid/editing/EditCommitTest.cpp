// Editing commands against a saved building on an embedded registry: what they delete and
// rename, what they must never delete, and that a failing statement leaves no trace.

#include "control/ControlTestSupport.h"
#include "editing/EditCommands.h"
#include "grid/FlexGrid.h"
#include "numbering/MapRoomRuleSource.h"
#include "store/BuildingStore.h"
#include "store/LorvaneDbError.h"

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

// Case key used for openCase, setStore and the project rows the tests insert.
const QString K = QStringLiteral("BA-2026-10");

// Five floors of 2 + 2 rooms; floor 1 spans rows 6-7; -1 (row 8) and 车库 (row 9) both
// number their rooms 01 … 04.
class EditCommit : public controltest::ControlOnRegistry
{
protected:
    // The same shape goes to both control calls. The queries below expect the building's rows
    // under building key 7.
    void SetUp() override
    {
        openCase(K, {1000, 600});
        control.CreateBuild(5, 2, QStringLiteral("2,2"), QStringLiteral("1,-1,车库"), QStringLiteral("8,4,4"),
                            false);
        control.AutoGetRoom(5, 2, QStringLiteral("2,2"), QStringLiteral("1,-1,车库"), QStringLiteral("8,4,4"),
                            false);
    }

    // Fresh commands over the control's document and the scripted interaction. The store and case
    // key are set, so each edit writes to the database as well as to the grid.
    EditCommands edit()
    {
        EditCommands commands(control.document(), *ui);
        commands.setStore(control.store(), K);
        return commands;
    }

    // Counts building 7's rooms with the given floor name and number. The tests expect 0 or 1.
    qlonglong rooms(const QString &floor, const QString &number)
    {
        return count(QStringLiteral("select count(*) from 房间表 where 幢编号=7 and 层次=? and 房号=?"),
                     {floor, number});
    }
    // Snapshots three tables, sorted by their first three columns. Each row's first 12 columns are
    // joined with '|', and columns past a table's end read as empty strings, so two dumps are
    // equal only when those rows match.
    QStringList dump()
    {
        QStringList all;
        for (const QString &table :
             {QStringLiteral("房间表"), QStringLiteral("房屋层表"), QStringLiteral("房产项目备案明细表")}) {
            QSqlQuery q = sql(QStringLiteral("select * from %1 order by 1,2,3").arg(table));
            while (q.next()) {
                QStringList row;
                for (int i = 0; i < 12; ++i)
                    row << q.value(i).toString();
                all << row.join(u'|');
            }
        }
        return all;
    }
    // Every grid text in row-major order, used to show that a failed edit left the display alone.
    QStringList gridTexts()
    {
        QStringList texts;
        for (int r = 0; r < control.grid()->rows(); ++r)
            for (int c = 0; c < control.grid()->cols(); ++c)
                texts << control.grid()->textMatrix(r, c);
        return texts;
    }
};

} // namespace

// Each test runs once per registry backend and is named after it.
INSTANTIATE_TEST_SUITE_P(Registries, EditCommit, registrytest::allBackends(), registrytest::backendName);

// Room 06 of floor 1 is marked mortgaged before the floor is deleted. It must survive together
// with its floor record, and no filing detail row may be left pointing at a deleted room.
TEST_P(EditCommit, deletingAFloorKeepsRoomsWithAStateAndTheirFloorRecord)
{
    sql(QStringLiteral("update 房间表 set 抵押状态='抵押' where 层次='1' and 房号='06'"));
    ASSERT_EQ(rooms(QStringLiteral("1"), QStringLiteral("06")), 1);
    ui->answerQuestion(true);
    edit().deleteFloor(6);

    EXPECT_EQ(count(QStringLiteral("select count(*) from 房间表 where 层次='1'")), 1);
    EXPECT_EQ(rooms(QStringLiteral("1"), QStringLiteral("06")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房屋层表 where 幢编号=7 and 层名='1'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房产项目备案明细表 a where not exists "
                                   "(select 1 from 房间表 r where r.房间编号=a.房间编号)")),
              0);

    // Without a room with a state the floor goes with its rooms.
    ui->answerQuestion(true);
    // Floor 5 (row 2) has no room with a state, so its floor record and all its rooms go.
    edit().deleteFloor(2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房屋层表 where 幢编号=7 and 层名='5'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房间表 where 层次='5'")), 0);
}

// Deletes on the room table are made to fail. The command must throw the database error and leave
// every table and every grid text as they were before.
TEST_P(EditCommit, aStatementFailingInTheMiddleLeavesDatabaseAndGridAsTheyWere)
{
    const QStringList before = dump();
    const QStringList shown = gridTexts();
    registrytest::refuseOn(*control.store(), backend(), QStringLiteral("房间表"), QStringLiteral("delete"));
    ui->answerQuestion(true);
    // deleteFloor(3) asks for confirmation first, so the scripted yes must be queued before the
    // call.
    EXPECT_THROW(edit().deleteFloor(3), LorvaneDbError);
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(gridTexts(), shown);

    // A merge fails the same way, before any cell changes.
    RoomSelection selection;
    // The merge of 501 and 502 throws too, and the grid still shows 502 in column 2, so the grid
    // had not been changed when the statement failed.
    EditCommands commands = edit();
    commands.selectRoom(2, 1, selection);
    commands.selectRoom(2, 2, selection);
    ui->answerQuestion(true);
    EXPECT_THROW(commands.unite(selection), LorvaneDbError);
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(control.grid()->textMatrix(2, 2), u"502");
}

TEST_P(EditCommit, unitingDeletesTheAbsorbedRoomOfItsOwnFloorOnly)
{
    // Floor 1, -1 and 车库 all hold a room 02; only floor 1's goes.
    sql(QStringLiteral("update 房间表 set 登记状态='登记' where 层次='1' and 房号='08'"));
    // Row 6 is floor 1's first row (01-04) and row 7 its second (05-08). Room 08 was marked
    // registered beforehand.
    RoomSelection selection;
    EditCommands commands = edit();
    for (int col = 1; col <= 2; ++col)
        commands.selectRoom(6, col, selection);
    ui->answerQuestion(true);
    // Uniting 01 and 02 deletes floor 1's 02 only. The rooms with the same number on -1 and 车库
    // stay, and no filing detail row is left without its room.
    commands.unite(selection);
    EXPECT_EQ(rooms(QStringLiteral("1"), QStringLiteral("02")), 0);
    EXPECT_EQ(rooms(QStringLiteral("-1"), QStringLiteral("02")), 1);
    EXPECT_EQ(rooms(QStringLiteral("车库"), QStringLiteral("02")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房产项目备案明细表 a where not exists "
                                   "(select 1 from 房间表 r where r.房间编号=a.房间编号)")),
              0);

    // A registered room is absorbed in the grid but stays in the database.
    for (int col = 3; col <= 4; ++col)
        commands.selectRoom(7, col, selection);
    ui->answerQuestion(true);
    commands.unite(selection);
    // 08 is absorbed into 07 on the grid, but as a registered room it stays in the database.
    EXPECT_EQ(control.grid()->textMatrix(7, 4), u"07");
    EXPECT_EQ(rooms(QStringLiteral("1"), QStringLiteral("08")), 1);
}

// Three rooms on row 2 are selected: 501, which is kept, 502, which is free, and 503, which is
// mortgaged. Only 502 would be deleted, so only 502 is named in the prompt, together with its
// floor.
TEST_P(EditCommit, unitingAsksFirstNamingTheRoomsItDeletesAndCancelChangesNothing)
{
    // Rows 2-3 are floors 5 and 4: 501 and 401 share column 1.
    sql(QStringLiteral("update 房间表 set 抵押状态='抵押' where 层次='5' and 房号='503'"));
    const QStringList before = dump();
    RoomSelection selection;
    EditCommands commands = edit();
    for (int col = 1; col <= 3; ++col)
        commands.selectRoom(2, col, selection);
    // Answering no leaves the database, the grid and the selection exactly as they were.
    ui->answerQuestion(false);
    commands.unite(selection);
    ASSERT_EQ(ui->promptRecords().size(), 1);
    const ScriptedUserInteraction::Prompt asked = ui->promptRecords().last();
    EXPECT_EQ(asked.title, u"合并");
    EXPECT_TRUE(asked.text.contains(u"502（5层）")) << asked.text.toStdString();
    EXPECT_FALSE(asked.text.contains(u"503")) << "a mortgaged room is not deleted, so not named";
    EXPECT_FALSE(asked.text.contains(u"501（")) << "the kept room is not named";
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(control.grid()->textMatrix(2, 2), u"502");
    EXPECT_EQ(selection.size(), 3) << "a cancelled merge keeps the selection";

    // Confirming deletes 502, keeps the mortgaged 503 in the database, writes 501 over columns 2-3
    // and clears the selected colour.
    ui->answerQuestion(true);
    commands.unite(selection);
    EXPECT_EQ(rooms(QStringLiteral("5"), QStringLiteral("502")), 0);
    EXPECT_EQ(rooms(QStringLiteral("5"), QStringLiteral("503")), 1);
    EXPECT_EQ(control.grid()->textMatrix(2, 3), u"501");
    EXPECT_NE(control.grid()->model()->cell(2, 2).backColor, EditCommands::SelectedColor);
}

TEST_P(EditCommit, renamingARoomOfASpecialFloorLeavesItsNamesakesAlone)
{
    // Row 8 is floor -1. Renaming its 01 leaves 车库's and floor 1's rooms 01 alone.
    EXPECT_TRUE(edit().commitEdit(8, 1, QStringLiteral("B01")));
    EXPECT_EQ(rooms(QStringLiteral("-1"), QStringLiteral("B01")), 1);
    EXPECT_EQ(rooms(QStringLiteral("车库"), QStringLiteral("01")), 1);
    EXPECT_EQ(rooms(QStringLiteral("1"), QStringLiteral("01")), 1);

    // A room that holds the new number and a state refuses the rename; the grid keeps the old.
    sql(QStringLiteral(
        "insert into 房间表(房间编号,幢编号,层次,房号,登记状态) values(900,7,'-1','B09','登记')"));
    // A room numbered B09 with a state already exists on -1, so the rename is refused and both the
    // grid and the database keep 02.
    EXPECT_FALSE(edit().commitEdit(8, 2, QStringLiteral("B09")));
    EXPECT_EQ(ui->messageTexts().last(), u"B09已经存在，不能修改");
    EXPECT_EQ(control.grid()->textMatrix(8, 2), u"02");
    EXPECT_EQ(rooms(QStringLiteral("-1"), QStringLiteral("02")), 1);

    // Clearing a number deletes that room unless it carries a state.
    EXPECT_TRUE(edit().commitEdit(8, 3, QString()));
    EXPECT_EQ(rooms(QStringLiteral("-1"), QStringLiteral("03")), 0);
    EXPECT_EQ(rooms(QStringLiteral("车库"), QStringLiteral("03")), 1);
}

// Renaming floor 5 moves its four rooms to the new floor name and rewrites the floor-name prefix
// of their room marks, both in the room table and in the filing details.
TEST_P(EditCommit, renamingAFloorMovesItsRoomsAndJoinsAFloorOfThatName)
{
    EXPECT_TRUE(edit().commitEdit(2, 0, QStringLiteral("顶层")));
    EXPECT_EQ(
        count(QStringLiteral("select count(*) from 房间表 where 层次='顶层' and 房号标识 like '顶层-%'")), 4);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房产项目备案明细表 where 房号标识 like '顶层-%'")),
              4);

    // A floor record of that name exists but is not shown: the two floors become one.
    sql(QStringLiteral("insert into 房屋层表(层编号,幢编号,层名) values(99,7,'夹层')"));
    // count() returns the first column of the first row, so here it yields floor 4's record key
    // and not a count.
    const qlonglong oldKey = count(QStringLiteral("select 层编号 from 房屋层表 where 幢编号=7 and 层名='4'"));
    // Floor 4's rooms join the hidden record 99, floor 4's own record is deleted, and one 夹层
    // record is left.
    EXPECT_TRUE(edit().commitEdit(3, 0, QStringLiteral("夹层")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房间表 where 层编号=99 and 层次='夹层'")), 4);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房屋层表 where 层编号=?"), {oldKey}), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房屋层表 where 幢编号=7 and 层名='夹层'")), 1);
}

// Building 100 ('P') is the project's main row. Each call to building() adds a building, its
// project detail row, one floor record and room 01, all under the same key.
TEST_P(EditCommit, projectBuildingNumbersRenameOrGoButBuildingsWithAStateStay)
{
    sql(QStringLiteral("insert into 房屋表(幢编号,幢号) values(100,'P')"));
    sql(QStringLiteral("insert into 商品房项目总备案表(受理编号,幢编号) values(?,100)"), {K});
    const auto building = [this](int key, const QString &number) {
        sql(QStringLiteral("insert into 房屋表(幢编号,幢号) values(?,?)"), {key, number});
        sql(QStringLiteral("insert into 商品房项目总备案明细表(受理编号,幢编号,幢号标识) values(?,?,?)"),
            {K, key, number});
        sql(QStringLiteral("insert into 房屋层表(层编号,幢编号,层名) values(?,?,'1')"), {key, key});
        sql(QStringLiteral("insert into 房间表(房间编号,幢编号,层编号,层次,房号) values(?,?,?,'1','01')"),
            {key, key, key});
    };
    building(201, QStringLiteral("1"));
    building(202, QStringLiteral("2"));
    building(209, QStringLiteral("9"));
    building(208, QStringLiteral("8"));
    // Building 1 gets a second room, registered, and building 9's room 01 (key 209) is marked
    // mortgaged.
    sql(QStringLiteral(
        "insert into 房间表(房间编号,幢编号,层次,房号,登记状态) values(300,201,'1','02','登记')"));
    sql(QStringLiteral("update 房间表 set 抵押状态='抵押' where 房间编号=209"));
    // The control lays out the project with one column per building. The test reads building 1 at
    // column 1 and building 2 at column 2 of row 2.
    control.CreateBuild(0, 0, QString(), QString(), QStringLiteral("3"), true);
    EditCommands commands = edit(); // the project the control laid out is edited as one
    const QString byNumber = QStringLiteral("select count(*) from 房屋表 where 幢号=?");

    // Number 9 belongs to a building whose room has a state, so the rename is refused and the cell
    // keeps 2.
    EXPECT_FALSE(commands.commitEdit(2, 2, QStringLiteral("9")));
    EXPECT_EQ(ui->messageTexts().last(), u"9幢已经存在，不能修改");
    EXPECT_EQ(control.grid()->textMatrix(2, 2).trimmed(), u"2");

    // Building 8's rooms carry no state, so building 208 is deleted and building 202 takes the
    // number 8.
    EXPECT_TRUE(commands.commitEdit(2, 2, QStringLiteral("8")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房屋表 where 幢编号=208")), 0);
    EXPECT_EQ(count(QStringLiteral("select 幢编号 from 房屋表 where 幢号='8'")), 202);

    // Clearing a number removes the free rooms; a room with a state keeps its building.
    EXPECT_TRUE(commands.commitEdit(2, 1, QString()));
    // Building 1 keeps its row and its project detail because of the registered room, and only
    // that room remains in it.
    EXPECT_EQ(count(byNumber, {QStringLiteral("1")}), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房间表 where 幢编号=201")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 商品房项目总备案明细表 where 幢编号=201")), 1);
}
