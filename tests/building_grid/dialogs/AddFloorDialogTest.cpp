// The add-floor dialog: proposals, the rows a household count needs, and what each way of
// leaving the dialog returns; the window is driven without ever being shown.

#include "dialogs/AddFloorLogic.h"
#include "dialogs/frmAddFloor.h"
#include "ui/ScriptedUserInteraction.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;

TEST(AddFloorLogic, shouldProposeHalfFloorsAboveAndBelowTheClickedFloor)
{
    // Clicked floor "5" with four room columns: load proposes half a floor above, "5.5", with
    // eight doors. Choosing position 1 moves the proposal below, to "4.5", and position 0 moves it
    // back.
    AddFloorLogic logic(QStringLiteral("5"), 4);
    logic.load();
    EXPECT_EQ(logic.txtFloor(), u"5.5");
    EXPECT_EQ(logic.txtDoors(), u"8");
    logic.choosePosition(1);
    EXPECT_EQ(logic.txtFloor(), u"4.5");
    EXPECT_FALSE(logic.above());
    logic.choosePosition(0);
    EXPECT_EQ(logic.txtFloor(), u"5.5");

    // A floor name that is not a number proposes "-0.5" below, as if the floor were 0.
    AddFloorLogic named(QStringLiteral("车库"), 4);
    named.load();
    named.choosePosition(1);
    EXPECT_EQ(named.txtFloor(), u"-0.5");
}

// One row count and household total expected for a typed door count, with four room columns.
struct RowsCase
{
    const char *doors;
    double rows;
    int households;
};

class AddFloorRows : public ::testing::TestWithParam<RowsCase>
{
};

TEST_P(AddFloorRows, shouldSpreadHouseholdsOverWholeRows)
{
    AddFloorLogic logic(QStringLiteral("3"), 4);
    logic.load();
    logic.chooseRows(1);
    // The door text is set after choosing several rows, so the row count comes from the typed
    // number.
    logic.setTxtDoors(QString::fromUtf8(GetParam().doors));
    ASSERT_TRUE(logic.ok());
    EXPECT_EQ(logic.result().rows, GetParam().rows);
    EXPECT_EQ(logic.result().households, GetParam().households);
    EXPECT_EQ(logic.result().floorName, u"3.5");
}

// Rows are households divided by four, rounded up: 9 gives 3 and 3 gives 1. "7户" keeps its leading
// 7. An eleven-digit count is capped at 2147483647 households, and that cap, divided by four and
// rounded up, gives 536870912 rows.
INSTANTIATE_TEST_SUITE_P(FourRoomColumns, AddFloorRows,
                         ::testing::Values(RowsCase{"8", 2, 8}, RowsCase{"9", 3, 9}, RowsCase{"3", 1, 3},
                                           RowsCase{"0", 0, 0}, RowsCase{"7户", 2, 7},
                                           RowsCase{"99999999999", 536870912, 2147483647}));

TEST(AddFloorLogic, shouldReturnOneRowOfAllColumnsForAWholeRow)
{
    AddFloorLogic logic(QStringLiteral("2"), 6);
    logic.load();
    logic.chooseRows(1);
    // The thirteen households are typed while several rows are chosen, then discarded by switching
    // back: a whole row is one row holding every column, 6 here.
    logic.setTxtDoors(QStringLiteral("13"));
    logic.chooseRows(0);
    ASSERT_TRUE(logic.ok());
    EXPECT_EQ(logic.result().rows, 1);
    EXPECT_EQ(logic.result().households, 6);
    EXPECT_TRUE(logic.result().above);
}

TEST(AddFloorLogic, shouldTellEachWayOfLeavingApart)
{
    AddFloorLogic empty(QStringLiteral("2"), 4);
    empty.load();
    // A name of only spaces counts as empty. ok fails with the empty-name message and leaves the
    // result's name empty.
    empty.setTxtFloor(QStringLiteral("   "));
    EXPECT_FALSE(empty.ok());
    EXPECT_EQ(empty.errorText(), u"增加的层名不能为空");
    EXPECT_TRUE(empty.result().floorName.isEmpty());

    AddFloorLogic cancelled(QStringLiteral("2"), 4);
    cancelled.load();
    // Cancel empties the floor name, which callers read as nothing to insert.
    cancelled.cancel();
    EXPECT_TRUE(cancelled.result().floorName.isEmpty());

    // Closed by the frame: the load-time answer stands and the caller inserts with it.
    AddFloorLogic closed(QStringLiteral("2"), 4);
    closed.load();
    // The typed name never reaches the result, because neither ok nor cancel is called.
    closed.setTxtFloor(QStringLiteral("typed but never confirmed"));
    EXPECT_EQ(closed.result().floorName, u"2.5");
    EXPECT_EQ(closed.result().rows, 1);
    EXPECT_TRUE(closed.result().above);
}

TEST(AddFloorLogic, shouldRefuseSeveralRowsWithoutRoomColumns)
{
    // With zero room columns, choosing several rows is refused and the result falls back to one
    // row.
    AddFloorLogic logic(QStringLiteral("1"), 0);
    logic.load();
    logic.chooseRows(1);
    EXPECT_FALSE(logic.severalRows());
    ASSERT_TRUE(logic.ok());
    EXPECT_EQ(logic.result().rows, 1);
}

TEST(frmAddFloorWindow, shouldMirrorItsLogicAndKeepItselfOpenOnAnEmptyName)
{
    ScriptedUserInteraction ui;
    // The dialog is built but never shown; the scripted interaction collects the message texts it
    // would display.
    frmAddFloor dialog({QStringLiteral("5"), 4}, ui);
    EXPECT_EQ(dialog.windowTitle(), u"增加层次");
    auto *txtFloor = dialog.findChild<QLineEdit *>(QStringLiteral("txtFloor"));
    auto *below = dialog.findChild<QRadioButton *>(QStringLiteral("Option2_1"));
    auto *several = dialog.findChild<QRadioButton *>(QStringLiteral("Option1_1"));
    auto *picture2 = dialog.findChild<QWidget *>(QStringLiteral("Picture2"));
    auto *txtDoors = dialog.findChild<QLineEdit *>(QStringLiteral("txtDoors"));
    ASSERT_TRUE(txtFloor && below && several && picture2 && txtDoors);
    EXPECT_EQ(txtFloor->text(), u"5.5");
    // Picture2 appears only once several rows are chosen.
    EXPECT_TRUE(picture2->isHidden());

    below->click();
    EXPECT_EQ(txtFloor->text(), u"4.5");
    several->click();
    EXPECT_FALSE(picture2->isHidden());
    EXPECT_EQ(txtDoors->text(), u"8");

    txtFloor->clear();
    // clear() does not emit textEdited, so the test emits it by hand to pass the empty name on to
    // the logic.
    emit txtFloor->textEdited(QString());
    dialog.findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
    EXPECT_EQ(ui.messageTexts(), QStringList{QStringLiteral("增加的层名不能为空")});
    // An empty name keeps the dialog from being accepted and leaves the answer's name empty.
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    EXPECT_TRUE(dialog.answer().floorName.isEmpty());
}
