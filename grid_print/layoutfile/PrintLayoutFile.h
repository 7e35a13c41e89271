#pragma once

#include "pagemont_export.h"

#include <QString>
#include <QStringView>

#include <functional>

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
    /// The most pages a file holds, so that the office's older programs can open it.
    static constexpr int MaxPages = 131;
    /// Larger files are refused unread: a real layout of MaxPages pages stays far below.
    static constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;

    static QString releaseTag() { return QStringLiteral("##Release2004-10-23"); }

    /// Called once per page written, with the 0-based page index and the last index.
    using Progress = std::function<void(int page, int lastPage)>;

    /**
     * The file's text for the first min(Totalpages, MaxPages) pages of store, lines ended by
     * CR LF, every "[Pages]" filled in with Totalpages. Line breaks inside a text become blanks
     * (a text has to stay on its one line).
     */
    static QString write(const PageStore &store, qint32 myWidth, qint32 myHeight,
                         const Progress &progress = {});

    /**
     * Replaces the pages of store with those of text, reading leniently: lines before the
     * release line are skipped, a missing size line gives A4 portrait, a missing section marker
     * skips that section, a missing end marker runs it to the end, an item cut off by the end
     * of the text is dropped, unreadable numbers are 0. Returns false, with store empty, when
     * text has no release line.
     */
    static bool read(QStringView text, PageStore &store, qint32 &myWidth, qint32 &myHeight);
};

} // namespace pagemont
