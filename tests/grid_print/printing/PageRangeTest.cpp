/*
 * Checks PageRange's handling of the print dialog's boxes. It covers the comma list of pages
 * bounded by the job's page count, the expansion of spans into that list, and filtering, counting
 * and stepping the copies box.
 */
#include "printing/PageRange.h"

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace pagemont;

namespace {

TEST(PageRange, shouldPrintListedNumbersInOrderAndAsOftenAsTheyAppear)
{
    EXPECT_EQ(PageRange::pagesToPrint(QStringLiteral("3,1,3"), 5), (QList<int>{3, 1, 3}));
    // Spaces are trimmed and fractions go to the nearest page: 2.4 gives 2 and 4.6 gives 5.
    EXPECT_EQ(PageRange::pagesToPrint(QStringLiteral(" 2 ,2.4,4.6"), 5), (QList<int>{2, 2, 5}));
}

TEST(PageRange, shouldSkipSpansWordsAndPagesOutsideTheJob)
{
    // pagesToPrint reads no spans, so "2-4" gives nothing until expand has turned it into a list.
    EXPECT_TRUE(PageRange::pagesToPrint(QStringLiteral("2-4"), 9).isEmpty());
    // Words, zero, negative numbers, empty items and pages above 6 are all dropped, leaving only
    // 6.
    EXPECT_EQ(PageRange::pagesToPrint(QStringLiteral("x,6,0,-1,,7,"), 6), (QList<int>{6}));
}

TEST(PageRange, shouldExpandSpansOfTheDialogIntoTheListThePrinterReads)
{
    EXPECT_EQ(PageRange::expand(QStringLiteral("2-4,7")), QStringLiteral("2,3,4,7,"));
    EXPECT_EQ(PageRange::pagesToPrint(PageRange::expand(QStringLiteral("2-4,7")), 9),
              (QList<int>{2, 3, 4, 7}));
    // A span that runs backwards or stands still gives its two ends.
    EXPECT_EQ(PageRange::expand(QStringLiteral("5-3")), QStringLiteral("5,3,"));
    EXPECT_EQ(PageRange::expand(QStringLiteral("4-4")), QStringLiteral("4,4,"));
    // A span up to 99999999 yields 100000 commas, so expand stops after 100000 pages.
    EXPECT_EQ(PageRange::expand(QStringLiteral("1-99999999")).count(QLatin1Char(',')), 100000);
}

TEST(PageRange, shouldKeepDigitsInTheCopiesBoxAndCountAnEmptyBoxAsOne)
{
    // Only digits and decimal points are kept; letters, the minus sign and the Chinese character
    // go.
    EXPECT_EQ(PageRange::filterCopies(QStringLiteral("a2-.5份")), QStringLiteral("2.5"));
    EXPECT_EQ(PageRange::copies(QString()), 1);
    EXPECT_EQ(PageRange::copies(QStringLiteral("3")), 3);
    EXPECT_EQ(PageRange::copies(QStringLiteral("1.2.")), 0) << "not a number prints nothing";
    // Stepping down stops at 0, and stepping up from an empty box gives 1.
    EXPECT_EQ(PageRange::stepCopies(QStringLiteral("1"), false), QStringLiteral("0"));
    EXPECT_EQ(PageRange::stepCopies(QStringLiteral("0"), false), QStringLiteral("0"));
    EXPECT_EQ(PageRange::stepCopies(QString(), true), QStringLiteral("1"));
}

} // namespace
