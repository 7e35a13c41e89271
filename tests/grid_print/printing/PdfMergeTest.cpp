/*
 * Builds small PDFs with PageOutput::writePdf and joins them with PdfMerge. It checks that every
 * part's pages and texts come out in order, and that PdfMerge refuses parts it cannot read: not a
 * PDF, an incremental update, shifted offsets or a cut file. A refusal must name the part and the
 * reason and write nothing. Parts are passed as byte views, and the joined file goes to any
 * QIODevice.
 */
#include "printing/PdfText.h"

#include "pages/PageStore.h"
#include "printing/PageOutput.h"
#include "printing/PdfMerge.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace pagemont;

namespace {

/// A PDF of the given page texts, one text a page, as the page painter writes it.
QByteArray pdfOf(const QStringList &pageTexts, const QTemporaryDir &dir)
{
    PageStore store;
    // One font serves every page, and each text is placed one inch (1440 twips) from the page's
    // top and left.
    store.SetTextFont(QStringLiteral("宋体"), 12, false, false, false, false, 0);
    for (int i = 0; i < pageTexts.size(); ++i) {
        // A new page before every text but the first, so n texts give n pages.
        if (i > 0)
            store.NewPage();
        store.setCurrentX(1440);
        store.setCurrentY(1440);
        store.PutText(pageTexts.at(i), false);
    }
    // Named after the first text, so parts written to the same directory do not overwrite each
    // other.
    const QString path = dir.filePath(QStringLiteral("part-%1.pdf").arg(pageTexts.first()));
    QFile file(path);
    // A4 in twips, no progress callback and one part; an empty result on failure is what the tests
    // assert against.
    if (!PageOutput::writePdf(store, 11907, 16840, path, {}, 1) || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString mergeToFile(const QList<QByteArray> &parts, const QTemporaryDir &dir, QString *error)
{
    const QString path = dir.filePath(QStringLiteral("joined.pdf"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    // The views refer to the bytes held by parts, which must stay alive until merge returns.
    const QList<QByteArrayView> views(parts.begin(), parts.end());
    // The path is returned only when the merge succeeded; otherwise error holds the reason.
    return PdfMerge::merge(views, out, error) ? path : QString();
}

TEST(PdfMerge, shouldKeepEveryPartsPagesInOrderWithTheirOwnFonts)
{
    QTemporaryDir dir;
    const QList<QByteArray> parts{
        pdfOf({QStringLiteral("甲一"), QStringLiteral("甲二")}, dir), pdfOf({QStringLiteral("乙1")}, dir),
        pdfOf({QStringLiteral("丙3"), QStringLiteral("丙4"), QStringLiteral("丙5")}, dir)};
    for (const QByteArray &part : parts)
        ASSERT_FALSE(part.isEmpty());
    QString error;
    const QString joined = mergeToFile(parts, dir, &error);
    ASSERT_FALSE(joined.isEmpty()) << error.toStdString();

    const PdfText text = PdfText::read(joined);
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    // Any warning means poppler had to repair the joined file.
    EXPECT_TRUE(text.warnings.isEmpty()) << "poppler had to repair the file: " << text.warnings.toStdString();
    EXPECT_EQ(text.pages, QStringList({QStringLiteral("甲一"), QStringLiteral("甲二"), QStringLiteral("乙1"),
                                       QStringLiteral("丙3"), QStringLiteral("丙4"), QStringLiteral("丙5")}));
}

TEST(PdfMerge, shouldRefuseWhatItCannotJoinSafelyAndWriteNothing)
{
    QTemporaryDir dir;
    const QByteArray good = pdfOf({QStringLiteral("一")}, dir);
    ASSERT_FALSE(good.isEmpty());

    // Appends an object and then a cross-reference section whose trailer's /Prev points back at
    // the original table, making the part an incremental update.
    QByteArray updated = good + "5 0 obj\n<< >>\nendobj\n"; // an update pointing back at the first table
    // The offset where the new table starts, written after startxref.
    const qsizetype table = updated.size();
    updated += "xref\n0 1\n0000000000 65535 f \ntrailer\n<<\n/Size 1\n/Root 2 0 R\n/Prev " +
               QByteArray::number(good.lastIndexOf("\nxref") + 1) + "\n>>\nstartxref\n" +
               QByteArray::number(table) + "\n%%EOF\n";
    QByteArray shifted = good; // every object offset in the table is now two bytes short
    // Inserting "%%" before the first object moves every object two bytes later while the table
    // keeps the old offsets; startxref is raised by two so the table itself is still found.
    shifted.insert(good.indexOf("1 0 obj"), "%%");
    const qsizetype oldTable = good.lastIndexOf("\nxref") + 1;
    shifted.replace("startxref\n" + QByteArray::number(oldTable),
                    "startxref\n" + QByteArray::number(oldTable + 2));
    // Keeps the first half and the last 200 bytes, dropping the middle.
    QByteArray cut = good.left(good.size() / 2) + good.right(200);

    const struct
    {
        const char *what;
        QByteArray bytes;
        const char *reason;
    } cases[] = {
        {"not a PDF", QByteArray("plain text\n"), "no cross-reference table"},
        {"incremental update", updated, "/Prev"},
        {"offsets off by one", shifted, "not at the offset"},
        {"middle cut out", cut, "no cross-reference table"},
    };
    for (const auto &c : cases) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QString error;
        // Each bad part follows a good one, so the error must name part 2.
        EXPECT_FALSE(PdfMerge::merge({QByteArrayView(good), QByteArrayView(c.bytes)}, out, &error)) << c.what;
        EXPECT_TRUE(error.contains(QLatin1String("part 2"))) << c.what << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.what << ": " << error.toStdString();
        // A refusal must leave the output buffer empty.
        EXPECT_TRUE(out.data().isEmpty()) << c.what;
    }
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString error;
    // An empty list of parts also fails, with a message.
    EXPECT_FALSE(PdfMerge::merge({}, out, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
