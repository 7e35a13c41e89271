/*
 * Drives printing from capture to output. It reads the print settings into the layout settings and
 * page geometry, and captures a source control or flex grid into a table. It then computes column
 * ranges and runs a Paginator that fills the page store. The stored pages are replayed to a
 * painter, a QPrinter or a PDF, or saved and loaded as print layout files. A fresh layout needs
 * readSettings to succeed first; ReDrawZoom skips it and reuses what the last read left. Messages
 * go through the current interaction port, and pagesChanged follows every replacement of the
 * stored pages.
 */
#include "preview/BuildAdmin.h"

#include "capture/GridCapture.h"
#include "capture/SourceCapture.h"
#include "encoding/TextFileCodec.h"
#include "files/BoundedFile.h"
#include "interaction/QtPrintInteraction.h"
#include "layoutfile/PrintLayoutFile.h"
#include "pages/ColumnRanges.h"
#include "pages/Paginator.h"
#include "pages/TextMeasurer.h"
#include "printing/PageOutput.h"
#include "printing/PagePainter.h"
#include "printing/PageRange.h"
#include "printing/SpoolerStatus.h"
#include "settings/PrintSettings.h"
#include "settings/PrintSettingsError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <atomic>

namespace pagemont {

namespace {

// Shared by every BuildAdmin in the process and atomic, so it may be read and set from any thread;
// it starts at 1.
std::atomic<int> sharedStartRow{1};

// Used by both refusal paths of OpenFile; when the file was too large, the size limit is appended
// to it.
const QString FormatMessage = QStringLiteral("文件格式不正确，打开失败");

} // namespace

// Members are built in declaration order, and m_measurer and m_ownInteraction are declared before
// m_store, so the store receives a live measurer and the default interaction.
BuildAdmin::BuildAdmin(QObject *parent)
    : QObject(parent), m_measurer(std::make_unique<TextMeasurer>()),
      m_ownInteraction(std::make_unique<QtPrintInteraction>()), m_interaction(m_ownInteraction.get()),
      m_store(m_measurer.get(), m_interaction)
{}

BuildAdmin::~BuildAdmin() = default;

void BuildAdmin::setInteraction(PrintInteraction *interaction)
{
    // A null argument falls back to the owned QtPrintInteraction, so m_interaction is never null.
    // The store gets the same port so that its messages go the same way.
    m_interaction = interaction ? interaction : m_ownInteraction.get();
    m_store.setInteraction(m_interaction);
}

int BuildAdmin::PrnGridStartRow()
{
    return sharedStartRow.load();
}

void BuildAdmin::setPrnGridStartRow(int row)
{
    sharedStartRow.store(row);
}

// The result is always one of the four kinds named here, so printObjValue reports only those.
void BuildAdmin::setPrintObjValue(int kind)
{
    // Kind 1 is read like kind 0; anything unknown too.
    m_printObj =
        (kind == int(PrintObjKind::ListView) || kind == int(PrintObjKind::datagrid))
            ? PrintObjKind(kind)
            : (kind == int(PrintObjKind::MSFlexGrid) ? PrintObjKind::MSFlexGrid : PrintObjKind::MSHFlexGrid);
}

bool BuildAdmin::readSettings()
{
    const PrintSettings settings;
    try {
        m_settings = LayoutSettings::read(settings);
    } catch (const PrintSettingsError &error) {
        m_interaction->message(
            QStringLiteral("无法读取打印设置文件 %1").arg(QDir::toNativeSeparators(error.path())),
            PrintInteraction::promptTitle(), PrintInteraction::Icon::Critical);
        return false;
    }
    // The geometry is derived anew from the settings, overwriting margins or paper sizes set
    // through the properties since the last read.
    m_geometry = PageGeometry::fromSettings(m_settings);
    return true;
}

bool BuildAdmin::doPreview(QObject *PrintObj)
{
    if (!readSettings())
        return false;
    // Settings are read before capturing, so a failed read leaves the previous table and pages in
    // place.
    return layOut(SourceCapture::capture(PrintObj, m_printObj, PrnGridStartRow()), true);
}

bool BuildAdmin::doPreview(GridSource &grid)
{
    if (!readSettings())
        return false;
    return layOut(GridCapture::captureFlexGrid(grid, PrnGridStartRow()), true);
}

bool BuildAdmin::ReDrawZoom(QObject *PrintObj)
{
    // No settings are read here, so m_settings (including a body size changed by scaleTable) and
    // m_geometry stay as they are.
    return layOut(SourceCapture::capture(PrintObj, m_printObj, PrnGridStartRow()), false);
}

bool BuildAdmin::layOut(CapturedTable table, bool measure)
{
    // An empty capture returns before anything changes, so the previous table, ranges and pages
    // remain.
    if (table.isEmpty())
        return false;
    // Without measuring, the widths set earlier stay, unless the source's columns changed.
    if (!measure && m_table.columnCount() == table.columnCount())
        table.setWidths(m_table.widths());
    m_table = std::move(table);
    // Ranges must be recomputed whenever widths change; they come from the table's widths, the
    // paper width myWidth and the left margin intLeft, and the paginator uses them together with
    // the table.
    m_ranges = ColumnRanges::compute(m_table.widths(), m_geometry.myWidth, m_geometry.intLeft);

    Paginator paginator(m_store, m_settings, m_geometry);
    paginator.setPrintTime(m_printTime);
    // Paginator progress goes through reportProgress, so the event loop is pumped at most every
    // 100 ms.
    paginator.setProgress([this](int value, int maximum) { reportProgress(value, maximum); });
    paginator.run(m_table, m_ranges);
    emit pagesChanged();
    return true;
}

void BuildAdmin::reportProgress(int value, int maximum)
{
    emit progress(value, maximum);
    // Let the window breathe during long layouts, but not once per row.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // m_lastEvents starts at 0, so the first call always pumps. With the last pump at t, calls at
    // t+40 and t+99 only emit progress, and a call at t+100 pumps again. User input stays queued
    // meanwhile.
    if (now - m_lastEvents >= 100) {
        m_lastEvents = now;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

bool BuildAdmin::SaveFile(const QString &FilePath)
{
    using lorvanecommon::BoundedFile::Outcome;
    QString refusal;
    const std::optional<QString> text =
        PrintLayoutFile::write(m_store, m_geometry.myWidth, m_geometry.myHeight,
                               [this](int page, int last) { reportProgress(page, last); }, &refusal);
    // A missing text is treated as TooLarge so that both refusals share the message below; nothing
    // is written in that case.
    const Outcome outcome = text ? lorvanecommon::BoundedFile::writeText(FilePath, *text,
                                                                        PrintLayoutFile::MaxFileBytes)
                                 : Outcome::TooLarge;
    if (outcome != Outcome::Done) {
        // A layout the file cannot hold is refused before anything is written: the program
        // never leaves a file that it would then refuse to open.
        const QString why = outcome == Outcome::Failed
                                ? QStringLiteral("无法保存文件 %1").arg(QDir::toNativeSeparators(FilePath))
                                : (refusal.isEmpty() ? PrintLayoutFile::tooLargeMessage() : refusal);
        m_interaction->message(why, PrintInteraction::promptTitle(), PrintInteraction::Icon::Critical);
        return false;
    }
    // For example, 140 pages against a MaxPages of 131 gives left = 9: a warning is shown, and the
    // save still returns true.
    const int left = Totalpages() - PrintLayoutFile::MaxPages;
    if (left > 0) {
        m_interaction->message(QStringLiteral("打印版式文件最多保存 %1 页，后面的 %2 页没有保存。")
                                   .arg(PrintLayoutFile::MaxPages)
                                   .arg(left),
                               PrintInteraction::promptTitle(), PrintInteraction::Icon::Warning);
    }
    return true;
}

bool BuildAdmin::OpenFile(const QString &FilePath)
{
    // Clearing and signalling first means the view shows no stale pages while the file is read or
    // after it fails.
    m_store.clear();
    emit pagesChanged();
    using lorvanecommon::BoundedFile::Outcome;
    Outcome outcome = Outcome::Done;
    const std::optional<QByteArray> bytes =
        lorvanecommon::BoundedFile::read(FilePath, PrintLayoutFile::MaxFileBytes, &outcome);
    // Only an I/O failure is reported by path. A file over MaxFileBytes yields no bytes with
    // outcome TooLarge and is refused below as a format error naming the limit.
    if (outcome == Outcome::Failed) {
        m_interaction->message(QStringLiteral("无法打开文件 %1").arg(QDir::toNativeSeparators(FilePath)),
                               PrintInteraction::promptTitle(), PrintInteraction::Icon::Critical);
        return false;
    }
    PrintLayoutFile::ReadReport report;
    bool ok = bytes.has_value();
    if (ok) {
        // The file's size is read into copies, so only a successful read replaces the paper size
        // in m_geometry.
        qint32 width = m_geometry.myWidth;
        qint32 height = m_geometry.myHeight;
        ok = PrintLayoutFile::read(lorvanecommon::TextFileCodec::decode(*bytes), m_store, width, height,
                                   &report);
        if (ok) {
            m_geometry.myWidth = width;
            m_geometry.myHeight = height;
        }
    }
    if (!ok) {
        // Cleared again because a failed read may have left partial pages in the store.
        m_store.clear();
        // The message of a file that is no layout, with the limit when that is why it was not read.
        const QString why = outcome == Outcome::TooLarge
                                ? QStringLiteral("%1：文件超过 %2 的上限")
                                      .arg(FormatMessage,
                                           lorvanecommon::BoundedFile::sizeText(PrintLayoutFile::MaxFileBytes))
                                : FormatMessage;
        m_interaction->message(why, PrintInteraction::promptTitle(), PrintInteraction::Icon::Critical);
    }
    emit pagesChanged();
    // The cut warning comes only after a successful read, once the view has been told of the new
    // pages.
    if (ok)
        tellWhatWasCut(report);
    return ok;
}

void BuildAdmin::tellWhatWasCut(const PrintLayoutFile::ReadReport &report)
{
    // Both limits go into one warning, one line each; nothing is shown when nothing was dropped.
    QStringList cut;
    if (report.pagesDropped() > 0)
        cut << QStringLiteral("打印版式文件最多 %1 页，后面的 %2 页没有读入。")
                   .arg(PrintLayoutFile::MaxPages)
                   .arg(report.pagesDropped());
    if (report.itemsDropped > 0)
        cut << QStringLiteral("每页最多 %1 项，超出的 %2 项没有读入。")
                   .arg(PrintLayoutFile::MaxItemsPerPage)
                   .arg(report.itemsDropped);
    if (!cut.isEmpty())
        m_interaction->message(cut.join(QLatin1Char('\n')), PrintInteraction::promptTitle(),
                               PrintInteraction::Icon::Warning);
}

void BuildAdmin::paintPage(int page, QPainter &painter) const
{
    PagePainter::paintPage(m_store, page, painter);
}

QPrinter &BuildAdmin::printer()
{
    // Created on first use at high resolution; until setPrinter replaces it, it is Qt's default
    // QPrinter.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void BuildAdmin::setPrinter(const QString &printerName, const QString &pdfPath)
{
    // A printer object keeps a file name once given one and prints into it whatever printer is
    // named later: every destination starts from a fresh one.
    const QString docName = m_printer ? m_printer->docName() : QString();
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setDocName(docName);
    m_destinationError.clear();
    if (printerName.isEmpty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(pdfPath);
        if (pdfPath.isEmpty())
            m_destinationError = QStringLiteral("没有指定打印机，也没有指定输出文件");
        return;
    }
    // An unknown name leaves a fresh printer object with m_destinationError set, so doPrint sends
    // nothing to it.
    if (!QPrinterInfo::availablePrinterNames().contains(printerName)) {
        m_destinationError = QStringLiteral("打印机“%1”不存在").arg(printerName);
        return;
    }
    m_printer->setPrinterName(printerName);
    // A printer that Qt could not select shows as a non-native output format or a different name
    // after setPrinterName.
    if (m_printer->outputFormat() != QPrinter::NativeFormat || m_printer->printerName() != printerName)
        m_destinationError = QStringLiteral("打印机“%1”不能使用").arg(printerName);
}

void BuildAdmin::applyJobPaper(QPrinter &p) const
{
    // The paper's size in the settings is what the pages were laid out for, so it decides;
    // the form number only counts when no size is written (a number means another form on
    // every other printer, and files of the older programs hold the platform's paper codes).
    const QList<QPageSize> forms = QPrinterInfo(p).supportedPageSizes();
    const int form = m_settings.pagerSizeValue;
    // Width and height are ordered so the size is always portrait; for example, 297 × 210 mm
    // becomes 210 × 297. Orientation comes only from pagerOrientation, where 2 means landscape.
    const double w = qMin(m_settings.pagerWidth, m_settings.pagerHeight);
    const double h = qMax(m_settings.pagerWidth, m_settings.pagerHeight);
    if (w > 0)
        p.setPageSize(QPageSize(QSizeF(w, h), QPageSize::Millimeter));
    else if (!p.printerName().isEmpty() && form >= 1 && form <= forms.size())
        p.setPageSize(forms.at(form - 1));
    else
        p.setPageSize(PageOutput::paperSize(qMin(m_geometry.myWidth, m_geometry.myHeight),
                                            qMax(m_geometry.myWidth, m_geometry.myHeight)));
    p.setPageOrientation(m_settings.pagerOrientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int BuildAdmin::doPrint(bool bAllPrint, const QString &strPrintRange, int nPrintPageNum)
{
    QList<int> selection;
    if (bAllPrint) {
        for (int p = 1; p <= Totalpages(); ++p)
            selection.append(p);
    } else {
        selection = PageRange::pagesToPrint(strPrintRange, Totalpages());
    }
    m_lastPrintError.clear();
    if (!m_destinationError.isEmpty()) {
        m_lastPrintError = m_destinationError;
        // With a bad destination every requested page counts as failed: 3 pages × 2 copies gives
        // 6, and a negative copy count gives 0.
        return int(selection.size()) * qMax(0, nPrintPageNum);
    }
    QPrinter &p = printer();
    // The layout is saved because applyJobPaper changes it for this job only; both return paths
    // restore it.
    const QPageLayout before = p.pageLayout();
    const QString title = p.docName().isEmpty() ? QStringLiteral("Pagemont") : p.docName();
    applyJobPaper(p);
    int failed = 0;
    if (p.outputFormat() == QPrinter::PdfFormat) {
        // A file takes one document: a job a page would leave only the last page in it.
        QList<int> sequence;
        for (int copy = 1; copy <= nPrintPageNum; ++copy)
            sequence += selection;
        // For example, pages 1 and 3 with 2 copies paint 1,3,1,3 into one document. An empty
        // sequence counts as success, and a failed paint counts every page of the sequence as
        // failed.
        failed = sequence.isEmpty() || PageOutput::paint(m_store, sequence, p) ? 0 : int(sequence.size());
        if (failed)
            m_lastPrintError = QStringLiteral("不能写入文件“%1”").arg(p.outputFileName());
        p.setPageLayout(before);
        return failed;
    }
    int job = 0;
    for (int copy = 1; copy <= nPrintPageNum; ++copy) {
        for (int page : selection) {
            // Every job is named apart, so that spoolers that name files by title keep each one.
            p.setDocName(QStringLiteral("%1 %2-%3").arg(title).arg(++job).arg(page));
            const bool painted = PageOutput::paint(m_store, {page}, p);
            const QString refusal =
                painted ? SpoolerStatus::lastJobRefusal() : QStringLiteral("打印机不能开始打印");
            // A page fails when painting fails or the spooler reports a refusal of its job;
            // m_lastPrintError keeps only the latest refusal.
            if (!refusal.isEmpty()) {
                ++failed;
                m_lastPrintError =
                    QStringLiteral("打印机“%1”没有接受打印任务：%2").arg(p.printerName(), refusal);
            }
        }
    }
    // The fallback title is not kept as the document name, so the printer's name is left as it was
    // before the job.
    p.setDocName(title == QLatin1String("Pagemont") ? QString() : title);
    p.setPageLayout(before);
    return failed;
}

void BuildAdmin::scaleTable(double factor)
{
    QVector<int> widths = m_table.widths();
    for (int &w : widths)
        w = qRound(w * factor);
    m_table.setWidths(widths);
    m_settings.body.size *= factor;
}

} // namespace pagemont
