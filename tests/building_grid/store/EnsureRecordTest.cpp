/*
 * Tests how the store issues keys and how the ensure methods either find an existing building,
 * floor, room or project record or create one. traceOf collects the statement labels the
 * connection reports while an action runs, so a test can check that a statement did or did not
 * run, for example that no room key was issued before a refusal. floorName reads a floor's label
 * back after a rename. Each test starts from freshStore and checks rows through direct count and
 * select queries.
 */
#include "StoreTestSupport.h"

#include <QSet>

using namespace storetest;

namespace {

const QString K = QStringLiteral("K1");
// A single U+2014 character, used to build floor labels in the long-dash form that ensureFloor
// rewrites.
const QString kLongDash = QString(QChar(0x2014));

// The trace callback holds labels by reference, so it is cleared once action returns. The actions
// passed here catch their own exceptions with EXPECT_THROW, so that clearing line is reached.
QStringList traceOf(BuildingStore &store, const std::function<void()> &action)
{
    QStringList labels;
    store.connection().setTrace([&](const QString &label) { labels << label; });
    action();
    store.connection().setTrace({});
    return labels;
}

QString floorName(BuildingStore &s, int l)
{
    QSqlQuery q = sql(s, QStringLiteral("select 层名 from 房屋层表 where 层编号=?"), {l});
    // Returns an empty string when no floor has key l.
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace

REGISTRY_SUITE(KeyIssueTest);

TEST_P(KeyIssueTest, shouldIssueDistinctKeysAndInsertTheirRows)
{
    auto store = freshStore();
    addBuilding(*store, 7);
    QSet<QString> houses;
    for (int n = 0; n < 3; ++n)
        houses << store->keys().GetMaxHouse();
    EXPECT_EQ(houses.size(), 3);
    EXPECT_FALSE(houses.contains(QStringLiteral("7")));
    for (const QString &b : houses)
        EXPECT_TRUE(buildingExists(*store, b.toInt()));

    const QString layer1 = store->keys().GetMaxLayerID();
    const QString layer2 = store->keys().GetMaxLayerID();
    EXPECT_NE(layer1, layer2);

    // A room key issued for building 7 comes with its room row. A non-numeric building key such as
    // "seven" must throw.
    const QString room = store->keys().GetMaxRoom(QStringLiteral("7"));
    EXPECT_EQ(
        count(*store, QStringLiteral("select count(*) from 房间表 where 房间编号=? and 幢编号=7"), {room}),
        1);
    EXPECT_NE(store->keys().GetMaxRoom(QStringLiteral("7")), room);
    EXPECT_THROW(store->keys().GetMaxRoom(QStringLiteral("seven")), LorvaneDbError);
}

REGISTRY_SUITE(EnsureRecordTest);

TEST_P(EnsureRecordTest, shouldReuseExistingRecordsAndCreateMissingOnes)
{
    auto store = freshStore();
    addBuilding(*store, 5);
    EXPECT_EQ(store->layout().ensureBuilding(QStringLiteral("5")), u"5");
    // "42" names no building, so a new one is created under a freshly issued key rather than under
    // 42.
    const QString created = store->layout().ensureBuilding(QStringLiteral("42"));
    EXPECT_NE(created, u"42");
    EXPECT_TRUE(buildingExists(*store, created.toInt()));

    // The same building and label return the same floor, another building with that label gets its
    // own floor, and building 5 ends with a single floor row.
    const QString floor = store->layout().ensureFloor(QStringLiteral("5"), QStringLiteral("12"));
    EXPECT_EQ(store->layout().ensureFloor(QStringLiteral("5"), QStringLiteral("12")), floor);
    EXPECT_NE(store->layout().ensureFloor(created, QStringLiteral("12")), floor);
    EXPECT_EQ(count(*store, QStringLiteral("select count(*) from 房屋层表 where 幢编号=5")), 1);

    // The arguments run case, building, floor label, number, unit, identifier. The select below
    // checks that each value lands in its column and that 层编号 is the floor returned by
    // ensureFloor.
    const QString room =
        store->layout().ensureRoom(K, QStringLiteral("5"), QStringLiteral("12"), QStringLiteral("1203"),
                                   QStringLiteral("2"), QStringLiteral("12-3"));
    QSqlQuery q = sql(
        *store, QStringLiteral("select 幢编号,层编号,层次,单元,房号,房号标识 from 房间表 where 房间编号=?"),
        {room});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 5);
    EXPECT_EQ(q.value(1).toString(), floor);
    EXPECT_EQ(q.value(2).toString(), u"12");
    EXPECT_EQ(q.value(3).toString(), u"2");
    EXPECT_EQ(q.value(4).toString(), u"1203");
    EXPECT_EQ(q.value(5).toString(), u"12-3");

    // Writing the same room again updates it and its case row instead of adding new ones.
    const QString again =
        store->layout().ensureRoom(K, QStringLiteral("5"), QStringLiteral("12"), QStringLiteral("1203"),
                                   QString(), QStringLiteral("12-4"));
    EXPECT_EQ(again, room);
    EXPECT_EQ(count(*store, QStringLiteral("select count(*) from 房间表")), 1);
    EXPECT_EQ(
        count(*store,
              QStringLiteral("select count(*) from 房产项目备案明细表 where 受理编号=? and 房号标识='12-4'"),
              {K}),
        1);
    EXPECT_EQ(count(*store, QStringLiteral("select count(*) from 房产项目备案明细表")), 1);
    // The null unit of the second write is stored as ''.
    EXPECT_EQ(count(*store, QStringLiteral("select count(*) from 房间表 where 单元=''")), 1);
}

TEST_P(EnsureRecordTest, roomIsRefusedBeforeAnyKeyWhenItsFloorOrBuildingIsMissing)
{
    auto store = freshStore();
    addBuilding(*store, 5);
    addFloor(*store, 1, 5, QStringLiteral("1"));
    auto roomsNow = [&] { return count(*store, QStringLiteral("select count(*) from 房间表")); };

    // Floor "2" does not exist in building 5. The trace must show no GetMaxRoom, so the refusal
    // comes before any room key is issued.
    const QStringList labels = traceOf(*store, [&] {
        EXPECT_THROW(store->layout().ensureRoom(K, QStringLiteral("5"), QStringLiteral("2"),
                                                QStringLiteral("201"), QStringLiteral("1"),
                                                QStringLiteral("2-1")),
                     LorvaneDbError);
    });
    EXPECT_FALSE(labels.contains(QStringLiteral("GetMaxRoom")));
    EXPECT_THROW(store->layout().ensureRoom(K, QStringLiteral("6"), QStringLiteral("1"),
                                            QStringLiteral("101"), QStringLiteral("1"),
                                            QStringLiteral("1-1")),
                 LorvaneDbError);
    EXPECT_EQ(roomsNow(), 0);
    EXPECT_EQ(count(*store, QStringLiteral("select count(*) from 房产项目备案明细表")), 0);
}

TEST_P(EnsureRecordTest, dashedFloorLabelTakesOverTheOlderLongDashRecord)
{
    auto store = freshStore();
    addBuilding(*store, 1);
    addBuilding(*store, 2);
    addFloor(*store, 10, 1, kLongDash + QStringLiteral("1"));
    addFloor(*store, 20, 2, kLongDash + QStringLiteral("1"));
    addFloor(*store, 30, 1, kLongDash + QStringLiteral("2") + kLongDash + kLongDash + QStringLiteral("3"));

    // Floors 10 and 20 share the long-dash form of "-1" in buildings 1 and 2. Asking building 1
    // for "-1" returns floor 10 and renames it, leaving floor 20 as it was.
    EXPECT_EQ(store->layout().ensureFloor(QStringLiteral("1"), QStringLiteral("-1")), u"10");
    EXPECT_EQ(floorName(*store, 10), u"-1");
    EXPECT_EQ(floorName(*store, 20), kLongDash + QStringLiteral("1")); // another building is left alone
    // Every "-" of the label stands for a long dash in the old record.
    EXPECT_EQ(store->layout().ensureFloor(QStringLiteral("1"), QStringLiteral("-2--3")), u"30");

    // A label without "-" must not run FixDashFloorName, so floor 20 keeps its long dash.
    const QStringList plain =
        traceOf(*store, [&] { store->layout().ensureFloor(QStringLiteral("2"), QStringLiteral("1")); });
    EXPECT_FALSE(plain.contains(QStringLiteral("FixDashFloorName")));
    EXPECT_EQ(floorName(*store, 20), kLongDash + QStringLiteral("1"));
}

TEST_P(EnsureRecordTest, dashFixNeverMakesTwoFloorsWithOneLabel)
{
    auto store = freshStore();
    addBuilding(*store, 1);
    addFloor(*store, 10, 1, QStringLiteral("-1"));
    addFloor(*store, 11, 1, kLongDash + QStringLiteral("1"));
    // Floor 10 already carries "-1", so it is returned and floor 11 is not renamed; only one floor
    // holds the label.
    EXPECT_EQ(store->layout().ensureFloor(QStringLiteral("1"), QStringLiteral("-1")), u"10");
    EXPECT_EQ(count(*store, QStringLiteral("select count(*) from 房屋层表 where 层名='-1'")), 1);
}

REGISTRY_SUITE(ProjectWriteTest);

TEST_P(ProjectWriteTest, upsertProjectBuildingIsStableAcrossRepeatedWrites)
{
    auto store = freshStore();
    // As the checks show, the arguments are case, 幢号, 幢号标识, floor label and room number: the
    // building row holds '总1', and a room '1号楼' sits on floor '1'.
    const QString b = store->layout().upsertProjectBuilding(K, QStringLiteral("总1"), QStringLiteral("1号楼"),
                                                            QStringLiteral("1"), QStringLiteral("1号楼"));
    EXPECT_EQ(count(*store, QStringLiteral("select count(*) from 房屋表 where 幢编号=? and 幢号='总1'"), {b}),
              1);
    EXPECT_EQ(count(*store,
                    QStringLiteral("select count(*) from 房间表 r inner join 房屋层表 l on r.层编号=l.层编号 "
                                   "where r.幢编号=? and l.层名='1' and r.房号='1号楼'"),
                    {b}),
              1);

    // A second write with a new 幢号标识 reuses the building, floor and room, and only the project row
    // changes.
    const QString same = store->layout().upsertProjectBuilding(
        K, QStringLiteral("总1"), QStringLiteral("一号楼"), QStringLiteral("1"), QStringLiteral("1号楼"));
    EXPECT_EQ(same, b);
    EXPECT_EQ(count(*store, QStringLiteral("select count(*) from 房屋表")), 1);
    EXPECT_EQ(count(*store, QStringLiteral("select count(*) from 房屋层表")), 1);
    EXPECT_EQ(count(*store, QStringLiteral("select count(*) from 房间表")), 1);
    EXPECT_EQ(
        count(*store, QStringLiteral("select count(*) from 商品房项目总备案明细表 where 幢号标识='一号楼'")),
        1);
    EXPECT_EQ(store->layout().delStaleProjectBuildings(K, {QStringLiteral("总1")}), 1);
}

TEST_P(EnsureRecordTest, dispatchesByTableAndRefusesOthers)
{
    auto store = freshStore();
    addBuilding(*store, 5);
    // EnsureRecord picks the ensure method by table name and takes named values: b and f for 房屋层表;
    // k, b, f, r, u and i for 房间表; and b alone for 房屋表.
    const QString floor =
        store->layout().EnsureRecord(QStringLiteral("房屋层表"), {{"b", 5}, {"f", QStringLiteral("-1")}});
    const QString room =
        store->layout().EnsureRecord(QStringLiteral("房间表"), {{"k", K},
                                                                {"b", 5},
                                                                {"f", QStringLiteral("-1")},
                                                                {"r", QStringLiteral("01")},
                                                                {"u", 1},
                                                                {"i", QStringLiteral("-1-1")}});
    QSqlQuery q = sql(*store, QStringLiteral("select 层编号,房号标识 from 房间表 where 房间编号=?"), {room});
    ASSERT_TRUE(q.next());
    // The room lands on the floor that the first call returned.
    EXPECT_EQ(q.value(0).toString(), floor);
    EXPECT_EQ(q.value(1).toString(), u"-1-1");
    EXPECT_EQ(store->layout().EnsureRecord(QStringLiteral("房屋表"), {{"b", 5}}), u"5");
    // Any other table name throws.
    EXPECT_THROW(store->layout().EnsureRecord(QStringLiteral("楼盘表"), {}), LorvaneDbError);
}
