#include "StoreTestSupport.h"

#include "store/StatementCatalogue.h"

using namespace storetest;

namespace {

/// A database whose tabRoomSetup predates the userid and seed columns.
std::unique_ptr<BuildingStore> oldRuleTableStore()
{
    auto store = freshStore();
    sql(*store, QStringLiteral("drop table tabRoomSetup"));
    sql(*store, QStringLiteral("create table tabRoomSetup(id integer, pre varchar(50), divide varchar(50), "
                               "firstbit varchar(50), remainbit varchar(50), orie varchar(50))"));
    return store;
}

QStringList sqlRunBy(BuildingStore &store, const std::function<void()> &action)
{
    QStringList texts;
    store.setTrace([&](const QString &label) {
        if (const Statement *s = StatementCatalogue::instance().find(label))
            texts << s->sql;
    });
    action();
    store.setTrace({});
    return texts;
}

QVariant column(const QVariantMap &row, const char *name)
{
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return it.value();
    }
    ADD_FAILURE() << "no column " << name;
    return {};
}

} // namespace

REGISTRY_SUITE(RoomRuleStoreTest);

TEST_P(RoomRuleStoreTest, shouldDetectTheUserColumnPerConnection)
{
    auto current = freshStore();
    auto old = oldRuleTableStore();
    EXPECT_TRUE(current->HasUserIdColumn());
    EXPECT_FALSE(old->HasUserIdColumn());
    EXPECT_TRUE(current->ColumnExists(QStringLiteral("tabRoomSetup"), QStringLiteral("FindSeed")));
    // Servers that fold names report "findseed": the column is there all the same.
    EXPECT_TRUE(current->ColumnExists(QStringLiteral("tabRoomSetup"), QStringLiteral("findseed")));
    EXPECT_FALSE(old->ColumnExists(QStringLiteral("tabRoomSetup"), QStringLiteral("FindSeed")));
    EXPECT_THROW(current->ColumnExists(QStringLiteral("tabRoomSetup where 1=1; drop table 房间表"),
                                       QStringLiteral("id")),
                 LorvaneDbError);
    EXPECT_THROW(current->ColumnExists(QStringLiteral("nosuchtable"), QStringLiteral("id")), LorvaneDbError);
}

TEST_P(RoomRuleStoreTest, seedingInsertsTheTwoDefaultRulesOncePerUser)
{
    auto store = freshStore();
    const QString user = QStringLiteral("O'Neil");
    store->SeedRoomRules(user);
    store->SeedRoomRules(user);
    store->SeedRoomRules(QStringLiteral("other"));
    EXPECT_EQ(count(*store, QStringLiteral("select count(*) from tabRoomSetup where userid=?"), {user}), 2);

    const auto rule1 = store->OpenRoomRule(1, user);
    const auto rule2 = store->OpenRoomRule(2, user);
    ASSERT_TRUE(rule1 && rule2);
    EXPECT_EQ(rule1->value(QStringLiteral("firstbit")).toString(), u"楼层");
    EXPECT_EQ(rule1->value(QStringLiteral("remainbit")).toString(), u"递增");
    EXPECT_EQ(rule1->value(QStringLiteral("orie")).toString(), u"从左向右");
    EXPECT_EQ(rule2->value(QStringLiteral("firstbit")).toString(), u"");
    EXPECT_EQ(rule2->value(QStringLiteral("userid")).toString(), user);
    EXPECT_FALSE(store->OpenRoomRule(3, user));
}

TEST_P(RoomRuleStoreTest, withoutTheUserColumnNoRuleStatementMentionsIt)
{
    auto store = oldRuleTableStore();
    const QStringList texts = sqlRunBy(*store, [&] {
        store->SeedRoomRules(QStringLiteral("alice"));
        store->SeedRoomRules(QStringLiteral("bob"));
        EXPECT_TRUE(store->OpenRoomRule(1, QStringLiteral("alice")));
        store->saveRoomRule(
            2, QStringLiteral("alice"),
            {QStringLiteral("A"), QStringLiteral("-"), QString(), QStringLiteral("递增"),
             QStringLiteral("从右向左")},
            BuildingStore::RoomRuleSeeds{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), 1});
    });
    ASSERT_FALSE(texts.isEmpty());
    for (const QString &text : texts)
        EXPECT_FALSE(text.contains(QStringLiteral("userid"), Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_EQ(count(*store, QStringLiteral("select count(*) from tabRoomSetup")), 2);
    EXPECT_EQ(store->OpenRoomRule(2, QString())->value(QStringLiteral("orie")).toString(), u"从右向左");
}

TEST_P(RoomRuleStoreTest, savingUpdatesTheUsersRuleOrInsertsItWithSeeds)
{
    auto store = freshStore();
    store->SeedRoomRules(QStringLiteral("alice"));
    const RoomRule text{QStringLiteral("B'"), QStringLiteral("-"), QStringLiteral("楼层"),
                        QStringLiteral("递增"), QStringLiteral("从右向左")};
    store->saveRoomRule(
        1, QStringLiteral("alice"), text,
        BuildingStore::RoomRuleSeeds{QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("2"), 1});
    store->saveRoomRule(1, QStringLiteral("bob"), text);

    EXPECT_EQ(count(*store, QStringLiteral("select count(*) from tabRoomSetup where id=1")), 2);
    const auto alice = store->OpenRoomRule(1, QStringLiteral("alice"));
    ASSERT_TRUE(alice);
    EXPECT_EQ(alice->value(QStringLiteral("pre")).toString(), u"B'");
    // Servers that fold unquoted names give findseed and increplace.
    EXPECT_EQ(column(*alice, "FindSeed").toString(), u"4");
    EXPECT_EQ(column(*alice, "IncReplace").toInt(), 1);
    const auto bob = store->OpenRoomRule(1, QStringLiteral("bob"));
    ASSERT_TRUE(bob);
    EXPECT_TRUE(column(*bob, "FindSeed").isNull());
}
