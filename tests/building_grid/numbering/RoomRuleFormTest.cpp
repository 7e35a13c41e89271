/*
 * Tests RoomRuleForm, the per-user editor of numbering rule pages, against a real store, and reads
 * the results back through StoreRoomRuleSource as numbering does. sample() builds a preview from a
 * page alone; load() fills the pages from the user's rows, save(n) checks page n and writes it,
 * and ScriptedUserInteraction records every message shown. A statement trace on the store
 * connection collects the label of each statement that a save runs, so a test can check which
 * statements ran and which did not.
 */
#include "numbering/RoomRuleForm.h"
#include "numbering/StoreRoomRuleSource.h"
#include "store/StoreTestSupport.h"
#include "ui/ScriptedUserInteraction.h"

#include <functional>

// The libraries' classes by their short names.
using namespace lorvane;
using namespace storetest;

namespace {

// Fills the five selectors of a page; the direction stays empty unless given.
RoomRulePage pageOf(const QString &pre, const QString &divide, const QString &first, const QString &remain,
                    const QString &orie = QString())
{
    RoomRulePage p;
    p.selectors[RoomRulePage::Pre] = pre;
    p.selectors[RoomRulePage::Divide] = divide;
    p.selectors[RoomRulePage::FirstBit] = first;
    p.selectors[RoomRulePage::RemainBit] = remain;
    p.selectors[RoomRulePage::Orie] = orie;
    return p;
}

// Copies the five parts of a RoomRule into a page's selectors, in the same order as pageOf.
void setRule(RoomRulePage &p, const RoomRule &rule)
{
    p.selectors[RoomRulePage::Pre] = rule.pre;
    p.selectors[RoomRulePage::Divide] = rule.divide;
    p.selectors[RoomRulePage::FirstBit] = rule.firstbit;
    p.selectors[RoomRulePage::RemainBit] = rule.remainbit;
    p.selectors[RoomRulePage::Orie] = rule.orie;
}

// Rebuilds tabRoomSetup without a user column or seed columns, so every user reads and writes the
// same shared rules.
std::unique_ptr<BuildingStore> sharedRuleTableStore()
{
    auto store = freshStore();
    sql(*store, QStringLiteral("drop table tabRoomSetup"));
    sql(*store, QStringLiteral("create table tabRoomSetup(id integer, pre varchar(50), divide varchar(50), "
                               "firstbit varchar(50), remainbit varchar(50), orie varchar(50))"));
    return store;
}

// Collects the label of every statement run during the action; the trace is removed afterwards so
// later statements are not recorded.
QStringList labelsRunBy(BuildingStore &store, const std::function<void()> &action)
{
    QStringList labels;
    store.connection().setTrace([&](const QString &label) { labels << label; });
    action();
    store.connection().setTrace({});
    return labels;
}

const RoomRule kUnitFirst{QStringLiteral("单元"), QStringLiteral("-"), QStringLiteral("楼层"),
                          QStringLiteral("递增"), QStringLiteral("从右向左")};

} // namespace

TEST(RoomRuleSample, followsThePositionsThatAreSetAndIgnoresDirectionAndLiterals)
{
    const QString none;
    const QString unit = QStringLiteral("单元");
    const QString floor = QStringLiteral("楼层");
    const QString running = QStringLiteral("递增");
    struct Case
    {
        RoomRulePage page;
        const char *sample;
    } const cases[] = {
        {pageOf(none, none, floor, running, QStringLiteral("从左向右")), "101"}, // the defaults
        {pageOf(none, none, floor, running, QStringLiteral("从右向左")), "101"},
        {pageOf(unit, QStringLiteral("-"), floor, running), "1-101"},
        {pageOf(QStringLiteral("A"), QStringLiteral("/"), QStringLiteral("B"), QStringLiteral("C")), "1/101"},
        {pageOf(none, none, none, running), "01"},
        {pageOf(none, QStringLiteral("\\"), none, none), "\\"},
        {pageOf(unit, none, none, none), "1"},
        {pageOf(none, none, none, none), "01"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RoomRuleForm::sample(c.page), QString::fromUtf8(c.sample)) << c.sample;
    // Each choice list starts with an empty entry, which leaves that position unset.
    EXPECT_EQ(RoomRuleForm::choices(RoomRulePage::FirstBit),
              QStringList({QString(), unit, floor, QStringLiteral("序号")}));
    EXPECT_EQ(RoomRuleForm::choices(RoomRulePage::Divide).last(), QStringLiteral("\\"));
}

REGISTRY_SUITE(RoomRuleFormTest);

TEST_P(RoomRuleFormTest, aUsersSavedRuleIsWhatNumberingReadsForHimAlone)
{
    auto store = freshStore();
    // Seeding two users gives two rule rows each, which is why four rows remain after the save.
    store->rules().SeedRoomRules(QStringLiteral("alice"));
    store->rules().SeedRoomRules(QStringLiteral("bob"));
    ScriptedUserInteraction ui;
    RoomRuleForm form(store->rules(), QStringLiteral("alice"), ui);
    form.load();
    ASSERT_TRUE(form.hasSeeds());
    EXPECT_EQ(form.page(1).selectors[RoomRulePage::FirstBit], u"楼层");
    EXPECT_EQ(RoomRuleForm::sample(form.page(1)), u"101");
    setRule(form.page(1), kUnitFirst);
    ASSERT_TRUE(form.save(1));
    EXPECT_EQ(ui.messageTexts(), QStringList{QStringLiteral("保存成功")});
    EXPECT_EQ(ui.messages().first().title, u"提示");

    StoreRoomRuleSource alice(*store, QStringLiteral("alice"));
    alice.load();
    EXPECT_EQ(alice.rule(1), kUnitFirst);
    StoreRoomRuleSource bob(*store, QStringLiteral("bob"));
    bob.load();
    // Bob's seeded rule stays the default after alice saves.
    EXPECT_EQ(bob.rule(1), RoomRule::defaultOrdinary());
    EXPECT_EQ(count(*store, QStringLiteral("select count(*) from tabRoomSetup")), 4);
}

TEST_P(RoomRuleFormTest, withoutAUserColumnTheSharedRuleIsWrittenAndNoSeedStatementRuns)
{
    auto store = sharedRuleTableStore();
    ScriptedUserInteraction ui;
    RoomRuleForm form(store->rules(), QStringLiteral("alice"), ui);
    form.load();
    EXPECT_FALSE(form.hasSeeds());
    // Without seed columns there is no seed text to load.
    EXPECT_TRUE(form.page(1).findSeed.isEmpty());
    setRule(form.page(2), kUnitFirst);
    // Seed text typed on this page is not stored, because the shared table has no column for it.
    form.page(2).findSeed = QStringLiteral("typed but not kept");
    const QStringList labels = labelsRunBy(*store, [&] { EXPECT_TRUE(form.save(2)); });
    // No statement whose label mentions seeds ran, while the rule insert did.
    EXPECT_FALSE(labels.join(u' ').contains(QStringLiteral("seeds"))) << labels.join(u' ').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("SaveRoomRule.insert"))) << labels.join(u' ').toStdString();

    StoreRoomRuleSource anyone(*store, QStringLiteral("carol"));
    anyone.load();
    EXPECT_EQ(anyone.rule(2), kUnitFirst);
    // The shared table holds no row for rule 1, so it reads back as no value at all.
    EXPECT_FALSE(anyone.rule(1).has_value());
}

TEST_P(RoomRuleFormTest, seedsAndAUserIdHoldingQuotesAreSavedAndReadBackExactly)
{
    auto store = freshStore();
    // Quotes in the user id and in the seed texts have to survive a save and a reload unchanged;
    // the row count of 4 afterwards shows that only the two users' rows exist.
    const QString user = QStringLiteral("O'Neil' or '1'='1");
    store->rules().SeedRoomRules(user);
    store->rules().SeedRoomRules(QStringLiteral("bob"));
    ScriptedUserInteraction ui;
    {
        RoomRuleForm form(store->rules(), user, ui);
        form.load();
        RoomRulePage &p = form.page(1);
        setRule(p, kUnitFirst);
        p.findSeed = QStringLiteral("1'");
        p.replaceSeed = QStringLiteral("x'); delete from tabRoomSetup; --");
        p.place = QStringLiteral("2");
        // Turns incremental replacing on for page 1 so it is saved with the page and read back.
        form.setIncReplace(1, true);
        ASSERT_TRUE(form.save(1));
    }
    RoomRuleForm again(store->rules(), user, ui);
    again.load();
    const RoomRulePage &p = again.page(1);
    EXPECT_EQ(p.selectors[RoomRulePage::Pre], kUnitFirst.pre);
    EXPECT_EQ(p.selectors[RoomRulePage::Orie], kUnitFirst.orie);
    EXPECT_EQ(p.findSeed, u"1'");
    EXPECT_EQ(p.replaceSeed, u"x'); delete from tabRoomSetup; --");
    EXPECT_EQ(p.place, u"2");
    EXPECT_TRUE(p.incReplace);
    // Opened with incremental replacing on, only the place box is closed.
    EXPECT_TRUE(p.replaceEnabled);
    EXPECT_FALSE(p.placeEnabled);
    EXPECT_EQ(count(*store, QStringLiteral("select count(*) from tabRoomSetup")), 4);
    StoreRoomRuleSource bob(*store, QStringLiteral("bob"));
    bob.load();
    EXPECT_EQ(bob.rule(1), RoomRule::defaultOrdinary());
}

TEST_P(RoomRuleFormTest, anEmptyFirstPositionStopsRule1ButNotRule2)
{
    auto store = freshStore();
    store->rules().SeedRoomRules(QStringLiteral("alice"));
    ScriptedUserInteraction ui;
    RoomRuleForm form(store->rules(), QStringLiteral("alice"), ui);
    form.load();
    // Rule 1 with an empty first position is refused before any statement runs.
    form.page(1).selectors[RoomRulePage::FirstBit].clear();
    form.page(1).selectors[RoomRulePage::Pre] = QStringLiteral("单元");
    const QStringList refused = labelsRunBy(*store, [&] { EXPECT_FALSE(form.save(1)); });
    EXPECT_TRUE(refused.isEmpty()) << refused.join(u' ').toStdString();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().text, u"第一位不能为空");
    EXPECT_EQ(ui.messages().first().title, u"提示");

    form.page(2).selectors[RoomRulePage::Pre] = QStringLiteral("B");
    EXPECT_TRUE(form.save(2)); // rule 2 is seeded with an empty first position
    EXPECT_EQ(ui.messageTexts().last(), u"保存成功");
    // There is no page 3: the save fails and, as the count shows, no further message is added.
    EXPECT_FALSE(form.save(3));
    EXPECT_EQ(ui.messages().size(), 2);

    StoreRoomRuleSource alice(*store, QStringLiteral("alice"));
    alice.load();
    // Rule 1 keeps its seeded default because the refused save wrote nothing.
    EXPECT_EQ(alice.rule(1), RoomRule::defaultOrdinary());
    EXPECT_EQ(alice.rule(2)->pre, u"B");
}

TEST_P(RoomRuleFormTest, theCheckBoxGovernsTheReplaceAndPlaceBoxes)
{
    auto store = freshStore();
    ScriptedUserInteraction ui;
    // An empty user and no seeded rows, so load leaves every page blank.
    RoomRuleForm form(store->rules(), QString(), ui);
    form.load(); // no rows yet: the pages stay empty
    EXPECT_TRUE(form.page(2).selectors[RoomRulePage::RemainBit].isEmpty());
    // Turning it on closes both boxes of page 2 only; turning it off opens them again.
    form.setIncReplace(2, true);
    EXPECT_FALSE(form.page(2).replaceEnabled);
    EXPECT_FALSE(form.page(2).placeEnabled);
    EXPECT_TRUE(form.page(1).replaceEnabled);
    form.setIncReplace(2, false);
    EXPECT_TRUE(form.page(2).replaceEnabled);
    EXPECT_TRUE(form.page(2).placeEnabled);
}
