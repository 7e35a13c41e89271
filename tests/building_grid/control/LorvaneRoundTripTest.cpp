// A building as the host keeps it: generated, written with AutoGetRoom, reopened with
// OpenFromDB and coloured with SetColor, on an embedded registry.

#include "ControlTestSupport.h"

#include "grid/FlexGrid.h"
#include "loading/StatusColors.h"
#include "store/BuildingStore.h"
#include "store/LorvaneDbError.h"

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

// The case keycode that openCase files for building 7.
const QString K = QStringLiteral("BA-2026-7");

// Five floors of 2 + 2 rooms; floor 1 holds 8 rooms over two rows; -1 and 车库 hold 4 each.
// With the default rules all three special floors number their rooms 01, 02, …
struct Shape
{
    int floors = 5;
    int units = 2;
    QString cells = QStringLiteral("2,2");
    // Labels of the special floors, with their room counts given in the same order by spes.
    QString spe = QStringLiteral("1,-1,车库");
    QString spes = QStringLiteral("8,4,4");
};

// Runs on a fresh registry of each backend. raw sql and count go beside the control for set-up and
// checks.
class LorvaneRoundTrip : public controltest::ControlOnRegistry
{
protected:
    void SetUp() override { openCase(K, {1000, 600}); }

    void generate(const Shape &s = {})
    {
        control.CreateBuild(s.floors, s.units, s.cells, s.spe, s.spes, false);
    }
    // Writes the layout to the registry. It takes the same arguments as generate, so both must use
    // the same Shape.
    void save(const Shape &s = {}) { control.AutoGetRoom(s.floors, s.units, s.cells, s.spe, s.spes, false); }

    // Every cell of the grid, headers and labels included, row by row and trimmed, so two layouts
    // compare whole.
    QStringList bodyTexts()
    {
        QStringList texts;
        FlexGrid *grid = control.grid();
        for (int r = 0; r < grid->rows(); ++r)
            for (int c = 0; c < grid->cols(); ++c)
                texts << grid->textMatrix(r, c).trimmed();
        return texts;
    }

    /// The grid cell showing room @p number on the floor labelled @p floor.
    QPoint cellOf(const QString &floor, const QString &number)
    {
        for (const cCell &cell : control.Cells())
            if (cell.Floor.trimmed() == floor && cell.Caption.trimmed() == number)
                return {cell.col, cell.row};
        ADD_FAILURE() << "no cell " << floor.toStdString() << "/" << number.toStdString();
        return {};
    }

    quint32 colorOf(const QString &floor, const QString &number)
    {
        const QPoint at = cellOf(floor, number);
        return control.grid()->model()->cell(at.y(), at.x()).backColor;
    }

    void setState(const QString &column, const QString &state, const QString &floor, const QString &number)
    {
        // A column name cannot be bound, so it is put into the text. The state, floor and room
        // number are bound, and the update is limited to building 7.
        sql(QStringLiteral("update 房间表 set %1=? where 幢编号=7 and 层次=? and 房号=?").arg(column),
            {state, floor, number});
    }
};

} // namespace

// Every TEST_P below runs once for each backend that registrytest::allBackends lists, named by
// backendName.
INSTANTIATE_TEST_SUITE_P(Registries, LorvaneRoundTrip, registrytest::allBackends(),
                         registrytest::backendName);

TEST_P(LorvaneRoundTrip, savedBuildingReopensWithTheSameGridAndEveryRoom)
{
    generate();
    const QStringList generated = bodyTexts();
    const qsizetype cells = control.Cells().count();
    save();

    // Every numbered cell is its own room, the alike numbers of the special floors included.
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房间表 where 幢编号=7")), cells);
    // Three rooms numbered 01, on floors 1, -1 and 车库, are stored as separate rows.
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房间表 where 房号='01'")), 3);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房产项目备案明细表 where 受理编号=?"), {K}), cells);
    // Floor 1 spans two rows of four room columns: the second row continues at position 5.
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房间表 where 层次='1' and 房号标识='1-7'")), 1);

    control.ClearGrid();
    // ClearGrid empties the grid first, so everything shown afterwards comes from the registry.
    control.OpenFromDB(false);
    EXPECT_EQ(bodyTexts(), generated);
    EXPECT_EQ(control.Cells().count(), cells);
    EXPECT_FALSE(control.HandChess());
    EXPECT_EQ(control.GetBuildID(), QStringLiteral("7"));
    for (const cCell &cell : control.Cells())
        EXPECT_FALSE(cell.RoomId.isEmpty());
}

TEST_P(LorvaneRoundTrip, aRoomMissingFromTheRegistryHidesNoOtherRoom)
{
    generate();
    save();
    // Room 201 is removed from the registry, while its filing row still points at it.
    sql(QStringLiteral("delete from 房间表 where 幢编号=7 and 层次='2' and 房号='201'"));
    setState(QStringLiteral("抵押状态"), QStringLiteral("抵押"), QStringLiteral("车库"),
             QStringLiteral("04"));

    control.ClearGrid();
    control.OpenFromDB(false);
    control.SetColor(false);
    // Moves one column left of 202 to where 201 was shown.
    const QPoint gone = cellOf(QStringLiteral("2"), QStringLiteral("202")) - QPoint(1, 0);
    EXPECT_TRUE(control.grid()->textMatrix(gone.y(), gone.x()).trimmed().isEmpty());
    // The bottom row's last room still has its own cell and its colour.
    const int last = control.grid()->rows() - 1;
    const int lastCol = control.grid()->cols() - 1;
    EXPECT_EQ(control.grid()->textMatrix(last, lastCol).trimmed(), QStringLiteral("04"));
    EXPECT_EQ(control.grid()->textMatrix(last, lastCol - 1).trimmed(), QStringLiteral("03"));
    EXPECT_EQ(colorOf(QStringLiteral("车库"), QStringLiteral("04")), StatusColors::Mortgaged);
    // Only filing rows that still join a room become cells, so the deleted room adds none.
    EXPECT_EQ(control.Cells().count(),
              count(QStringLiteral("select count(*) from 房产项目备案明细表 a inner join 房间表 r on "
                                   "a.房间编号=r.房间编号 where a.受理编号=?"),
                    {K}));
}

TEST_P(LorvaneRoundTrip, writingTheSameLayoutAgainChangesNothing)
{
    generate();
    save();
    // Room rows in id order, including ids, floors, numbers, identifiers and floor ids. Any row
    // rewritten with new values shows up as a difference.
    const auto snapshot = [this] {
        QStringList rows;
        QSqlQuery q =
            sql(QStringLiteral("select 房间编号,层次,房号,房号标识,层编号 from 房间表 order by 房间编号"));
        while (q.next())
            rows << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString(), q.value(4).toString());
        return rows;
    };
    const QStringList first = snapshot();
    const qlonglong floors = count(QStringLiteral("select count(*) from 房屋层表"));
    save();
    EXPECT_EQ(snapshot(), first);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房屋层表")), floors);
    // Still exactly one filing row per room after the second write.
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房产项目备案明细表")), first.size());
}

TEST_P(LorvaneRoundTrip, colouringTellsAlikeNumberedRoomsOfSpecialFloorsApart)
{
    generate();
    save();
    setState(QStringLiteral("抵押状态"), QStringLiteral("已抵押"), QStringLiteral("-1"),
             QStringLiteral("01"));
    setState(QStringLiteral("查封状态"), QStringLiteral("限制"), QStringLiteral("车库"),
             QStringLiteral("02"));
    // Worked example: 车库 02 has both a 查封状态 and a 登记状态 set, and the check below expects Sealed, so
    // that state wins.
    setState(QStringLiteral("登记状态"), QStringLiteral("已登记"), QStringLiteral("车库"),
             QStringLiteral("02"));
    setState(QStringLiteral("租赁状态"), QStringLiteral("租赁中"), QStringLiteral("5"),
             QStringLiteral("501"));
    setState(QStringLiteral("备案状态"), QStringLiteral("已备案"), QStringLiteral("4"),
             QStringLiteral("402"));

    control.OpenFromDB(false);
    control.SetColor(false);
    EXPECT_EQ(colorOf(QStringLiteral("-1"), QStringLiteral("01")), StatusColors::Mortgaged);
    // Floor 1's and 车库's 01 stay free although -1's 01 is mortgaged, so colouring matches rooms by
    // floor as well as number.
    EXPECT_EQ(colorOf(QStringLiteral("1"), QStringLiteral("01")), StatusColors::Free);
    EXPECT_EQ(colorOf(QStringLiteral("车库"), QStringLiteral("01")), StatusColors::Free);
    EXPECT_EQ(colorOf(QStringLiteral("车库"), QStringLiteral("02")), StatusColors::Sealed);
    EXPECT_EQ(colorOf(QStringLiteral("5"), QStringLiteral("501")), StatusColors::Leased);
    EXPECT_EQ(colorOf(QStringLiteral("4"), QStringLiteral("402")), StatusColors::Filed);
    EXPECT_TRUE(control.grid()->isVisibleTo(&control));
}

TEST_P(LorvaneRoundTrip, aRoomDrawnOverSeveralColumnsIsOneRoomReopenedAndPaintedWhole)
{
    // Floor -1 has 2 rooms on 4 columns and 车库 6 on two rows: their last rooms copy on to the
    // end of the row.
    const Shape shape{5, 2, QStringLiteral("2,2"), QStringLiteral("-1,车库"), QStringLiteral("2,6")};
    generate(shape);
    const QStringList generated = bodyTexts();
    save(shape);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房间表 where 层次='-1'")), 2);
    // Only 2 rooms are stored for -1, so the extra columns repeating 02 are not extra rooms.
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房间表 where 房号标识='-1-2' and 房号='02'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房间表 where 房号标识='车库-6' and 房号='06'")), 1);
    control.ClearGrid();
    control.OpenFromDB(false);
    EXPECT_EQ(bodyTexts(), generated);

    setState(QStringLiteral("抵押状态"), QStringLiteral("抵押"), QStringLiteral("-1"), QStringLiteral("02"));
    control.SetColor(false);
    const QPoint at = cellOf(QStringLiteral("-1"), QStringLiteral("02"));
    FlexGridModel *model = control.grid()->model();
    int painted = 0;
    // Every column of that row showing 02 must carry the mortgaged colour, and there must be at
    // least two.
    for (int c = 1; c < model->cols(); ++c)
        if (model->textMatrix(at.y(), c).trimmed() == QStringLiteral("02")) {
            EXPECT_EQ(model->cell(at.y(), c).backColor, StatusColors::Mortgaged) << c;
            ++painted;
        }
    EXPECT_GE(painted, 2);
}

TEST_P(LorvaneRoundTrip, roomsWithALegalStateSurviveEveryCleanUp)
{
    generate();
    save();
    setState(QStringLiteral("抵押状态"), QStringLiteral("抵押"), QStringLiteral("5"), QStringLiteral("501"));
    // QVariant().toString() is an empty string, so 502 has an empty, not null, registration state.
    // Room 503 gets nulls instead, and both count as free below.
    setState(QStringLiteral("登记状态"), QVariant().toString(), QStringLiteral("5"), QStringLiteral("502"));
    sql(QStringLiteral("update 房间表 set 查封状态=null,登记状态=null where 层次='5' and 房号='503'"));
    // Room 504 is renamed to a number the layout does not have.
    sql(QStringLiteral("update 房间表 set 房号='000' where 层次='5' and 房号='504'"));
    // A room that has no filing row and that no layout produces.
    sql(QStringLiteral(
        "insert into 房间表(房间编号,幢编号,层次,房号,房号标识,登记状态,抵押状态,查封状态,备案状态) "
        "values(900,7,'4','40x','4-9','','','','')"));
    // count returns the first column of the first row, here the room's id, not a count.
    const qlonglong mortgaged =
        count(QStringLiteral("select 房间编号 from 房间表 where 层次='5' and 房号='501'"));

    // The building shrinks to four floors: floor 5 is no longer in the layout. While the case
    // files the mortgaged room, the layout would hide it: nothing is written.
    Shape smaller;
    smaller.floors = 4;
    generate(smaller);
    const qlonglong rooms = count(QStringLiteral("select count(*) from 房间表"));
    // The refusal must name room 501 with its floor and state. The room count and the building's
    // floor count show nothing was written.
    try {
        save(smaller);
        ADD_FAILURE() << "a layout hiding a mortgaged room of the case was written";
    } catch (const LorvaneError &refused) {
        EXPECT_TRUE(refused.text().contains(QStringLiteral("501（5层，抵押）"))) << refused.what();
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房间表")), rooms);
    EXPECT_EQ(count(QStringLiteral("select 层数 from 房屋表 where 幢编号=7")), 5);

    // Filed in another case instead, the room stays in the building whatever this case's layout.
    sql(QStringLiteral("update 房产项目备案明细表 set 受理编号='OTHER' where 房间编号=?"), {mortgaged});
    save(smaller);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房间表 where 房间编号=?"), {mortgaged}), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房产项目备案明细表 where 房间编号=?"), {mortgaged}),
              1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房屋层表 where 幢编号=7 and 层名='5'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房屋表 where 幢编号=7")), 1);
    // Rooms 000 and 40x, which no layout names, remain after the write.
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房间表 where 房号='000'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房间表 where 房号='40x'")), 1);
    // NULL states count as empty: the free rooms of floor 5 are gone.
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房间表 where 层次='5' and 房号 in ('502','503')")),
              0);
}

TEST_P(LorvaneRoundTrip, aLayoutGivingARegisteredRoomsPlaceToAnotherRoomIsRefusedWhole)
{
    const Shape plain{5, 2, QStringLiteral("2,2"), QString(), QString()};
    generate(plain);
    save(plain);
    // Room 104 is both registered and mortgaged.
    setState(QStringLiteral("登记状态"), QStringLiteral("登记"), QStringLiteral("1"), QStringLiteral("104"));
    setState(QStringLiteral("抵押状态"), QStringLiteral("抵押"), QStringLiteral("1"), QStringLiteral("104"));
    const auto registry = [this] {
        QStringList rows;
        QSqlQuery q = sql(QStringLiteral("select 房间编号,层次,房号,房号标识 from 房间表 order by 房间编号"));
        while (q.next())
            rows << q.value(1).toString() + u'/' + q.value(2).toString() + u'/' + q.value(3).toString();
        return rows;
    };
    const QStringList before = registry();

    // Floor 1 becomes a special floor numbered 01 … 04: its fourth place goes to a new room 04.
    const Shape special{5, 2, QStringLiteral("2,2"), QStringLiteral("1"), QStringLiteral("4")};
    generate(special);
    try {
        save(special);
        FAIL() << "two rooms would carry the identifier 1-4";
    } catch (const LorvaneDbError &error) {
        FAIL() << "a refusal is no database failure: " << error.what();
    } catch (const LorvaneError &refused) {
        EXPECT_EQ(refused.label(), u"AutoGetRoom");
        EXPECT_TRUE(
            refused.text().contains(QStringLiteral("104（1层，抵押、登记）：其位置 1-4 在新楼盘中是 04")))
            << refused.what();
        // The free room 103 may lose its place, so only the room with a legal state is named.
        EXPECT_FALSE(refused.text().contains(QStringLiteral("103"))) << "free rooms may go";
    }
    // Nothing changes, not even the special-floor field of the building, and the control stays
    // modified.
    EXPECT_EQ(registry(), before);
    EXPECT_EQ(
        count(QStringLiteral("select count(*) from 房屋表 where 特殊楼层 is not null and 特殊楼层<>''")), 0);
    EXPECT_TRUE(control.Modified()) << "the refused layout is still not stored";
}

TEST_P(LorvaneRoundTrip, aFailingStatementLeavesTheRegistryAsItWas)
{
    generate();
    // Makes the insert of the filing row for identifier 3-2 fail partway through the write, with a
    // driver text containing "injected".
    registrytest::refuseOn(*control.store(), backend(), QStringLiteral("房产项目备案明细表"),
                           QStringLiteral("insert"), QStringLiteral("new.房号标识='3-2'"));
    try {
        save();
        FAIL() << "the failing write was reported as done";
    } catch (const LorvaneDbError &error) {
        EXPECT_TRUE(error.driverText().contains(QStringLiteral("injected"))) << error.what();
    }
    // No room, floor or floor count is left behind, so the writes before the failing insert are
    // undone too.
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房间表")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房屋层表")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房屋表 where 层数 is not null")), 0);
}

TEST_P(LorvaneRoundTrip, handMadeCasesAreNeverWritten)
{
    generate();
    // A row for the case in 楼盘表 makes the next OpenFromDB mark the case hand-made.
    sql(QStringLiteral("insert into 楼盘表(受理编号) values(?)"), {K});
    control.OpenFromDB(false); // the listing marks the case hand-made
    EXPECT_TRUE(control.HandChess());
    save();
    // AutoGetRoom then writes neither rooms nor a floor count.
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房间表")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from 房屋表 where 层数 is not null")), 0);
}

TEST_P(LorvaneRoundTrip, aCaseWithoutAFilingRowShowsTheBackgroundAndCannotBeSaved)
{
    // No filing row exists for this keycode. Opening hides the grid and gives no building ID, and
    // saving throws LorvaneDbError.
    control.setKeycode(QStringLiteral("nobody"));
    control.OpenFromDB(false);
    EXPECT_FALSE(control.grid()->isVisibleTo(&control));
    EXPECT_TRUE(control.GetBuildID().isEmpty());
    generate();
    EXPECT_THROW(save(), LorvaneDbError);
}

TEST_P(LorvaneRoundTrip, projectBuildingsJustWrittenAreKeptAndLaterOnesRemoved)
{
    sql(QStringLiteral("insert into 房屋表(幢编号) values(100)"));
    // Files building 100 as the case's project entry, ahead of the project write.
    sql(QStringLiteral("insert into 商品房项目总备案表(受理编号,幢编号) values(?,100)"), {K});
    control.CreateBuild(0, 0, QString(), QString(), QStringLiteral("20"), true);
    control.AutoGetRoom(0, 0, QString(), QString(), QStringLiteral("20"), true);
    const QString listed = QStringLiteral("select count(*) from 商品房项目总备案明细表 where 受理编号=?");
    // Writing the same 20 buildings twice leaves 20 listing rows, and the last building spanning
    // its row counts once.
    EXPECT_EQ(count(listed, {K}), 20); // the last building spanning its row is one building
    control.AutoGetRoom(0, 0, QString(), QString(), QStringLiteral("20"), true);
    EXPECT_EQ(count(listed, {K}), 20);

    // Building 18 carries a filing; 18 to 20 leave the layout, and only 18 stays.
    sql(QStringLiteral(
        "update 房间表 set 备案状态='备案' where 幢编号=(select 幢编号 from 房屋表 where 幢号='总18')"));
    control.CreateBuild(0, 0, QString(), QString(), QStringLiteral("17"), true);
    control.AutoGetRoom(0, 0, QString(), QString(), QStringLiteral("17"), true);
    EXPECT_EQ(count(listed, {K}), 18);

    control.ClearGrid();
    control.OpenFromDB(true);
    EXPECT_TRUE(control.bTotalChess());
    EXPECT_EQ(control.Cells().count(), 18);
    // Setting 备案状态 on the building row colours building 总2's cell as filed.
    sql(QStringLiteral("update 房屋表 set 备案状态='已备案' where 幢号='总2'"));
    control.SetColor(true);
    const cCell &second = *std::find_if(control.Cells().begin(), control.Cells().end(),
                                        [](const cCell &c) { return c.Caption == QStringLiteral("总2"); });
    EXPECT_EQ(control.grid()->model()->cell(second.row, second.col).backColor, StatusColors::Filed);
}

TEST_P(LorvaneRoundTrip, storedLayoutTextReopensAsItWasDrawn)
{
    generate();
    save();
    const QStringList generated = bodyTexts();
    // The layout as text, starting with the marker line. Storing it in the chess column makes
    // OpenFromDB draw from it.
    const QString chess = control.ConvertToString(false);
    ASSERT_TRUE(chess.startsWith(QStringLiteral("\r\nDalmora2005-01-01\r\n")));
    sql(QStringLiteral("update 房产项目备案表 set chess=? where 受理编号=?"), {chess, K});

    control.ClearGrid();
    control.OpenFromDB(false);
    EXPECT_EQ(bodyTexts(), generated);
    EXPECT_EQ(control.ConvertToString(false), chess);
    setState(QStringLiteral("抵押状态"), QStringLiteral("抵押"), QStringLiteral("-1"), QStringLiteral("03"));
    control.SetColor(false);
    EXPECT_EQ(colorOf(QStringLiteral("-1"), QStringLiteral("03")), StatusColors::Mortgaged);
    // Colours still match rooms by floor when the grid comes from the stored text.
    EXPECT_EQ(colorOf(QStringLiteral("1"), QStringLiteral("03")), StatusColors::Free);

    // ChangeChess renames inside the text only: the shown grid keeps its captions.
    const QString renamed = control.ChangeChess(chess, QStringLiteral(" 502 "), QStringLiteral("502A"));
    EXPECT_TRUE(renamed.contains(QStringLiteral("\r\n502A\r\n")));
    EXPECT_FALSE(renamed.contains(QStringLiteral("\r\n502\r\n")));
    EXPECT_EQ(bodyTexts(), generated);
}

TEST_P(LorvaneRoundTrip, aDamagedStoredLayoutShowsNoOtherBuilding)
{
    generate();
    // Text in the chess column that is not a layout.
    sql(QStringLiteral("update 房产项目备案表 set chess='not a layout' where 受理编号=?"), {K});
    control.OpenFromDB(false);
    // Opening shows no cells, only a grid of 3 rows, so no other building is drawn.
    EXPECT_EQ(control.Cells().count(), 0);
    EXPECT_EQ(control.grid()->rows(), 3);
}
