#include "capture/CsvReader.h"
#include "capture/TextGrid.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace pagemont;

namespace {

QByteArray regression(const char *name)
{
    QFile file(QStringLiteral(LORVANE_SOURCE_DIR "/tests/fuzz/regressions/fuzz_csv/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// A header of cols titles and rows more lines of one short cell each.
QByteArray ragged(int cols, int rows)
{
    return QByteArray(cols - 1, ',') + '\n' + QByteArray("a\n").repeated(rows);
}

TEST(CsvLimits, shouldRefuseFilesOfCommasByTheColumnLimitBeforeReadingThemOn)
{
    // A header of 2,047 commas over 1,024 rows, and one of 20,000 commas over 10,000 rows: once
    // minutes and gigabytes of empty cells.
    for (const char *name : {"csv_2047_commas_1024_rows.csv", "csv_20000_commas_10000_rows.csv"}) {
        const QByteArray bytes = regression(name);
        ASSERT_FALSE(bytes.isEmpty()) << name;
        QString error;
        QElapsedTimer timer;
        timer.start();
        const TextGrid grid = CsvReader::parse(bytes, &error);
        EXPECT_EQ(grid.rows(), 0) << name;
        EXPECT_TRUE(error.contains(QString::number(CsvReader::MaxColumns))) << qPrintable(error);
        EXPECT_LT(timer.elapsed(), 5000) << name;
    }
    QString error;
    const TextGrid widest = CsvReader::parse(ragged(CsvReader::MaxColumns, 3), &error);
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    EXPECT_EQ(widest.cols(), CsvReader::MaxColumns);
}

TEST(CsvLimits, shouldRefuseTooManyRowsAndTooManyCellsAndNameTheLimit)
{
    QString error;
    // Ten million one-cell rows in 20 MB: once 3.8 GB.
    EXPECT_EQ(CsvReader::parse(QByteArray("a\n").repeated(CsvReader::MaxRows + 1), &error).rows(), 0);
    EXPECT_TRUE(error.contains(QString::number(CsvReader::MaxRows))) << qPrintable(error);
    EXPECT_EQ(CsvReader::parse(QByteArray("a\n").repeated(CsvReader::MaxRows), &error).rows(),
              CsvReader::MaxRows);
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);

    // The printed table is rows times the widest row, however short the other rows are.
    const int cols = CsvReader::MaxColumns;
    const int rows = int(CsvReader::MaxCells / cols) + 1;
    EXPECT_EQ(CsvReader::parse(ragged(cols, rows - 1), &error).rows(), 0);
    EXPECT_TRUE(error.contains(QString::number(CsvReader::MaxCells))) << qPrintable(error);
    EXPECT_EQ(CsvReader::parse(ragged(cols, rows - 2), &error).rows(), rows - 1);
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
}

TEST(TextGridRows, shouldHoldOnlyTheCellsARowWasGivenAndReadTheRestAsEmpty)
{
    const TextGrid grid = CsvReader::parse(ragged(500, 1000));
    EXPECT_EQ(grid.rows(), 1001);
    EXPECT_EQ(grid.cols(), 500);
    EXPECT_EQ(grid.cellCount(), 500 + 1000);
    EXPECT_EQ(grid.cellsInRow(7), 1);
    EXPECT_EQ(grid.textMatrix(7, 0), u"a");
    EXPECT_EQ(grid.textMatrix(7, 499), QString());

    // Writing past a short row's end grows that row only; the rows after it keep their cells.
    TextGrid edited;
    edited.appendRow({QStringLiteral("t1"), QStringLiteral("t2"), QStringLiteral("t3")});
    edited.appendRow({QStringLiteral("a")});
    edited.appendRow({QStringLiteral("b"), QStringLiteral("c")});
    edited.setTextMatrix(1, 2, QStringLiteral("x"));
    EXPECT_EQ(edited.textMatrix(1, 0), u"a");
    EXPECT_EQ(edited.textMatrix(1, 1), QString());
    EXPECT_EQ(edited.textMatrix(1, 2), u"x");
    EXPECT_EQ(edited.textMatrix(2, 0), u"b");
    EXPECT_EQ(edited.textMatrix(2, 1), u"c");
    edited.setTextMatrix(2, 3, QStringLiteral("beyond the columns"));
    EXPECT_EQ(edited.textMatrix(2, 3), QString());

    // A grid made at a size holds every cell, written in any order.
    TextGrid sized(3, 2);
    sized.setTextMatrix(2, 1, QStringLiteral("z"));
    sized.setTextMatrix(0, 0, QStringLiteral("y"));
    EXPECT_EQ(sized.textMatrix(2, 1), u"z");
    EXPECT_EQ(sized.textMatrix(0, 0), u"y");
    EXPECT_EQ(sized.cellCount(), 6);
}

} // namespace
