/*
 * Writes a LayoutSnapshot as layout text into one QString through Lines, which ends every line
 * with CR LF and formats integers, Booleans and singles. The fields of each object are written in
 * the order the reader's builders expect, and the two hand-made cell lines are written only for a
 * hand-made layout, so a written text reads back aligned. Values read back unchanged, except for
 * removed CR and LF characters and surrounding blanks, which the reader trims.
 */
#include "LayoutTextWriter.h"

#include "LayoutTextSyntax.h"

#include <charconv>
#include <cmath>

namespace lorvane {

using namespace LayoutTextSyntax;

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

class Lines
{
public:
    // Only a capacity hint of about eight characters per line; longer lines simply grow the
    // string.
    explicit Lines(qsizetype expectedLines) { m_text.reserve(expectedLines * 8); }

    void add(const QString &line)
    {
        m_text += line;
        m_text += kLineEnd;
    }
    void add(qint32 value) { add(QString::number(value)); }
    void add(float value) { add(LayoutTextWriter::formatSingle(value)); }
    // Read back as special only when the line is exactly 1, which this always writes for true.
    void add(bool value) { add(value ? QStringLiteral("1") : QStringLiteral("0")); }
    // A line break inside a string would shift every later line by one.
    void addString(const QString &text)
    {
        QString clean = text;
        clean.remove(QLatin1Char('\r'));
        clean.remove(QLatin1Char('\n'));
        add(clean);
    }
    // Moves the text out, which leaves the object empty, so take is called once, at the end.
    QString take() { return std::move(m_text); }

private:
    QString m_text;
};

void writeFloors(Lines &out, const Collection<cFloor> &floors)
{
    out.add(FloorsBegin);
    for (const cFloor &f : floors) {
        out.add(f.row);
        out.addString(f.Floor);
        out.add(f.bSpecial);
        out.add(f.BeginRow);
        out.add(f.EndRow);
        out.add(f.Width);
        out.add(f.Height);
    }
    out.add(FloorsEnd);
}

void writeHeaders(Lines &out, const Collection<cHeader> &headers)
{
    out.add(HeadersBegin);
    for (const cHeader &h : headers) {
        out.add(h.DanYuan);
        out.add(h.No);
        out.add(h.ID);
        out.add(h.row);
        out.add(h.col);
        out.add(h.Width);
        out.add(h.Height);
    }
    out.add(HeadersEnd);
}

void writeCells(Lines &out, const Collection<cCell> &cells, bool handMade)
{
    out.add(CellsBegin);
    for (const cCell &c : cells) {
        out.add(c.row);
        out.add(c.col);
        out.addString(trimBlanks(c.Caption));
        out.addString(c.Floor);
        out.add(c.BackColor);
        out.add(c.TextColor);
        out.add(c.Width);
        out.add(c.Height);
        if (handMade) {
            out.addString(c.RoomId);
            out.addString(c.BuildID);
        }
    }
    out.add(CellsEnd);
}

} // namespace

QString LayoutTextWriter::write(const LayoutSnapshot &layout)
{
    // The ten fixed lines are the empty line, the marker, Rows=, Cols= and the six Begin and End
    // lines. Cells are counted at the hand-made size, so the estimate is never too low.
    const qsizetype expected = 10 + FloorLines * layout.floors.count() +
                               HeaderLines * layout.headers.count() + HandCellLines * layout.cells.count();
    Lines out(expected);
    // The reader skips everything before the marker, so this leading empty line costs nothing on
    // reading.
    out.add(QString());
    out.add(layout.handMade ? HandMarker : Marker);
    out.add(RowsKey + QString::number(layout.rows));
    out.add(ColsKey + QString::number(layout.cols));
    writeFloors(out, layout.floors);
    writeHeaders(out, layout.headers);
    writeCells(out, layout.cells, layout.handMade);
    return out.take();
}

QString LayoutTextWriter::formatSingle(float value)
{
    // Infinities and NaN are written as 0, the same value the reader gives an out-of-range single.
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Formatting the single itself: widened to double, 0.1f would come out as 0.100000001490116.
    char buffer[32];
    // With no precision given, to_chars writes the shortest text that reads back as the same
    // float, choosing fixed or scientific notation, whichever is shorter; 0.1f gives "0.1" and
    // 1e20f gives "1e+20". Thirty-two characters are enough for any float.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace lorvane
