#pragma once

#include "pagemont_export.h"

#include <QString>
#include <QStringList>

namespace pagemont {

/**
 * The texts and rules of the preview window's toolbar, without widgets: the zoom box, the page
 * box and which page buttons are enabled. Pages count from 1; zoom is the surface's divisor k.
 */
class PAGEMONT_INTERNAL_EXPORT PreviewCommands
{
public:
    /// A job of more pages than this shows six pages instead of all of them.
    static constexpr int AllPagesLimit = 20;

    /// The zoom box's entries, from "   500 %" down to "   10 %".
    static QStringList zoomEntries();
    /// The magnification an entry stands for (100 % is 1); 0 when it holds no number.
    static double magnificationOf(const QString &entry);
    /// What the zoom box shows for divisor k: 100 / k followed by "%".
    static QString zoomText(double k);

    /// The page box's entry for page, and the label of the current page with the total.
    static QString pageEntry(int page);
    static QString currentPageLabel(int page, int total);
    /// The page an entry names (the number after its first "."), or 0 for a label "【…".
    static int pageOf(const QString &entry);

    struct PageButtons
    {
        bool first = false;
        bool previous = false;
        bool next = false;
        bool last = false;
        bool operator==(const PageButtons &) const = default;
    };
    /// First and previous are off on page 1, next and last on the last page.
    static PageButtons pageButtons(int current, int total);

    /// The window of pages that starts at first (1-based) and shows count pages: its 0-based
    /// first and last index, the last kept within the job.
    struct Window
    {
        int nPages = 0;
        int start = 0;
        int end = 0;
    };
    static Window window(int first, int count, int total);
};

} // namespace pagemont
