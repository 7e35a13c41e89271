// The demo host through a clerk's day: open a case, edit it, write it back, reopen it; and it
// asks before unsaved edits are left behind.

#include "DeskWindow.h"
#include "CaseList.h"
#include "CasePanel.h"
#include "DeskTestSupport.h"
#include "SampleRegistry.h"

#include "control/Lorvane.h"
#include "grid/FlexGrid.h"
#include "store/BuildingStore.h"
#include "ui/ScriptedUserInteraction.h"

#include <QAction>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

class DeskDay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        options.databasePath = dir.filePath(QStringLiteral("registry.db"));
        options.keycode = SampleRegistry::defaultCase();
        desk = desktest::openDesk(options, ui);
        ASSERT_NE(desk, nullptr);
    }

    Lorvane &control() { return *desk->control(); }
    CaseEntry caseNamed(const QString &number) { return findCase(desk->casePanel()->cases(), number); }

    QPoint cellOf(const QString &floor, const QString &caption)
    {
        return desktest::cellOf(control(), floor, caption);
    }

    /// 分割 on the cell, as the clerk picks it from the right-click menu.
    void divide(QPoint cell, int parts)
    {
        FlexGrid *grid = control().grid();
        QTest::mousePress(grid->viewport(), Qt::RightButton, {}, grid->cellRect(cell.y(), cell.x()).center());
        control().contextMenu()->hide();
        ui->answerInput(QString::number(parts));
        control().menuItem(QStringLiteral("mnuDivide"))->trigger();
    }

    QTemporaryDir dir;
    DeskWindow::Options options;
    ScriptedUserInteraction *ui = nullptr;
    std::unique_ptr<DeskWindow> desk;
};

TEST_F(DeskDay, anOpenedAndEditedCaseIsWrittenBackAndReopensAsEdited)
{
    const CaseEntry entry = caseNamed(QStringLiteral("BA2026000121"));
    ASSERT_TRUE(desk->openCase(entry));
    const QPoint room = cellOf(QStringLiteral("3"), QStringLiteral("301"));
    ASSERT_GE(room.x(), 1);
    divide(room, 2);
    ASSERT_TRUE(control().Modified());
    ASSERT_GE(cellOf(QStringLiteral("3"), QStringLiteral("301-2")).x(), 1);

    ASSERT_TRUE(desk->saveToCase(entry)) << ui->messageTexts().join(u'\n').toStdString();
    EXPECT_FALSE(control().Modified());
    control().ClearGrid();
    ASSERT_TRUE(desk->openCase(entry));
    EXPECT_GE(cellOf(QStringLiteral("3"), QStringLiteral("301-1")).x(), 1);
    EXPECT_GE(cellOf(QStringLiteral("3"), QStringLiteral("301-2")).x(), 1);
    EXPECT_LT(cellOf(QStringLiteral("3"), QStringLiteral("301")).x(), 1);
    EXPECT_TRUE(ui->prompts().filter(QStringLiteral("尚未写入")).isEmpty()) << "nothing was unsaved";
}

TEST_F(DeskDay, unsavedEditsAreOfferedForWritingBeforeAnotherCaseOpensOrTheWindowCloses)
{
    const CaseEntry first = caseNamed(QStringLiteral("BA2026000121"));
    const CaseEntry second = caseNamed(QStringLiteral("BA2026000123"));
    ASSERT_TRUE(desk->openCase(first));
    divide(cellOf(QStringLiteral("2"), QStringLiteral("202")), 2);
    ASSERT_TRUE(control().Modified());

    ui->answerQuestion(true); // write it first
    ASSERT_TRUE(desk->openCase(second));
    ASSERT_FALSE(ui->prompts().isEmpty());
    EXPECT_TRUE(ui->prompts().last().contains(QStringLiteral("BA2026000121")))
        << ui->prompts().last().toStdString();
    ASSERT_TRUE(desk->openCase(first));
    EXPECT_GE(cellOf(QStringLiteral("2"), QStringLiteral("202-2")).x(), 1)
        << "the edit was written before leaving";

    divide(cellOf(QStringLiteral("2"), QStringLiteral("203")), 2);
    const qsizetype asked = ui->prompts().size();
    ui->answerQuestion(false); // let it go
    EXPECT_TRUE(desk->close());
    EXPECT_EQ(ui->prompts().size(), asked + 1);
}

} // namespace

TEST_F(DeskDay, theStatusBarTellsWhatHappenedLastAndNothingOlder)
{
    ASSERT_TRUE(desk->openCase(caseNamed(SampleRegistry::defaultCase())));
    EXPECT_TRUE(desk->statusBar()->currentMessage().startsWith(QStringLiteral("已打开案卷")));
    // A refused request replaces the old news with its own; a good one with its own again.
    EXPECT_FALSE(desk->generate({0, 1, QStringLiteral("2"), QString(), QString(), false}));
    EXPECT_FALSE(desk->statusBar()->currentMessage().startsWith(QStringLiteral("已打开案卷")));
    ui->answerQuestion(false); // the shown case is not written back
    ASSERT_TRUE(desk->generate({3, 1, QStringLiteral("2"), QString(), QString(), false}));
    EXPECT_EQ(desk->statusBar()->currentMessage(), QStringLiteral("已生成楼盘：3 层，1 个单元"));
    // The control's own menu starts a new action as well.
    FlexGrid *grid = control().grid();
    QTest::mousePress(grid->viewport(), Qt::RightButton, {}, grid->cellRect(2, 1).center());
    EXPECT_TRUE(desk->statusBar()->currentMessage().isEmpty());
    control().contextMenu()->hide();
}
