#pragma once

#include "lorvane_export.h"

#include <QString>
#include <QStringList>

namespace lorvane {

class RoomRuleTable;
class UserInteraction;

/// What one page of the room-numbering dialog holds: one rule and its seed settings.
struct LORVANE_INTERNAL_EXPORT RoomRulePage
{
    enum Selector { Pre = 0, Divide = 1, FirstBit = 2, Orie = 3, RemainBit = 4 };
    static constexpr int Selectors = 5;

    QString selectors[Selectors]; ///< pre, divide, firstbit, orie, remainbit, by Selector
    QString findSeed, replaceSeed, place;
    bool incReplace = false;
    /// The replace-seed and place boxes take text only while incremental replacing is off.
    bool replaceEnabled = true;
    bool placeEnabled = true;
};

/**
 * The room-numbering dialog without its window: both rules as their two pages show them,
 * loaded from and saved to tabRoomSetup of one user (or the shared rows), the samples, and the
 * messages of OK. Every value reaches the database bound, never spliced into a statement.
 */
class LORVANE_INTERNAL_EXPORT RoomRuleForm
{
public:
    /// Tab 1 edits rule 1 (ordinary floors), tab 2 rule 2 (special floors).
    static constexpr int Tabs = 2;

    /// @p ui shows OK's messages; @p rules and @p ui must outlive the form.
    RoomRuleForm(RoomRuleTable &rules, const QString &userId, UserInteraction &ui);

    /// The choices of selector @p selector, the first always empty.
    static QStringList choices(int selector);
    /// The sample number a page's selectors give ("示例："); the literal texts and the direction
    /// do not change it.
    static QString sample(const RoomRulePage &page);

    /// Reads both rules; a page without a row keeps empty selectors.
    void load();
    /// Whether the table has the seed columns, as load() found.
    bool hasSeeds() const { return m_hasSeeds; }

    RoomRulePage &page(int tab) { return m_pages[index(tab)]; }
    const RoomRulePage &page(int tab) const { return m_pages[index(tab)]; }
    /// The check box "增量替换" of @p tab: the two boxes it governs follow it.
    void setIncReplace(int tab, bool on);

    /// OK: writes the rule of @p selectedTab (1 or 2; any other saves nothing) and says so.
    /// False when nothing was written (an empty first position on tab 1, another tab, a database
    /// error, which it reports as a message).
    bool save(int selectedTab);

private:
    static int index(int tab) { return tab == 2 ? 1 : 0; }
    void loadPage(int tab);

    RoomRuleTable &m_rules;
    QString m_userId;
    UserInteraction &m_ui;
    bool m_hasSeeds = false;
    RoomRulePage m_pages[Tabs];
};

} // namespace lorvane
