/*
 * Runs the single, non-modal print preview window. A BuildAdmin lays out the pages of a source
 * object and a PreviewSurface draws them; the window's toolbar turns each Command into calls on
 * both. After every change of page or layout, refreshPages rebuilds the page list and enables the
 * page buttons from the admin's current page and the surface's page window. Settings dialogs, the
 * print dialog and the modal loop come from replaceable factories and hooks, so the window can run
 * without real modal dialogs. Layout files are opened and saved through the admin, and pages are
 * exported to PDF through PageOutput.
 */
#include "dialogs/frmPrintPreview.h"

#include "printing/PageOutput.h"

#include "capture/SourceCapture.h"
#include "dialogs/PreviewCommands.h"
#include "dialogs/frmFaceDesign.h"
#include "dialogs/frmPageSetup.h"
#include "dialogs/frmPrintPar.h"
#include "interaction/PrintInteraction.h"
#include "preview/BuildAdmin.h"
#include "preview/PreviewSurface.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <memory>

namespace pagemont {

namespace {

// Guarded pointer: the window deletes itself on close, which sets this back to null so instance
// makes a new one.
QPointer<frmPrintPreview> theWindow;

const QString LayoutFilter = QStringLiteral("Quenby Print Grid (*.ptlx)");

struct CommandText
{
    frmPrintPreview::Command command;
    const char *text;
};

// Toolbar order and captions; each action's object name comes from its Command key, through
// QMetaEnum.
const CommandText Commands[] = {
    {frmPrintPreview::Command::ZoomOut, "放大"},      {frmPrintPreview::Command::ZoomIn, "缩小"},
    {frmPrintPreview::Command::FirstPage, "首页"},    {frmPrintPreview::Command::PreviousPage, "上一页"},
    {frmPrintPreview::Command::NextPage, "下一页"},   {frmPrintPreview::Command::LastPage, "末页"},
    {frmPrintPreview::Command::OnePage, "单页"},      {frmPrintPreview::Command::WholePage, "整页"},
    {frmPrintPreview::Command::TwoPages, "双页"},     {frmPrintPreview::Command::FourPages, "四页"},
    {frmPrintPreview::Command::AllPages, "多页"},     {frmPrintPreview::Command::Pan, "移动"},
    {frmPrintPreview::Command::Refresh, "刷新"},      {frmPrintPreview::Command::PageSetup, "页面设置"},
    {frmPrintPreview::Command::Appearance, "外观"},   {frmPrintPreview::Command::Print, "打印"},
    {frmPrintPreview::Command::ExportPdf, "导出PDF"}, {frmPrintPreview::Command::Open, "打开"},
    {frmPrintPreview::Command::Save, "保存"},         {frmPrintPreview::Command::Clear, "清除"},
    {frmPrintPreview::Command::Largest, "最大"},      {frmPrintPreview::Command::Smallest, "最小"},
    {frmPrintPreview::Command::Band, "工具栏"},       {frmPrintPreview::Command::Close, "关闭"},
};

} // namespace

frmPrintPreview *frmPrintPreview::instance(BuildAdmin *admin)
{
    // The admin is used only when the window is created; later calls return the existing window
    // and ignore their argument.
    if (!theWindow)
        theWindow = new frmPrintPreview(admin);
    return theWindow;
}

frmPrintPreview *frmPrintPreview::existing()
{
    return theWindow;
}

frmPrintPreview::frmPrintPreview(BuildAdmin *admin)
    : runModal([](QDialog &dialog) { return dialog.exec(); }), m_admin(admin),
      m_surface(new PreviewSurface(admin, this)), m_band(new QToolBar(QStringLiteral("toolshow"), this)),
      m_zoom(new QComboBox(this)), m_pages(new QComboBox(this)), m_progress(new QProgressBar(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setWindowTitle(QStringLiteral("Print Preview "));
    makePageSetup = [](QWidget *parent) -> QDialog * { return new frmPageSetup(parent); };
    makeAppearance = [this](QWidget *parent) -> QDialog * {
        return new frmFaceDesign(m_admin->interaction(), parent);
    };
    m_admin->setProperty("strSCliectRect", QStringLiteral("big"));
    setCentralWidget(m_surface);
    buildToolbar();
    // A long job is laid out with its progress in the status bar, as the building table shows its own.
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setMaximumWidth(320);
    m_progress->hide();
    statusBar()->addPermanentWidget(m_progress);
    // The bar shows only while value is below maximum, so a final report of value == maximum hides
    // it.
    connect(m_admin, &BuildAdmin::progress, this, [this](int value, int maximum) {
        m_progress->setRange(0, maximum);
        m_progress->setValue(value);
        m_progress->setVisible(value < maximum);
    });
    connect(m_admin, &BuildAdmin::pagesChanged, m_progress, &QWidget::hide);
    refreshPages();
    // Wide enough for the whole toolbar, so that no command hides behind its extension button;
    // whole on the screen, centred, however small the screen is.
    resize(std::max(900, m_band->sizeHint().width() + 24), 700);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        resize(size().boundedTo(available.size() * 0.95));
        move(available.center() - rect().center());
    }
}

frmPrintPreview::~frmPrintPreview()
{
    // Hiding the window on its way out takes the focus from the editable boxes, which then
    // report a choice to a window that is no longer there.
    m_zoom->disconnect(this);
    // Only connections to this window are dropped; the boxes themselves are deleted as children.
    m_pages->disconnect(this);
}

void frmPrintPreview::buildToolbar()
{
    m_band->setObjectName(QStringLiteral("toolshow"));
    addToolBar(m_band);
    m_zoom->setObjectName(QStringLiteral("cmbScala"));
    // The zoom box is editable, so a typed scale reaches chooseZoom as well as a picked entry.
    m_zoom->addItems(PreviewCommands::zoomEntries());
    m_zoom->setEditable(true);
    m_zoom->setEditText(QStringLiteral("   100 %"));
    m_pages->setObjectName(QStringLiteral("Page NO."));
    m_pages->setEditable(true);
    m_band->addWidget(m_zoom);
    m_band->addWidget(m_pages);
    const QMetaEnum names = QMetaEnum::fromType<Command>();
    for (const CommandText &c : Commands) {
        QAction *a = m_band->addAction(QString::fromUtf8(c.text));
        a->setObjectName(QString::fromLatin1(names.valueToKey(int(c.command))));
        connect(a, &QAction::triggered, this, [this, command = c.command] { run(command); });
        // refreshPages looks up the four page buttons in this map, so they must all be listed in
        // Commands.
        m_actions.insert(c.command, a);
    }
    connect(m_zoom, &QComboBox::activated, this, &frmPrintPreview::chooseZoom);
    connect(m_pages, &QComboBox::activated, this, &frmPrintPreview::choosePage);
}

void frmPrintPreview::preview(QObject *source)
{
    // Kept so rebuild and redrawZoom can lay the same source out again.
    m_source = source;
    m_admin->setPrintObj(SourceCapture::kindOf(source));
    m_admin->doPreview(source);
    m_surface->setReSetLeftTop(true);
    // A fresh preview shows one page at a time, its window of pages the whole job.
    m_surface->SetShowStyle(0, 0, std::max(0, m_admin->Totalpages() - 1));
    m_surface->showPage();
    refreshPages();
}

void frmPrintPreview::rebuild()
{
    // Without a source nothing is laid out, but the surface still redraws and the page list is
    // refreshed.
    if (m_source)
        m_admin->doPreview(m_source);
    m_surface->OnDraw();
    refreshPages();
}

void frmPrintPreview::redrawZoom()
{
    if (m_source)
        m_admin->ReDrawZoom(m_source);
    m_surface->OnDraw();
}

void frmPrintPreview::print(const QString &printer, const PrintParameters::Job &job)
{
    m_admin->setPrinter(printer);
    // doPrint's result is taken as the number of pages that failed; zero means no message.
    const int failed = m_admin->doPrint(job.allPages, job.pages, job.copies);
    if (failed > 0)
        m_admin->interaction()->message(
            QStringLiteral("有 %1 页没有打印出去。%2").arg(failed).arg(m_admin->lastPrintError()),
            PrintInteraction::promptTitle(), PrintInteraction::Icon::Warning);
}

void frmPrintPreview::exportPdf()
{
    PrintInteraction *ui = m_admin->interaction();
    QString path = ui->saveFileName(QStringLiteral("导出PDF"), QStringLiteral("PDF 文件 (*.pdf)"));
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty())
        return;
    // A path with no suffix gets ".pdf": "report" becomes "report.pdf", while "report.v2" is kept
    // as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    if (!PageOutput::writePdf(m_admin->pages(), m_admin->myWidth(), m_admin->myHeight(), path)) {
        ui->message(QStringLiteral("PDF 文件“%1”未能写入").arg(QDir::toNativeSeparators(path)),
                    PrintInteraction::promptTitle(), PrintInteraction::Icon::Critical);
        return;
    }
    ui->message(
        QStringLiteral("已导出 %1 页到“%2”").arg(m_admin->Totalpages()).arg(QDir::toNativeSeparators(path)),
        PrintInteraction::promptTitle(), PrintInteraction::Icon::Information);
}

void frmPrintPreview::refreshPages()
{
    // Flags the rebuild of the page list so choosePage ignores selections made meanwhile.
    m_updating = true;
    const int total = m_admin->Totalpages();
    const int current = m_admin->Currentpage();
    m_pages->clear();
    for (int p = 1; p <= total; ++p)
        m_pages->addItem(p == current ? PreviewCommands::currentPageLabel(p, total)
                                      : PreviewCommands::pageEntry(p));
    // With no pages the current page is 0 and the index -1 leaves nothing selected.
    m_pages->setCurrentIndex(current - 1);
    m_pages->setEditText(PreviewCommands::pageEntry(current));
    // In a window of pages the buttons follow the window's ends instead of the current page.
    PreviewCommands::PageButtons b = PreviewCommands::pageButtons(current, total);
    if (m_surface->WindowPages() != 0) {
        // Window ends here are 0-based: with 10 pages and a window of 6 to 9, 9 + 1 is not below
        // 10, so next and last are disabled.
        b.first = b.previous = m_surface->WindowMinPage() > 0;
        b.next = b.last = m_surface->WindowMaxPage() + 1 < total;
    }
    m_actions.value(Command::FirstPage)->setEnabled(b.first);
    m_actions.value(Command::PreviousPage)->setEnabled(b.previous);
    m_actions.value(Command::NextPage)->setEnabled(b.next);
    m_actions.value(Command::LastPage)->setEnabled(b.last);
    m_updating = false;
}

void frmPrintPreview::showWindow(int first, int count)
{
    // PreviewCommands turns the first page and count into the page total and the window ends the
    // surface is given.
    const auto w = PreviewCommands::window(first, count, m_admin->Totalpages());
    m_surface->SetShowStyle(w.nPages, w.start, w.end);
    m_surface->showMuliPage(count);
    showScale();
    refreshPages();
}

void frmPrintPreview::showArrangement(int count)
{
    // A job of fewer pages than the arrangement holds shows no empty slots: the largest
    // arrangement its pages fill, or the whole page for a one-page job.
    const int total = m_admin->Totalpages();
    if (total < count)
        count = total >= 2 ? 2 : 1;
    if (count >= 2) {
        showWindow(m_admin->Currentpage(), count);
        return;
    }
    m_surface->SetShowStyle(0, 0, 0);
    m_surface->showWholePage();
    showScale();
    refreshPages();
}

void frmPrintPreview::showScale()
{
    // An arrangement fits its pages to the window: the box tells the scale it chose.
    m_zoom->setEditText(PreviewCommands::zoomText(m_surface->DispScale()));
}

void frmPrintPreview::showSettingsDialog(const std::function<QDialog *(QWidget *)> &make)
{
    if (make) {
        // The dialog is deleted once the modal run ends; a missing factory or a null dialog skips
        // the run, but the job is still rebuilt.
        std::unique_ptr<QDialog> dialog(make(this));
        if (dialog)
            runModal(*dialog);
    }
    // Closed by OK or by Cancel, the job is laid out again.
    rebuild();
}

void frmPrintPreview::run(Command command)
{
    // Every command first resets the mouse mode and the page's scroll position on the surface.
    m_surface->setMouse();
    m_surface->setReSetLeftTop(true);
    const int total = m_admin->Totalpages();
    switch (command) {
    case Command::Appearance:
        showSettingsDialog(makeAppearance);
        break;
    case Command::PageSetup:
        showSettingsDialog(makePageSetup);
        break;
    case Command::Refresh:
        rebuild();
        break;
    case Command::ZoomOut:
    case Command::ZoomIn:
        // The zoom box is updated right away, since the zoom itself comes from the surface and not
        // from the box.
        command == Command::ZoomOut ? m_surface->zoomOut() : m_surface->zoomIn();
        m_zoom->setEditText(PreviewCommands::zoomText(m_surface->DispScale()));
        break;
    case Command::FirstPage:
        m_admin->setCurrentpage(1);
        m_surface->showPage();
        refreshPages();
        break;
    case Command::PreviousPage:
        // No lower bound is checked here; refreshPages disables previous on the first page.
        m_admin->setCurrentpage(m_admin->Currentpage() - 1);
        m_surface->showPage();
        refreshPages();
        break;
    case Command::NextPage:
        if (m_surface->WindowPages() != 0) {
            // The window of pages moves on by its size; at the end it stays.
            const int size = m_surface->WindowPages();
            // The window start is 0-based, so start + size + 1 is the 1-based first page of the
            // next window: start 0 and size 4 give page 5.
            const int next = m_surface->WindowMinPage() + size + 1;
            if (next <= total) {
                m_admin->setCurrentpage(next);
                showWindow(next, size);
            }
        } else {
            m_admin->setCurrentpage(m_admin->Currentpage() + 1);
            m_surface->showPage();
            refreshPages();
        }
        break;
    case Command::LastPage:
        m_admin->setCurrentpage(total);
        m_surface->showPage();
        refreshPages();
        break;
    case Command::OnePage:
        m_surface->SetShowStyle(0, 0, 0);
        m_surface->showPage();
        refreshPages();
        break;
    case Command::WholePage:
        m_surface->SetShowStyle(0, 0, 0);
        m_surface->showWholePage();
        showScale();
        refreshPages();
        break;
    case Command::TwoPages:
    case Command::FourPages:
        showArrangement(command == Command::TwoPages ? 2 : 4);
        break;
    case Command::AllPages:
        // Jobs above the limit get a six-page window from the current page instead of every page
        // at once.
        if (total <= PreviewCommands::AllPagesLimit) {
            m_admin->setCurrentpage(1);
            m_surface->SetShowStyle(0, 0, 0);
            m_surface->showAllPage();
            showScale();
            refreshPages();
        } else {
            showWindow(m_admin->Currentpage(), 6);
        }
        break;
    case Command::Pan:
        m_surface->Pan();
        break;
    case Command::Print: {
        frmPrintPar dialog(m_admin->interaction(), this);
        // Connected before the modal run, so a job accepted in the dialog is printed before the
        // dialog returns.
        connect(&dialog, &frmPrintPar::printRequested, this, &frmPrintPreview::print);
        runModal(dialog);
        break;
    }
    case Command::ExportPdf:
        exportPdf();
        break;
    case Command::Open: {
        const QString path = m_admin->interaction()->openFileName(QStringLiteral("Open File"), LayoutFilter);
        if (!path.isEmpty())
            m_admin->OpenFile(path);
        // Redrawn and refreshed even when the open dialog was cancelled.
        m_surface->OnDraw();
        refreshPages();
        break;
    }
    case Command::Save: {
        const QString path = m_admin->interaction()->saveFileName(QStringLiteral("Save File"), LayoutFilter);
        if (!path.isEmpty())
            m_admin->SaveFile(path);
        break;
    }
    case Command::Clear:
        m_admin->clear();
        m_surface->OnDraw();
        refreshPages();
        break;
    case Command::Largest:
    case Command::Smallest:
        command == Command::Largest ? m_surface->Maximum() : m_surface->Minimum();
        redrawZoom();
        refreshPages();
        break;
    case Command::Close:
        // Clearing the admin before close leaves no pages behind; close then deletes the window.
        m_admin->clear();
        close();
        break;
    case Command::Band:
        m_band->setVisible(!m_band->isVisible());
        break;
    }
}

void frmPrintPreview::chooseZoom(int index)
{
    const double z = PreviewCommands::magnificationOf(m_zoom->itemText(index));
    // Text that does not read as a positive scale is ignored, leaving the zoom as it was.
    if (z > 0) {
        m_surface->setDispScale(z);
        m_surface->showPage();
    }
}

void frmPrintPreview::choosePage(int index)
{
    // Ignores choices while refreshPages is filling the list.
    if (m_updating)
        return;
    const int page = PreviewCommands::pageOf(m_pages->itemText(index));
    // Entries that do not give a positive page number are ignored.
    if (page > 0) {
        m_admin->setCurrentpage(page);
        m_surface->showPage();
        refreshPages();
    }
}

} // namespace pagemont
