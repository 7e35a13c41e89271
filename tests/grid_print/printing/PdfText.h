#pragma once

#include <QString>
#include <QStringList>

namespace pagemont {
class PageStore;
}
using pagemont::PageStore;

/**
 * The text of a PDF file as a clerk's search finds it, page by page, through poppler's
 * pdftotext. Tests that need it fail when pdftotext is missing.
 */
struct PdfText
{
    bool ok = false;
    QString error;
    QString warnings;  ///< what pdftotext said about the file's structure; poppler repairs quietly otherwise
    QStringList pages; ///< whitespace removed, so that words split or joined by layout still match

    static PdfText read(const QString &pdfPath);
    /// Text with every whitespace character removed.
    static QString squeezed(QString text);
    /// The texts of a stored page, page counts filled in, that pageText (as read) lacks.
    static QStringList missingTexts(const QString &pageText, const PageStore &store, int page);
};
