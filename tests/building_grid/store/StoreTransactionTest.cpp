/*
 * Checks that BuildingStore::Transaction makes a group of writes all-or-nothing. A throwing
 * statement, an inner scope left without commit, or a refused last step of a multi-step edit each
 * leave the registry as it was. A floor rename updates floor labels, room identifiers and case
 * rows together. OwnerRoomTest checks that refilling the owner listing replaces its rows, orders
 * them by numeric key and keeps them outside the registry database.
 */
#include "StoreTestSupport.h"

using namespace storetest;

namespace {

const QString K = QStringLiteral("K1");

qlonglong floors(BuildingStore &s)
{
    return count(s, QStringLiteral("select count(*) from 房屋层表"));
}

} // namespace

REGISTRY_SUITE(StoreTransactionTest);

TEST_P(StoreTransactionTest, failingStatementRollsBackEverythingBeforeIt)
{
    auto store = freshStore();
    addBuilding(*store, 1);
    try {
        // The throw leaves this scope before commit, so the transaction is destroyed uncommitted
        // and undoes the writes before the failing statement.
        BuildingStore::Transaction t(*store);
        store->layout().ensureFloor(QStringLiteral("1"), QStringLiteral("1"));
        store->keys().GetMaxHouse();
        store->connection().execute(QStringLiteral("UpdFloorRow"),
                                    {{QStringLiteral("b"), 1}}); // values missing
        t.commit();
        ADD_FAILURE() << "the failing statement did not throw";
    } catch (const LorvaneDbError &e) {
        EXPECT_EQ(e.label(), u"UpdFloorRow");
    }
    // The floor written inside the transaction is gone, while the building added before it
    // remains.
    EXPECT_EQ(floors(*store), 0);
    EXPECT_EQ(count(*store, QStringLiteral("select count(*) from 房屋表")), 1);
}

TEST_P(StoreTransactionTest, abandonedInnerScopeMakesTheOuterCommitRollBack)
{
    auto store = freshStore();
    addBuilding(*store, 1);
    BuildingStore::Transaction outer(*store);
    store->layout().ensureFloor(QStringLiteral("1"), QStringLiteral("1"));
    try {
        // This scope ends by a throw without commit, which marks the enclosing transaction failed.
        BuildingStore::Transaction inner(*store);
        store->layout().ensureFloor(QStringLiteral("1"), QStringLiteral("2"));
        throw std::runtime_error("step failed");
    } catch (const std::runtime_error &) {
        // a caller that swallows the error must not get half a write
    }
    // The outer commit then throws and undoes the floors written by both scopes.
    EXPECT_THROW(outer.commit(), LorvaneDbError);
    EXPECT_EQ(floors(*store), 0);

    // After the failed transaction, a new one on the same store commits normally.
    BuildingStore::Transaction next(*store);
    store->layout().ensureFloor(QStringLiteral("1"), QStringLiteral("3"));
    next.commit();
    EXPECT_EQ(floors(*store), 1);
}

TEST_P(StoreTransactionTest, familyFailingInItsLastStepLeavesNoTrace)
{
    auto store = freshStore();
    addBuilding(*store, 1);
    addCase(*store, K, 1);
    addFloor(*store, 1, 1, QStringLiteral("3"));
    addRoom(*store, 1, 1, 1, QStringLiteral("3"), QStringLiteral("301"), QStringLiteral("3-1"));
    addCaseRoom(*store, K, 1, QStringLiteral("3-1"));
    // Deletes on the floor table now fail with a text holding "injected", so delFloorRooms fails
    // at its deleteFloor step.
    registrytest::refuseOn(*store, backend(), QStringLiteral("房屋层表"), QStringLiteral("delete"));
    try {
        store->edits().delFloorRooms(K, QStringLiteral("1"), QStringLiteral("3"));
        ADD_FAILURE() << "the refused delete did not throw";
    } catch (const LorvaneDbError &e) {
        EXPECT_EQ(e.label(), u"DelFloorRooms.deleteFloor");
        EXPECT_TRUE(e.driverText().contains(QStringLiteral("injected")));
    }
    // Any room or case row the earlier steps removed is back after the rollback.
    EXPECT_TRUE(roomExists(*store, 1));
    EXPECT_TRUE(caseRoomExists(*store, 1));
}

TEST_P(StoreTransactionTest, renameFloorMovesLabelsIdentifiersAndCaseRowsTogether)
{
    auto store = freshStore();
    addBuilding(*store, 1);
    addCase(*store, K, 1);
    addFloor(*store, 1, 1, QStringLiteral("地下一层"));
    addFloor(*store, 2, 1, QStringLiteral("-2"));
    addRoom(*store, 1, 1, 1, QStringLiteral("地下一层"), QStringLiteral("B101"),
            QStringLiteral("地下一层-3"));
    addRoom(*store, 2, 1, 2, QStringLiteral("-2"), QStringLiteral("B201"), QStringLiteral("-2-1"));
    addCaseRoom(*store, K, 1, QStringLiteral("地下一层-3"));
    addCaseRoom(*store, K, 2, QStringLiteral("-2-1"));

    // renameFloor finds the floor by its label and renameFloorByKey by its key. Each rewrites the
    // label prefix of each identifier, so "-2-1" becomes "-3-1" in both the room row and the case
    // row.
    store->edits().renameFloor(K, QStringLiteral("地下一层"), QStringLiteral("负一层"));
    store->edits().renameFloorByKey(K, QStringLiteral("2"), QStringLiteral("-3"));

    QSqlQuery q =
        sql(*store, QStringLiteral(
                        "select r.层次,r.房号标识,m.房号标识 from 房间表 r inner join 房产项目备案明细表 m "
                        "on r.房间编号=m.房间编号 order by r.房间编号"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"负一层");
    EXPECT_EQ(q.value(1).toString(), u"负一层-3");
    EXPECT_EQ(q.value(2).toString(), u"负一层-3");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"-3");
    EXPECT_EQ(q.value(1).toString(), u"-3-1");
    EXPECT_EQ(q.value(2).toString(), u"-3-1");
    EXPECT_EQ(count(*store, QStringLiteral("select count(*) from 房屋层表 where 层名 in ('负一层','-3')")),
              2);
}

REGISTRY_SUITE(OwnerRoomTest);

TEST_P(OwnerRoomTest, refillReplacesTheRowsAndListsThemByNumericKey)
{
    auto store = freshStore();
    const QString odd = QStringLiteral("1'-\"; --");
    auto row = [](const QString &key, const QString &number, const QString &identifier) {
        StoredRoom room;
        // The floor is the identifier's text before its first dash, for example "1" for "1-2".
        room.floor = identifier.section(u'-', 0, 0);
        room.number = number;
        room.identifier = identifier;
        room.key = key;
        return room;
    };
    // The second refill must replace this row with key 5, not add to it.
    store->cases().refillOwnerRoom({row(QStringLiteral("5"), QStringLiteral("old"), QStringLiteral("9-1"))});
    store->cases().refillOwnerRoom({row(QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("1-1")),
                                    row(QStringLiteral("9"), odd, QStringLiteral("1-2")),
                                    row(QStringLiteral("10"), QStringLiteral("103"), QStringLiteral("1-3"))});

    // Keys are ordered as numbers: 9, 10, 100. Ordered as text, 10 and 100 would come before 9.
    const QList<StoredRoom> rows = store->cases().ownerRoomsOrdered();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].key, u"9");
    // odd holds quotes, a semicolon and a comment dash, and must come back unchanged.
    EXPECT_EQ(rows[0].number, odd);
    EXPECT_EQ(rows[0].identifier, u"1-2");
    EXPECT_EQ(rows[0].floor, u"1");
    EXPECT_EQ(rows[1].key, u"10");
    EXPECT_EQ(rows[2].key, u"100");
    // The listing lives beside the registry database, never in it.
    QSqlQuery inRegistry(store->database());
    // The registry connection has no OwnerRoom table, so this query fails.
    EXPECT_FALSE(inRegistry.exec(QStringLiteral("select count(*) from OwnerRoom")));
}
