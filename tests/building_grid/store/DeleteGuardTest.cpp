/*
 * Checks that each delete path of the building store spares a room holding a value in any of its
 * four status columns, while rooms whose status columns are NULL or '' go together with their case
 * rows. floorWithThreeRooms builds a fresh floor for each check, and oneState picks the column
 * that protects room 1. DeleteGuardTest repeats every check for each column on each backend from
 * allBackends(). DeleteGuardsTest covers the cascade around free rooms: floors and buildings go
 * only once nothing is left on them, placeholder rooms outlast stale-room clean-up, and empty keep
 * lists throw before deleting anything.
 */
#include "StoreTestSupport.h"

#include <functional>

using namespace storetest;

namespace {

const QString K = QStringLiteral("K-2024-001");

// Building 1, case K, floor 1 labelled "3". Room 1 carries one state (the test's parameter);
// room 2 has NULL in every status column, room 3 has '' everywhere. Every room is in the case.
enum Room { Protected = 1, NullStates = 2, EmptyStates = 3 };

// Sets exactly one column, chosen by index in the order reg, mortgage, seal, filed, which matches
// kNames in stateName. For example, oneState(2) gives a sealed room whose other three columns stay
// ''. column must lie in 0 to 3.
States oneState(int column)
{
    States s = kEmptyStates;
    const QString held = QStringLiteral("已登记");
    QVariant *columns[] = {&s.reg, &s.mortgage, &s.seal, &s.filed};
    *columns[column] = held;
    return s;
}

// Builds building 1 ("总1") in case K, a project row linking K to it under identifier '1', floor 1
// labelled "3", and rooms 301 to 303 identified 3-1 to 3-3. Only room 1 takes the caller's states.
std::unique_ptr<BuildingStore> floorWithThreeRooms(const States &protectedStates)
{
    auto store = freshStore();
    addBuilding(*store, 1, QStringLiteral("总1"));
    addCase(*store, K, 1);
    sql(*store,
        QStringLiteral("insert into 商品房项目总备案明细表(受理编号,幢编号,幢号标识) values(?,1,'1')"), {K});
    addFloor(*store, 1, 1, QStringLiteral("3"));
    addRoom(*store, Protected, 1, 1, QStringLiteral("3"), QStringLiteral("301"), QStringLiteral("3-1"),
            protectedStates);
    addRoom(*store, NullStates, 1, 1, QStringLiteral("3"), QStringLiteral("302"), QStringLiteral("3-2"),
            kNullStates);
    addRoom(*store, EmptyStates, 1, 1, QStringLiteral("3"), QStringLiteral("303"), QStringLiteral("3-3"),
            kEmptyStates);
    // Case-row identifiers repeat the rooms' own, so key 2 gives "3-2", the identifier of room 2.
    for (int key : {1, 2, 3})
        addCaseRoom(*store, K, key, QStringLiteral("3-%1").arg(key));
    return store;
}

// A named delete action; the name goes to SCOPED_TRACE so that a failure shows which family ran.
struct Family
{
    const char *name;
    std::function<void(BuildingStore &)> run;
};

// Every deleting family aimed at all three rooms of the floor.
const Family kRoomDeletes[] = {
    {"delStaleRooms",
     [](BuildingStore &s) { s.layout().delStaleRooms(K, QStringLiteral("1"), {QStringLiteral("999")}); }},
    {"delBuilding", [](BuildingStore &s) { s.edits().delBuilding(K, QStringLiteral("1")); }},
    {"delFloorRooms",
     [](BuildingStore &s) { s.edits().delFloorRooms(K, QStringLiteral("1"), QStringLiteral("3")); }},
    {"delRoom",
     [](BuildingStore &s) {
         // delRoom takes one key per call, so the loop reaches the same three rooms as the
         // floor-wide families. The delStaleRooms entry above keeps only "999", a number no room
         // has, so all three rooms are stale there.
         for (const char *key : {"1", "2", "3"})
             s.edits().delRoom(K, QString::fromLatin1(key));
     }},
    {"delRoomsByNumber",
     [](BuildingStore &s) {
         // Numbers 301, 302 and 303 in building '1' pick out rooms 1, 2 and 3 in turn.
         for (const char *number : {"301", "302", "303"})
             s.edits().delRoomsByNumber(K, QStringLiteral("1"), QString::fromLatin1(number));
     }},
};

/// Parameter: the state column that protects room 1, and the registry database.
class DeleteGuardTest : public registrytest::RegistryFixture<std::tuple<int, registrytest::Backend>>
{
protected:
    int state() const { return std::get<0>(GetParam()); }
};

} // namespace

TEST_P(DeleteGuardTest, roomsWithAStateSurviveAndNullStatesCountAsEmpty)
{
    // Each family gets a fresh floor, so rows removed by one family cannot make the next one pass.
    for (const Family &family : kRoomDeletes) {
        SCOPED_TRACE(family.name);
        auto store = floorWithThreeRooms(oneState(state()));
        family.run(*store);

        // Room 1 must survive whichever column holds its state, while rooms 2 and 3 must go, so
        // NULL and '' both count as no state.
        EXPECT_TRUE(roomExists(*store, Protected));
        EXPECT_TRUE(caseRoomExists(*store, Protected));
        EXPECT_FALSE(roomExists(*store, NullStates));
        EXPECT_FALSE(caseRoomExists(*store, NullStates));
        EXPECT_FALSE(roomExists(*store, EmptyStates));
        EXPECT_FALSE(caseRoomExists(*store, EmptyStates));
        // The protected room keeps its floor and its building.
        EXPECT_TRUE(floorExists(*store, 1));
        EXPECT_TRUE(buildingExists(*store, 1));
    }
}

TEST_P(DeleteGuardTest, staleFloorWithAProtectedRoomIsKeptWhole)
{
    auto store = floorWithThreeRooms(oneState(state()));
    // Only label "4" is kept, so floor "3" is stale. Room 1's state must keep the whole floor,
    // free rooms 2 and 3 and their case rows included.
    store->layout().delStaleFloors(K, QStringLiteral("1"), {QStringLiteral("4")});
    for (int key : {1, 2, 3}) {
        EXPECT_TRUE(roomExists(*store, key));
        EXPECT_TRUE(caseRoomExists(*store, key));
    }
    EXPECT_TRUE(floorExists(*store, 1));
}

TEST_P(DeleteGuardTest, projectBuildingWithAProtectedRoomIsKeptWhole)
{
    auto store = floorWithThreeRooms(oneState(state()));
    // Keeping only "总9" makes building 1 stale. The call must still report 1, while room 2 and
    // floor 1 stay.
    EXPECT_EQ(store->layout().delStaleProjectBuildings(K, {QStringLiteral("总9")}), 1);
    EXPECT_TRUE(roomExists(*store, NullStates));
    EXPECT_TRUE(floorExists(*store, 1));
}

namespace {
// Names a case such as "Mortgaged_" followed by backendName's text when the index is 1.
// backendName takes a TestParamInfo, so one is built from the backend alone with the same index.
std::string stateName(const ::testing::TestParamInfo<std::tuple<int, registrytest::Backend>> &param)
{
    static const char *const kNames[] = {"Registered", "Mortgaged", "Sealed", "Filed"};
    const auto &[state, backend] = param.param;
    return kNames[state] + std::string("_") +
           registrytest::backendName(::testing::TestParamInfo<registrytest::Backend>(backend, param.index));
}
} // namespace

// Four columns times each backend from allBackends(); every pair runs all three tests above.
INSTANTIATE_TEST_SUITE_P(EachState, DeleteGuardTest,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3), registrytest::allBackends()),
                         stateName);

REGISTRY_SUITE(DeleteGuardsTest);

TEST_P(DeleteGuardsTest, freeFloorGoesWithItsRoomsAndCaseRowsUnlessARoomRemains)
{
    // Every room is free, so only the layout rules decide what goes.
    auto store = floorWithThreeRooms(kNullStates);
    addFloor(*store, 2, 1, QStringLiteral("4"));
    // A room without identifier is not removed by the layout clean-up, so its floor must stay.
    addRoom(*store, 4, 1, 2, QStringLiteral("4"), QStringLiteral("401"), QVariant(), kNullStates);
    addCaseRoom(*store, K, 4, QStringLiteral("4-1"));

    // Only "5" is kept, so floors "3" and "4" are both stale. Floor "3" holds only free rooms that
    // have identifiers, so it must go with them and with their case rows.
    store->layout().delStaleFloors(K, QStringLiteral("1"), {QStringLiteral("5")});

    for (int key : {1, 2, 3}) {
        EXPECT_FALSE(roomExists(*store, key));
        EXPECT_FALSE(caseRoomExists(*store, key));
    }
    EXPECT_FALSE(floorExists(*store, 1));
    EXPECT_TRUE(roomExists(*store, 4));
    EXPECT_TRUE(caseRoomExists(*store, 4));
    EXPECT_TRUE(floorExists(*store, 2));
}

TEST_P(DeleteGuardsTest, placeholderRoomsSurviveStaleRoomCleanUp)
{
    auto store = floorWithThreeRooms(kNullStates);
    // The extra rooms have number 000, numbers 304x and 305y, an empty identifier, and number
    // 307x1. The first four must survive, while 307x1 goes like rooms 2 and 3.
    addRoom(*store, 10, 1, 1, QStringLiteral("3"), QStringLiteral("000"), QStringLiteral("3-10"),
            kNullStates);
    addRoom(*store, 11, 1, 1, QStringLiteral("3"), QStringLiteral("304x"), QStringLiteral("3-11"));
    addRoom(*store, 12, 1, 1, QStringLiteral("3"), QStringLiteral("305y"), QStringLiteral("3-12"));
    addRoom(*store, 13, 1, 1, QStringLiteral("3"), QStringLiteral("306"), QStringLiteral(""));
    addRoom(*store, 14, 1, 1, QStringLiteral("3"), QStringLiteral("307x1"), QStringLiteral("3-14"));
    for (int key : {10, 11, 12, 13, 14})
        addCaseRoom(*store, K, key, QString());

    // floorAndNumber turns floor "3" and number "301" into the one kept entry, which names room 1
    // alone.
    store->layout().delStaleRooms(K, QStringLiteral("1"),
                                  {LayoutWriter::floorAndNumber(QStringLiteral("3"), QStringLiteral("301"))});

    EXPECT_TRUE(roomExists(*store, 1)); // still in the layout
    for (int key : {10, 11, 12, 13}) {
        EXPECT_TRUE(roomExists(*store, key)) << key;
        EXPECT_TRUE(caseRoomExists(*store, key)) << key;
    }
    for (int key : {2, 3, 14}) {
        EXPECT_FALSE(roomExists(*store, key)) << key;
        EXPECT_FALSE(caseRoomExists(*store, key)) << key;
    }
}

TEST_P(DeleteGuardsTest, floorAndBuildingRecordsGoOnlyWhenNoRoomIsLeftOnThem)
{
    auto store = floorWithThreeRooms(kNullStates);
    addFloor(*store, 2, 1, QStringLiteral("4"));

    // Rooms 1 to 3 still sit on floor 1, so neither the delete by key nor the delete by label "3"
    // may remove it, even though every room is free.
    store->connection().execute(QStringLiteral("DelFloorByKey"), {{QStringLiteral("l"), 1}});
    store->connection().execute(QStringLiteral("DelFloorByName"),
                                {{QStringLiteral("b"), 1}, {QStringLiteral("f"), QStringLiteral("3")}});
    EXPECT_TRUE(floorExists(*store, 1));

    store->connection().execute(QStringLiteral("DelFloorByName"),
                                {{QStringLiteral("b"), 1}, {QStringLiteral("f"), QStringLiteral("4")}});
    EXPECT_FALSE(floorExists(*store, 2));

    // A room still pointing at the floor by label alone also keeps it.
    addFloor(*store, 3, 1, QStringLiteral("5"));
    // Floor key 99 names no floor, so only building 1 and label "5" tie room 20 to floor 3.
    addRoom(*store, 20, 1, 99, QStringLiteral("5"), QStringLiteral("501"), QStringLiteral("5-1"));
    store->connection().execute(QStringLiteral("DelFloorByKey"), {{QStringLiteral("l"), 3}});
    EXPECT_TRUE(floorExists(*store, 3));
}

TEST_P(DeleteGuardsTest, freeBuildingIsRemovedWithFloorsAndProjectRow)
{
    // With every room free, the building, its floor and its project row must all go.
    auto store = floorWithThreeRooms(kEmptyStates);
    store->edits().delBuilding(K, QStringLiteral("1"));
    EXPECT_FALSE(buildingExists(*store, 1));
    EXPECT_FALSE(floorExists(*store, 1));
    EXPECT_EQ(count(*store, QStringLiteral("select count(*) from 商品房项目总备案明细表")), 0);

    // A mortgage state on room 1 keeps the project row in place.
    auto guarded = floorWithThreeRooms(oneState(1));
    guarded->edits().delBuilding(K, QStringLiteral("1"));
    EXPECT_EQ(count(*guarded, QStringLiteral("select count(*) from 商品房项目总备案明细表")), 1);
}

TEST_P(DeleteGuardsTest, staleProjectBuildingsGoWithTheirRoomsAndFloors)
{
    auto store = floorWithThreeRooms(kNullStates);
    addBuilding(*store, 2, QStringLiteral("总2"));
    sql(*store,
        QStringLiteral("insert into 商品房项目总备案明细表(受理编号,幢编号,幢号标识) values(?,2,'2')"), {K});

    // Keeping only "总2" makes building 1 stale. Its room and floor go, the call reports 1, and
    // building 2's project row stays.
    EXPECT_EQ(store->layout().delStaleProjectBuildings(K, {QStringLiteral("总2")}), 1);
    EXPECT_FALSE(roomExists(*store, NullStates));
    EXPECT_FALSE(floorExists(*store, 1));
    EXPECT_EQ(count(*store, QStringLiteral("select count(*) from 商品房项目总备案明细表 where 幢编号=2")), 1);
}

// Each clean-up list names what the layout keeps. Without one, "not in" would match every row:
// the whole building's free rooms, floors or the project's buildings would go.
TEST_P(DeleteGuardsTest, emptyKeepListsAreRefusedAndDeleteNothing)
{
    const Family kEmptyLists[] = {
        {"delStaleRooms", [](BuildingStore &s) { s.layout().delStaleRooms(K, QStringLiteral("1"), {}); }},
        {"delStaleFloors", [](BuildingStore &s) { s.layout().delStaleFloors(K, QStringLiteral("1"), {}); }},
        {"delStaleProjectBuildings", [](BuildingStore &s) { s.layout().delStaleProjectBuildings(K, {}); }},
    };
    for (const Family &family : kEmptyLists) {
        SCOPED_TRACE(family.name);
        // All rooms are free here, so any row deleted before the throw would show in the checks
        // below.
        auto store = floorWithThreeRooms(kNullStates);
        EXPECT_THROW(family.run(*store), LorvaneDbError);
        for (int key : {Protected, NullStates, EmptyStates}) {
            EXPECT_TRUE(roomExists(*store, key));
            EXPECT_TRUE(caseRoomExists(*store, key));
        }
        EXPECT_TRUE(floorExists(*store, 1));
        EXPECT_TRUE(buildingExists(*store, 1));
        EXPECT_EQ(count(*store, QStringLiteral("select count(*) from 商品房项目总备案明细表")), 1);
    }
}
