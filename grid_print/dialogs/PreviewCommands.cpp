/*
 * Pure functions behind the preview toolbar. They build the zoom entries and the divisor text,
 * build page-box entries and parse them back to numbers, decide which page buttons are enabled,
 * and compute the 0-based window of pages to draw.
 */
#include "dialogs/PreviewCommands.h"

#include <QRegularExpression>

namespace pagemont {

QStringList PreviewCommands::zoomEntries()
{
    QStringList entries{QStringLiteral("   500 %"), QStringLiteral("   200 %"), QStringLiteral("   150 %"),
                        QStringLiteral("   100 %")};
    // Adds 75, 50 and 25, giving eight entries in all.
    for (int percent = 75; percent >= 25; percent -= 25)
        entries.append(QStringLiteral("   %1 %").arg(percent));
    entries.append(QStringLiteral("   10 %"));
    return entries;
}

double PreviewCommands::magnificationOf(const QString &entry)
{
    static const QRegularExpression number(QStringLiteral("[0-9]+(\\.[0-9]+)?"));
    const auto match = number.match(entry);
    // The first number in the entry counts, so "   150 %" gives 1.5.
    return match.hasMatch() ? match.captured().toDouble() / 100.0 : 0.0;
}

QString PreviewCommands::zoomText(double k)
{
    // For k = 2 the box shows "50%".
    return QString::number(100.0 / k, 'g', 6) + QLatin1Char('%');
}

QString PreviewCommands::pageEntry(int page)
{
    return QStringLiteral("   NO. %1").arg(page);
}

QString PreviewCommands::currentPageLabel(int page, int total)
{
    return pageEntry(page) + QStringLiteral(" 【共 %1 页】").arg(total);
}

int PreviewCommands::pageOf(const QString &entry)
{
    if (entry.startsWith(QStringLiteral("【")))
        return 0;
    // The label "   NO. 12 【…" reads as 12, taken from the digits after the first dot.
    const int dot = entry.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return 0;
    static const QRegularExpression digits(QStringLiteral("^\\s*(\\d+)"));
    const auto match = digits.match(entry.mid(dot + 1));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

PreviewCommands::PageButtons PreviewCommands::pageButtons(int current, int total)
{
    PageButtons b;
    b.first = b.previous = current > 1;
    b.next = b.last = current < total;
    return b;
}

PreviewCommands::Window PreviewCommands::window(int first, int count, int total)
{
    Window w;
    w.nPages = count;
    // For example, first 5, count 6, total 8 give start 4 and end min(7, 9) = 7. With total 0,
    // start is 0 and end is -1.
    w.start = qBound(0, first - 1, qMax(0, total - 1));
    w.end = qMin(total - 1, w.start + count - 1);
    return w;
}

} // namespace pagemont
