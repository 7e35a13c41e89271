// A clerk's whole day in the demo host, on its sample registry, with the scripted port
// answering every dialog: open a case coloured by state, edit its layout, write it back, set
// the numbering rules, enlarge it, preview it, export it to PDF and file the print layout.

#include "CaseList.h"
#include "CasePanel.h"
#include "DeskTestSupport.h"
#include "DeskWindow.h"
#include "SampleRegistry.h"

#include "Pagemont.h"
#include "control/Lorvane.h"
#include "dialogs/frmPrintPreview.h"
#include "grid/FlexGrid.h"
#include "interaction/ScriptedPrintInteraction.h"
#include "numbering/RoomRuleForm.h"
#include "preview/BuildAdmin.h"
#include "printing/PdfText.h"
#include "settings/PrintSettings.h"
#include "store/BuildingStore.h"
#include "store/ConnectionString.h"
#include "store/StoreTestSupport.h"
#include "ui/ScriptedUserInteraction.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;
using namespace pagemont;

namespace {

// The case that openDesk's sample registry holds and that the test opens.
const QString kCase = QStringLiteral("BA2026000121");
const QString kLocation = QStringLiteral("江北区建设路8号");

// Each test gets its own temporary folder, holding the registry database and the print settings,
// and a freshly filled sample registry.
class ClerkDay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // PrintSettings takes its folder from this variable. Pointing it at the temporary folder
        // keeps the test's settings there, and TearDown unsets it.
        qputenv(PrintSettings::DirectoryVariable, dir.path().toLocal8Bit());
        options.databasePath = dir.filePath(QStringLiteral("registry.db"));
        options.keycode = kCase;
        desk = desktest::openDesk(options, ui);
        ASSERT_NE(desk, nullptr);
        // The scripted print interaction answers the file dialogs. TearDown sets it back to null
        // before printUi, a member, is destroyed.
        Pagemont::engine().setInteraction(&printUi);
        // Removes any preview left from an earlier test, so frmPrintPreview::existing() later
        // names the one this test opens.
        delete frmPrintPreview::existing();
    }
    void TearDown() override
    {
        delete frmPrintPreview::existing();
        Pagemont::engine().setInteraction(nullptr);
        qunsetenv(PrintSettings::DirectoryVariable);
    }

    Lorvane &control() { return *desk->control(); }
    FlexGridModel &grid() { return *control().grid()->model(); }
    QWidget *viewport() { return control().grid()->viewport(); }
    // cellRect takes the row then the column, while the QPoint holds the column in x and the row
    // in y.
    QPoint centre(QPoint cell) { return control().grid()->cellRect(cell.y(), cell.x()).center(); }

    QPoint cellOf(const QString &floor, const QString &caption)
    {
        return desktest::cellOf(control(), floor, caption);
    }
    int rowOf(const QString &floor)
    {
        // Scans from row 2, as cellOf does, and matches the trimmed floor label in column 0.
        for (int r = 2; r < grid().rows(); ++r)
            if (grid().textMatrix(r, 0).trimmed() == floor)
                return r;
        return -1;
    }
    // The right press selects the cell that the menu actions work on. The menu is hidden because
    // the test triggers the actions directly.
    void rightClick(QPoint cell)
    {
        QTest::mousePress(viewport(), Qt::RightButton, {}, centre(cell));
        control().contextMenu()->hide();
    }
    void menu(const char *name) { control().menuItem(QLatin1String(name))->trigger(); }
    QSet<QString> roomsOfTheCase()
    {
        QSet<QString> rooms;
        // Room numbers linked to the case, trimmed so they compare with the trimmed captions.
        QSqlQuery q =
            storetest::sql(*control().store(),
                           QStringLiteral("select r.房号 from 房间表 r inner join 房产项目备案明细表 a "
                                          "on a.房间编号=r.房间编号 where a.受理编号=?"),
                           {kCase});
        while (q.next())
            rooms.insert(q.value(0).toString().trimmed());
        return rooms;
    }
    QStringList roomCaptions()
    {
        QStringList captions;
        // Distinct, non-empty, trimmed captions, in the order they first appear.
        for (const cCell &cell : control().Cells())
            if (!cell.Caption.trimmed().isEmpty() && !captions.contains(cell.Caption.trimmed()))
                captions << cell.Caption.trimmed();
        return captions;
    }
    std::string said() const { return ui->messageTexts().join(u'\n').toStdString(); }

    QTemporaryDir dir;
    DeskWindow::Options options;
    ScriptedUserInteraction *ui = nullptr;
    ScriptedPrintInteraction printUi;
    std::unique_ptr<DeskWindow> desk;
};

} // namespace

TEST_F(ClerkDay, fromOpeningACaseToThePdfOfItsRoomsAndTheFiledPrintLayout)
{
    // Open the case: its rooms carry their states' colours.
    const CaseEntry entry = findCase(desk->casePanel()->cases(), kCase);
    ASSERT_TRUE(desk->openCase(entry)) << said();
    int coloured = 0;
    // Counts the room cells whose back colour is not white (0xFFFFFF).
    for (int r = 2; r < grid().rows(); ++r)
        for (int c = 1; c < grid().cols(); ++c)
            coloured += grid().cell(r, c).backColor != 0xFFFFFF ? 1 : 0;
    EXPECT_GT(coloured, 0);

    // Edit: divide a room, insert a floor and delete it again, rename a room in place.
    const QPoint room301 = cellOf(QStringLiteral("3"), QStringLiteral("301"));
    ASSERT_GE(room301.x(), 1);
    rightClick(room301);
    // The answer is queued before the menu fires. Dividing into 2 parts gives 301-1 and 301-2.
    ui->answerInput(QStringLiteral("2"));
    menu("mnuDivide");
    ASSERT_GE(cellOf(QStringLiteral("3"), QStringLiteral("301-2")).x(), 1) << said();

    // Inserting 3A must add exactly one row, and deleting it must bring back this count.
    const int rows = grid().rows();
    rightClick({1, rowOf(QStringLiteral("3"))});
    ui->answerAddFloor({QStringLiteral("3A"), true, 1, 0});
    menu("mnuInsert");
    ASSERT_EQ(grid().rows(), rows + 1) << said();
    ASSERT_GE(rowOf(QStringLiteral("3A")), 2);
    rightClick({1, rowOf(QStringLiteral("3A"))});
    // Confirms the deletion question.
    ui->answerQuestion(true);
    menu("mnuDelete");
    EXPECT_EQ(grid().rows(), rows) << said();
    EXPECT_LT(rowOf(QStringLiteral("3A")), 0);

    // Triggered before the click that shows the txtEdit editor, and again after the edit is
    // committed.
    menu("mnuUpdate");
    const QPoint room302 = cellOf(QStringLiteral("3"), QStringLiteral("302"));
    ASSERT_GE(room302.x(), 1);
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, centre(room302));
    auto *editor = control().findChild<QLineEdit *>(QStringLiteral("txtEdit"));
    ASSERT_TRUE(editor && editor->isVisible());
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("302A"));
    // Return commits the new caption and hides the editor.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible()) << said();
    menu("mnuUpdate");

    // Write it back: the registry holds the rooms the clerk sees.
    ASSERT_TRUE(desk->saveToCase(entry)) << said();
    const QSet<QString> stored = roomsOfTheCase();
    for (const char *room : {"301-1", "301-2", "302A"})
        EXPECT_TRUE(stored.contains(QString::fromUtf8(room))) << room;
    EXPECT_FALSE(stored.contains(QStringLiteral("301")));
    EXPECT_FALSE(stored.contains(QStringLiteral("302")));
    const QStringList shown = roomCaptions();
    // The registry holds exactly the rooms the grid shows.
    EXPECT_EQ(stored, QSet<QString>(shown.cbegin(), shown.cend()));

    // The numbering rules, then the enlarged view.
    ui->answerRoomRules([](RoomRuleForm &form) {
        form.page(1).selectors[RoomRulePage::Divide] = QStringLiteral("-");
        form.save(1);
    });
    menu("mnuRoomSetup");
    EXPECT_EQ(ui->messageTexts().last(), QStringLiteral("保存成功"));
    menu("mnuBig");
    ASSERT_EQ(ui->enlargedViews().size(), 1u);
    // The enlarged view shows the renamed room at the same row and column as the grid.
    EXPECT_EQ(ui->enlargedViews().front()->textMatrix(room302.y(), room302.x()), QStringLiteral("302A"));

    // Preview with the building's location in the header, export it, file the print layout.
    control().setLocation(kLocation);
    menu("mnuPrint");
    frmPrintPreview *preview = frmPrintPreview::existing();
    ASSERT_NE(preview, nullptr);
    BuildAdmin &admin = *preview->BuildAdmin1();
    const QString pdf = dir.filePath(QStringLiteral("case.pdf"));
    // Each command that asks for a file gets its answer queued first.
    printUi.answerFile(pdf);
    preview->run(frmPrintPreview::Command::ExportPdf);
    const PdfText text = PdfText::read(pdf);
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    // The PDF's page count must equal the preview's. admin counts pages from 1 and text.pages from
    // 0.
    ASSERT_EQ(text.pages.size(), admin.Totalpages());
    QString all;
    for (int page = 1; page <= admin.Totalpages(); ++page) {
        const QString &onPage = text.pages.at(page - 1);
        EXPECT_TRUE(onPage.contains(kLocation)) << "page " << page;
        EXPECT_EQ(PdfText::missingTexts(onPage, admin.pages(), page), QStringList()) << "page " << page;
        all += onPage;
    }
    for (const QString &caption : roomCaptions())
        EXPECT_TRUE(all.contains(PdfText::squeezed(caption))) << caption.toStdString();

    const QString layout = dir.filePath(QStringLiteral("case.ptlx"));
    printUi.answerFile(layout);
    // Save, Clear, then Open must restore the same number of pages.
    preview->run(frmPrintPreview::Command::Save);
    const int pages = admin.Totalpages();
    preview->run(frmPrintPreview::Command::Clear);
    printUi.answerFile(layout);
    preview->run(frmPrintPreview::Command::Open);
    EXPECT_EQ(admin.Totalpages(), pages);
}
