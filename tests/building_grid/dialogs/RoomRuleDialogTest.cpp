/*
 * Tests the room-numbering rule dialog over an in-memory store that holds the clerk's seeded room
 * rules. The fixture creates the schema, seeds the rules and loads a RoomRuleForm over the store
 * before it builds frmRoom from that form, so each test starts with a dialog already showing the
 * stored rules. The tests find controls by object name and drive them with Qt's test helpers. They
 * check what was saved by reloading the rules through a fresh StoreRoomRuleSource, and what was
 * reported through the messages the scripted interaction recorded.
 */
#include "dialogs/frmRoom.h"
#include "numbering/StoreRoomRuleSource.h"
#include "store/StoreTestSupport.h"
#include "ui/ScriptedUserInteraction.h"
#include "xpCarrowTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

class RoomRuleDialog : public ::testing::Test
{
protected:
    // The order matters: rules can only be seeded once the schema exists, and the form must be
    // loaded before the dialog is built, because the first test reads the seeded values straight
    // after construction.
    void SetUp() override
    {
        store.open(QStringLiteral(":memory:"));
        store.createSchema();
        store.rules().SeedRoomRules(QStringLiteral("clerk"));
        form.load();
        dialog = std::make_unique<frmRoom>(form);
    }

    // Finds a descendant widget of type W by object name. A miss records a non-fatal failure that
    // names the widget and returns null, so a bare call is enough to check that a control exists.
    template <typename W> W *child(const QString &name) const
    {
        W *w = dialog->findChild<W *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    // Members are initialised in declaration order, so store and ui already exist when form's
    // initialiser takes store.rules() and ui.
    BuildingStore store;
    ScriptedUserInteraction ui;
    RoomRuleForm form{store.rules(), QStringLiteral("clerk"), ui};
    std::unique_ptr<frmRoom> dialog;
};

// The loops expand to cboPageA_0…cboPageB_4 (ten combo boxes) and txtPageA_0…txtPageB_2 (six line
// edits). Each lookup fails the test on its own if that widget is absent.
TEST_F(RoomRuleDialog, carriesEveryControlByItsNameWithTheRulesLoaded)
{
    for (const char letter : {'A', 'B'}) {
        for (int i = 0; i < 5; ++i)
            child<QComboBox>(QStringLiteral("cboPage%1_%2").arg(QLatin1Char(letter)).arg(i));
        for (int i = 0; i < 3; ++i)
            child<QLineEdit>(QStringLiteral("txtPage%1_%2").arg(QLatin1Char(letter)).arg(i));
    }
    for (const char *name : {"Check1_0", "Check1_1"})
        child<QCheckBox>(QLatin1String(name));
    for (const char *name : {"cmdOk", "cmdCancel"})
        child<QPushButton>(QLatin1String(name));
    // The tab strip counts from 1, so captions are read at indices 1 and 2 of its two tabs.
    xpCarrowTab *strip = dialog->strip();
    ASSERT_EQ(strip->NumberOfTabs(), 2);
    EXPECT_EQ(strip->TabCaption(1), QStringLiteral("规则  "));
    EXPECT_EQ(strip->TabCaption(2), QStringLiteral("特殊   "));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("房号命名规则设置"));

    // Text1_0 and Text1_1 are the sample numbers for the first and second tab's rule. The later
    // test shows that Text1_1 follows page B's combos.
    EXPECT_EQ(child<QComboBox>(QStringLiteral("cboPageA_2"))->currentText(), u"楼层");
    EXPECT_EQ(child<QComboBox>(QStringLiteral("cboPageA_3"))->currentText(), u"从左向右");
    EXPECT_EQ(child<QComboBox>(QStringLiteral("cboPageA_4"))->count(), 5);
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("Text1_0"))->text(), u"101");
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("Text1_1"))->text(), u"01");
}

// Only the first tab's page is saved by the first OK. Switching to tab 2 and pressing OK again
// saves rule 2 and must leave rule 1 as it was.
TEST_F(RoomRuleDialog, choosingRecomputesTheSamplesAndOkSavesTheSelectedTabsRule)
{
    // A widget reports isVisible only once its top-level window is shown, so the visibility checks
    // below need this call.
    dialog->show();
    child<QComboBox>(QStringLiteral("cboPageA_0"))->setCurrentText(QStringLiteral("单元"));
    child<QComboBox>(QStringLiteral("cboPageA_1"))->setCurrentIndex(1); // "-"
    // Worked example: a prefix chosen in cboPageA_0 and the "-" divider turn the seeded sample 101
    // into 1-101 as soon as the combos change, without any press of OK.
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("Text1_0"))->text(), u"1-101");
    // The text typed into page A's first box is saved as the rule's findSeed, which is checked
    // further down.
    QTest::keyClicks(child<QLineEdit>(QStringLiteral("txtPageA_0")), QStringLiteral("9'"));
    QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdOk")), Qt::LeftButton);
    EXPECT_EQ(ui.messageTexts(), QStringList{QStringLiteral("保存成功")});
    EXPECT_TRUE(dialog->isVisible()) << "OK keeps the dialog open";

    // A fresh source reads back from the store, so these assertions see what OK wrote and not the
    // dialog's own copy.
    StoreRoomRuleSource rules(store, QStringLiteral("clerk"));
    rules.load();
    EXPECT_EQ(rules.rule(1)->pre, u"单元");
    EXPECT_EQ(rules.rule(1)->divide, u"-");
    EXPECT_EQ(store.rules().OpenRoomRule(1, QStringLiteral("clerk"))->seeds->findSeed, u"9'");

    // The second tab shows its own page, and OK there saves rule 2 only.
    dialog->strip()->setSelectedTab(2);
    // Selecting tab 2 swaps the pages: pic_2 is shown and pic_1 is hidden.
    EXPECT_TRUE(child<QWidget>(QStringLiteral("pic_2"))->isVisible());
    EXPECT_FALSE(child<QWidget>(QStringLiteral("pic_1"))->isVisible());
    child<QComboBox>(QStringLiteral("cboPageB_2"))->setCurrentText(QStringLiteral("序号"));
    // Changing page B's first bit recomputes only the second sample, Text1_1.
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("Text1_1"))->text(), u"101");
    QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdOk")), Qt::LeftButton);
    StoreRoomRuleSource after(store, QStringLiteral("clerk"));
    after.load();
    EXPECT_EQ(after.rule(2)->firstbit, u"序号");
    // Rule 1 still holds the prefix from the first save, so OK on tab 2 left rule 1 alone.
    EXPECT_EQ(after.rule(1)->pre, u"单元");
}

TEST_F(RoomRuleDialog, theCheckBoxClosesTheReplaceAndPlaceBoxesAndCancelWritesNothing)
{
    dialog->show();
    QLineEdit *replace = child<QLineEdit>(QStringLiteral("txtPageA_1"));
    QLineEdit *place = child<QLineEdit>(QStringLiteral("txtPageA_2"));
    EXPECT_TRUE(replace->isEnabled());
    // Check1_0 belongs to page A. Checking it disables page A's replace and place boxes, while
    // page B's replace box stays enabled.
    child<QCheckBox>(QStringLiteral("Check1_0"))->click();
    EXPECT_FALSE(replace->isEnabled());
    EXPECT_FALSE(place->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(QStringLiteral("txtPageB_1"))->isEnabled());

    // An empty first bit makes OK refuse with a message instead of saving.
    child<QComboBox>(QStringLiteral("cboPageA_2"))->setCurrentText(QString());
    QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdOk")), Qt::LeftButton);
    EXPECT_EQ(ui.messageTexts(), QStringList{QStringLiteral("第一位不能为空")});
    // Cancel hides the dialog with a Rejected result.
    QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    StoreRoomRuleSource rules(store, QStringLiteral("clerk"));
    rules.load();
    // Rule 1 in the store still equals the default ordinary rule, so neither the check box nor the
    // refused OK reached the store.
    EXPECT_EQ(rules.rule(1), RoomRule::defaultOrdinary());
}

} // namespace
