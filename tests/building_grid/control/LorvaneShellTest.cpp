/*
 * Drives the Lorvane grid control through real widget events and checks what it shows, what its
 * context menu offers, how it colours selected cells, which signals it raises and what a host can
 * reach by name. The fixture swaps in a scripted user interaction, so no message box can block. It
 * then shows the control and waits until it is exposed, so that mouse events reach a mapped
 * viewport. Most tests first call showSmallGrid, because the grid starts hidden. Menu tests set a
 * connection string and right-click before reading action visibility, and hide the menu again
 * before the next pop-up.
 */
#include "control/Lorvane.h"
#include "grid/FlexGrid.h"
#include "store/BuildingStore.h"
#include "store/LorvaneDbError.h"
#include "ui/ScriptedUserInteraction.h"

#include <QAction>
#include <QMenu>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

// Each test gets a fresh control, because the fixture object is rebuilt per test.
class LorvaneShell : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The control takes ownership of the scripted interaction. The raw pointer kept in ui
        // stays valid only while control, a member declared before it, is alive.
        auto scripted = std::make_unique<ScriptedUserInteraction>();
        ui = scripted.get();
        control.setUserInteraction(std::move(scripted));
        control.resize(640, 480);
        control.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    }

    /// A small visible grid to click on, as a generated layout would leave it.
    void showSmallGrid()
    {
        // The cell text is padded with spaces on purpose: the click test expects the control to
        // report it trimmed to "301".
        FlexGridModel *model = control.grid()->model();
        model->setRows(4);
        model->setCols(4);
        model->setTextMatrix(2, 1, QStringLiteral("  301 "));
        control.grid()->show();
    }

    void rightClickCell()
    {
        // Press and release are sent as separate events at the centre of cell (2, 1), on the
        // viewport rather than the control.
        const QRect cell = control.grid()->cellRect(2, 1);
        QTest::mousePress(control.grid()->viewport(), Qt::RightButton, {}, cell.center());
        QTest::mouseRelease(control.grid()->viewport(), Qt::RightButton, {}, cell.center());
    }

    QStringList visibleItems() const
    {
        QStringList names;
        // Separators and hidden actions are skipped, and the names are sorted so that comparisons
        // do not depend on the menu's order.
        for (QAction *action : control.contextMenu()->actions()) {
            if (!action->isSeparator() && action->isVisible())
                names << action->objectName();
        }
        names.sort();
        return names;
    }

    Lorvane control;
    // Non-owning; points into the interaction that control owns.
    ScriptedUserInteraction *ui = nullptr;
};

TEST_F(LorvaneShell, shouldStartWithBackgroundPictureAndDefaults)
{
    // A fresh control shows only the background picture: grid, progress picture and edit box start
    // hidden, and all selection and identity values start empty.
    EXPECT_FALSE(control.grid()->isVisible());
    EXPECT_TRUE(control.findChild<QWidget *>(QStringLiteral("picBack"))->isVisible());
    EXPECT_FALSE(control.findChild<QWidget *>(QStringLiteral("PicProgress"))->isVisible());
    EXPECT_FALSE(control.findChild<QWidget *>(QStringLiteral("txtEdit"))->isVisible());
    EXPECT_FALSE(control.bTotalChess());
    EXPECT_TRUE(control.RightMouseEdit());
    EXPECT_FALSE(control.HandChess());
    EXPECT_TRUE(control.UserID().isEmpty());
    EXPECT_TRUE(control.CellSelNodes().isEmpty());
    EXPECT_TRUE(control.GetBuildID().isEmpty());
}

TEST_F(LorvaneShell, shouldFillClientAreaAndCentreProgressOnResize)
{
    control.resize(800, 500);
    QApplication::processEvents();
    // processEvents lets the resize be handled before the geometry is read. The progress centre
    // may differ from the client centre by one pixel, which allows for integer halving of the
    // widget sizes.
    EXPECT_EQ(control.grid()->geometry(), control.rect());
    EXPECT_EQ(control.findChild<QWidget *>(QStringLiteral("picBack"))->geometry(), control.rect());
    const QRect progress = control.findChild<QWidget *>(QStringLiteral("PicProgress"))->geometry();
    EXPECT_LE(std::abs(progress.center().x() - control.rect().center().x()), 1);
    EXPECT_LE(std::abs(progress.center().y() - control.rect().center().y()), 1);
}

TEST_F(LorvaneShell, shouldOfferNoMenuWithoutConnectionString)
{
    // No connection string was set here, so a right-click on a cell must not open the menu at all.
    showSmallGrid();
    rightClickCell();
    EXPECT_FALSE(control.contextMenu()->isVisible());
}

TEST_F(LorvaneShell, shouldOfferOnlyFileAndViewCommandsWhenEditingIsOff)
{
    showSmallGrid();
    control.setConnString(QStringLiteral(":memory:"));
    control.setRightMouseEdit(false);
    rightClickCell();
    EXPECT_TRUE(control.contextMenu()->isVisible());
    // With editing off, only these four file and view commands stay visible.
    EXPECT_EQ(visibleItems(), QStringList({"mnuBig", "mnuOpen", "mnuPrint", "mnuSave"}));
    control.contextMenu()->hide();
}

TEST_F(LorvaneShell, shouldNeverOfferInsertOrDeleteInProjectLayout)
{
    showSmallGrid();
    control.setConnString(QStringLiteral(":memory:"));
    // A true bTotalChess hides insert and delete but still offers divide. Switching it back, with
    // right-click editing on by default, brings the count to ten visible items.
    control.setbTotalChess(true);
    rightClickCell();
    EXPECT_FALSE(control.menuItem(QStringLiteral("mnuInsert"))->isVisible());
    EXPECT_FALSE(control.menuItem(QStringLiteral("mnuDelete"))->isVisible());
    EXPECT_TRUE(control.menuItem(QStringLiteral("mnuDivide"))->isVisible());
    control.contextMenu()->hide();

    control.setbTotalChess(false);
    rightClickCell();
    EXPECT_EQ(visibleItems().size(), 10);
    control.contextMenu()->hide();
}

TEST_F(LorvaneShell, shouldCheckEditItemFromEditMode)
{
    showSmallGrid();
    control.setConnString(QStringLiteral(":memory:"));
    rightClickCell();
    QAction *update = control.menuItem(QStringLiteral("mnuUpdate"));
    EXPECT_FALSE(update->isChecked());
    update->trigger();
    control.contextMenu()->hide();
    EXPECT_TRUE(control.editMode());
    // The check mark is cleared behind the control's back. The next pop-up must re-derive it from
    // editMode rather than trust the action's state.
    update->setChecked(false); // a stale mark must be corrected on the next pop-up
    rightClickCell();
    EXPECT_TRUE(update->isChecked());
    control.contextMenu()->hide();
}

TEST_F(LorvaneShell, shouldClearMergeSelectionOnOtherButtons)
{
    showSmallGrid();
    FlexGridModel *model = control.grid()->model();
    // The colours are painted straight into the model, so the control has no remembered prior
    // colour for these cells. Clearing therefore falls back to white, 0xFFFFFF.
    cCellList selection; // a host's selection: the control never saw the cells' colours
    for (int col : {1, 2}) {
        model->setRow(2);
        model->setCol(col);
        model->setCellBackColor(0xE0E0E0);
        cCell cell;
        cell.row = 2;
        cell.col = col;
        selection << cell;
    }
    control.setCellSelNodes(selection);
    QTest::mouseClick(control.grid()->viewport(), Qt::LeftButton, {},
                      control.grid()->cellRect(3, 3).center());
    EXPECT_TRUE(control.CellSelNodes().isEmpty());
    EXPECT_EQ(model->cell(2, 1).backColor, 0xFFFFFFu);
    EXPECT_EQ(model->cell(2, 2).backColor, 0xFFFFFFu);
}

TEST_F(LorvaneShell, shouldGiveSelectedRoomsTheirStateColourBackWhenTheSelectionClears)
{
    showSmallGrid();
    FlexGridModel *model = control.grid()->model();
    const auto paint = [model](int row, int col, quint32 colour) {
        model->setRow(row);
        model->setCol(col);
        model->setCellBackColor(colour);
    };
    model->setTextMatrix(2, 2, QStringLiteral("302"));
    paint(2, 1, 0x8080FF); // a mortgaged room
    paint(2, 2, 0x00FFFF); // a registered one
    const auto press = [this](int row, int col, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(control.grid()->viewport(), Qt::LeftButton, modifiers,
                          control.grid()->cellRect(row, col).center());
    };
    // Control-clicks add cells to the selection. The third click selects (2, 1) again and adds a
    // third node rather than toggling it off.
    press(2, 1, Qt::ControlModifier);
    press(2, 2, Qt::ControlModifier);
    press(2, 1, Qt::ControlModifier); // selected twice: still the colour from before the first time
    // While selected, a cell shows 0xE0E0E0. When the plain click clears the selection, each cell
    // must get back the colour it had before it was first selected, not the selection colour that
    // was current at its second selection.
    EXPECT_EQ(model->cell(2, 1).backColor, 0xE0E0E0u);
    EXPECT_EQ(control.CellSelNodes().size(), 3);
    press(3, 3, Qt::NoModifier);
    EXPECT_TRUE(control.CellSelNodes().isEmpty());
    EXPECT_EQ(model->cell(2, 1).backColor, 0x8080FFu);
    EXPECT_EQ(model->cell(2, 2).backColor, 0x00FFFFu);
}

TEST_F(LorvaneShell, shouldRaiseClickWithTrimmedTextAndRepeatItOnDoubleClick)
{
    showSmallGrid();
    QSignalSpy clicks(&control, &Lorvane::Click);
    QSignalSpy doubles(&control, &Lorvane::DblClick);
    const QPoint at = control.grid()->cellRect(2, 1).center();
    // Click carries row, column and the cell text trimmed of spaces: "  301 " arrives as "301".
    QTest::mouseClick(control.grid()->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 2);
    EXPECT_EQ(clicks.at(0).at(1).toInt(), 1);
    EXPECT_EQ(clicks.at(0).at(2).toString(), QStringLiteral("301"));
    QTest::mouseDClick(control.grid()->viewport(), Qt::LeftButton, {}, at);
    // A double-click may also raise Click and may raise DblClick more than once, so only the last
    // DblClick is checked.
    ASSERT_GE(doubles.count(), 1);
    EXPECT_EQ(doubles.last().at(2).toString(), QStringLiteral("301"));
}

TEST_F(LorvaneShell, shouldClearGridToThreeByTwoAndShowBackground)
{
    showSmallGrid();
    // Invoked by name through the meta-object, as a host would call it; this only works because
    // ClearGrid is registered as invokable.
    QMetaObject::invokeMethod(&control, "ClearGrid");
    EXPECT_EQ(control.grid()->rows(), 3);
    EXPECT_EQ(control.grid()->cols(), 2);
    EXPECT_TRUE(control.grid()->textMatrix(2, 1).isEmpty());
    EXPECT_FALSE(control.grid()->isVisible());
    EXPECT_TRUE(control.findChild<QWidget *>(QStringLiteral("picBack"))->isVisible());
}

TEST_F(LorvaneShell, shouldExposeInterfaceByName)
{
    // setProperty returns true only for a declared Qt property; an undeclared name would become a
    // dynamic property and return false.
    EXPECT_TRUE(control.setProperty("Keycode", QStringLiteral("BA-1")));
    EXPECT_EQ(control.Keycode(), QStringLiteral("BA-1"));
    EXPECT_TRUE(control.setProperty("RightMouseEdit", false));
    EXPECT_FALSE(control.property("RightMouseEdit").toBool());
    const QMetaObject *meta = control.metaObject();
    // indexOfMethod needs normalized signatures, which is why the argument types are spelled
    // without spaces or names.
    for (const char *method :
         {"InitDB()", "ClearGrid()", "SetColor(bool)", "OpenFromDB(bool)", "SetCellColor()",
          "ConvertToString(bool)", "Click(int,int,QString)", "DblClick(int,int,QString)"})
        EXPECT_GE(meta->indexOfMethod(method), 0) << method;
}

TEST_F(LorvaneShell, shouldReportUnopenableConnectionWithDriverText)
{
    // The directory does not exist, so the driver cannot create the file. InitDB must throw a
    // LorvaneDbError that carries the driver's own message.
    control.setConnString(QStringLiteral("Database=/nonexistent-dir/registry.db"));
    try {
        control.InitDB();
        FAIL() << "InitDB accepted a database it cannot open";
    } catch (const LorvaneDbError &error) {
        EXPECT_FALSE(error.driverText().isEmpty());
    }
}

TEST_F(LorvaneShell, shouldSeedUserRulesWhenUserIsSet)
{
    control.setConnString(QStringLiteral(":memory:"));
    control.InitDB();
    // The schema is created after InitDB has opened the in-memory database and before a user is
    // set, because setting the user seeds that user's rules.
    BuildingStore::createSchema(control.store()->database());
    control.setUserID(QStringLiteral("clerk"));
    // Setting the same user twice must still leave both rule lookups below answering.
    control.setUserID(QStringLiteral("clerk"));
    const auto rule1 = control.store()->rules().OpenRoomRule(1, QStringLiteral("clerk"));
    const auto rule2 = control.store()->rules().OpenRoomRule(2, QStringLiteral("clerk"));
    ASSERT_TRUE(rule1.has_value());
    ASSERT_TRUE(rule2.has_value());
    EXPECT_EQ(rule1->rule.firstbit, QStringLiteral("楼层"));
    EXPECT_EQ(rule2->rule.remainbit, QStringLiteral("递增"));
}

} // namespace
