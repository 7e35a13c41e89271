#pragma once

#include "pagemont_export.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace pagemont {

class PageStore;

/**
 * The print layout file ("*.ptlx"): the paper size and every line and text item of every page,
 * one value per line, each marker starting with the release tag "##Release2004-10-23".
 * Coordinates are twips; page numbers in the file count from 0.
 *
 * This class turns pages into the file's text and back; encoding (GBK, CR LF) and file access
 * are the caller's (BuildAdmin::SaveFile, OpenFile).
 */
class PAGEMONT_INTERNAL_EXPORT PrintLayoutFile
{
public:
    // The limits hold for writing and reading alike: what is written can be read back whole.
    /// The most pages a file holds, so that the office's older programs can open it.
    static constexpr int MaxPages = 131;
    /// Larger files are refused unread and never written: a real layout of MaxPages pages
    /// stays far below.
    static constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;
    /// The most items (lines and texts together) a page holds: a dense page of a real table has
    /// a few thousand.
    static constexpr int MaxItemsPerPage = 100000;

    /// What reading left out because a limit was passed.
    struct ReadReport
    {
        int pagesInFile = 0; ///< pages the file names, those beyond MaxPages included
        qint64 itemsDropped = 0; ///< lines and texts beyond MaxItemsPerPage on a kept page
        int pagesDropped() const { return qMax(0, pagesInFile - MaxPages); }
    };

    static QString releaseTag() { return QStringLiteral("##Release2004-10-23"); }

    /// Called once per page written, with the 0-based page index and the last index.
    using Progress = std::function<void(int page, int lastPage)>;

    /**
     * The file's text for the first min(Totalpages, MaxPages) pages of store, lines ended by
     * CR LF, every "[Pages]" filled in with Totalpages. Line breaks inside a text become blanks
     * (a text has to stay on its one line). Nothing, with error (when given) naming the limit,
     * when a page holds more than MaxItemsPerPage lines or texts or the text grows past what a
     * file of MaxFileBytes can hold; the caller still checks the encoded bytes.
     */
    static std::optional<QString> write(const PageStore &store, qint32 myWidth, qint32 myHeight,
                                        const Progress &progress = {}, QString *error = nullptr);
    /// Why a layout too large for one file was not written, naming the limit.
    static QString tooLargeMessage();

    /**
     * Replaces the pages of store with those of text, reading leniently: lines before the
     * release line are skipped, a missing size line gives A4 portrait, a missing section marker
     * skips that section, a missing end marker runs it to the end, an item cut off by the end
     * of the text is dropped, unreadable numbers are 0. Pages beyond MaxPages and items beyond
     * MaxItemsPerPage are not kept; report (when given) counts them. Returns false, with store
     * empty, when text has no release line.
     */
    static bool read(QStringView text, PageStore &store, qint32 &myWidth, qint32 &myHeight,
                     ReadReport *report = nullptr);
};

} // namespace pagemont
