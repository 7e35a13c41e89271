/*
 * Decides whether a read layout text is damaged and words the first problem found for the clerk,
 * or returns an empty string. damage first checks that the floor, header and cell sections each
 * began and ended, in that order, then compares the record counts with Rows= and Cols=, and last
 * checks that every floor and cell lies inside the grid. Body rows start at row 2 and room columns
 * at column 1. For example, Rows=5 and Cols=4 expect 3 floors, 3 headers and 9 cells. tooLarge is
 * a separate check on the reader's Report.
 */
#include "LayoutTextCheck.h"

#include "model/GridLimits.h"

#include <QStringList>

namespace lorvane {

namespace {

// Indexed by LayoutTextReader::Section, so the order must stay floors, headers, cells.
const char *const kSectionNames[] = {"楼层", "表头", "房间"};

// Produces a message that gives the expected count, its cause and the count found in the file.
QString countMismatch(const char *what, qint64 expected, qint64 found, const QString &because)
{
    return QStringLiteral("%1应有 %2 条（%3），文件中有 %4 条")
        .arg(QString::fromUtf8(what))
        .arg(expected)
        .arg(because)
        .arg(found);
}

/// The first object placed outside the grid the text's Rows= and Cols= give, if any.
QString outsideTheGrid(const LayoutSnapshot &layout)
{
    // Only the row of a floor is checked, because a floor object stores no column.
    for (const cFloor &floor : layout.floors) {
        if (floor.row < 2 || floor.row >= layout.rows)
            return QStringLiteral("楼层“%1”在第 %2 行，表格只有 %3 行")
                .arg(floor.Floor)
                .arg(floor.row)
                .arg(layout.rows);
    }
    for (const cCell &cell : layout.cells) {
        if (cell.row < 2 || cell.row >= layout.rows || cell.col < 1 || cell.col >= layout.cols)
            return QStringLiteral("房间“%1”在第 %2 行第 %3 列，表格只有 %4 行 %5 列")
                .arg(cell.Caption)
                .arg(cell.row)
                .arg(cell.col)
                .arg(layout.rows)
                .arg(layout.cols);
    }
    return QString();
}

QString countsDisagree(const LayoutSnapshot &layout)
{
    // Widened to 64 bits so that subtracting here and multiplying below cannot overflow for any
    // 32-bit Rows and Cols.
    const qint64 bodyRows = qint64(layout.rows) - 2;
    const qint64 roomCols = qint64(layout.cols) - 1;
    // Rows=2 or Cols=1, or any smaller value, leaves no room cell, and then no count can match.
    if (bodyRows < 1 || roomCols < 1)
        return QStringLiteral("行数 %1、列数 %2 容不下一个房间").arg(layout.rows).arg(layout.cols);
    const QString rowsSay = QStringLiteral("行数为 %1").arg(layout.rows);
    const QString colsSay = QStringLiteral("列数为 %1").arg(layout.cols);
    // A project layout allows fewer floors than body rows, and its headers are not counted. For
    // example, 2 project rows with Cols=6 need 2 × 5 = 10 cells.
    if (layout.isProject()) {
        if (layout.floors.count() > bodyRows)
            return countMismatch("项目行最多", bodyRows, layout.floors.count(), rowsSay);
        const qint64 cells = qint64(layout.floors.count()) * roomCols;
        if (layout.cells.count() != cells)
            return countMismatch("房间记录", cells, layout.cells.count(),
                                 QStringLiteral("%1 个项目行，%2").arg(layout.floors.count()).arg(colsSay));
        return outsideTheGrid(layout);
    }
    if (layout.floors.count() != bodyRows)
        return countMismatch("楼层记录", bodyRows, layout.floors.count(), rowsSay);
    if (layout.headers.count() != roomCols)
        return countMismatch("表头记录", roomCols, layout.headers.count(), colsSay);
    if (layout.cells.count() != bodyRows * roomCols)
        return countMismatch("房间记录", bodyRows * roomCols, layout.cells.count(),
                             rowsSay + u'，' + colsSay);
    return outsideTheGrid(layout);
}

} // namespace

QString LayoutTextCheck::tooLarge(const LayoutTextReader::Report &report)
{
    if (!report.tooLarge)
        return QString();
    // Worded apart from damage, because a text cut by the limit would otherwise only show up as an
    // unended section.
    return QStringLiteral("楼盘表超过 %1 格（行数×列数）的上限").arg(GridLimits::MaxGridCells);
}

QString LayoutTextCheck::damage(const LayoutSnapshot &layout, const LayoutTextReader::Report &report)
{
    // The first section that is missing or unended is reported, and later sections are not looked
    // at; report.lines tells how far the text got.
    for (int s = 0; s < 3; ++s) {
        const QString name = QString::fromUtf8(kSectionNames[s]);
        if (!report.sectionBegun[s])
            return QStringLiteral("没有%1部分").arg(name);
        if (!report.sectionEnded[s])
            return QStringLiteral("%1部分没有结束，文件在第 %2 行中断").arg(name).arg(report.lines);
    }
    return countsDisagree(layout);
}

} // namespace lorvane
