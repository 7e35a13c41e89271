#pragma once

#include "pagemont_export.h"

#include <QDateTime>
#include <QString>

namespace pagemont {

/**
 * The bracketed placeholders a page header or footer text may hold: "[Date Printed]",
 * "[Time Printed]", "[Date & Time Printed]", "[Page # of Pages #]", "[Total Pages]" and
 * "[Page #]", recognised in any case. The page count is unknown while pages are laid out, so
 * the codes naming it leave the placeholder "[Pages]", filled in when a page is drawn, printed
 * or saved.
 */
class PAGEMONT_INTERNAL_EXPORT FieldCodes
{
public:
    /// The placeholder for the final page count.
    static QString pagesPlaceholder() { return QStringLiteral("[Pages]"); }

    /// True when the trimmed text holds any of the six codes.
    static bool hasFieldCode(const QString &text);
    /**
     * text with one code expanded: the first code of the table order that occurs, at its first
     * occurrence. Other codes stay as they are. pageNumber is 1-based; now supplies date and
     * time ("YYYY-MM-DD" and "HH:mm:ss").
     */
    static QString expandFirst(const QString &text, int pageNumber,
                               const QDateTime &now = QDateTime::currentDateTime());
    /// text with every "[Pages]" replaced by totalPages.
    static QString fillPageCount(const QString &text, int totalPages);
};

} // namespace pagemont
