// The context menu's file commands, driven headless through the scripted interaction port.

#include "control/Lorvane.h"
#include "grid/FlexGrid.h"
#include "layouttext/LayoutFile.h"
#include "model/GridLimits.h"
#include "ui/ScriptedUserInteraction.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

// Each test gets its own temporary directory as the application path. An in-memory registry lets
// CreateBuild number rooms.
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

    // Looks up a context-menu action by its object name and fires it, the way a clerk's click
    // would.
    void trigger(const char *item) { control.menuItem(QLatin1String(item))->trigger(); }

    // The captions of Cells, in list order. Comparing two such lists shows whether the shown
    // building changed.
    QStringList captions()
    {
        QStringList texts;
        for (const cCell &cell : control.Cells())
            texts << cell.Caption;
        return texts;
    }

    /// Opens the file at path through the menu, expecting it refused with the building as shown
    /// left as it was; the one message the clerk was given.
    QString openRefused(const QString &path, const QStringList &shown)
    {
        // The messages are cleared first so only this open's messages count. The queued file name
        // answers the open dialog.
        ui->clear();
        ui->answerFile(path);
        trigger("mnuOpen");
        EXPECT_EQ(captions(), shown);
        // A refused open must not mark the control as modified.
        EXPECT_FALSE(control.Modified());
        // A placeholder is returned when there is not exactly one message, so the caller's
        // contains-checks fail.
        return ui->messages().size() == 1 ? ui->messages().first().text : QStringLiteral("no one message");
    }

    QTemporaryDir dir;
    Lorvane control;
    ScriptedUserInteraction *ui = nullptr;
};

} // namespace

TEST_F(LorvaneLayoutFile, savedFileOpensAgainWithEveryCaption)
{
    // The saved building has 4 floors, 2 units and special floor -1. A different building is
    // generated next, so opening the file has something to replace.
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
    // Row 2 is the top floor, and its label 4 shows the file's building came back and not the
    // 2-floor one.
    EXPECT_EQ(control.grid()->textMatrix(2, 0).trimmed(), QStringLiteral("4"));
}

TEST_F(LorvaneLayoutFile, aBareNameIsSavedWithTheLayoutExtensionAndOtherNamesAsTyped)
{
    control.CreateBuild(2, 1, QStringLiteral("2"), QString(), QString(), false);
    // A name with no extension gets .lvg added. A name ending in another extension is saved
    // exactly as typed.
    ui->answerFile(dir.filePath(QStringLiteral("楼盘")));
    trigger("mnuSave");
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("楼盘.lvg"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("楼盘"))));
    ui->answerFile(dir.filePath(QStringLiteral("copy.txt")));
    trigger("mnuSave");
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("copy.txt"))));
    EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(LorvaneLayoutFile, cancelledDialogsAndEmptyLayoutsWriteAndLoadNothing)
{
    // No file answer is queued, so the dialog counts as cancelled and neither command touches the
    // directory.
    trigger("mnuSave"); // the script answers cancel
    trigger("mnuOpen");
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    const QString path = dir.filePath(QStringLiteral("empty.lvg"));
    ui->answerFile(path);
    // Nothing has been laid out, so saving writes no file and reports it in one message.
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
    // A plain text file with none of the layout markers.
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
    // The first line marks the layout as hand-made, and the sizes are 3 rows by 2 columns. The one
    // cell's first two values match where caption 101 appears, at row 2, column 1. Its last two
    // lines carry R-77 and B-5.
    const QString text = QStringLiteral(
        "\r\nDalmora2005-01-01-Hand\r\nDalmora2005-01-01Rows=3\r\nDalmora2005-01-01Cols=2\r\n"
        "Dalmora2005-01-01Col0Begin\r\n2\r\n1\r\n0\r\n2\r\n0\r\n900\r\n300\r\nDalmora2005-01-01Col0End\r\n"
        "Dalmora2005-01-01Row1Begin\r\n1\r\n1\r\n1\r\n1\r\n1\r\n900\r\n285\r\nDalmora2005-01-01Row1End\r\n"
        "Dalmora2005-01-01CellBegin\r\n2\r\n1\r\n101\r\n1\r\n16777215\r\n0\r\n900\r\n300\r\nR-77\r\nB-5\r\n"
        "Dalmora2005-01-01CellEnd\r\n");
    const QString path = dir.filePath(QStringLiteral("hand.lvg"));
    ASSERT_TRUE(LayoutFile::write(path, text));
    // The file is loaded straight through LoadLayoutFile, without the menu.
    control.LoadLayoutFile(path);
    EXPECT_TRUE(control.HandChess());
    EXPECT_EQ(control.grid()->textMatrix(2, 1), QStringLiteral("101"));
    ASSERT_EQ(control.Cells().count(), 1);
    EXPECT_EQ(control.Cells()[0].RoomId, QStringLiteral("R-77"));
    // Writing the loaded layout back out gives the file's text exactly, character for character.
    EXPECT_EQ(control.ConvertToString(false), text);
}

TEST_F(LorvaneLayoutFile, aCutOrMiscountedFileIsRefusedSayingWhatIsWrongAndTheShownBuildingKept)
{
    // Worked example: 18 floors, one special floor and two header rows make the Rows=21 that the
    // count test below edits.
    control.CreateBuild(18, 2, QStringLiteral("2,2"), QStringLiteral("-1"), QStringLiteral("4"), false);
    const QString path = dir.filePath(QStringLiteral("b.lvg"));
    ui->answerFile(path);
    trigger("mnuSave");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    const QString saved = LayoutFile::read(path);

    control.CreateBuild(3, 1, QStringLiteral("2"), QString(), QString(), false);
    // Each refused open is later checked to leave this smaller building shown and unmodified.
    control.setModified(false);
    const QStringList shown = captions();
    // Each call writes the given bytes over the file and opens it through the menu, expecting a
    // refusal.
    const auto open = [&](const QByteArray &bytes) {
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        return openRefused(path, shown);
    };

    // Cut after 700 bytes, the file ends inside a section. The message says the file is damaged
    // and names the line where it ends.
    const QString cut = open(whole.left(700));
    EXPECT_TRUE(cut.contains(u"已损坏")) << cut.toStdString();
    EXPECT_TRUE(cut.contains(u"部分没有结束，文件在第")) << cut.toStdString();

    // Only the room section's end marker is missing, and the message names that section.
    const QString nearlyWhole = open(whole.left(whole.lastIndexOf("Dalmora2005-01-01CellEnd")));
    EXPECT_TRUE(nearlyWhole.contains(u"房间部分没有结束")) << nearlyWhole.toStdString();

    QString miscounted = saved;
    // Worked example: floor records are the rows less the two header rows. Rows=25 therefore asks
    // for 23, while the file holds the 19 of the original 21 rows.
    miscounted.replace(QStringLiteral("Rows=21"), QStringLiteral("Rows=25"));
    ASSERT_NE(miscounted, saved);
    const QString rows = open(miscounted.toUtf8());
    EXPECT_TRUE(rows.contains(u"楼层记录应有 23 条（行数为 25），文件中有 19 条")) << rows.toStdString();

    // A section that lost an object's lines no longer divides into whole objects.
    QString lostLine = saved;
    // Removes the line break that ends the CellBegin line and the three characters after it.
    lostLine.remove(lostLine.indexOf(QStringLiteral("\r\n"), lostLine.indexOf(QStringLiteral("CellBegin"))),
                    2 + 3);
    const QString lines = open(lostLine.toUtf8());
    EXPECT_TRUE(lines.contains(u"已损坏")) << lines.toStdString();

    const QString junk = open(QByteArray("shopping list\r\n"));
    EXPECT_TRUE(junk.contains(u"不是可以打开的楼盘表文件")) << junk.toStdString();

    // The undamaged text opens without a message. Modified is set because a layout from a file is
    // not what the registry holds.
    ui->clear();
    ASSERT_TRUE(LayoutFile::write(path, saved));
    ui->answerFile(path);
    trigger("mnuOpen");
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_TRUE(control.Modified()) << "a layout from a file is not what the registry holds";
}

TEST_F(LorvaneLayoutFile, aFileOfMoreRoomsThanTheTableHoldsIsRefusedNamingTheLimitAndTheShownBuildingKept)
{
    control.CreateBuild(3, 1, QStringLiteral("2"), QString(), QString(), false);
    control.setModified(false);
    const QStringList shown = captions();
    const QString path = dir.filePath(QStringLiteral("big.lvg"));

    // One room more than the table has cells, with a grid size that claims to hold them: once read
    // whole (and twice) before it was refused as no layout at all.
    const QString M = QStringLiteral("Dalmora2005-01-01");
    QString text = M + QStringLiteral("\r\n") + M + QStringLiteral("Rows=1002\r\n") + M + QStringLiteral("Cols=101\r\n") +
                   M + QStringLiteral("Col0Begin\r\n") + M + QStringLiteral("Col0End\r\n") + M +
                   QStringLiteral("Row1Begin\r\n") + M + QStringLiteral("Row1End\r\n") + M + QStringLiteral("CellBegin\r\n");
    // Each repetition is one 8-line room record. There is one more record than
    // GridLimits::MaxGridCells, the number of cells the table can hold.
    text += QStringLiteral("2\r\n1\r\n101\r\n1\r\n0\r\n0\r\n900\r\n300\r\n").repeated(GridLimits::MaxGridCells + 1);
    text += M + QStringLiteral("CellEnd\r\n");
    ASSERT_TRUE(LayoutFile::write(path, text));
    const QString many = openRefused(path, shown);
    EXPECT_TRUE(many.contains(QString::number(GridLimits::MaxGridCells))) << many.toStdString();
    EXPECT_TRUE(many.contains(u"未打开")) << many.toStdString();

    // A file beyond the byte limit is refused unread, with that limit named.
    QFile huge(path);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Resizing makes a file one byte over LayoutFile::MaxFileBytes without writing any content.
    // The refusal message must name the limit.
    ASSERT_TRUE(huge.resize(LayoutFile::MaxFileBytes + 1));
    huge.close();
    const QString large = openRefused(path, shown);
    EXPECT_TRUE(large.contains(u"64 MiB")) << large.toStdString();
}
