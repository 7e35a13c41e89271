#pragma once

#include <QString>
#include <QStringView>

namespace lorvane {

/// The fixed lines of the layout text, shared by its reader and writer.
namespace LayoutTextSyntax {

inline const QString Marker = QStringLiteral("Dalmora2005-01-01");
inline const QString HandMarker = QStringLiteral("Dalmora2005-01-01-Hand");
inline const QString RowsKey = QStringLiteral("Dalmora2005-01-01Rows=");
inline const QString ColsKey = QStringLiteral("Dalmora2005-01-01Cols=");
inline const QString FloorsBegin = QStringLiteral("Dalmora2005-01-01Col0Begin");
inline const QString FloorsEnd = QStringLiteral("Dalmora2005-01-01Col0End");
inline const QString HeadersBegin = QStringLiteral("Dalmora2005-01-01Row1Begin");
inline const QString HeadersEnd = QStringLiteral("Dalmora2005-01-01Row1End");
inline const QString CellsBegin = QStringLiteral("Dalmora2005-01-01CellBegin");
inline const QString CellsEnd = QStringLiteral("Dalmora2005-01-01CellEnd");

constexpr int FloorLines = 7;
constexpr int HeaderLines = 7;
constexpr int CellLines = 8;
constexpr int HandCellLines = 10;

/// Text without leading and trailing blanks (the space character only, as the format always meant).
inline QString trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin).toString();
}

} // namespace LayoutTextSyntax

} // namespace lorvane
