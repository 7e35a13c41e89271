/*
 * Prints a laid-out job of 300 records through a private CUPS scheduler and checks what its queues
 * produced. The cups-pdf queue writes one PDF per job, checked with pdfinfo for page count and
 * paper and parsed from its name for the page number. The PDF printer keeps files that are
 * identified by their text. Each test gets a fresh settings directory and a job title unique to
 * it, so its output can be found and removed, while one scheduler is shared by the suite. The
 * tests cover page order, ranges with copies, a file destination kept apart from later jobs, and
 * counts of pages a failing destination did not take.
 */
#include "PrintTestSupport.h"
#include "printing/PdfText.h"
#include "printing/PrivateCups.h"

#include "capture/TextGrid.h"
#include "interaction/ScriptedPrintInteraction.h"
#include "pages/PageStore.h"
#include "preview/BuildAdmin.h"
#include "printing/PageRange.h"

#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The libraries' classes by their short names.
using namespace pagemont;

namespace {

/// Jobs go to a real cups-pdf queue of a private scheduler; the PDFs it writes are read back.
class CupsPrint : public ::testing::Test
{
protected:
    // One scheduler serves the whole suite: it is started before the first test and torn down
    // after the last, and every fixture reads it through the static pointer.
    static void SetUpTestSuite() { cups = std::make_unique<PrivateCups>(); }
    static void TearDownTestSuite() { cups.reset(); }

    void SetUp() override
    {
        // A scheduler that failed to start leaves an error message, and every test stops here
        // showing it.
        ASSERT_TRUE(cups->error().isEmpty()) << cups->error().toStdString();
        dir.writeDefaults({{QStringLiteral("HeaderLeft"), QStringLiteral("房屋登记簿")},
                           {QStringLiteral("FooterRight"), QStringLiteral("[Page # of Pages #]")}});
        TextGrid grid(301, 2, 2000);
        grid.setTextMatrix(0, 0, QStringLiteral("编号"));
        grid.setTextMatrix(0, 1, QStringLiteral("权利人"));
        // Record ids run K1001 to K1300, all four digits, and rowsPerPage and
        // pagesThePdfPrinterGot rely on them to tell the pages apart.
        for (int r = 1; r <= 300; ++r) {
            grid.setTextMatrix(r, 0, QStringLiteral("K%1").arg(1000 + r));
            grid.setTextMatrix(r, 1, QStringLiteral("李%1").arg(r));
        }
        admin.setInteraction(&ui);
        ASSERT_TRUE(admin.doPreview(grid));
        ASSERT_GE(admin.Totalpages(), 7);
        admin.setPrinter(QString::fromLatin1(PrivateCups::Queue));
        // The process id plus a random hex number makes the title unique to this test, so
        // outputFiles(title) matches only its own PDFs.
        title = QStringLiteral("pm%1x%2")
                    .arg(QCoreApplication::applicationPid())
                    .arg(QRandomGenerator::global()->generate(), 0, 16);
        admin.printer().setDocName(title);
    }

    void TearDown() override
    {
        // Removes this test's PDFs so that later tests never count them.
        for (const QString &file : PrivateCups::outputFiles(title))
            QFile::remove(file);
    }

    /// Pages and paper size (points) of a PDF, from poppler's pdfinfo.
    static std::pair<int, QSizeF> pdfInfo(const QString &pdf)
    {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        // If pdfinfo fails or times out after 30 s, the patterns find nothing and the result is 0
        // pages of size 0 × 0, which the callers' checks then reject.
        info.waitForFinished(30000);
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
        static const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
        const auto s = size.match(text);
        return {pages.match(text).captured(1).toInt(),
                QSizeF(s.captured(1).toDouble(), s.captured(2).toDouble())};
    }

    /// The PDFs the queue wrote for this test, after it finished every job.
    QStringList printed()
    {
        // Waits up to two minutes for the queue to go idle, since files listed earlier could miss
        // jobs still in the filters.
        EXPECT_TRUE(cups->waitIdle(120000)) << "the queue did not finish its jobs";
        return PrivateCups::outputFiles(title);
    }

    /// The page each one-page job printed: cups-pdf names its files by the job's title, which
    /// carries the job's number and page; each file is checked to hold one A4 page. The filters
    /// sometimes add words to the title and sometimes not, so the page ends at '_' or at "-job_".
    QList<int> printedPages()
    {
        // In a name holding "_12-4_", the job number 12 is skipped and 4 is captured as the page;
        // a '-' after the page serves as well as '_'.
        static const QRegularExpression jobPage(QStringLiteral("_\\d+-(\\d+)[_-]"));
        QList<int> pages;
        for (const QString &file : printed()) {
            const auto [count, paper] = pdfInfo(file);
            EXPECT_EQ(count, 1) << file.toStdString();
            // 595 × 842 points is A4, allowing 2 points for rounding.
            EXPECT_NEAR(paper.width(), 595, 2) << "A4 as the settings say";
            EXPECT_NEAR(paper.height(), 842, 2);
            const auto match = jobPage.match(file);
            EXPECT_TRUE(match.hasMatch()) << "not named by job and page: " << file.toStdString();
            // A name that does not match appends 0, which also fails the comparison with the
            // expected pages.
            pages.append(match.captured(1).toInt());
        }
        return pages;
    }

    /// The one page each job the PDF printer got holds, told by the texts only that page has:
    /// every text of the page, the header and footer among them, must be found on it.
    QList<int> pagesThePdfPrinterGot()
    {
        // Waits only on the PDF printer's queue.
        EXPECT_TRUE(cups->waitIdle(120000, PrivateCups::PdfPrinter)) << "the PDF printer did not finish";
        QList<int> pages;
        for (const QString &file : cups->keptFiles()) {
            const PdfText text = PdfText::read(file);
            EXPECT_TRUE(text.ok) << text.error.toStdString();
            EXPECT_EQ(text.pages.size(), 1) << file.toStdString();
            const QString found = text.pages.value(0);
            int page = 0;
            // Page p's first record is K(1000 + rowsPerPage × (p − 1) + 1); with 40 records a
            // page, page 3 starts at K1081. The loop stops at the first page whose record is
            // found.
            for (int p = 1; p <= admin.Totalpages() && page == 0; ++p) {
                if (found.contains(QStringLiteral("K%1").arg(1000 + rowsPerPage() * (p - 1) + 1)))
                    page = p;
            }
            EXPECT_GT(page, 0) << "no page's first record in " << file.toStdString();
            // qMax keeps the page argument at least 1 when no page was identified; the check above
            // has already failed in that case.
            EXPECT_EQ(PdfText::missingTexts(found, admin.pages(), qMax(page, 1)), QStringList())
                << "page " << page;
            pages.append(page);
        }
        return pages;
    }

    /// Records a page holds: the first page's texts after the column titles.
    int rowsPerPage() const
    {
        int records = 0;
        // Only record ids start with 'K'; the column titles, header and footer do not, so they are
        // not counted.
        for (const Textobj &item : admin.pages().page(1).texts)
            records += item.Str.startsWith(QLatin1Char('K'));
        return records;
    }

    static std::unique_ptr<PrivateCups> cups;
    ScopedSettingsDir dir;
    ScriptedPrintInteraction ui;
    BuildAdmin admin;
    QString title;
};

// Definition of the static pointer shared by the suite.
std::unique_ptr<PrivateCups> CupsPrint::cups;

TEST_F(CupsPrint, shouldListTheQueueAmongTheInstalledPrinters)
{
    EXPECT_TRUE(QPrinterInfo::availablePrinterNames().contains(QString::fromLatin1(PrivateCups::Queue)));
}

TEST_F(CupsPrint, shouldPrintEveryPageAsAOnePageJobInOrder)
{
    // Saved so the test can check that doPrint gives the printer back its own page layout
    // afterwards.
    const QPageLayout before = admin.printer().pageLayout();
    // An empty range with the first argument true prints every page once, and 0 means no page was
    // refused.
    ASSERT_EQ(admin.doPrint(true, QString(), 1), 0);
    QList<int> expected;
    for (int p = 1; p <= admin.Totalpages(); ++p)
        expected.append(p);
    EXPECT_EQ(printedPages(), expected);
    EXPECT_TRUE(admin.printer().pageLayout().isEquivalentTo(before)) << "the printer's own paper is restored";
}

TEST_F(CupsPrint, shouldPrintTheDialogsRangeOnceForEachCopy)
{
    // "2-4,7" expands to "2,3,4,7,"; with two copies the whole list is repeated rather than each
    // page printed twice in a row.
    ASSERT_EQ(admin.doPrint(false, PageRange::expand(QStringLiteral("2-4,7")), 2), 0);
    EXPECT_EQ(printedPages(), (QList<int>{2, 3, 4, 7, 2, 3, 4, 7}));
}

TEST_F(CupsPrint, shouldHandAPdfPrinterEveryPageWithEveryTextSearchable)
{
    // Empties the PDF printer's kept files so that only this test's jobs are read.
    cups->clearKept();
    admin.setPrinter(QString::fromLatin1(PrivateCups::PdfPrinter));
    ASSERT_EQ(admin.doPrint(true, QString(), 1), 0);
    QList<int> expected;
    for (int p = 1; p <= admin.Totalpages(); ++p)
        expected.append(p);
    EXPECT_EQ(pagesThePdfPrinterGot(), expected);
}

TEST_F(CupsPrint, shouldHandAPdfPrinterTheRangeOnceForEachCopy)
{
    cups->clearKept();
    admin.setPrinter(QString::fromLatin1(PrivateCups::PdfPrinter));
    ASSERT_EQ(admin.doPrint(false, PageRange::expand(QStringLiteral("2-4,7")), 2), 0);
    EXPECT_EQ(pagesThePdfPrinterGot(), (QList<int>{2, 3, 4, 7, 2, 3, 4, 7}));
}

TEST_F(CupsPrint, shouldSendEachJobWhereItsOwnSetPrinterSaysAndNowhereElse)
{
    QTemporaryDir files;
    const QString pdf = files.filePath(QStringLiteral("a.pdf"));
    // No queue name plus a path sends the job to that PDF file.
    admin.setPrinter(QString(), pdf);
    ASSERT_EQ(admin.doPrint(true, QString(), 1), 0);
    QFile first(pdf);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray written = first.readAll();
    first.close();
    // The file holds every page in one document.
    EXPECT_EQ(PdfText::read(pdf).pages.size(), admin.Totalpages());

    cups->clearKept();
    admin.setPrinter(QString::fromLatin1(PrivateCups::PdfPrinter));
    // The second job goes to the PDF printer, and afterwards the earlier file must be unchanged
    // byte for byte.
    ASSERT_EQ(admin.doPrint(false, QStringLiteral("2"), 1), 0);
    EXPECT_EQ(pagesThePdfPrinterGot(), QList<int>{2});
    QFile again(pdf);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), written) << "the earlier file is not the printer";
}

TEST_F(CupsPrint, shouldReportEveryPageADestinationDidNotTake)
{
    admin.setPrinter(QStringLiteral("NoSuchQueue"));
    // Two pages times two copies: all four are refused by a queue that does not exist, and the
    // error names it.
    EXPECT_EQ(admin.doPrint(false, QStringLiteral("1,2"), 2), 4);
    EXPECT_TRUE(admin.lastPrintError().contains(QStringLiteral("NoSuchQueue")))
        << admin.lastPrintError().toStdString();

    admin.setPrinter(QString::fromLatin1(PrivateCups::RefusingPrinter));
    // The refusing printer refuses both pages of the single copy.
    EXPECT_EQ(admin.doPrint(false, QStringLiteral("1,3"), 1), 2);
    EXPECT_TRUE(admin.lastPrintError().contains(QString::fromLatin1(PrivateCups::RefusingPrinter)))
        << admin.lastPrintError().toStdString();

    admin.setPrinter(QString::fromLatin1(PrivateCups::Queue));
    // A print that succeeds leaves no error from the earlier failures.
    EXPECT_EQ(admin.doPrint(false, QStringLiteral("1"), 1), 0);
    EXPECT_TRUE(admin.lastPrintError().isEmpty());
    EXPECT_EQ(printedPages(), QList<int>{1});
}

} // namespace
