#pragma once

#include "pagemont_export.h"

#include <QList>
#include <QPageSize>
#include <QString>

#include <functional>

class QPagedPaintDevice;

namespace pagemont {

class PageStore;

/**
 * Sends stored pages to a paged device (a PDF file or a printer) through the one page painter.
 * Paper sizes are twips.
 */
class PAGEMONT_INTERNAL_EXPORT PageOutput
{
public:
    /// Called after each page with the pages done and the pages in all.
    using Progress = std::function<void(int done, int total)>;

    /// The paper of a layout whose page is width × height twips.
    static QPageSize paperSize(int widthTwips, int heightTwips);

    /**
     * Paints pages (1-based) in order onto device, one device page each, starting on the page
     * the device is on. The device's page layout is left to the caller: the painter's origin is
     * that of the device's paint rectangle. False when the device cannot be painted on.
     */
    static bool paint(const PageStore &store, const QList<int> &pages, QPagedPaintDevice &device,
                      const Progress &progress = {});

    /**
     * Writes every page to a PDF file of paper width × height twips, without margins. A long
     * job is painted in parts on several threads and joined; parts 0 chooses by the page count
     * and the processors. The file at path is replaced only when the whole document is written.
     * Progress is reported on the calling thread.
     */
    static bool writePdf(const PageStore &store, int widthTwips, int heightTwips, const QString &path,
                         const Progress &progress = {}, int parts = 0);

    /// How many parts writePdf paints a job of this many pages in.
    static int automaticParts(int pages);
};

} // namespace pagemont
