/*
 * Expands the bracketed header and footer codes one at a time: expandFirst searches the table in
 * its fixed order, swaps the first code it finds for its text, and leaves any others for a later
 * call. Codes naming the page count expand to the "[Pages]" placeholder, which fillPageCount
 * replaces once the total is known, so those two calls must come in that order. Matching ignores
 * case for the codes but is exact for the placeholder.
 */
#include "settings/FieldCodes.h"

#include <array>

namespace pagemont {

namespace {

enum class Code { DatePrinted, TimePrinted, DateTimePrinted, PageOfPages, TotalPages, PageNumber };

struct CodeText
{
    Code code;
    const char16_t *text;
};

// The order is the order of the test: "[Total Pages]" wins over "[Page #]" in the same text.
constexpr std::array<CodeText, 6> Codes = {{
    {Code::DatePrinted, u"[Date Printed]"},
    {Code::TimePrinted, u"[Time Printed]"},
    {Code::DateTimePrinted, u"[Date & Time Printed]"},
    {Code::PageOfPages, u"[Page # of Pages #]"},
    {Code::TotalPages, u"[Total Pages]"},
    {Code::PageNumber, u"[Page #]"},
}};

QString date(const QDateTime &now)
{
    return now.date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString time(const QDateTime &now)
{
    return now.time().toString(QStringLiteral("HH:mm:ss"));
}

QString replacement(Code code, int pageNumber, const QDateTime &now)
{
    switch (code) {
    case Code::DatePrinted:
        return date(now);
    case Code::TimePrinted:
        return time(now);
    case Code::DateTimePrinted:
        return date(now) + QLatin1Char(' ') + time(now);
    case Code::PageOfPages:
        // Example: page 3 gives "3 of [Pages]", which fillPageCount completes later.
        return QString::number(pageNumber) + QStringLiteral(" of ") + FieldCodes::pagesPlaceholder();
    case Code::TotalPages:
        return FieldCodes::pagesPlaceholder();
    case Code::PageNumber:
        return QString::number(pageNumber);
    }
    // Reached only for a value outside the enumeration, and gives an empty replacement.
    return QString();
}

} // namespace

bool FieldCodes::hasFieldCode(const QString &text)
{
    const QString trimmed = text.trimmed();
    for (const CodeText &code : Codes) {
        if (trimmed.contains(QStringView(code.text), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString FieldCodes::expandFirst(const QString &text, int pageNumber, const QDateTime &now)
{
    for (const CodeText &code : Codes) {
        const QStringView codeText(code.text);
        // Table order, not position in the text, decides: in "[Page #] of [Total Pages]" the later
        // "[Total Pages]" is expanded first.
        const qsizetype at = text.indexOf(codeText, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        return text.left(at) + replacement(code.code, pageNumber, now) + text.mid(at + codeText.size());
    }
    return text;
}

QString FieldCodes::fillPageCount(const QString &text, int totalPages)
{
    if (!text.contains(pagesPlaceholder()))
        return text;
    QString filled = text;
    // Example: "Page 3 of [Pages]" with 12 pages gives "Page 3 of 12".
    return filled.replace(pagesPlaceholder(), QString::number(totalPages));
}

} // namespace pagemont
