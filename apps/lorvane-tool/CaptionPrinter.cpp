/*
 * Prints a grid's visible rows as plain text in aligned columns and names OLE room colours.
 * printCaptions measures every visible caption, plus an optional per-cell suffix, to get each
 * column's width, then pads each caption to that width. colorLabel maps known state colours to
 * their names and any other colour to a hex code.
 */
#include "CaptionPrinter.h"

#include "grid/FlexGridModel.h"
#include "loading/StatusColors.h"

#include <QList>
#include <QTextStream>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

/// Columns a text takes in a terminal: CJK and full-width characters take two.
int displayWidth(const QString &text)
{
    int width = 0;
    for (const QChar c : text)
        width += c.unicode() >= 0x1100 ? 2 : 1;
    return width;
}

} // namespace

void printCaptions(const FlexGridModel &grid, QTextStream &out, const CellSuffix &suffix)
{
    // With a suffix the measured and printed text is the caption followed by the suffix, so
    // columns widen to fit the room colour labels too.
    const auto shown = [&](int r, int c) -> QString {
        return suffix ? grid.textMatrix(r, c) + suffix(r, c) : grid.textMatrix(r, c);
    };
    // Hidden rows are not part of what the clerk sees, nor do they widen a column.
    QList<int> shownRows;
    for (int r = 0; r < grid.rows(); ++r)
        if (grid.rowHeight(r) != 0)
            shownRows << r;
    QList<int> widths(grid.cols(), 0);
    for (const int r : shownRows)
        for (int c = 0; c < grid.cols(); ++c)
            widths[c] = qMax(widths[c], displayWidth(shown(r, c)));
    for (const int r : shownRows) {
        QString line;
        for (int c = 0; c < grid.cols(); ++c) {
            const QString text = shown(r, c);
            // Each caption is padded to its column's width, plus two spaces between columns but
            // none after the last; trimmed() then removes any blanks left at either end of the
            // line.
            line += text +
                    QString(widths[c] - displayWidth(text) + (c + 1 < grid.cols() ? 2 : 0), QLatin1Char(' '));
        }
        out << line.trimmed() << '\n';
    }
}

QString colorLabel(quint32 ole)
{
    switch (ole) {
    case StatusColors::Sealed:
        return QStringLiteral("查封");
    case StatusColors::Mortgaged:
        return QStringLiteral("抵押");
    case StatusColors::Leased:
        return QStringLiteral("租赁");
    case StatusColors::Registered:
        return QStringLiteral("登记");
    case StatusColors::Filed:
        return QStringLiteral("备案");
    case StatusColors::Free:
        return QStringLiteral("无");
    default:
        break;
    }
    // The OLE value is 0x00BBGGRR, so the low and high bytes swap places: 0x00FF8000 gives rgb
    // 0x0080FF and the label "#0080FF".
    const quint32 rgb = ((ole & 0xFF) << 16) | (ole & 0xFF00) | ((ole >> 16) & 0xFF);
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}
