#include "printing/PageOutput.h"

#include "pages/PageStore.h"
#include "printing/PagePainter.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace {

constexpr double TwipsPerInch = 1440.0;

} // namespace

QPageSize PageOutput::paperSize(int widthTwips, int heightTwips)
{
    return QPageSize(QSizeF(widthTwips / TwipsPerInch, heightTwips / TwipsPerInch), QPageSize::Inch,
                     QString(), QPageSize::ExactMatch);
}

bool PageOutput::paint(const PageStore &store, const QList<int> &pages, QPagedPaintDevice &device,
                       const Progress &progress)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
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

bool PageOutput::writePdf(const PageStore &store, int widthTwips, int heightTwips, const QString &path,
                          const Progress &progress)
{
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Pagemont"));
    // Sizes are kept portrait; a wide page is the same paper turned.
    const bool wide = widthTwips > heightTwips;
    const QPageSize paper = wide ? paperSize(heightTwips, widthTwips) : paperSize(widthTwips, heightTwips);
    writer.setPageLayout(
        QPageLayout(paper, wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    // Twips as device units keep every coordinate exact in the file.
    writer.setResolution(int(TwipsPerInch));
    QList<int> all;
    for (int p = 1; p <= store.Totalpages(); ++p)
        all.append(p);
    return paint(store, all, writer, progress);
}
