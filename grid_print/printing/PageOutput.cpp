/*
 * Writes a PageStore to a paged device or a PDF, painting each page through PagePainter in twips
 * scaled to the device's dpi. writePdf picks a number of parts. With more than one part, each run
 * of consecutive pages is painted into its own temporary PDF, the first run on the calling thread
 * and the others on async threads. The temporary files are then memory-mapped and joined by
 * PdfMerge into a QSaveFile. If any step of the parts path fails, the whole document is written
 * again in one piece.
 */
#include "printing/PageOutput.h"

#include "fonts/CjkFonts.h"
#include "pages/PageStore.h"
#include "printing/PagePainter.h"
#include "printing/PdfMerge.h"

#include <QDir>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QThread>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <vector>

namespace pagemont {

namespace {

constexpr double TwipsPerInch = 1440.0;
/// Below this many pages a part is not worth its own thread, font copy and join.
constexpr int LeastPagesPerPart = 64;

// For example, 15840 × 12240 twips is wide, so the paper is built as 12240 × 15840 (8.5 × 11
// inches) and turned to landscape.
QPageLayout pdfLayout(int widthTwips, int heightTwips)
{
    // Sizes are kept portrait; a wide page is the same paper turned.
    const bool wide = widthTwips > heightTwips;
    const QPageSize paper = wide ? PageOutput::paperSize(heightTwips, widthTwips)
                                 : PageOutput::paperSize(widthTwips, heightTwips);
    return QPageLayout(paper, wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// With the resolution at 1440, paint's scale works out to 1440 / 1440 = 1.
void setUp(QPdfWriter &writer, const QPageLayout &layout)
{
    writer.setCreator(QStringLiteral("Pagemont"));
    writer.setPageLayout(layout);
    // Twips as device units keep every coordinate exact in the file.
    writer.setResolution(int(TwipsPerInch));
}

/// Pages 1..total cut into parts runs of consecutive pages, as even as they come.
QList<QList<int>> runs(int total, int parts)
{
    // Page p goes to part (p − 1) × parts / total, computed in qsizetype so the product cannot
    // overflow an int. For example, total 10 with 3 parts gives 1–4, 5–7 and 8–10. The callers
    // only split when total is at least parts and parts is at least 2.
    QList<QList<int>> cut(parts);
    for (int p = 1; p <= total; ++p)
        cut[qsizetype(p - 1) * parts / total].append(p);
    return cut;
}

bool writeWhole(const PageStore &store, const QPageLayout &layout, const QString &path,
                const PageOutput::Progress &progress)
{
    // QSaveFile replaces path only on commit. An early return discards what was written so far.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QList<int> all;
    for (int p = 1; p <= store.Totalpages(); ++p)
        all.append(p);
    {
        // The writer is scoped so that it finishes the PDF before the file is committed.
        QPdfWriter writer(&file);
        setUp(writer, layout);
        if (!PageOutput::paint(store, all, writer, progress))
            return false;
    }
    return file.commit();
}

/// Writes each run of pages to its own temporary PDF on its own thread, the first on this one.
bool writeRuns(const PageStore &store, const QPageLayout &layout, const QList<QList<int>> &cut,
               std::vector<std::unique_ptr<QTemporaryFile>> &files, const PageOutput::Progress &progress)
{
    // All the temporary files are opened before any thread starts. The caller owns them so that
    // they outlive the merge.
    for (qsizetype i = 0; i < cut.size(); ++i) {
        files.push_back(
            std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/pagemont-XXXXXX.pdf")));
        if (!files.back()->open())
            return false;
    }
    const int total = store.Totalpages();
    // Every run increments this shared counter, but only the calling thread calls progress: from
    // run 0's tick and from the 100 ms polls below.
    std::atomic<int> done{0};
    const auto writeRun = [&](qsizetype i, const PageOutput::Progress &tick) {
        QPdfWriter writer(files.at(i).get());
        setUp(writer, layout);
        return PageOutput::paint(store, cut.at(i), writer, tick);
    };
    std::vector<std::future<bool>> others;
    for (qsizetype i = 1; i < cut.size(); ++i)
        others.push_back(
            std::async(std::launch::async, [&, i] { return writeRun(i, [&](int, int) { ++done; }); }));
    bool ok = writeRun(0, [&](int, int) {
        const int now = ++done;
        if (progress)
            progress(now, total);
    });
    // Every future is waited on even after one fails, so no thread still uses the captured locals
    // when this function returns.
    for (std::future<bool> &other : others) {
        while (other.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
            if (progress)
                progress(done.load(), total);
        }
        ok = other.get() && ok;
    }
    if (ok && progress)
        progress(total, total);
    return ok;
}

bool writeInParts(const PageStore &store, const QPageLayout &layout, const QString &path, int parts,
                  const PageOutput::Progress &progress, QString *why)
{
    std::vector<std::unique_ptr<QTemporaryFile>> files;
    // On failure the file was left unchanged, and the caller falls back to writing the document
    // whole.
    if (!writeRuns(store, layout, runs(store.Totalpages(), parts), files, progress)) {
        *why = QStringLiteral("a part could not be written");
        return false;
    }
    QList<QByteArrayView> views;
    for (const auto &file : files) {
        const qint64 size = file->size();
        // The mapped views stay valid while files lives, which is until after the merge.
        const uchar *bytes = file->map(0, size);
        if (!bytes) {
            *why = file->errorString();
            return false;
        }
        views.append(QByteArrayView(bytes, size));
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        *why = out.errorString();
        return false;
    }
    if (!PdfMerge::merge(views, out, why)) {
        // cancelWriting leaves the file at path untouched.
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace

QPageSize PageOutput::paperSize(int widthTwips, int heightTwips)
{
    // ExactMatch keeps the exact twip size instead of snapping it to the nearest standard paper.
    return QPageSize(QSizeF(widthTwips / TwipsPerInch, heightTwips / TwipsPerInch), QPageSize::Inch,
                     QString(), QPageSize::ExactMatch);
}

bool PageOutput::paint(const PageStore &store, const QList<int> &pages, QPagedPaintDevice &device,
                       const Progress &progress)
{
    // newPage is called only between pages, so the first page lands on whatever page the device is
    // on.
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // For example, a 600 dpi printer gives 600 / 1440 ≈ 0.417 device units per twip. The transform
    // is reset for each page so the scales do not stack.
    const double sx = device.logicalDpiX() / TwipsPerInch;
    const double sy = device.logicalDpiY() / TwipsPerInch;
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage())
            return false;
        painter.resetTransform();
        painter.scale(sx, sy);
        PagePainter::paintPage(store, pages.at(i), painter);
        if (progress)
            progress(i + 1, int(pages.size()));
    }
    return painter.end();
}

int PageOutput::automaticParts(int pages)
{
    // One part per 64 pages, capped at the processor count. For example, 1000 pages on 8 threads
    // gives 8 parts, and anything under 128 pages gives 1.
    return qBound(1, pages / LeastPagesPerPart, qMax(1, QThread::idealThreadCount()));
}

bool PageOutput::writePdf(const PageStore &store, int widthTwips, int heightTwips, const QString &path,
                          const Progress &progress, int parts)
{
    // The font substitutions are process-wide: settle them before any thread paints.
    lorvanecommon::registerCjkFontSubstitutions();
    const QPageLayout layout = pdfLayout(widthTwips, heightTwips);
    const int total = store.Totalpages();
    // Keeps parts between 1 and the page count. For example, 5 parts asked for 3 pages become 3,
    // and a store with no pages gets 1.
    parts = qBound(1, parts > 0 ? parts : automaticParts(total), qMax(1, total));
    if (parts > 1) {
        QString why;
        if (writeInParts(store, layout, path, parts, progress, &why))
            return true;
        // Slower, but the clerk still gets the file.
        qWarning("Pagemont: writing the PDF in parts failed (%s); writing it in one piece", qPrintable(why));
    }
    return writeWhole(store, layout, path, progress);
}

} // namespace pagemont
