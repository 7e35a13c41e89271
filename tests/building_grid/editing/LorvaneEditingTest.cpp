// Editing through the control as a clerk does it: the right-click menu at the pressed cell,
// Ctrl-click selection and the in-place editor, on a shown control over an embedded registry.

#include "control/ControlTestSupport.h"
#include "grid/FlexGrid.h"
#include "store/BuildingStore.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

// Each test gets a shown control on case K10, run once per registry backend, with a freshly
// generated building of 20 floors of 2 + 2 rooms. Rows from 2 down hold the floors from the top,
// so row 2 is floor 20 and row 3 is floor 19. The scripted ui records every question and message
// and answers from what the test queued.
class LorvaneEditing : public controltest::ControlOnRegistry
{
protected:
    void SetUp() override
    {
        openCase(QStringLiteral("K10"), {500, 240});
        control.show();
        // The window must be exposed before any mouse event is sent; until then cellRect and the
        // viewport have no real geometry. The ASSERT ends the test in SetUp if that never happens.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
        control.CreateBuild(20, 2, QStringLiteral("2,2"), QString(), QString(), false);
    }

    QWidget *viewport() { return control.grid()->viewport(); }
    // Returns viewport coordinates, the ones the QTest mouse calls on viewport() expect; the
    // scrolled-grid test relies on cellRect already following the scroll bars.
    QPoint centre(int row, int col) { return control.grid()->cellRect(row, col).center(); }

    // Only a press is sent: the right press records the pressed cell for the menu. The menu is
    // hidden again so it does not stay over the grid; the tests then trigger its actions through
    // menuItem, and those actions act on the recorded cell.
    void rightClick(int row, int col)
    {
        QTest::mousePress(viewport(), Qt::RightButton, {}, centre(row, col));
        control.contextMenu()->hide();
    }
    // Column 0 holds the floor label; grid texts may carry padding, so it is trimmed before
    // comparing.
    QString label(int row) { return control.grid()->textMatrix(row, 0).trimmed(); }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Registries, LorvaneEditing, registrytest::allBackends(), registrytest::backendName);

// Deleting at row 3, with the question answered yes, removes floor 19, so floor 18 moves up to row
// 3 and the rows drop from 22 to 21. The scripted add-floor answer then names floor 19.5, which is
// inserted at the pressed row, and its room in column 2 is numbered from that label as 19.502.
TEST_P(LorvaneEditing, menuCommandsActOnThePressedRowAndReportDatabaseFailures)
{
    rightClick(3, 1);
    ui->answerQuestion(true);
    control.menuItem(QStringLiteral("mnuDelete"))->trigger();
    EXPECT_EQ(label(3), u"18");
    EXPECT_EQ(control.grid()->rows(), 21);

    ui->answerAddFloor({QStringLiteral("19.5"), true, 1, 4});
    rightClick(3, 2);
    control.menuItem(QStringLiteral("mnuInsert"))->trigger();
    EXPECT_EQ(label(3), u"19.5");
    EXPECT_EQ(control.grid()->textMatrix(3, 2), u"19.502");

    // AutoGetRoom stores the layout so that the next delete reaches the registry; refuseOn makes
    // deletes on the named table fail. The failure must reach the clerk as a message carrying the
    // injected error text, and row 2 must still show floor 20.
    control.AutoGetRoom(20, 2, QStringLiteral("2,2"), QString(), QString(), false);
    registrytest::refuseOn(*control.store(), backend(), QStringLiteral("房屋层表"), QStringLiteral("delete"));
    rightClick(2, 1);
    ui->answerQuestion(true);
    control.menuItem(QStringLiteral("mnuDelete"))->trigger();
    ASSERT_FALSE(ui->messages().isEmpty());
    EXPECT_TRUE(ui->messages().last().text.contains(QStringLiteral("injected")));
    EXPECT_EQ(label(2), u"20");
}

// Row 4 is floor 18. Each Ctrl-click adds a room to CellSelNodes and greys its cell; uniting,
// answered yes, joins the second room into the first, so (4,3) shows 1802 and the selection
// empties. A plain click after a Ctrl-click drops the pending selection and gives the cell its
// white background back.
TEST_P(LorvaneEditing, ctrlClickSelectsARoomAndAPlainClickClearsTheSelection)
{
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ControlModifier, centre(4, 2));
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ControlModifier, centre(4, 3));
    ASSERT_EQ(control.CellSelNodes().size(), 2);
    EXPECT_EQ(control.CellSelNodes().first().Caption, u"1802");
    EXPECT_EQ(control.grid()->model()->cell(4, 3).backColor, 0xE0E0E0u);

    ui->answerQuestion(true);
    control.menuItem(QStringLiteral("mnuUnite"))->trigger();
    EXPECT_EQ(control.grid()->textMatrix(4, 3), u"1802");
    EXPECT_TRUE(control.CellSelNodes().isEmpty());

    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ControlModifier, centre(5, 1));
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, centre(6, 1));
    EXPECT_TRUE(control.CellSelNodes().isEmpty());
    EXPECT_EQ(control.grid()->model()->cell(5, 1).backColor, 0xFFFFFFu);
}

// mnuUpdate switches edit mode on, and a second trigger switches it off, after which a click opens
// no editor. The grid is scrolled to the bottom so that a wrong scroll offset would move the
// editor away from its cell; rows()-2 is floor 2, whose second room reads 202. A duplicate number
// such as 101 is refused with a message and the editor stays open, while 2B is written to the cell
// and closes it.
TEST_P(LorvaneEditing, inPlaceEditorLandsOnTheCellOfAScrolledGridAndCommitsOnEnter)
{
    control.menuItem(QStringLiteral("mnuUpdate"))->trigger();
    ASSERT_TRUE(control.editMode());
    control.grid()->verticalScrollBar()->setValue(control.grid()->verticalScrollBar()->maximum());
    ASSERT_GT(control.grid()->verticalScrollBar()->value(), 0);
    const int row = control.grid()->rows() - 2;
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, centre(row, 2));

    auto *editor = control.findChild<QLineEdit *>(QStringLiteral("txtEdit"));
    ASSERT_TRUE(editor && editor->isVisible());
    const QRect cell = control.grid()->cellRect(row, 2);
    EXPECT_LE((editor->geometry().topLeft() - cell.topLeft()).manhattanLength(), 2);
    EXPECT_LE(std::abs(editor->width() - cell.width()), 2);
    EXPECT_EQ(editor->text(), u"202");

    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("101"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(ui->messageTexts().last(), u"房号: 101已经存在\n同一楼盘中不能有相同的房号");
    EXPECT_TRUE(editor->isVisible());

    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("2B"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(control.grid()->textMatrix(row, 2), u"2B");

    control.menuItem(QStringLiteral("mnuUpdate"))->trigger();
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, centre(row, 3));
    EXPECT_FALSE(editor->isVisible());
}

// Escape throws the typed text away and hands focus back to the grid, so the cell keeps 1901.
TEST_P(LorvaneEditing, escapeCancelsTheEditorAndAClickOnAnotherCellCommitsItsText)
{
    control.menuItem(QStringLiteral("mnuUpdate"))->trigger();
    auto *editor = control.findChild<QLineEdit *>(QStringLiteral("txtEdit"));
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, centre(3, 1));
    ASSERT_TRUE(editor->isVisible());
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("19X"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(control.grid()->textMatrix(3, 1), u"1901");
    EXPECT_TRUE(control.grid()->hasFocus());

    // A changed text is committed by a click elsewhere, and the click opens the editor there.
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, centre(3, 1));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("19A"));
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, centre(4, 2));
    EXPECT_EQ(control.grid()->textMatrix(3, 1), u"19A");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), u"1802");

    // A refused text keeps the editor on its cell; Enter on an unchanged text leaves the grid
    // focused for the arrow keys.
    editor->selectAll();
    // 1902 already exists on row 3's floor, so clicking elsewhere is refused: the editor stays
    // over (4,2) and the cell keeps 1802. Enter on an unchanged text closes the editor without a
    // message.
    QTest::keyClicks(editor, QStringLiteral("1902"));
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, centre(6, 1));
    ASSERT_FALSE(ui->messages().isEmpty());
    EXPECT_TRUE(ui->messageTexts().last().contains(QStringLiteral("已经存在")));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(control.grid()->textMatrix(4, 2), u"1802");
    editor->setText(QStringLiteral("1802"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(control.grid()->hasFocus());
}

// The spy counts LayoutChanged, which must fire only when a unite really changes the layout.
// Generation leaves the building unsaved; AutoGetRoom stores it and clears Modified. rooms()
// counts the building's rows in the registry, so a refused and an accepted unite can be compared
// with the stored count.
TEST_P(LorvaneEditing, aUniteTheClerkCancelsLeavesRegistryAndLayoutAndTheHostKnowsWhatIsUnsaved)
{
    QSignalSpy changes(&control, &Lorvane::LayoutChanged);
    EXPECT_TRUE(control.Modified()) << "a generated building is not stored yet";
    control.AutoGetRoom(20, 2, QStringLiteral("2,2"), QString(), QString(), false);
    EXPECT_FALSE(control.Modified());
    const auto rooms = [this] { return count(QStringLiteral("select count(*) from 房间表 where 幢编号=7")); };
    const qlonglong stored = rooms();

    // Rows 2 and 3 are floors 20 and 19: 2001 above 1901.
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ControlModifier, centre(2, 1));
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ControlModifier, centre(3, 1));
    // Answering no to the prompt, which names 1901 with its floor, must leave the registry count,
    // the grid text, Modified and the signal count exactly as they were.
    ui->answerQuestion(false);
    control.menuItem(QStringLiteral("mnuUnite"))->trigger();
    ASSERT_FALSE(ui->promptRecords().isEmpty());
    EXPECT_TRUE(ui->promptRecords().last().text.contains(u"1901（19层）"))
        << ui->promptRecords().last().text.toStdString();
    EXPECT_EQ(rooms(), stored);
    EXPECT_EQ(control.grid()->textMatrix(3, 1), u"1901");
    EXPECT_FALSE(control.Modified());
    EXPECT_EQ(changes.count(), 0);

    // The same selection, answered yes, removes one stored room, marks the control modified and
    // emits LayoutChanged once.
    ui->answerQuestion(true);
    control.menuItem(QStringLiteral("mnuUnite"))->trigger();
    EXPECT_EQ(rooms(), stored - 1);
    EXPECT_TRUE(control.Modified());
    EXPECT_EQ(changes.count(), 1);

    control.OpenFromDB(false);
    EXPECT_FALSE(control.Modified()) << "what is shown is what the registry holds";
}
