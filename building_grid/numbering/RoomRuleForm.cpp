/*
 * Backs the room-numbering dialog: load() fills the two pages from the user's stored rules, the
 * page fields are edited, and save() writes the page of the chosen tab. Whether the seed columns
 * exist is found only by load(), and loadPage and save touch seeds only when they do, so load() is
 * to run before save().
 */
#include "numbering/RoomRuleForm.h"

#include "store/LorvaneDbError.h"
#include "store/RoomRuleTable.h"
#include "ui/UserInteraction.h"

namespace lorvane {

RoomRuleForm::RoomRuleForm(RoomRuleTable &rules, const QString &userId, UserInteraction &ui)
    : m_rules(rules), m_userId(userId), m_ui(ui)
{}

QStringList RoomRuleForm::choices(int selector)
{
    const QString unit = QStringLiteral("单元");
    const QString floor = QStringLiteral("楼层");
    const QString position = QStringLiteral("序号");
    const QString running = QStringLiteral("递增");
    // The empty first choice leaves the position unused; only the first position lacks 递增.
    switch (selector) {
    case RoomRulePage::Pre:
    case RoomRulePage::RemainBit:
        return {QString(), unit, floor, position, running};
    case RoomRulePage::Divide:
        return {QString(), QStringLiteral("-"), QStringLiteral("|"), QStringLiteral("/"),
                QStringLiteral("\\")};
    case RoomRulePage::FirstBit:
        return {QString(), unit, floor, position};
    case RoomRulePage::Orie:
        return {QString(), QStringLiteral("从左向右"), QStringLiteral("从右向左")};
    default:
        // An unknown selector has no choices.
        return {};
    }
}

QString RoomRuleForm::sample(const RoomRulePage &page)
{
    // Parts show as 1 and the running tail as 01: 单元, "-", 楼层, 递增 gives 1-101, and a page with
    // nothing chosen still shows 01.
    QString s;
    if (!page.selectors[RoomRulePage::Pre].isEmpty())
        s += u'1';
    s += page.selectors[RoomRulePage::Divide];
    if (!page.selectors[RoomRulePage::FirstBit].isEmpty())
        s += u'1';
    if (!page.selectors[RoomRulePage::RemainBit].isEmpty())
        s += QStringLiteral("01");
    return s.isEmpty() ? QStringLiteral("01") : s;
}

void RoomRuleForm::load()
{
    m_hasSeeds = m_rules.ColumnExists(QStringLiteral("tabRoomSetup"), QStringLiteral("FindSeed"));
    for (int tab = 1; tab <= Tabs; ++tab)
        loadPage(tab);
}

void RoomRuleForm::loadPage(int tab)
{
    RoomRulePage &p = page(tab);
    const std::optional<StoredRoomRule> stored = m_rules.OpenRoomRule(tab, m_userId);
    // Without a row the page keeps whatever it held, empty after construction.
    if (!stored)
        return;
    const RoomRule &rule = stored->rule;
    p.selectors[RoomRulePage::Pre] = rule.pre;
    p.selectors[RoomRulePage::Divide] = rule.divide;
    p.selectors[RoomRulePage::FirstBit] = rule.firstbit;
    p.selectors[RoomRulePage::Orie] = rule.orie;
    p.selectors[RoomRulePage::RemainBit] = rule.remainbit;
    if (!m_hasSeeds)
        return;
    // A row without seed values gives default-constructed seeds.
    const RoomRuleSeeds seeds = stored->seeds.value_or(RoomRuleSeeds{});
    p.findSeed = seeds.findSeed;
    p.replaceSeed = seeds.replaceSeed;
    p.place = seeds.place;
    p.incReplace = seeds.incReplace != 0;
    // Opening governs the place box alone; a click on the check box governs both.
    p.placeEnabled = !p.incReplace;
}

void RoomRuleForm::setIncReplace(int tab, bool on)
{
    RoomRulePage &p = page(tab);
    p.incReplace = on;
    // Switching on disables both boxes; switching off enables both again.
    p.replaceEnabled = !on;
    p.placeEnabled = !on;
}

bool RoomRuleForm::save(int selectedTab)
{
    if (selectedTab != 1 && selectedTab != 2)
        return false;
    const RoomRulePage &p = page(selectedTab);
    // Only tab 1 requires a first position; rule 2 may leave it empty, as its default does.
    if (selectedTab == 1 && p.selectors[RoomRulePage::FirstBit].isEmpty()) {
        m_ui.message(QStringLiteral("第一位不能为空"), promptTitle(), UserInteraction::Icon::Information);
        return false;
    }
    const RoomRule rule{p.selectors[RoomRulePage::Pre], p.selectors[RoomRulePage::Divide],
                        p.selectors[RoomRulePage::FirstBit], p.selectors[RoomRulePage::RemainBit],
                        p.selectors[RoomRulePage::Orie]};
    std::optional<RoomRuleSeeds> seeds;
    // Without the seed columns no seeds are passed to the store.
    if (m_hasSeeds)
        seeds = RoomRuleSeeds{p.findSeed, p.replaceSeed, p.place, p.incReplace ? 1 : 0};
    try {
        m_rules.saveRoomRule(selectedTab, m_userId, rule, seeds);
    } catch (const LorvaneDbError &error) {
        // The rule and its seeds are written in one transaction: a failure leaves the row as it was.
        m_ui.message(QStringLiteral("保存失败：%1").arg(QString::fromUtf8(error.what())), promptTitle(),
                     UserInteraction::Icon::Critical);
        // The store's error text is shown, and the page is not reported as saved.
        return false;
    }
    m_ui.message(QStringLiteral("保存成功"), promptTitle(), UserInteraction::Icon::Information);
    return true;
}

} // namespace lorvane
