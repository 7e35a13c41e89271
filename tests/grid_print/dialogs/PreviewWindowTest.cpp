/*
 * Tests the print preview front end. It covers the PreviewCommands helpers that build zoom and
 * page labels, PrintParameters::accept, which checks the printer and expands the page range, and
 * the frmPrintPar dialog. Most tests drive the one frmPrintPreview window over a BuildAdmin. Each
 * fixture test first calls layOut, which lays out a grid and only then creates the window, so the
 * window starts with pages to show. Modal dialogs go through the runModal hook, and messages and
 * file choices go through ScriptedPrintInteraction, which records each message and returns
 * scripted answers. The last test goes through the Pagemont facade and its shared engine instead.
 */
#include "PrintTestSupport.h"

#include "Pagemont.h"
#include "capture/TextGrid.h"
#include "dialogs/PreviewCommands.h"
#include "dialogs/PrintParameters.h"
#include "dialogs/frmPrintPar.h"
#include "dialogs/frmPrintPreview.h"
#include "interaction/ScriptedPrintInteraction.h"
#include "preview/BuildAdmin.h"
#include "preview/PreviewSurface.h"
#include "printing/PdfText.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace pagemont;

namespace {

TEST(PreviewCommands, shouldListEightZoomsAndReadThemAsMagnifications)
{
    // The eight labels carry leading spaces and run from 500 % down to 10 %. magnificationOf reads
    // the number back as a fraction, so index 2, "   150 %", gives 1.5.
    const QStringList zooms = PreviewCommands::zoomEntries();
    EXPECT_EQ(zooms, (QStringList{"   500 %", "   200 %", "   150 %", "   100 %", "   75 %", "   50 %",
                                  "   25 %", "   10 %"}));
    EXPECT_DOUBLE_EQ(PreviewCommands::magnificationOf(zooms.at(2)), 1.5);
    // Here zoomText is expected to give one hundred divided by its argument, so 8 gives 12.5%.
    EXPECT_EQ(PreviewCommands::zoomText(8), QStringLiteral("12.5%"));
}

TEST(PreviewCommands, shouldNamePagesAndReadTheNumberAfterTheFirstDot)
{
    // pageOf reads the number that follows the first dot, so "   NO. 12 ..." gives 12, and a label
    // with no dot, as in the next line, gives 0.
    EXPECT_EQ(PreviewCommands::currentPageLabel(3, 9), QStringLiteral("   NO. 3 【共 9 页】"));
    EXPECT_EQ(PreviewCommands::pageOf(QStringLiteral("   NO. 12 【共 20 页】")), 12);
    EXPECT_EQ(PreviewCommands::pageOf(QStringLiteral("【共 20 页】")), 0);
    // On page 1 of 1 all four page buttons are off, which is the default PageButtons. On page 2 of
    // 3 all four are on.
    EXPECT_EQ(PreviewCommands::pageButtons(1, 1), PreviewCommands::PageButtons{});
    EXPECT_EQ(PreviewCommands::pageButtons(2, 3), (PreviewCommands::PageButtons{true, true, true, true}));
}

TEST(PrintParameters, shouldRefuseWithoutAPrinterOrWithABrokenOneAndStayOpen)
{
    // An empty printer name is refused, and so is a named printer flagged as not working. Each
    // refusal adds one message, and the second message names the printer.
    ScriptedPrintInteraction ui;
    EXPECT_FALSE(PrintParameters::accept(QString(), false, true, QString(), QString(), ui));
    EXPECT_FALSE(PrintParameters::accept(QStringLiteral("P1"), false, true, QString(), QString(), ui));
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages().at(0).text, QStringLiteral("对不起，不能打印，系统没有默认的打印机"));
    EXPECT_EQ(ui.messages().at(1).text, QStringLiteral("P1打印机没有正常工作，不能打印"));
    EXPECT_EQ(ui.messages().at(1).title, QStringLiteral("提示"));
}

TEST(PrintParameters, shouldExpandTheRangeAndCountAnEmptyCopiesBoxAsOne)
{
    ScriptedPrintInteraction ui;
    // The range "2-4,7" becomes each page followed by a comma, and an empty copies box counts as
    // one copy. A successful accept shows no message.
    const auto job =
        PrintParameters::accept(QStringLiteral("P1"), true, false, QStringLiteral("2-4,7"), QString(), ui);
    ASSERT_TRUE(job);
    EXPECT_EQ(*job, (PrintParameters::Job{false, QStringLiteral("2,3,4,7,"), 1}));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST(frmPrintParDialog, shouldEnableTheRangeOnlyForARangeAndKeepDigitsInCopies)
{
    ScriptedPrintInteraction ui;
    // Option1 is checked at first, which keeps the range box Text1 disabled. Text2 drops
    // non-digits, so typing "3x" leaves "3", and UpDown1Up then adds one.
    frmPrintPar dialog(&ui);
    EXPECT_TRUE(dialog.Option1->isChecked());
    EXPECT_FALSE(dialog.Text1->isEnabled());
    dialog.Option2->setChecked(true);
    EXPECT_TRUE(dialog.Text1->isEnabled());
    dialog.Text2->clear();
    QTest::keyClicks(dialog.Text2, QStringLiteral("3x"));
    EXPECT_EQ(dialog.Text2->text(), QStringLiteral("3"));
    dialog.UpDown1Up->click();
    EXPECT_EQ(dialog.Text2->text(), QStringLiteral("4"));
    // Passing no printers and no default forces ok down the no-printer refusal.
    dialog.setPrinters({}, QString());
    dialog.ok();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().text, PrintParameters::noPrinterMessage());
}

/// The window over a job of pages pages; modal dialogs are answered without showing them.
class PreviewWindow : public ::testing::Test
{
protected:
    // The order of steps matters. Settings are written before the layout, the interaction is set
    // before doPreview, and the window is created only after the layout. Any earlier window is
    // deleted first, because instance returns the existing window.
    void layOut(int rows)
    {
        dir.writeDefaults();
        // The grid has two columns of width 2000, with the row number in column 0. The tests rely
        // on 10 rows making one page and 300 rows making at least three.
        grid = TextGrid(rows, 2, 2000);
        for (int r = 0; r < rows; ++r)
            grid.setTextMatrix(r, 0, QString::number(r));
        admin.setInteraction(&ui);
        ASSERT_TRUE(admin.doPreview(grid));
        delete frmPrintPreview::existing(); // one per process: the front end's tests may have opened it
        window = frmPrintPreview::instance(&admin);
        // The hook replaces showing each modal dialog. It counts the dialog in modals and returns
        // 0, as if the dialog were cancelled.
        window->runModal = [this](QDialog &) {
            ++modals;
            return 0;
        };
        window->surface()->showPage();
    }
    // TearDown runs before the members are destroyed, so the window goes before the BuildAdmin it
    // was made over.
    void TearDown() override { delete window; }

    bool enabled(frmPrintPreview::Command c) const { return window->action(c)->isEnabled(); }

    ScopedSettingsDir dir;
    ScriptedPrintInteraction ui;
    BuildAdmin admin;
    TextGrid grid;
    frmPrintPreview *window = nullptr;
    int modals = 0;
};

TEST_F(PreviewWindow, shouldBeOnePerProcessAndModeless)
{
    layOut(10);
    // A second instance call returns the same window rather than making another.
    EXPECT_EQ(frmPrintPreview::instance(&admin), window);
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Print Preview "));
    // Opening the window is expected to leave the admin's strSCliectRect property at "big".
    EXPECT_EQ(admin.property("strSCliectRect").toString(), QStringLiteral("big"));
}

TEST_F(PreviewWindow, shouldWalkThePagesAndEnableTheButtonsAtEachEnd)
{
    layOut(300);
    const int total = admin.Totalpages();
    ASSERT_GE(total, 3);
    using C = frmPrintPreview::Command;
    // On the first page, FirstPage and PreviousPage are disabled.
    window->run(C::FirstPage);
    EXPECT_FALSE(enabled(C::FirstPage));
    EXPECT_FALSE(enabled(C::PreviousPage));
    EXPECT_TRUE(enabled(C::NextPage));
    window->run(C::NextPage);
    EXPECT_EQ(admin.Currentpage(), 2);
    // The box shows the short label for the current page. Item 1, which is page 2 because items
    // count from 0, holds the full label with the total.
    EXPECT_EQ(window->pageBox()->currentText(), QStringLiteral("   NO. 2"));
    EXPECT_EQ(window->pageBox()->itemText(1), PreviewCommands::currentPageLabel(2, total));
    window->run(C::LastPage);
    EXPECT_EQ(admin.Currentpage(), total);
    EXPECT_FALSE(enabled(C::NextPage));
    EXPECT_FALSE(enabled(C::LastPage));
    EXPECT_TRUE(enabled(C::PreviousPage));
}

TEST_F(PreviewWindow, shouldDisableEveryPageButtonOnAOnePageJob)
{
    // Three rows fit on one page, so all four page commands stay disabled.
    layOut(3);
    ASSERT_EQ(admin.Totalpages(), 1);
    window->run(frmPrintPreview::Command::OnePage);
    for (auto c : {frmPrintPreview::Command::FirstPage, frmPrintPreview::Command::PreviousPage,
                   frmPrintPreview::Command::NextPage, frmPrintPreview::Command::LastPage})
        EXPECT_FALSE(enabled(c));
}

TEST_F(PreviewWindow, shouldShowAWindowOfSixPagesInsteadOfAllOnALongJob)
{
    layOut(1400);
    // 1400 rows exceed AllPagesLimit, so AllPages falls back to a window of six pages.
    ASSERT_GT(admin.Totalpages(), PreviewCommands::AllPagesLimit);
    window->run(frmPrintPreview::Command::AllPages);
    EXPECT_EQ(window->surface()->WindowOrderStyle(), OrderStyle::Six);
    EXPECT_EQ(window->surface()->WindowPages(), 6);
    window->run(frmPrintPreview::Command::NextPage);
    // WindowMinPage counts from 0, so after NextPage a minimum of 6 puts page 7 in slot 0.
    EXPECT_EQ(window->surface()->WindowMinPage(), 6) << "the window moves on by six pages";
    EXPECT_EQ(window->surface()->layout().pageOfSlot(0, admin.Currentpage()), 7);
}

TEST_F(PreviewWindow, shouldZoomFromTheBoxAndShowTheMagnification)
{
    layOut(10);
    window->run(frmPrintPreview::Command::ZoomIn);
    EXPECT_EQ(window->cmbScala()->currentText(), QStringLiteral("50%"));
    // setCurrentIndex does not emit activated, so the test emits it itself to act as the clerk's
    // choice. Index 1 is "   200 %", and it gives a DispScale of 0.5.
    window->cmbScala()->setCurrentIndex(1);
    emit window->cmbScala()->activated(1);
    EXPECT_DOUBLE_EQ(window->surface()->DispScale(), 0.5);
}

TEST_F(PreviewWindow, shouldRebuildAfterTheSettingsDialogsWhetherOkOrCancel)
{
    layOut(10);
    int made = 0;
    // The factory hands back a bare QDialog. Because runModal returns 0, the page setup dialog
    // counts as cancelled.
    window->makePageSetup = [&made](QWidget *parent) {
        ++made;
        return new QDialog(parent);
    };
    QTableWidget table(4, 2);
    table.setHorizontalHeaderLabels({QStringLiteral("房号"), QStringLiteral("面积")});
    for (int r = 0; r < 4; ++r)
        table.setItem(r, 0, new QTableWidgetItem(QString::number(101 + r)));
    // preview switches the admin to the datagrid kind, so the rebuild lays out this table of room
    // numbers.
    window->preview(&table);
    ASSERT_EQ(admin.printObj(), PrintObjKind::datagrid);
    // The spy starts after preview, so it counts only the rebuild that follows PageSetup.
    QSignalSpy rebuilt(&admin, &BuildAdmin::pagesChanged);
    window->run(frmPrintPreview::Command::PageSetup);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(rebuilt.count(), 1) << "cancelled, and laid out again all the same";
    EXPECT_EQ(modals, 1);
}

TEST_F(PreviewWindow, shouldTakeTheFileFromTheOpenDialogAndShowItsPages)
{
    layOut(300);
    const QString path = dir.path() + QStringLiteral("/job.ptlx");
    ASSERT_TRUE(admin.SaveFile(path));
    const int total = admin.Totalpages();
    // Clear leaves one empty page. The scripted file answer then feeds the Open dialog, and the
    // page box gets one entry for each reopened page.
    window->run(frmPrintPreview::Command::Clear);
    EXPECT_EQ(admin.Totalpages(), 1);
    ui.answerFile(path);
    window->run(frmPrintPreview::Command::Open);
    EXPECT_EQ(admin.Totalpages(), total);
    EXPECT_EQ(window->pageBox()->count(), total);
}

TEST_F(PreviewWindow, shouldShowTheScaleEachArrangementDrawsAt)
{
    layOut(300);
    // For each arrangement, the box must show the same text that zoomText gives for the scale the
    // surface draws at.
    for (const auto command : {frmPrintPreview::Command::WholePage, frmPrintPreview::Command::TwoPages,
                               frmPrintPreview::Command::FourPages, frmPrintPreview::Command::AllPages}) {
        window->run(command);
        EXPECT_EQ(window->cmbScala()->currentText(),
                  PreviewCommands::zoomText(window->surface()->DispScale()))
            << int(command);
    }
    EXPECT_NE(window->surface()->DispScale(), 1.0) << "the arrangements fit their pages to the window";
}

TEST_F(PreviewWindow, shouldShowTheProgressOfALongLayoutAndHideItAfterwards)
{
    layOut(10);
    // The window is shown first, because a child widget of a hidden window never reports itself as
    // visible.
    window->show();
    QProgressBar *bar = window->progressBar();
    EXPECT_FALSE(bar->isVisible());
    // A progress report shows the bar with its value and maximum. pagesChanged hides it again, and
    // a later report of 100 of 100 keeps it hidden.
    emit admin.progress(40, 100);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->value(), 40);
    EXPECT_EQ(bar->maximum(), 100);
    emit admin.pagesChanged(); // the layout is done
    EXPECT_FALSE(bar->isVisible());
    emit admin.progress(100, 100);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(PreviewWindow, shouldOpenWholeOnTheScreen)
{
    layOut(10);
    // The whole window must lie inside the primary screen's available area.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(available.contains(window->geometry()))
        << window->geometry().x() << "," << window->geometry().y();
}

TEST_F(PreviewWindow, shouldDrawNoEmptySlotsForAJobOfFewerPagesThanTheArrangement)
{
    layOut(10);
    ASSERT_EQ(admin.Totalpages(), 1);
    // With a one-page job, both arrangements fall back to showing the single page whole, which is
    // WindowPages 0.
    window->run(frmPrintPreview::Command::FourPages);
    EXPECT_EQ(window->surface()->WindowPages(), 0) << "one page is shown whole";
    window->run(frmPrintPreview::Command::TwoPages);
    EXPECT_EQ(window->surface()->WindowPages(), 0);
}

TEST_F(PreviewWindow, shouldShowTwoPagesInTheFourPageArrangementOfAThreePageJob)
{
    layOut(110);
    ASSERT_GE(admin.Totalpages(), 2);
    ASSERT_LT(admin.Totalpages(), 4);
    // With two or three pages, the four-page arrangement is expected to use two slots.
    window->run(frmPrintPreview::Command::FourPages);
    EXPECT_EQ(window->surface()->WindowPages(), 2);
}

TEST_F(PreviewWindow, shouldExportEveryPageToThePdfFileTheClerkNames)
{
    layOut(300);
    ASSERT_NE(window->action(frmPrintPreview::Command::ExportPdf), nullptr);
    EXPECT_EQ(window->action(frmPrintPreview::Command::ExportPdf)->text(), QStringLiteral("导出PDF"));
    // No file has been scripted yet, so the save dialog counts as cancelled and nothing is
    // reported.
    window->run(frmPrintPreview::Command::ExportPdf); // the script answers cancel: nothing written
    EXPECT_TRUE(ui.messages().isEmpty());

    // The name has no extension, and the export is expected to write it with ".pdf" added.
    ui.answerFile(dir.path() + QStringLiteral("/楼盘"));
    window->run(frmPrintPreview::Command::ExportPdf);
    const QString pdf = dir.path() + QStringLiteral("/楼盘.pdf");
    const PdfText text = PdfText::read(pdf);
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    ASSERT_EQ(text.pages.size(), admin.Totalpages());
    ASSERT_GT(text.pages.size(), 1);
    // Rows are numbered 0 to 299, so the last page must hold "299".
    EXPECT_TRUE(text.pages.last().contains(QStringLiteral("299")));
    // missingTexts lists the texts of that laid-out page that the PDF page lacks, so an empty list
    // means the page came through whole.
    for (int page = 1; page <= admin.Totalpages(); ++page)
        EXPECT_EQ(PdfText::missingTexts(text.pages.at(page - 1), admin.pages(), page), QStringList()) << page;
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(
        ui.messages().first().text.startsWith(QStringLiteral("已导出 %1 页").arg(admin.Totalpages())));

    // The folder does not exist, so writing fails and a Critical message is expected.
    ui.answerFile(QStringLiteral("/nonexistent-dir/x.pdf"));
    window->run(frmPrintPreview::Command::ExportPdf);
    EXPECT_EQ(ui.messages().last().icon, PrintInteraction::Icon::Critical);
}

TEST_F(PreviewWindow, shouldTellTheClerkWhenPagesDidNotReachThePrinter)
{
    layOut(10);
    // The queue does not exist, so the one page fails, and the message must count it and name the
    // queue.
    window->print(QStringLiteral("NoSuchQueue"), PrintParameters::Job{true, QString(), 1});
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().text.contains(QStringLiteral("NoSuchQueue")))
        << ui.messages().first().text.toStdString();
    EXPECT_TRUE(ui.messages().first().text.startsWith(QStringLiteral("有 1 页没有打印出去")));
}

TEST(PagemontPreview, shouldOpenTheOneModelessPreviewWindowOverTheEngine)
{
    ScopedSettingsDir dir;
    dir.writeDefaults();
    ScriptedPrintInteraction ui;
    // The engine is shared by the whole process, so the interaction set here is taken off again at
    // the end.
    Pagemont::engine().setInteraction(&ui);
    delete frmPrintPreview::existing();
    QTableWidget table(300, 2);
    table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("101")));
    for (int r = 1; r < 300; ++r)
        table.setItem(r, 0, new QTableWidgetItem(QString::number(r)));
    Pagemont printer;
    printer.doPreview(&table);
    frmPrintPreview *window = frmPrintPreview::existing();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->BuildAdmin1(), &Pagemont::engine());
    // One page at a time, with the window of pages running over the whole job.
    ASSERT_GT(window->BuildAdmin1()->Totalpages(), 1);
    // In one-page mode, WindowPages is 0 and the window of pages runs from 0 to the total minus
    // one.
    EXPECT_EQ(window->surface()->WindowPages(), 0);
    EXPECT_EQ(window->surface()->WindowMinPage(), 0);
    EXPECT_EQ(window->surface()->WindowMaxPage(), window->BuildAdmin1()->Totalpages() - 1);

    // The engine keeps its own table of the cells, whose first cell is the "101" set above.
    EXPECT_EQ(Pagemont::engine().table().value(0, 0), QStringLiteral("101"));
    // A second preview reuses the open window.
    printer.doPreview(&table);
    EXPECT_EQ(frmPrintPreview::existing(), window);
    delete window;
    Pagemont::engine().setInteraction(nullptr);
}

} // namespace
