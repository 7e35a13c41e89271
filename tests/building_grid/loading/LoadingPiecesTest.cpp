// The pieces of loading and saving that need no database: identifiers, the colour order, where a
// listed room lands in the grid, and where a room's position comes from.

#include "grid/FlexGridModel.h"
#include "layout/LayoutGenerator.h"
#include "loading/RoomPlacer.h"
#include "loading/StatusColors.h"
#include "model/BuildingDocument.h"
#include "model/RoomIdentifier.h"
#include "numbering/MapRoomRuleSource.h"
#include "saving/BuildingSaver.h"
#include "ui/ScriptedUserInteraction.h"

#include <QSet>

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

struct IdentifierCase
{
    const char *identifier;
    const char *floor;
    int position;
};

class RoomIdentifierTest : public ::testing::TestWithParam<IdentifierCase>
{
};

struct StateCase
{
    const char *name;
    QVariantMap room;
    quint32 color;
};

QVariantMap room(std::initializer_list<std::pair<const char *, const char *>> states)
{
    QVariantMap row;
    for (const auto &[column, value] : states)
        row.insert(QString::fromUtf8(column), QString::fromUtf8(value));
    return row;
}

} // namespace

TEST_P(RoomIdentifierTest, shouldSplitFloorAndPosition)
{
    const RoomIdentifier id = RoomIdentifier::parse(QString::fromUtf8(GetParam().identifier));
    EXPECT_EQ(id.floor, QString::fromUtf8(GetParam().floor));
    EXPECT_EQ(id.position, GetParam().position);
    if (id.position > 0) {
        EXPECT_EQ(RoomIdentifier::parse(RoomIdentifier::make(id.floor, id.position)).floor, id.floor);
    }
}

INSTANTIATE_TEST_SUITE_P(Identifiers, RoomIdentifierTest,
                         ::testing::Values(IdentifierCase{"12-3", "12", 3}, IdentifierCase{"-1-2", "-1", 2},
                                           IdentifierCase{" 车库-10 ", "车库", 10},
                                           IdentifierCase{"-2", "-2", 0}, IdentifierCase{"5-x", "5", 0},
                                           IdentifierCase{"3", "3", 0}, IdentifierCase{"", "", 0}));

TEST(StatusColorsTest, shouldTakeTheFirstMatchingStateInTheOfficesOrder)
{
    const StateCase cases[] = {
        {"seal before registration", room({{"查封状态", "限制"}, {"登记状态", "登记"}}),
         StatusColors::Sealed},
        {"sealed", room({{"查封状态", "已查封"}}), StatusColors::Sealed},
        {"mortgage before lease", room({{"抵押状态", "抵押"}, {"租赁状态", "租赁"}}),
         StatusColors::Mortgaged},
        {"lease before registration", room({{"租赁状态", "租赁"}, {"登记状态", "登记"}}),
         StatusColors::Leased},
        {"registration before filing", room({{"登记状态", "已登记"}, {"备案状态", "备案"}}),
         StatusColors::Registered},
        {"filed", room({{"备案状态", "已备案"}}), StatusColors::Filed},
        {"a state text without its word", room({{"抵押状态", "无"}}), StatusColors::Free},
        {"nothing", QVariantMap{{QStringLiteral("登记状态"), QVariant()}}, StatusColors::Free},
    };
    for (const StateCase &c : cases)
        EXPECT_EQ(StatusColors::roomColor(RoomStates::fromRow(c.room)), c.color) << c.name;
    EXPECT_EQ(StatusColors::projectColor(QStringLiteral("已备案")), StatusColors::Filed);
    EXPECT_EQ(StatusColors::projectColor(QString()), StatusColors::Free);
}

TEST(RoomPositionTest, shouldContinueAcrossTheRowsOfABand)
{
    cFloor band;
    band.BeginRow = 4;
    band.EndRow = 5;
    // Seven room columns: column 3 of the band's second row is the tenth room.
    EXPECT_EQ(BuildingSaver::roomPosition(band, 5, 3, 8), 10);
    EXPECT_EQ(BuildingSaver::roomPosition(band, 4, 3, 8), 3);
}

class RoomPlacerTest : public ::testing::Test
{
protected:
    // Three floors of four rooms; floor 1 holds eight rooms over two rows, -1 holds four.
    void SetUp() override
    {
        LayoutGenerator generator(document, ui, rules);
        ASSERT_TRUE(generator.BuildFloorLayout(3, 1, QStringLiteral(",4,"), QStringLiteral(",1,-1,"),
                                               QStringLiteral(",8,4,")));
    }

    int rowOf(const QString &label, int offset = 0) const
    {
        for (const cFloor &f : floors)
            if (f.Floor == label)
                return f.BeginRow + offset;
        return -1;
    }

    BuildingDocument document;
    FlexGridModel &grid = document.grid();
    Collection<cHeader> &headers = document.headers();
    Collection<cFloor> &floors = document.floors();
    Collection<cCell> &cells = document.cells();
    ScriptedUserInteraction ui;
    MapRoomRuleSource rules = MapRoomRuleSource::withDefaults();
};

TEST_F(RoomPlacerTest, shouldPlaceEveryRoomOfABandOnceInTheRowItsPositionGives)
{
    QList<ListedRoom> rooms;
    for (int p = 1; p <= 8; ++p)
        rooms << ListedRoom{QStringLiteral("1%1").arg(p), QStringLiteral("1-%1").arg(p), QString::number(p),
                            "9"};
    for (int p = 1; p <= 4; ++p)
        rooms << ListedRoom{QStringLiteral("B%1").arg(p), QStringLiteral("-1-%1").arg(p),
                            QString::number(20 + p), "9"};
    rooms << ListedRoom{QStringLiteral("late"), QStringLiteral("1-6"), QStringLiteral("99"), "9"};
    for (int f = 2; f <= 3; ++f)
        for (int p = 1; p <= 4; ++p)
            rooms << ListedRoom{QStringLiteral("%1%2").arg(f).arg(p), QStringLiteral("%1-%2").arg(f).arg(p),
                                QString::number(f * 10 + p), "9"};

    RoomPlacer placer(document);
    EXPECT_EQ(placer.place(rooms), 20);
    EXPECT_EQ(grid.textMatrix(rowOf(QStringLiteral("1")), 2), QStringLiteral("12"));
    EXPECT_EQ(grid.textMatrix(rowOf(QStringLiteral("1"), 1), 2), QStringLiteral("16")); // not "late"
    EXPECT_EQ(grid.textMatrix(rowOf(QStringLiteral("-1")), 4), QStringLiteral("B4"));
    EXPECT_EQ(grid.textMatrix(rowOf(QStringLiteral("3")), 1), QStringLiteral("31"));
    ASSERT_EQ(cells.count(), 20);
    for (const cCell &cell : cells) {
        EXPECT_EQ(cell.BuildID, QStringLiteral("9"));
        EXPECT_FALSE(cell.RoomId.isEmpty());
        EXPECT_NE(cell.RoomId, QStringLiteral("99"));
    }
}

TEST_F(RoomPlacerTest, shouldLeaveAMissingRoomsCellEmptyAndStillPlaceEveryRoomAfterIt)
{
    // Floor 2 lost its room 201; every room listed after it keeps its own cell, down to the
    // basement's last one, and no room is drawn twice.
    QList<ListedRoom> rooms;
    for (int f = 2; f <= 3; ++f)
        for (int p = 1; p <= 4; ++p)
            if (!(f == 2 && p == 1))
                rooms << ListedRoom{QStringLiteral("%1%2").arg(f).arg(p),
                                    QStringLiteral("%1-%2").arg(f).arg(p), QString::number(f * 10 + p), "9"};
    for (int p = 1; p <= 8; ++p)
        rooms << ListedRoom{QStringLiteral("1%1").arg(p), QStringLiteral("1-%1").arg(p),
                            QString::number(100 + p), "9"};
    for (int p = 1; p <= 4; ++p)
        rooms << ListedRoom{QStringLiteral("B%1").arg(p), QStringLiteral("-1-%1").arg(p),
                            QString::number(200 + p), "9"};

    RoomPlacer placer(document);
    EXPECT_EQ(placer.place(rooms), rooms.size());
    EXPECT_TRUE(grid.textMatrix(rowOf(QStringLiteral("2")), 1).isEmpty());
    EXPECT_EQ(grid.textMatrix(rowOf(QStringLiteral("2")), 2), QStringLiteral("22"));
    const int basement = rowOf(QStringLiteral("-1"));
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(grid.textMatrix(basement, c), QStringLiteral("B%1").arg(c));
    QSet<QString> keys;
    for (const cCell &cell : cells)
        keys.insert(cell.RoomId);
    EXPECT_EQ(keys.size(), cells.count()) << "a room was drawn in two cells";
}

TEST_F(RoomPlacerTest, shouldLetTheLastRoomSpanTheRowOnceTheListingRunsOut)
{
    const QList<ListedRoom> rooms{{QStringLiteral("301"), QStringLiteral("3-1"), QStringLiteral("1"), "9"},
                                  {QStringLiteral("302"), QStringLiteral("3-2"), QStringLiteral("2"), "9"}};
    RoomPlacer placer(document);
    EXPECT_EQ(placer.place(rooms), 2);
    const int top = rowOf(QStringLiteral("3"));
    EXPECT_EQ(grid.textMatrix(top, 3), QStringLiteral("302"));
    EXPECT_EQ(grid.textMatrix(top, 4), QStringLiteral("302"));
    EXPECT_TRUE(grid.textMatrix(rowOf(QStringLiteral("2")), 1).isEmpty());

    // With nothing listed the layout stays empty rather than copying the floor label.
    cells.clear();
    RoomPlacer empty(document);
    EXPECT_EQ(empty.place({}), 0);
    EXPECT_TRUE(cells.isEmpty());
}
