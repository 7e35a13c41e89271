// The control as a host drives it before and around showing it: sizes, connections, selections
// handed in from outside and methods that are not there yet.

#include "control/Lorvane.h"
#include "grid/FlexGrid.h"
#include "store/BuildingStore.h"
#include "store/LorvaneDbError.h"
#include "ui/ScriptedUserInteraction.h"

#include <QAction>
#include <QMenu>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

// The control takes ownership of the scripted interaction. The raw pointer handed back through ui
// stays valid only while the control lives.
std::unique_ptr<Lorvane> scriptedControl(ScriptedUserInteraction **ui = nullptr, QWidget *parent = nullptr)
{
    auto control = std::make_unique<Lorvane>(parent);
    auto scripted = std::make_unique<ScriptedUserInteraction>();
    if (ui)
        *ui = scripted.get();
    control->setUserInteraction(std::move(scripted));
    return control;
}

void openMemoryRegistry(Lorvane &control)
{
    // The connection string asks for an in-memory database and for creation, and InitDB opens it.
    control.setConnString(QStringLiteral("Database=:memory:;Create=yes"));
    control.InitDB();
}

int columnPixels(Lorvane &control, int col)
{
    // Column widths are kept in twips, so this converts one to pixels for the checks below.
    return control.grid()->twipsToPixelsX(control.grid()->colWidth(col));
}

} // namespace

// Layout must use the size the host set, even though the control is never shown.
TEST(LorvaneBeforeShown, shouldLayOutAtTheSizeTheHostSetWithoutEverShowingIt)
{
    auto control = scriptedControl();
    control->resize(1000, 600);
    openMemoryRegistry(*control);
    control->CreateBuild(6, 2, QStringLiteral("2,3"), QString(), QString(), false);

    EXPECT_FALSE(control->isVisible());
    const int width = control->grid()->gridWidth();
    // The lower bound of 950 pixels leaves room for the control's frame.
    EXPECT_GT(width, control->grid()->pixelsToTwipsX(950)); // the control's width less its frame
    EXPECT_LE(width, control->grid()->pixelsToTwipsX(1000));
    // In this layout each room column gets a tenth of the grid's width.
    EXPECT_EQ(control->grid()->colWidth(3), width / 10);
    EXPECT_GT(columnPixels(*control, 3), 90);

    // Resized again while still hidden: the grid follows, and so does the next layout.
    control->resize(500, 400);
    EXPECT_LE(control->grid()->gridWidth(), control->grid()->pixelsToTwipsX(500));
    control->CreateBuild(0, 0, QString(), QString(), QStringLiteral("3"), true);
    // After the resize to 500 pixels, the project layout divides the new, smaller width by 15.
    EXPECT_EQ(control->grid()->colWidth(1), control->grid()->gridWidth() / 15);
}

// Here the control's size comes from its host's layout and not from resize. After the host is
// shown, the grid width must match the viewport in twips.
TEST(LorvaneBeforeShown, shouldFollowASizeGivenByTheHostsLayout)
{
    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto control = scriptedControl(nullptr, &host);
    layout->addWidget(control.get());
    host.resize(1200, 700);
    openMemoryRegistry(*control);
    control->CreateBuild(4, 1, QStringLiteral("4"), QString(), QString(), false);
    EXPECT_GT(columnPixels(*control, 1), 110);

    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_EQ(control->grid()->gridWidth(),
              control->grid()->pixelsToTwipsX(control->grid()->viewport()->width()));
    control.release()->setParent(nullptr); // the host owns its child from here
}

// An existing database file has a tabRoomSetup table with columns that cannot take the seeded
// rules. Connecting to it succeeds, but set-up then fails.
TEST(LorvaneInitDB, shouldLeaveTheControlAsItWasWhenSetUpFailsAfterConnecting)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.db"));
    {
        // An older registry whose rule table cannot take the seeded rules.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old-registry"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("create table tabRoomSetup(userid text, id integer)"));
        db.close();
    }
    // The block above has already destroyed the handle. Qt removes a connection cleanly only when
    // no QSqlDatabase still refers to it.
    QSqlDatabase::removeDatabase(QStringLiteral("old-registry"));

    auto control = scriptedControl();
    openMemoryRegistry(*control);
    control->setUserID(QStringLiteral("clerk"));
    BuildingStore *before = control->store();
    const QStringList connections = QSqlDatabase::connectionNames();

    // The file path goes inside quotes in the Database= part of the connection string.
    control->setConnString(QStringLiteral("Database=\"%1\"").arg(path));
    // The failed InitDB must keep the earlier store, leave it open with its rules, and remove any
    // connection it added.
    EXPECT_THROW(control->InitDB(), LorvaneDbError);
    EXPECT_EQ(control->store(), before);
    ASSERT_TRUE(control->store()->isOpen());
    EXPECT_TRUE(control->store()->rules().OpenRoomRule(1, QStringLiteral("clerk")).has_value());
    EXPECT_EQ(QSqlDatabase::connectionNames(), connections);
}

// Cells outside the grid, one beyond its rows and one negative, are handed in as the selection. A
// click must not act on them and must empty the selection.
TEST(LorvaneSelection, shouldIgnoreSelectedCellsTheGridDoesNotHold)
{
    auto control = scriptedControl();
    control->resize(640, 480);
    control->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(control.get()));
    FlexGridModel *model = control->grid()->model();
    model->setRows(4);
    model->setCols(4);
    control->grid()->show();
    model->setRow(3);
    model->setCol(3);
    // This colour is set on the current cell, (3,3). Reading it back after the click shows the
    // click did not repaint the cell.
    model->setCellBackColor(0xE0E0E0);

    cCell outside;
    outside.row = 40;
    outside.col = 2;
    cCell negative;
    negative.row = -1;
    negative.col = -1;
    control->setCellSelNodes({outside, negative});
    QTest::mousePress(control->grid()->viewport(), Qt::LeftButton, {},
                      control->grid()->cellRect(3, 3).center());
    EXPECT_EQ(model->cell(3, 3).backColor, 0xE0E0E0u);
    EXPECT_TRUE(control->CellSelNodes().isEmpty());
}

// Every non-separator action of the context menu must be enabled, and the list must give these
// object names in this order.
TEST(LorvaneCommands, shouldOfferEveryCommandOfTheMenuWithItsWorkBehindIt)
{
    auto control = scriptedControl();
    QStringList offered;
    for (QAction *action : control->contextMenu()->actions()) {
        if (action->isSeparator())
            continue;
        offered << action->objectName();
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
    }
    EXPECT_EQ(offered, (QStringList{"mnuRoomSetup", "mnuUpdate", "mnuDivide", "mnuUnite", "mnuInsert", "mnuDelete",
                                    "mnuSave", "mnuOpen", "mnuBig", "mnuPrint"}));
}
