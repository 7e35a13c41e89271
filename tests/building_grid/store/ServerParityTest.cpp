// What the registry servers do differently, made alike by the store: checked on each of them.

#include "StoreTestSupport.h"

#include "store/StatementCatalogue.h"

#include <QRegularExpression>

#include <utility>

// The libraries' classes by their short names.
using namespace lorvane;

using namespace storetest;

namespace {

const QString K = QStringLiteral("K-1");

} // namespace

REGISTRY_SUITE(ServerParity);

// An empty or unreadable key matches no row, everywhere; on some servers a text bound to an
// integer column is an error instead.
TEST_P(ServerParity, aKeyThatIsNoNumberAffectsNoRow)
{
    auto store = freshStore();
    addBuilding(*store, 1);
    addCase(*store, K, 1);
    for (const QString &bad : {QString(), QStringLiteral("abc"), QStringLiteral(" ")}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_TRUE(
            store->connection()
                .query(QStringLiteral("SelBuilding"), {{QStringLiteral("b"), StoreConnection::keyValue(bad)}})
                .isEmpty());
        EXPECT_NO_THROW(store->edits().delBuilding(K, bad));
        EXPECT_TRUE(buildingExists(*store, 1));
    }
    const QString issued = store->layout().ensureBuilding(QString());
    EXPECT_GT(issued.toLongLong(), 1);
    EXPECT_TRUE(buildingExists(*store, int(issued.toLongLong())));
}

// An identifier without its separator has no floor label; it neither fails the listing nor
// hides the other rooms.
TEST_P(ServerParity, identifiersWithoutASeparatorListWithAnEmptyFloor)
{
    auto store = freshStore();
    addBuilding(*store, 1);
    addCase(*store, K, 1);
    addFloor(*store, 1, 1, QStringLiteral("3"));
    addFloor(*store, 2, 1, QStringLiteral("-1"));
    addRoom(*store, 1, 1, 1, QStringLiteral("3"), QStringLiteral("301"), QStringLiteral("3-1"));
    addRoom(*store, 2, 1, 1, QStringLiteral("3"), QStringLiteral("302"), QStringLiteral("302"));
    addRoom(*store, 3, 1, 2, QStringLiteral("-1"), QStringLiteral("01"), QStringLiteral("-1-1"));
    addRoom(*store, 4, 1, 2, QStringLiteral("-1"), QStringLiteral("02"), QStringLiteral("-1"));
    for (const auto &[key, id] : {std::pair{1, "3-1"}, {2, "302"}, {3, "-1-1"}, {4, "-1"}})
        addCaseRoom(*store, K, key, QString::fromUtf8(id));

    const auto floors = [&](const char *label) {
        QStringList result;
        for (const QVariantMap &row :
             store->connection().query(QString::fromLatin1(label), {{QStringLiteral("k"), K}}))
            result << row.value(QStringLiteral("层次")).toString();
        return result;
    };
    EXPECT_EQ(floors("SelCaseRoomsPositive"), (QStringList{QStringLiteral("3"), QString()}));
    EXPECT_EQ(floors("SelCaseRoomsNegative"), (QStringList{QStringLiteral("-1"), QString()}));
    EXPECT_EQ(floors("SelCaseRoomsOrdered").size(), 4);

    // Renaming a floor keeps the part of each identifier from its separator on.
    store->edits().renameFloorByKey(K, QStringLiteral("1"), QStringLiteral("三"));
    EXPECT_EQ(count(*store, QStringLiteral("select count(*) from 房间表 where 房号标识=?"),
                    {QStringLiteral("三-1")}),
              1);
}

// Placeholder rooms are kept in either letter case, whatever the server's collation.
TEST_P(ServerParity, placeholderRoomsAreKeptInEitherLetterCase)
{
    auto store = freshStore();
    addBuilding(*store, 1);
    addCase(*store, K, 1);
    addFloor(*store, 1, 1, QStringLiteral("1"));
    const QStringList numbers{QStringLiteral("10x"), QStringLiteral("10X"), QStringLiteral("10y"),
                              QStringLiteral("10Y"), QStringLiteral("000"), QStringLiteral("101")};
    for (int n = 0; n < numbers.size(); ++n)
        addRoom(*store, n + 1, 1, 1, QStringLiteral("1"), numbers[n], QStringLiteral("1-%1").arg(n + 1));
    store->layout().delStaleRooms(K, QStringLiteral("1"), {QStringLiteral("999")});
    for (int n = 0; n < numbers.size() - 1; ++n)
        EXPECT_TRUE(roomExists(*store, n + 1)) << numbers[n].toStdString();
    EXPECT_FALSE(roomExists(*store, int(numbers.size())));
    EXPECT_EQ(
        store->connection().query(QStringLiteral("SelBuildingRooms"), {{QStringLiteral("k"), K}}).size(), 0);
}

// The default rules are stored as the office wrote them, in Chinese, on every server.
TEST_P(ServerParity, seededRulesKeepTheirChineseTexts)
{
    auto store = freshStore();
    store->rules().SeedRoomRules(QStringLiteral("张三"));
    const auto rule = store->rules().OpenRoomRule(1, QStringLiteral("张三"));
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->rule.firstbit, u"楼层");
    EXPECT_EQ(rule->rule.orie, u"从左向右");
    for (const QString &label : store->connection().labels())
        EXPECT_FALSE(StatementCatalogue::instance().find(label)->sql.contains(QStringLiteral("'从")))
            << label.toStdString();
}

// The find/replace settings are written where the table has them, whatever case the server
// reports the column names in; before, a server folding names made the save skip them silently.
TEST_P(ServerParity, seedSettingsAreSavedWhereverTheColumnsExist)
{
    auto store = freshStore();
    store->rules().saveRoomRule(
        1, QStringLiteral("u"),
        {QString(), QString(), QStringLiteral("楼层"), QStringLiteral("递增"), QStringLiteral("从左向右")},
        RoomRuleSeeds{QStringLiteral("f"), QStringLiteral("r"), QStringLiteral("2"), 3});
    EXPECT_EQ(count(*store,
                    QStringLiteral("select count(*) from tabRoomSetup where findseed='f' and increplace=3")),
              1);
}

TEST(ServerConnection, aRefusedConnectionCarriesTheServersText)
{
    const QString server = registrytest::serverConnString();
    ASSERT_FALSE(server.isEmpty());
    BuildingStore store;
    QString to = server;
    to.replace(QRegularExpression(QStringLiteral("Database=[^;]*")),
               QStringLiteral("Database=no_such_registry"));
    try {
        store.open(to);
        FAIL() << "a missing database opened";
    } catch (const LorvaneDbError &e) {
        EXPECT_TRUE(e.driverText().contains(QStringLiteral("no_such_registry"))) << e.what();
    }
    EXPECT_FALSE(store.isOpen());
}

TEST(ServerConnection, aDatabaseWithoutTheServerFunctionsIsRefusedWithWhatToDo)
{
    registrytest::useBackend(registrytest::Backend::Postgres);
    const QString fresh = registrytest::freshRegistry();
    BuildingStore store;
    try {
        store.open(QString(fresh).remove(QStringLiteral(";Create=yes")));
        FAIL() << "a database without the functions opened";
    } catch (const LorvaneDbError &e) {
        EXPECT_TRUE(e.driverText().contains(QStringLiteral("db/postgresql/schema.sql"))) << e.what();
    }
    EXPECT_NO_THROW(store.open(fresh));
    registrytest::dropScratchRegistries();
    registrytest::useBackend(registrytest::Backend::Sqlite);
}

// Keys issued together for a new building's rooms step over keys that rows written without the
// key routines already hold, and each comes with its row, as GetMaxRoom's do.
TEST_P(ServerParity, roomKeysIssuedTogetherAreFreshAndCarryTheirRows)
{
    auto store = freshStore();
    addBuilding(*store, 1);
    addFloor(*store, 1, 1, QStringLiteral("1"));
    for (int key : {1, 2, 3, 7})
        addRoom(*store, key, 1, 1, QStringLiteral("1"), QString::number(100 + key),
                QStringLiteral("1-%1").arg(key));
    const QString first = store->keys().GetMaxRoom(QStringLiteral("1"));

    LayoutWriter::KnownRooms known = store->layout().knownRooms(K, QStringLiteral("1"));
    EXPECT_EQ(known.byFloorAndNumber.value(
                  LayoutWriter::floorAndNumber(QStringLiteral("1"), QStringLiteral("107"))),
              u"7");
    store->layout().reserveRoomKeys(known, QStringLiteral("1"), 20);
    ASSERT_EQ(known.issued.size(), 20);
    QSet<QString> distinct(known.issued.cbegin(), known.issued.cend());
    distinct.insert(first);
    EXPECT_EQ(distinct.size(), 21);
    for (const QString &key : known.issued) {
        EXPECT_GT(key.toLongLong(), 7);
        EXPECT_EQ(count(*store, QStringLiteral("select count(*) from 房间表 where 房间编号=? and 幢编号=1"),
                        {key.toLongLong()}),
                  1);
    }
    EXPECT_THROW(store->layout().reserveRoomKeys(known, QStringLiteral("one"), 2), LorvaneDbError);
}
