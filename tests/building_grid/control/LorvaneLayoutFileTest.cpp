// The context menu's file commands, driven headless through the scripted interaction port.

#include "control/Lorvane.h"
#include "grid/FlexGrid.h"
#include "layouttext/LayoutFile.h"
#include "ui/ScriptedUserInteraction.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LorvaneLayoutFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto scripted = std::make_unique<ScriptedUserInteraction>();
        ui = scripted.get();
        control.setUserInteraction(std::move(scripted));
        control.resize(900, 500);
        control.setAppPath(dir.path());
        control.setConnString(QStringLiteral("Database=:memory:;Create=yes"));
        control.InitDB();
    }

    void trigger(const char *item) { control.menuItem(QLatin1String(item))->trigger(); }

    QStringList captions()
    {
        QStringList texts;
        for (const cCell &cell : control.Cells())
            texts << cell.Caption;
        return texts;
    }

    QTemporaryDir dir;
    Lorvane control;
    ScriptedUserInteraction *ui = nullptr;
};

} // namespace

TEST_F(LorvaneLayoutFile, savedFileOpensAgainWithEveryCaption)
{
    control.CreateBuild(4, 2, QStringLiteral("2,3"), QStringLiteral("-1"), QStringLiteral("5"), false);
    const QStringList generated = captions();
    const QString path = dir.filePath(QStringLiteral("b.lvg"));
    ui->answerFile(path);
    trigger("mnuSave");
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(ui->messages().isEmpty());

    control.CreateBuild(2, 1, QStringLiteral("1"), QString(), QString(), false);
    ui->answerFile(path);
    trigger("mnuOpen");
    EXPECT_EQ(captions(), generated);
    EXPECT_EQ(control.grid()->textMatrix(2, 0).trimmed(), QStringLiteral("4"));
}

TEST_F(LorvaneLayoutFile, cancelledDialogsAndEmptyLayoutsWriteAndLoadNothing)
{
    trigger("mnuSave"); // the script answers cancel
    trigger("mnuOpen");
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    const QString path = dir.filePath(QStringLiteral("empty.lvg"));
    ui->answerFile(path);
    trigger("mnuSave");
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(ui->messages().size(), 1);
}

TEST_F(LorvaneLayoutFile, aFileWithoutALayoutIsReportedAndTheShownBuildingKept)
{
    control.CreateBuild(3, 1, QStringLiteral("2"), QString(), QString(), false);
    const QStringList shown = captions();
    const QString path = dir.filePath(QStringLiteral("notes.lvg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("shopping list\r\nmilk\r\n");
    file.close();
    ui->answerFile(path);
    trigger("mnuOpen");
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_TRUE(ui->messages().first().text.contains(QStringLiteral("notes.lvg")));
    EXPECT_EQ(captions(), shown);
}

TEST_F(LorvaneLayoutFile, aHandMadeFileMakesClicksReportRoomKeys)
{
    const QString text = QStringLiteral(
        "\r\nDalmora2005-01-01-Hand\r\nDalmora2005-01-01Rows=3\r\nDalmora2005-01-01Cols=2\r\n"
        "Dalmora2005-01-01Col0Begin\r\n2\r\n1\r\n0\r\n2\r\n0\r\n900\r\n300\r\nDalmora2005-01-01Col0End\r\n"
        "Dalmora2005-01-01Row1Begin\r\n1\r\n1\r\n1\r\n1\r\n1\r\n900\r\n285\r\nDalmora2005-01-01Row1End\r\n"
        "Dalmora2005-01-01CellBegin\r\n2\r\n1\r\n101\r\n1\r\n16777215\r\n0\r\n900\r\n300\r\nR-77\r\nB-5\r\n"
        "Dalmora2005-01-01CellEnd\r\n");
    const QString path = dir.filePath(QStringLiteral("hand.lvg"));
    ASSERT_TRUE(LayoutFile::write(path, text));
    control.LoadLayoutFile(path);
    EXPECT_TRUE(control.HandChess());
    EXPECT_EQ(control.grid()->textMatrix(2, 1), QStringLiteral("101"));
    ASSERT_EQ(control.Cells().count(), 1);
    EXPECT_EQ(control.Cells()[0].RoomId, QStringLiteral("R-77"));
    EXPECT_EQ(control.ConvertToString(false), text);
}
