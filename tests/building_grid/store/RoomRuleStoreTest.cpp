/*
 * Tests the room-rule store against two layouts of tabRoomSetup: the current one from freshStore,
 * and one rebuilt with only six columns and no userid or seed columns. sqlRunBy turns each traced
 * statement label into its SQL text through StatementCatalogue, so a test can scan the statements
 * an action ran. The tests cover column detection per connection, seeding of the two default
 * rules, and saving a rule with or without seeds.
 */
#include "StoreTestSupport.h"

#include "store/StatementCatalogue.h"

// The libraries' classes by their short names.
using namespace lorvane;

using namespace storetest;

namespace {

/// A database whose tabRoomSetup predates the userid and seed columns.
std::unique_ptr<BuildingStore> oldRuleTableStore()
{
    auto store = freshStore();
    // Replaces the table so that HasUserIdColumn and ColumnExists see the smaller column set.
    sql(*store, QStringLiteral("drop table tabRoomSetup"));
    sql(*store, QStringLiteral("create table tabRoomSetup(id integer, pre varchar(50), divide varchar(50), "
                               "firstbit varchar(50), remainbit varchar(50), orie varchar(50))"));
    return store;
}

QStringList sqlRunBy(BuildingStore &store, const std::function<void()> &action)
{
    QStringList texts;
    store.connection().setTrace([&](const QString &label) {
        // Labels the catalogue does not know are skipped.
        if (const Statement *s = StatementCatalogue::instance().find(label))
            texts << s->sql;
    });
    action();
    // Cleared after action, since the callback holds texts by reference.
    store.connection().setTrace({});
    return texts;
}

} // namespace

REGISTRY_SUITE(RoomRuleStoreTest);

TEST_P(RoomRuleStoreTest, shouldDetectTheUserColumnPerConnection)
{
    auto current = freshStore();
    auto old = oldRuleTableStore();
    EXPECT_TRUE(current->rules().HasUserIdColumn());
    EXPECT_FALSE(old->rules().HasUserIdColumn());
    // Column lookup ignores case, so "FindSeed" and "findseed" both count.
    EXPECT_TRUE(current->rules().ColumnExists(QStringLiteral("tabRoomSetup"), QStringLiteral("FindSeed")));
    // Servers that fold names report "findseed": the column is there all the same.
    EXPECT_TRUE(current->rules().ColumnExists(QStringLiteral("tabRoomSetup"), QStringLiteral("findseed")));
    EXPECT_FALSE(old->rules().ColumnExists(QStringLiteral("tabRoomSetup"), QStringLiteral("FindSeed")));
    // A table name carrying extra SQL, or one naming no table, throws LorvaneDbError instead of
    // answering false.
    EXPECT_THROW(current->rules().ColumnExists(QStringLiteral("tabRoomSetup where 1=1; drop table 房间表"),
                                               QStringLiteral("id")),
                 LorvaneDbError);
    EXPECT_THROW(current->rules().ColumnExists(QStringLiteral("nosuchtable"), QStringLiteral("id")),
                 LorvaneDbError);
}

TEST_P(RoomRuleStoreTest, seedingInsertsTheTwoDefaultRulesOncePerUser)
{
    auto store = freshStore();
    const QString user = QStringLiteral("O'Neil");
    // A user name containing an apostrophe, seeded twice, still gets exactly two rows, and seeding
    // another user adds none to them.
    store->rules().SeedRoomRules(user);
    store->rules().SeedRoomRules(user);
    store->rules().SeedRoomRules(QStringLiteral("other"));
    EXPECT_EQ(count(*store, QStringLiteral("select count(*) from tabRoomSetup where userid=?"), {user}), 2);

    const auto rule1 = store->rules().OpenRoomRule(1, user);
    const auto rule2 = store->rules().OpenRoomRule(2, user);
    ASSERT_TRUE(rule1 && rule2);
    EXPECT_EQ(rule1->rule.firstbit, u"楼层");
    EXPECT_EQ(rule1->rule.remainbit, u"递增");
    EXPECT_EQ(rule1->rule.orie, u"从左向右");
    EXPECT_EQ(rule2->rule.firstbit, u"");
    EXPECT_EQ(rule2->userId, user);
    // Only ids 1 and 2 are seeded.
    EXPECT_FALSE(store->rules().OpenRoomRule(3, user));
}

TEST_P(RoomRuleStoreTest, withoutTheUserColumnNoRuleStatementMentionsIt)
{
    auto store = oldRuleTableStore();
    // On the smaller table no statement text may mention userid. Seeding for two users and then
    // saving rule 2 leave two rows in all, and rule 2 is read back with a null user.
    const QStringList texts = sqlRunBy(*store, [&] {
        store->rules().SeedRoomRules(QStringLiteral("alice"));
        store->rules().SeedRoomRules(QStringLiteral("bob"));
        EXPECT_TRUE(store->rules().OpenRoomRule(1, QStringLiteral("alice")));
        store->rules().saveRoomRule(
            2, QStringLiteral("alice"),
            {QStringLiteral("A"), QStringLiteral("-"), QString(), QStringLiteral("递增"),
             QStringLiteral("从右向左")},
            RoomRuleSeeds{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), 1});
    });
    ASSERT_FALSE(texts.isEmpty());
    for (const QString &text : texts)
        EXPECT_FALSE(text.contains(QStringLiteral("userid"), Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_EQ(count(*store, QStringLiteral("select count(*) from tabRoomSetup")), 2);
    EXPECT_EQ(store->rules().OpenRoomRule(2, QString())->rule.orie, u"从右向左");
}

TEST_P(RoomRuleStoreTest, savingUpdatesTheUsersRuleOrInsertsItWithSeeds)
{
    auto store = freshStore();
    store->rules().SeedRoomRules(QStringLiteral("alice"));
    const RoomRule text{QStringLiteral("B'"), QStringLiteral("-"), QStringLiteral("楼层"),
                        QStringLiteral("递增"), QStringLiteral("从右向左")};
    store->rules().saveRoomRule(
        1, QStringLiteral("alice"), text,
        RoomRuleSeeds{QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("2"), 1});
    // The first user's seeded rule 1 is updated together with its seeds. The second user has no
    // row, so rule 1 is inserted for that user without seeds, which gives two rows with id 1.
    store->rules().saveRoomRule(1, QStringLiteral("bob"), text);

    EXPECT_EQ(count(*store, QStringLiteral("select count(*) from tabRoomSetup where id=1")), 2);
    const auto alice = store->rules().OpenRoomRule(1, QStringLiteral("alice"));
    ASSERT_TRUE(alice);
    EXPECT_EQ(alice->rule.pre, u"B'");
    // Servers that fold unquoted names give findseed and increplace.
    ASSERT_TRUE(alice->seeds);
    EXPECT_EQ(alice->seeds->findSeed, u"4");
    EXPECT_EQ(alice->seeds->replaceSeed, u"5");
    EXPECT_EQ(alice->seeds->place, u"2");
    EXPECT_EQ(alice->seeds->incReplace, 1);
    const auto bob = store->rules().OpenRoomRule(1, QStringLiteral("bob"));
    ASSERT_TRUE(bob);
    // A rule saved without seeds leaves them unwritten.
    EXPECT_EQ(count(*store, QStringLiteral(
                                "select count(*) from tabRoomSetup where userid='bob' and FindSeed is null")),
              1);
    ASSERT_TRUE(bob->seeds);
    // Seeds that were never written come back as an empty findSeed and an incReplace of 0.
    EXPECT_TRUE(bob->seeds->findSeed.isEmpty());
    EXPECT_EQ(bob->seeds->incReplace, 0);
}
