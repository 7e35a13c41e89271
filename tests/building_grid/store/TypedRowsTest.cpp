/*
 * Checks that the store's readers put each column they read into the field it names, with every
 * test run once per registry server through REGISTRY_SUITE and TEST_P. caseWithTwoRooms builds the
 * shared fixture: building 7 with its shape columns, case K, one floor 70 named "-1", and two
 * rooms in it. Room 701 has three states set and room 702 has only a lease. The case, edit and
 * layout readers then read that fixture back. The last test builds its own project filing with two
 * buildings. Where a reader's row order is not what a test checks, the test sorts the rows by key
 * before looking at them.
 */
#include "StoreTestSupport.h"

using namespace storetest;

// The repositories read every column they type into the field it names, on every server:
// a column read into the wrong field would colour, save or rename the wrong room.

namespace {

// Every fixture row is filed under this case key; lookups with any other key check the reader's
// empty answer.
const QString K = QStringLiteral("K-rows");

std::unique_ptr<BuildingStore> caseWithTwoRooms()
{
    auto store = freshStore();
    addBuilding(*store, 7, QStringLiteral("A"));
    // The shape columns are stored as text, and caseLayout must still give the integers 12 and 2
    // for floors and units.
    sql(*store,
        QStringLiteral("update 房屋表 set 层数='12',单元数='2',单元信息='2,3',特殊楼层='-1',特殊层户数='4' "
                       "where 幢编号=7"));
    addCase(*store, K, 7);
    addFloor(*store, 70, 7, QStringLiteral("-1"));
    // The four states fill registered, mortgaged and sealed in that order, and leave filed NULL.
    addRoom(*store, 701, 7, 70, QStringLiteral("-1"), QStringLiteral("B01"), QStringLiteral("-1-1"),
            States{QStringLiteral("已登记"), QStringLiteral("抵押"), QStringLiteral("限制"), QString()});
    addRoom(*store, 702, 7, 70, QStringLiteral("-1"), QStringLiteral("B02"), QStringLiteral("-1-2"),
            kNullStates);
    sql(*store, QStringLiteral("update 房间表 set 租赁状态='租赁' where 房间编号=702"));
    // Both rooms are linked to case K. The case readers reach rooms only through these links.
    addCaseRoom(*store, K, 701, QStringLiteral("-1-1"));
    addCaseRoom(*store, K, 702, QStringLiteral("-1-2"));
    return store;
}

} // namespace

REGISTRY_SUITE(TypedRowsTest);

TEST_P(TypedRowsTest, aCasesLayoutAndRoomsCarryEveryColumnInItsField)
{
    auto store = caseWithTwoRooms();
    CaseReader &cases = store->cases();

    // The building key comes back as the text "7", though it was inserted as the integer 7. chess
    // is empty because the fixture stores none.
    const std::optional<CaseLayout> layout = cases.caseLayout(K);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->buildingKey, u"7");
    EXPECT_TRUE(layout->chess.isEmpty());
    EXPECT_EQ(layout->shape.floors, 12);
    EXPECT_EQ(layout->shape.units, 2);
    EXPECT_EQ(layout->shape.cellInfo, u"2,3");
    EXPECT_EQ(layout->shape.specialFloors, u"-1");
    EXPECT_EQ(layout->shape.specialCounts, u"4");
    // With false, the building comes from the filing case that addCase made. With true, the last
    // test gets the project filing's building instead.
    EXPECT_EQ(cases.filedBuilding(K, false), QStringLiteral("7"));
    EXPECT_FALSE(cases.filedBuilding(QStringLiteral("no such case"), false));
    EXPECT_FALSE(cases.caseLayout(QStringLiteral("no such case")));

    QList<StoredRoom> rooms = cases.caseRooms(K);
    ASSERT_EQ(rooms.size(), 2);
    // Sorts the keys as text, so "701" comes before "702". This fixes which room is at index 0.
    std::sort(rooms.begin(), rooms.end(),
              [](const StoredRoom &a, const StoredRoom &b) { return a.key < b.key; });
    const StoredRoom &held = rooms.at(0);
    EXPECT_EQ(held.key, u"701");
    EXPECT_EQ(held.number, u"B01");
    EXPECT_EQ(held.floor, u"-1");
    EXPECT_EQ(held.identifier, u"-1-1");
    EXPECT_EQ(held.building, u"7");
    EXPECT_EQ(held.states.registered, u"已登记");
    EXPECT_EQ(held.states.mortgaged, u"抵押");
    EXPECT_EQ(held.states.sealed, u"限制");
    EXPECT_TRUE(held.states.filed.isEmpty());
    // Room 701 counts as held because it has registered, mortgaged and sealed set.
    EXPECT_TRUE(held.states.isHeld());
    // NULL states read as empty texts; a lease alone does not hold a room.
    EXPECT_EQ(rooms.at(1).states.leased, u"租赁");
    EXPECT_TRUE(rooms.at(1).states.registered.isEmpty());
    EXPECT_FALSE(rooms.at(1).states.isHeld());

    const std::optional<StoredRoom> byKey = cases.roomByKey(702);
    ASSERT_TRUE(byKey);
    EXPECT_EQ(byKey->number, u"B02");
    // An unknown key gives no row.
    EXPECT_FALSE(cases.roomByKey(999));
    EXPECT_EQ(cases.roomKeyInBuilding(QStringLiteral("7"), QStringLiteral("B02")), u"702");
    // An unknown room number gives an empty key rather than an error.
    EXPECT_TRUE(cases.roomKeyInBuilding(QStringLiteral("7"), QStringLiteral("B99")).isEmpty());
}

TEST_P(TypedRowsTest, basementListingsComeBackAsOneInKeyOrderWithTheirFloorFromTheIdentifier)
{
    auto store = caseWithTwoRooms();
    // No sort here: listedRooms itself must give key order, and the floor "-1" must come from the
    // identifier "-1-1".
    const QList<StoredRoom> listed = store->cases().listedRooms(K);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed.at(0).key, u"701");
    EXPECT_EQ(listed.at(0).floor, u"-1");
    EXPECT_EQ(listed.at(0).identifier, u"-1-1");
    EXPECT_EQ(listed.at(1).key, u"702");
    EXPECT_EQ(listed.at(1).number, u"B02");
}

TEST_P(TypedRowsTest, editReadsNameTheFloorsAndTheRoomsTheyTouch)
{
    auto store = caseWithTwoRooms();
    EditStatements &edits = store->edits();
    const std::optional<StoredFloor> floor = edits.caseFloorNamed(K, QStringLiteral("-1"));
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->key, u"70");
    EXPECT_EQ(floor->name, u"-1");
    // Only floor names stored for the case match; "5" has no row.
    EXPECT_FALSE(edits.caseFloorNamed(K, QStringLiteral("5")));
    EXPECT_EQ(edits.caseFloors(K).size(), 1);
    // Only 701 is held. 702 is only leased, so the count is 1.
    EXPECT_EQ(edits.heldRoomCount(QStringLiteral("7")), 1);
    // The same building and floor give 1 for B02 and 0 for B01, because the held room 701 does not
    // count as free.
    EXPECT_EQ(edits.freeRoomCountOnFloor(QStringLiteral("7"), QStringLiteral("B02"), QStringLiteral("-1")),
              1);
    EXPECT_EQ(edits.freeRoomCountOnFloor(QStringLiteral("7"), QStringLiteral("B01"), QStringLiteral("-1")),
              0);
    const QList<StoredRoom> onFloor =
        edits.roomsOnFloor(QStringLiteral("7"), QStringLiteral("B01"), QStringLiteral("-1"));
    ASSERT_EQ(onFloor.size(), 1);
    EXPECT_EQ(onFloor.first().key, u"701");
    EXPECT_TRUE(onFloor.first().states.isHeld());

    // Only the held room 701 comes back, identified by "-1-1".
    const QList<StoredRoom> held = store->layout().heldRoomsOfBuilding(QStringLiteral("7"));
    ASSERT_EQ(held.size(), 1);
    EXPECT_EQ(held.first().identifier, u"-1-1");
    EXPECT_EQ(store->layout().caseRoomKeys(K), (QSet<QString>{QStringLiteral("701"), QStringLiteral("702")}));
}

TEST_P(TypedRowsTest, aProjectsBuildingsCarryNumberTagKeyAndFiling)
{
    // Uses a fresh store, without the two-room fixture.
    auto store = freshStore();
    addBuilding(*store, 3, QStringLiteral("总1"));
    addBuilding(*store, 4, QStringLiteral("总2"));
    sql(*store, QStringLiteral("update 房屋表 set 备案状态='已备案' where 幢编号=4"));
    sql(*store, QStringLiteral("insert into 商品房项目总备案表(受理编号,幢编号) values(?,3)"), {K});
    for (const auto &[b, tag] : {std::pair{3, "1号楼"}, std::pair{4, "2号楼"}})
        sql(*store,
            QStringLiteral("insert into 商品房项目总备案明细表(受理编号,幢编号,幢号标识) values(?,?,?)"),
            {K, b, QString::fromUtf8(tag)});

    // The labels are checked without sorting, so building 3 must come first.
    const QList<ProjectBuilding> labels = store->cases().projectBuildingLabels(K);
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels.at(0).number, u"总1");
    EXPECT_EQ(labels.at(0).tag, u"1号楼");
    EXPECT_EQ(labels.at(0).key, u"3");
    QList<ProjectBuilding> buildings = store->cases().projectBuildings(K);
    ASSERT_EQ(buildings.size(), 2);
    std::sort(buildings.begin(), buildings.end(),
              [](const ProjectBuilding &a, const ProjectBuilding &b) { return a.key < b.key; });
    // Building 3's NULL filing column reads as empty text.
    EXPECT_TRUE(buildings.at(0).filed.isEmpty());
    EXPECT_EQ(buildings.at(1).filed, u"已备案");
    EXPECT_EQ(store->cases().filedBuilding(K, true), QStringLiteral("3"));
    // The project building numbered 总2 resolves to key "4".
    EXPECT_EQ(store->edits().projectBuildingNumbered(K, QStringLiteral("总2")), u"4");
}
