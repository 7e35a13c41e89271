/*
 * Runs poppler's pdftotext on a PDF and keeps each page's text with all whitespace removed, so
 * tests can check by substring that the texts of a PageStore page reached the output. read reports
 * failure through ok and error instead of throwing; missingTexts then compares one read page
 * against one stored page.
 */
#include "printing/PdfText.h"

#include "pages/PageStore.h"
#include "settings/FieldCodes.h"

#include <QProcess>
#include <QRegularExpression>

// The libraries' classes by their short names.
using namespace pagemont;

QString PdfText::squeezed(QString text)
{
    // Static so the pattern compiles once; "a b\n c" becomes "abc".
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return text.remove(space);
}

PdfText PdfText::read(const QString &pdfPath)
{
    PdfText result;
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath, QStringLiteral("-")});
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        result.error = QStringLiteral("pdftotext (poppler-utils) failed or is missing: %1 %2")
                           .arg(tool.errorString(), QString::fromUtf8(tool.readAllStandardError()));
        return result;
    }
    result.warnings = QString::fromUtf8(tool.readAllStandardError()).trimmed();
    // Every page ends with a form feed.
    QStringList pages = QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\f'));
    // The form feed that ends the last page leaves one empty piece: "A\fB\f" splits into "A", "B"
    // and "", and only that trailing piece is dropped.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (const QString &page : pages)
        result.pages.append(squeezed(page));
    result.ok = true;
    return result;
}

QStringList PdfText::missingTexts(const QString &pageText, const PageStore &store, int page)
{
    QStringList missing;
    for (const Textobj &item : store.page(page).texts) {
        // Both sides are squeezed, so layout spacing never causes a miss; a text stored twice on
        // the page and absent from the output is listed twice.
        const QString wanted = squeezed(FieldCodes::fillPageCount(item.Str, store.Totalpages()));
        if (!pageText.contains(wanted))
            missing.append(wanted);
    }
    return missing;
}
