/*
 * Lays a captured table out into a PageStore by driving its pen, font and current position. run
 * walks the records in blocks: the first column range places rows until one passes rowLimit, which
 * fixes the block, and each further range then replays that block. breakPage closes every page
 * with a footer, a new page, the page header and the column header. Row and header heights come
 * from cellLines, which wraps and positions the text.
 */
#include "pages/Paginator.h"

#include "pages/PageStore.h"
#include "settings/FieldCodes.h"

#include <limits>

namespace pagemont {

namespace {

constexpr int Pad = 72;            ///< twips between a cell's edge and its text
constexpr int HeaderGap = 144;     ///< twips between the page header and the table, and above a footer
constexpr QChar Separator(0x2605); ///< "★", the older programs' internal line break

/// The length of the longest leading part of text no wider than limit, in UTF-16 units; at
/// least one character, so that a column too narrow for any glyph still moves on.
qsizetype fittingPrefix(const PageStore &store, QStringView text, double limit)
{
    // Widths are summed one character or surrogate pair at a time; e.g. 200-twip characters
    // against a limit of 500 give fits = 2.
    qsizetype fits = 0;
    double width = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype step = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        width += store.TextWidth(text.mid(i, step));
        if (width > limit)
            break;
        i += step;
        fits = i;
    }
    if (fits == 0)
        fits = (text[0].isHighSurrogate() && text.size() > 1) ? 2 : 1;
    return fits;
}

} // namespace

Paginator::Paginator(PageStore &store, const LayoutSettings &settings, const PageGeometry &geometry)
    : m_store(store), m_settings(settings), m_geometry(geometry)
{}

void Paginator::run(const CapturedTable &table, const QVector<ColPos> &ranges)
{
    m_table = &table;
    // The time is fixed on the first run, and later runs reuse it unless setPrintTime sets
    // another.
    if (!m_now.isValid())
        m_now = QDateTime::currentDateTime();
    m_store.clear();
    m_store.setCurrentY(m_geometry.intTop);
    m_store.setCurrentX(m_geometry.intLeft);
    setBodyFont();
    placePageHeader();

    const int rangeCount = int(qMax<qsizetype>(1, ranges.size()));
    const QVector<ColPos> effective =
        ranges.isEmpty() ? QVector<ColPos>{ColPos{1, qint16(table.columnCount())}} : ranges;
    const int records = table.recordCount();
    // Each range places every record once, so e.g. 3 ranges of 100 records report progress up to
    // 300.
    const int maximum = rangeCount > 1 ? rangeCount * records : records;
    int progress = 0;

    int r = 0;
    Range range = makeRange(effective[0]);
    placeColumnHeader(range);
    const double limit = m_geometry.rowLimit();
    int record = 0;
    int blockStart = 0;
    int blockEnd = records;
    double lastBottom = 0;
    bool lastFull = false;
    while (record < records) {
        // In the first range a block's end depends on row heights, so only the table's last row is
        // known to end it; later ranges already know blockEnd.
        const bool endsBlock = r > 0 ? record + 1 == blockEnd : record + 1 == records;
        const double bottom = placeRecordRow(record, range, endsBlock);
        ++record;
        if (m_progress)
            m_progress(++progress, maximum);
        const bool full = bottom > limit;
        lastBottom = bottom;
        lastFull = full;
        // Only the first range decides where a block ends: at the row that passed rowLimit, or at
        // the end of the table.
        if (r == 0)
            blockEnd = full ? record : records;
        const bool blockDone = r == 0 ? (full || record == records) : record == blockEnd;
        if (!blockDone) {
            if (full) // a later range whose rows are taller: the block goes on over a page
                breakPage(bottom + HeaderGap, range);
            continue;
        }
        // Trace with two ranges, five records and a page holding three: range 0 places 0–2 and
        // sets blockEnd 3, range 1 places 0–2 again, range 0 places 3–4, range 1 places 3–4, and
        // then the loop stops.
        const bool lastRange = r == rangeCount - 1;
        if (lastRange && record == records)
            break;
        // A filled page gets its footer just below the last row; a block that ended with room left
        // puts the footer below the bottom margin.
        const double footerY =
            full ? bottom + HeaderGap : m_geometry.myHeight - m_geometry.intButtom + HeaderGap;
        // Moving on to a further range rewinds to the block's first record; wrapping back to range
        // 0 starts the next block at the current record.
        r = lastRange ? 0 : r + 1;
        if (r != 0)
            record = blockStart;
        else
            blockStart = record;
        range = makeRange(effective[r]);
        breakPage(footerY, range);
    }
    placePageFooter(lastFull ? lastBottom + HeaderGap
                             : m_geometry.myHeight - m_geometry.intButtom + HeaderGap);
    m_store.setCurrentpage(1);
    m_table = nullptr;
}

Paginator::Range Paginator::makeRange(const ColPos &pos) const
{
    const int columns = m_table->columnCount();
    Range range;
    // Columns become 0-based and are clamped into the table, so a start of 0 or an end past the
    // last column still gives a valid range.
    range.first = qBound(0, int(pos.StartCol) - 1, qMax(0, columns - 1));
    range.last = qBound(range.first, int(pos.EndCol) - 1, qMax(0, columns - 1));
    double width = 0;
    for (int k = range.first; k <= range.last && k < columns; ++k)
        width += m_table->widths().value(k);
    // The table is centred on the paper, not between the margins; e.g. widths summing to 9000 on
    // 11907 give x0 = 1453.5, rounded to 1454, and right = 10454.
    range.x0 = PageStore::twips((m_geometry.myWidth - width) / 2);
    range.right = range.x0 + width;
    return range;
}

void Paginator::applyFont(const FontSetting &font)
{
    // A font the settings leave without name or size is the store's starting font.
    m_store.SetTextFont(font.name.isEmpty() ? QStringLiteral("宋体") : font.name,
                        font.size > 0 ? font.size : 11, font.bold, font.italic, font.strikethru,
                        font.underline, font.colour);
}

void Paginator::setBodyFont()
{
    applyFont(m_settings.body);
    // This is one body line high, or 0 without a measurer; every row and column-header height is
    // built from it.
    m_lineHeight = m_store.TextHeight(QString());
}

QString Paginator::fieldText(const QString &text) const
{
    if (!FieldCodes::hasFieldCode(text))
        return text;
    // Pages are only appended during layout, so Totalpages here is the number of the page being
    // laid out.
    return FieldCodes::expandFirst(text, m_store.Totalpages(), m_now);
}

void Paginator::placePageHeader()
{
    applyFont(m_settings.header);
    const bool placed = placeTextLine(m_settings.headerLeft, m_settings.headerCenter, m_settings.headerRight,
                                      m_geometry.intTop);
    setBodyFont();
    // PutText's line feed leaves y one header line below the texts; when nothing was placed, y
    // goes back to intTop.
    if (!placed)
        m_store.setCurrentY(m_geometry.intTop);
}

void Paginator::placePageFooter(double y)
{
    applyFont(m_settings.footer);
    placeTextLine(m_settings.footerLeft, m_settings.footerCenter, m_settings.footerRight, y);
    setBodyFont();
}

bool Paginator::placeTextLine(const QString &left, const QString &centre, const QString &right, double y)
{
    bool placed = false;
    const auto place = [&](const QString &setting, auto xOf) {
        if (setting.isEmpty())
            return;
        const QString text = fieldText(setting);
        m_store.setCurrentX(xOf(text));
        m_store.setCurrentY(y);
        m_store.PutText(text, true);
        placed = true;
    };
    place(left, [&](const QString &) { return double(m_geometry.intLeft); });
    // Centred on the paper, not between the margins.
    place(centre, [&](const QString &text) {
        return double(PageStore::twips((m_geometry.myWidth - m_store.TextWidth(text)) / 2));
    });
    // Right texts start nine tenths into the printable width; on A4 with 2 cm margins that is 1134
    // + 9 × 964 = 9810.
    place(right,
          [&](const QString &) { return double(m_geometry.intLeft + 9 * m_geometry.printableWidthTenth()); });
    return placed;
}

void Paginator::breakPage(double footerY, const Range &range)
{
    placePageFooter(footerY);
    m_store.NewPage();
    m_store.setCurrentY(m_geometry.intTop);
    m_store.setCurrentX(range.x0);
    placePageHeader();
    placeColumnHeader(range);
}

void Paginator::placeColumnHeader(const Range &range)
{
    const double top = m_store.CurrentY() + HeaderGap;
    if (!m_settings.showHeaders) {
        // Without a header row only the top rule is drawn, and rows start at it; without that rule
        // they start right under the page header, with no gap.
        if (m_settings.gridHor) {
            line(range.x0, top, range.right, top);
            m_store.setCurrentY(top);
        }
        m_store.setCurrentX(range.x0);
        return;
    }
    setBodyFont();
    // The texts go in first. Each cell then gets one line item from its top-left to its
    // bottom-right corner with fill style 0, and fill style 1 returns for the grid lines.
    m_store.SetPen(0, 1, m_settings.gridLineColor, 1, m_settings.headerColor);
    int maxLines = 1;
    double x = range.x0;
    QVector<double> lefts;
    for (int k = range.first; k <= range.last; ++k) {
        const int width = m_table->widths().value(k);
        m_scratch.clear();
        const int count = cellLines(m_table->title(k).trimmed(), x, width, top, m_scratch);
        putLines(m_scratch, top);
        maxLines = qMax(maxLines, count);
        lefts << x;
        x += width;
    }
    // For example, a 300-twip line with two lines in the tallest title gives a header 72 + 600 +
    // 72 = 744 twips high.
    const double bottom = top + Pad + maxLines * m_lineHeight + Pad;

    m_store.SetPen(0, 1, m_settings.gridLineColor, 0, m_settings.headerColor);
    for (int i = 0; i < lefts.size(); ++i) {
        const double right = i + 1 < lefts.size() ? lefts[i + 1] : range.right;
        line(lefts[i], top, right, bottom);
    }
    m_store.SetPen(0, 1, m_settings.gridLineColor, 1, m_settings.headerColor);
    if (m_settings.gridVer) {
        for (double left : lefts)
            line(left, top, left, bottom);
        line(range.right, top, range.right, bottom);
    }
    if (m_settings.gridHor) {
        line(range.x0, top, range.right, top);
        line(range.x0, bottom, range.right, bottom);
    }
    m_store.setCurrentX(range.x0);
    m_store.setCurrentY(bottom);
}

double Paginator::placeRecordRow(int record, const Range &range, bool endsBlock)
{
    setBodyFont();
    m_store.SetPen(0, 1, m_settings.gridLineColor, 1, m_settings.headerColor);
    const double top = m_store.CurrentY();
    const bool merge = m_settings.gridMerge;
    int maxLines = 1;
    double x = range.x0;
    for (int k = range.first; k <= range.last; ++k) {
        const int width = m_table->widths().value(k);
        m_scratch.clear();
        const int count = cellLines(m_table->value(record, k).trimmed(), x, width, top, m_scratch);
        // A merged-away text still keeps its height, so the row does not shrink under it.
        if (!(merge && m_table->mergesUp(record, k)))
            putLines(m_scratch, top);
        maxLines = qMax(maxLines, count);
        x += width;
    }
    const double bottom = top + Pad + maxLines * m_lineHeight + Pad;
    // A row that ends a block or passes rowLimit is followed by a break, so its merged cells are
    // closed at its bottom.
    const bool lastOnPage = endsBlock || bottom > m_geometry.rowLimit();

    if (m_settings.gridVer) {
        double left = range.x0;
        for (int k = range.first; k <= range.last; ++k) {
            const bool joined = merge && k > range.first && m_table->mergesLeft(record, k);
            if (!joined)
                line(left, top, left, bottom);
            left += m_table->widths().value(k);
        }
        line(range.right, top, range.right, bottom);
    }
    if (m_settings.gridHor) {
        if (!merge) {
            line(range.x0, bottom, range.right, bottom);
        } else {
            double left = range.x0;
            for (int k = range.first; k <= range.last; ++k) {
                const double right = left + m_table->widths().value(k);
                // Only rows that do not end the page ask mergesUp of the next record; the table's
                // last record always ends a block, so that index stays inside the table.
                if (lastOnPage || !m_table->mergesUp(record + 1, k))
                    line(left, bottom, right, bottom);
                left = right;
            }
        }
    }
    m_store.setCurrentX(range.x0);
    m_store.setCurrentY(bottom);
    return bottom;
}

int Paginator::cellLines(const QString &text, double cellLeft, int cellWidth, double top,
                         QVector<CellLine> &lines) const
{
    // keep counts the lines that start on the paper, using a line height of at least 1; e.g.
    // myHeight 16840, top 16000 and 300-twip lines give 768 / 300 = 2, plus 1, so 3. Lines past
    // keep still count toward the row height.
    const double limit = cellWidth - 2 * Pad;
    const double onPaper = m_geometry.myHeight - (top + Pad);
    const qint64 keep = onPaper < 0 ? 0 : qint64(onPaper / qMax(1.0, m_lineHeight)) + 1;
    qint64 count = 0;
    const auto add = [&](QStringView piece, double x) {
        if (count++ < keep)
            lines.append({piece.toString(), x});
    };
    const auto place = [&](QStringView piece) {
        const double width = m_store.TextWidth(piece);
        if (width <= limit) {
            // Centred on the full cell width from the padded start, as the older printouts are.
            add(piece, cellLeft + Pad + (cellWidth - width) / 2);
            return;
        }
        // A text that is too wide is cut into prefixes that fit, each left-aligned at the padding;
        // every cut takes at least one character.
        QStringView rest = piece;
        while (!rest.isEmpty()) {
            const qsizetype fits = fittingPrefix(m_store, rest, limit);
            add(rest.left(fits), cellLeft + Pad);
            rest = rest.mid(fits);
        }
    };
    // \r\n is replaced before \n, so a Windows line end gives one break rather than a break plus a
    // stray carriage return.
    if (!text.contains(QLatin1Char('\n')) && !text.contains(Separator)) {
        place(text);
    } else {
        QString joined = text;
        joined.replace(QLatin1String("\r\n"), QString(Separator));
        joined.replace(QLatin1Char('\n'), Separator);
        for (QStringView piece : QStringView(joined).split(Separator))
            place(piece);
    }
    return int(qMin<qint64>(count, std::numeric_limits<int>::max()));
}

void Paginator::putLines(const QVector<CellLine> &lines, double top)
{
    double y = top + Pad;
    for (const CellLine &cellLine : lines) {
        m_store.setCurrentX(cellLine.x);
        m_store.setCurrentY(y);
        m_store.PutText(cellLine.text, true);
        y += m_lineHeight;
    }
}

void Paginator::line(double x1, double y1, double x2, double y2)
{
    m_store.setCurrentX(x1);
    m_store.setCurrentY(y1);
    m_store.LineTo(x2, y2);
}

} // namespace pagemont
