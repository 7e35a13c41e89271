// Every window of the day fits the office's screens: 1366 × 768 at 100 % and 1920 × 1080 at
// 150 % (1280 × 720 in Qt's logical pixels). The suite also runs with QT_SCALE_FACTOR=1.5,
// where the screenshots it takes are checked against 1920 × 1080 in device pixels; with
// LORVANE_SHOTS_DIR set it keeps them there.

#include "CaseList.h"
#include "CasePanel.h"
#include "DeskWindow.h"
#include "SampleRegistry.h"

#include "Pagemont.h"
#include "capture/TextGrid.h"
#include "control/Lorvane.h"
#include "dialogs/frmAddFloor.h"
#include "dialogs/frmBig.h"
#include "dialogs/frmFaceDesign.h"
#include "dialogs/frmPageSetup.h"
#include "dialogs/frmPrintPar.h"
#include "dialogs/frmPrintPreview.h"
#include "dialogs/frmRoom.h"
#include "grid/FlexGrid.h"
#include "interaction/ScriptedPrintInteraction.h"
#include "page/Tabs.h"
#include "preview/BuildAdmin.h"
#include "settings/PrintSettings.h"
#include "store/BuildingStore.h"
#include "store/ConnectionString.h"
#include "ui/ScriptedUserInteraction.h"
#include "xpCarrowTab.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;
using namespace pagemont;
using namespace Wendle;

namespace {

// Fixture that gives each test a temporary settings directory and a registry database filled with
// sample data. It also holds scripted user and print interactions for the dialogs that need one.
class WindowsFit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Points the print settings at the temporary directory, so any window that reads or writes
        // settings stays inside it; TearDown unsets the variable again.
        qputenv(PrintSettings::DirectoryVariable, dir.path().toLocal8Bit());
        // The desk test later opens this same file through options.databasePath, so both see the
        // sample registry.
        store.open(ConnectionString::forSqliteFile(dir.filePath(QStringLiteral("registry.db")), true));
        SampleRegistry::fill(store.database());
    }
    void TearDown() override { qunsetenv(PrintSettings::DirectoryVariable); }

    /// Shows @p window at the size it opens with and checks it against both screens.
    void expectFits(QWidget &window, const char *name)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << name;
        QApplication::processEvents();
        // frameGeometry() includes the window frame, so the limit applies to the whole window.
        // 1280 × 720 logical pixels is the 150 % screen and also fits inside 1366 × 768.
        const QSize logical = window.frameGeometry().size();
        EXPECT_LE(logical.width(), 1280) << name;
        EXPECT_LE(logical.height(), 720) << name;
        const QPixmap shot = window.grab();
        const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
        // grab() is measured in device pixels, so the logical limit is scaled and one pixel is
        // allowed for rounding. At QT_SCALE_FACTOR=1.5, 1280 × 1.5 = 1920 allows 1921, which the
        // check for scales above 1.4 then tightens to exactly 1920.
        EXPECT_LE(shot.width(), std::lround(1280 * scale) + 1) << name;
        EXPECT_LE(shot.height(), std::lround(720 * scale) + 1) << name;
        if (scale > 1.4) {
            EXPECT_LE(shot.width(), 1920) << name;
            EXPECT_LE(shot.height(), 1080) << name;
        }
        // Catches a grab that came back empty or collapsed.
        EXPECT_GT(shot.width(), 100) << name;
        if (const QString shots = qEnvironmentVariable("LORVANE_SHOTS_DIR"); !shots.isEmpty())
            shot.save(QDir(shots).filePath(QLatin1String(name) + QStringLiteral(".png")), "PNG");
        // Hidden again so the next window is shown and measured on its own.
        window.hide();
    }

    QTemporaryDir dir;
    BuildingStore store;
    ScriptedUserInteraction ui;
    ScriptedPrintInteraction printUi;
};

} // namespace

TEST_F(WindowsFit, theDeskAndTheBuildingTablesDialogs)
{
    DeskWindow::Options options;
    options.databasePath = dir.filePath(QStringLiteral("registry.db"));
    options.keycode = SampleRegistry::defaultCase();
    DeskWindow desk(options, std::make_unique<ScriptedUserInteraction>());
    desk.show();
    // The case is looked up in the panel's list by the sample's default key and must open, so the
    // desk is measured with a case loaded.
    ASSERT_TRUE(desk.openCase(findCase(desk.casePanel()->cases(), options.keycode)));
    expectFits(desk, "desk");

    RoomRuleForm form(store.rules(), QStringLiteral("admin"), ui);
    form.load();
    frmRoom rules(form);
    expectFits(rules, "frmRoom");

    frmBig big;
    big.setSource(*desk.control()->grid()->model());
    expectFits(big, "frmBig");

    frmAddFloor addFloor({QStringLiteral("3"), 4}, ui);
    expectFits(addFloor, "frmAddFloor");

    Tabs tabs;
    expectFits(tabs, "Tabs");
}

TEST_F(WindowsFit, thePrintingControlsWindows)
{
    BuildAdmin admin;
    admin.setInteraction(&printUi);
    // 400 rows with the row number in column 0 give the preview something to lay out before its
    // window is measured.
    TextGrid grid(400, 6, 1500);
    for (int r = 0; r < 400; ++r)
        grid.setTextMatrix(r, 0, QString::number(r));
    ASSERT_TRUE(admin.doPreview(grid));
    // Deletes any preview window existing() reports (deleting null does nothing) before asking
    // instance() for one tied to admin.
    delete frmPrintPreview::existing();
    frmPrintPreview *preview = frmPrintPreview::instance(&admin);
    expectFits(*preview, "frmPrintPreview");
    delete preview;

    frmPageSetup setup;
    expectFits(setup, "frmPageSetup");
    frmFaceDesign face(&printUi);
    expectFits(face, "frmFaceDesign");
    frmPrintPar print(&printUi);
    expectFits(print, "frmPrintPar");
}
