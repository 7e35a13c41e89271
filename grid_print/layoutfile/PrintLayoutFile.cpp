/*
 * Converts a page store to the layout file's one-value-per-line text and back. write first checks
 * the item limit on every kept page. It then emits a header with the paper size and, for each
 * page, a page marker, a line section of nine values per item and a text section of eight. It
 * stops once the text outgrows the byte limit. read scans to the release line, takes the optional
 * size lines, then walks page markers, feeding each section to readItems through a PageSink that
 * enforces the page and item limits and counts what it leaves out.
 */
#include "layoutfile/PrintLayoutFile.h"

#include "pages/PageGeometry.h"
#include "pages/PageStore.h"
#include "settings/FieldCodes.h"
#include "settings/LenientNumber.h"

#include "files/BoundedFile.h"

#include <limits>

namespace pagemont {

namespace {

// Every written line ends with this; LineCursor reads both CR LF and bare LF.
const QString CrLf = QStringLiteral("\r\n");

QString marker(const char *rest)
{
    // Write and read build every marker from the same rest, so their strings match exactly.
    return PrintLayoutFile::releaseTag() + QLatin1String(rest);
}

/// Font sizes keep up to four decimals and drop trailing zeros: 9, 10.5.
QString sizeText(double points)
{
    // Four fixed decimals first: 10.5 gives "10.5000", trimmed to "10.5"; 9 gives "9.0000", then
    // "9.", then "9".
    QString text = QString::number(points, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString oneLine(const QString &text)
{
    // A CR LF pair is replaced before lone CR and LF, so it becomes one blank, not two.
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

/// Walks the text line by line without copying it; a CR before the LF is dropped.
class LineCursor
{
public:
    explicit LineCursor(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    QStringView next()
    {
        if (atEnd())
            return {};
        qsizetype end = m_text.indexOf(QLatin1Char('\n'), m_pos);
        if (end < 0)
            end = m_text.size();
        QStringView line = m_text.mid(m_pos, end - m_pos);
        // On a last line without LF, m_pos becomes size + 1, which atEnd still treats as ended; a
        // final LF leaves m_pos at size, so no empty trailing line is returned.
        m_pos = end + 1;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        return line;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

qint32 number32(QStringView text)
{
    // Parses leniently, then rounds with the qint32 limits as bounds before the cast.
    return qint32(LenientNumber::round(LenientNumber::parse(text), std::numeric_limits<qint32>::min(),
                                       std::numeric_limits<qint32>::max()));
}

/**
 * Reads items of Count lines each until a line equals end (or the text ends) and hands each
 * item's lines to add; an item cut off by the end of the text is dropped.
 */
template <int Count, typename Add> void readItems(LineCursor &lines, const QString &end, Add add)
{
    while (!lines.atEnd()) {
        QStringView fields[Count];
        fields[0] = lines.next();
        // Only an item's first line is compared with end, so an end marker met mid-item is taken
        // as a field.
        if (fields[0] == end)
            return;
        for (int i = 1; i < Count; ++i) {
            // An incomplete item is dropped without calling add.
            if (lines.atEnd())
                return;
            fields[i] = lines.next();
        }
        add(fields);
    }
}

/// Where the items of the page being read go: the store while the limits hold, nowhere after.
struct PageSink
{
    PageStore *store = nullptr; ///< null for a page beyond MaxPages
    int kept = 0;
    qint64 dropped = 0;

    bool takes()
    {
        // A kept page counts up to MaxItemsPerPage items and then only raises dropped; a page
        // beyond MaxPages counts nothing, since read reports it as a page instead.
        if (store && kept < PrintLayoutFile::MaxItemsPerPage) {
            ++kept;
            return true;
        }
        if (store)
            ++dropped;
        return false;
    }
};

void readLines(LineCursor &lines, PageSink &sink)
{
    readItems<9>(lines, marker(" PLine End"), [&sink](const QStringView(&f)[9]) {
        // A refused item has already been read off the cursor, so the next item still starts on
        // its first line.
        if (!sink.takes())
            return;
        Lineobj line;
        // Field order matches write: width, style, colour, fill style, fill colour, then both end
        // points.
        line.LineWidth = LenientNumber::toInt16(f[0]);
        line.LineStyle = LenientNumber::toInt16(f[1]);
        line.LineColor = LenientNumber::toColour(f[2]);
        line.FillStyle = LenientNumber::toInt16(f[3]);
        line.FillColor = LenientNumber::toColour(f[4]);
        line.pt1 = {number32(f[5]), number32(f[6])};
        line.pt2 = {number32(f[7]), number32(f[8])};
        sink.store->addLine(line);
    });
}

void readTexts(LineCursor &lines, PageSink &sink)
{
    readItems<8>(lines, marker(" Text End"), [&sink](const QStringView(&f)[8]) {
        if (!sink.takes())
            return;
        Textobj text;
        // Any non-zero number counts as set; write emits 1 or 0.
        text.prnFont.Bold = LenientNumber::parse(f[0]) != 0;
        text.prnFont.Italic = LenientNumber::parse(f[1]) != 0;
        text.prnFont.Name = f[2].toString();
        // The largest size a printer font takes; beyond it every later drawing would fail.
        text.prnFont.Size = qBound(0.0, LenientNumber::parse(f[3]), 1638.0);
        text.ForeColor = LenientNumber::toColour(f[4]);
        text.pt = {number32(f[5]), number32(f[6])};
        text.Str = f[7].toString();
        sink.store->addText(text);
    });
}

/// The number after the first "=" of line, rounded.
qint32 sizeValue(QStringView line)
{
    // With no "=", indexOf gives -1 and the whole line is parsed.
    return number32(line.mid(line.indexOf(QLatin1Char('=')) + 1));
}

} // namespace

QString PrintLayoutFile::tooLargeMessage()
{
    return QStringLiteral("打印版式文件超过 %1 的上限，没有保存。")
        .arg(lorvanecommon::BoundedFile::sizeText(MaxFileBytes));
}

std::optional<QString> PrintLayoutFile::write(const PageStore &store, qint32 myWidth, qint32 myHeight,
                                              const Progress &progress, QString *error)
{
    const int total = store.Totalpages();
    // Pages beyond MaxPages are left out of the file, but total still fills [Pages] below.
    const int pages = qMin(total, MaxPages);
    for (int p = 0; p < pages; ++p) {
        const PageStore::Page &page = store.page(p + 1);
        // Every kept page is checked before any text is built, so a refusal costs no memory.
        if (page.lines.size() + page.texts.size() > MaxItemsPerPage) {
            if (error)
                *error = QStringLiteral("第 %1 页有 %2 项，打印版式文件每页最多 %3 项，没有保存。")
                             .arg(p + 1)
                             .arg(page.lines.size() + page.texts.size())
                             .arg(MaxItemsPerPage);
            return std::nullopt;
        }
    }
    // Every character takes at least one byte in the file's encoding (a surrogate pair at least
    // one for both): a text longer than this cannot fit, and building it on would only cost memory.
    const qsizetype maxChars = 2 * MaxFileBytes;
    QString text;
    // The file opens with an empty line; read skips everything before the release line.
    text += CrLf;
    text += releaseTag() + CrLf;
    text += marker("PageWidth=") + QString::number(myWidth) + CrLf;
    text += marker("PageHeight=") + QString::number(myHeight) + CrLf;
    for (int p = 0; p < pages; ++p) {
        const PageStore::Page &page = store.page(p + 1);
        // Markers count from 0 while the store counts from 1: store page 1 is written as [0].
        text += marker("[") + QString::number(p) + QLatin1Char(']') + CrLf;
        text += marker(" PLine Begin") + CrLf;
        for (const Lineobj &line : page.lines) {
            // Colours are cast to qint32 first, so they are written as signed 32-bit numbers.
            for (qint64 value :
                 {qint64(line.LineWidth), qint64(line.LineStyle), qint64(qint32(line.LineColor)),
                  qint64(line.FillStyle), qint64(qint32(line.FillColor)), qint64(line.pt1.x),
                  qint64(line.pt1.y), qint64(line.pt2.x), qint64(line.pt2.y)})
                text += QString::number(value) + CrLf;
        }
        text += marker(" PLine End") + CrLf;
        text += marker(" Text Begin") + CrLf;
        for (const Textobj &item : page.texts) {
            text += (item.prnFont.Bold ? QStringLiteral("1") : QStringLiteral("0")) + CrLf;
            text += (item.prnFont.Italic ? QStringLiteral("1") : QStringLiteral("0")) + CrLf;
            text += oneLine(item.prnFont.Name) + CrLf;
            text += sizeText(item.prnFont.Size) + CrLf;
            text += QString::number(qint32(item.ForeColor)) + CrLf;
            text += QString::number(item.pt.x) + CrLf;
            text += QString::number(item.pt.y) + CrLf;
            // total is the store's full page count, even when fewer pages are written.
            text += oneLine(FieldCodes::fillPageCount(item.Str, total)) + CrLf;
        }
        text += marker(" Text End") + CrLf;
        // Checked once per page, so the text may pass maxChars by up to one page before it is
        // refused.
        if (text.size() > maxChars) {
            if (error)
                *error = tooLargeMessage();
            return std::nullopt;
        }
        if (progress)
            progress(p, pages - 1);
    }
    text += CrLf;
    return text;
}

bool PrintLayoutFile::read(QStringView text, PageStore &store, qint32 &myWidth, qint32 &myHeight,
                           ReadReport *report)
{
    if (report)
        *report = ReadReport();
    // Emptied first, so a false return leaves the store empty.
    store.clear();
    LineCursor lines(text);
    const QString release = releaseTag();
    bool found = false;
    while (!lines.atEnd()) {
        // Only an exact whole-line match counts.
        if (lines.next() == release) {
            found = true;
            break;
        }
    }
    if (!found)
        return false;

    // A4 stands unless a width line directly follows the release line; height is read only from
    // the line right after a width line.
    myWidth = PageGeometry::A4Width;
    myHeight = PageGeometry::A4Height;
    const QString widthMarker = marker("PageWidth=");
    const QString heightMarker = marker("PageHeight=");
    if (!lines.atEnd()) {
        const QStringView line = lines.next();
        if (line.contains(widthMarker)) {
            myWidth = sizeValue(line);
            if (!lines.atEnd()) {
                const QStringView next = lines.next();
                if (next.contains(heightMarker))
                    myHeight = sizeValue(next);
            }
        }
    }

    const QString pageMarker = marker("[");
    const QString linesBegin = marker(" PLine Begin");
    const QString textsBegin = marker(" Text Begin");
    // Page [0] fills the store's first page; each marker whose number parses above 0 opens
    // another, so [0], [1], [2] gives three pages.
    int pages = 1; // the store's first page
    PageSink sink{&store};
    qint64 dropped = 0;
    while (!lines.atEnd()) {
        const QStringView line = lines.next();
        if (!line.contains(pageMarker))
            continue;
        const qsizetype open = line.indexOf(QLatin1Char('['));
        const qsizetype close = line.indexOf(QLatin1Char(']'), open);
        // With no "]", the rest of the line after "[" is taken as the number.
        const QStringView number = close < 0 ? line.mid(open + 1) : line.mid(open + 1, close - open - 1);
        if (LenientNumber::parse(number) > 0) {
            // The finished page's drops are added before its sink is replaced.
            dropped += sink.dropped;
            // Pages beyond the limit are still walked, so that what was left out can be counted.
            sink = PageSink{++pages <= MaxPages ? &store : nullptr};
            if (sink.store)
                store.NewPage();
        }
        if (lines.atEnd())
            break;
        // Sections must follow the page marker directly, lines before texts; a line that is not
        // the expected begin marker is consumed, and that section is skipped.
        if (lines.next().contains(linesBegin))
            readLines(lines, sink);
        if (lines.atEnd())
            break;
        if (lines.next().contains(textsBegin))
            readTexts(lines, sink);
    }
    store.setCurrentpage(1);
    if (report)
        *report = ReadReport{pages, dropped + sink.dropped};
    return true;
}

} // namespace pagemont
