/*
 * Parses a layout text into a LayoutSnapshot in one forward pass of a LineCursor. findMarker skips
 * lines up to the marker, Rows= and Cols= are then read, and readSection takes each of the three
 * sections in turn. readSection gathers fixed-size groups of lines and hands each complete group
 * to a builder (floorFrom, headerFrom, cellFrom) whose line order must match the writer's. A
 * Report records what structure was found, and once tooLarge is set no later section body is read.
 */
#include "LayoutTextReader.h"

#include "LayoutTextSyntax.h"
#include "model/GridLimits.h"
#include "model/ListHelpers.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace lorvane {

using namespace LayoutTextSyntax;

namespace {

/// Walks the lines of a text once, front to back.
class LineCursor
{
public:
    // The line end is chosen once for the whole text: any CR means CR splits lines, otherwise LF
    // does. For example, "a\nb\rc" splits at CR only, giving "ab" and "c".
    explicit LineCursor(QStringView text)
        : m_text(text), m_end(text.contains(QLatin1Char('\r')) ? QLatin1Char('\r') : QLatin1Char('\n'))
    {}

    bool next(QString &line)
    {
        // An empty text gives no lines, and a final line end gives no extra empty line: after
        // "a\r\n" the position reaches the end.
        if (m_pos >= m_text.size())
            return false;
        ++m_lines;
        qsizetype stop = m_text.indexOf(m_end, m_pos);
        if (stop < 0)
            stop = m_text.size();
        QString raw = m_text.mid(m_pos, stop - m_pos).toString();
        m_pos = stop + 1;
        // Consumes CR LF as one line end, so CR LF text does not give an empty line between every
        // pair.
        if (m_end == QLatin1Char('\r') && m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('\n'))
            ++m_pos;
        // Only LF characters left inside a CR-split line can remain here.
        raw.remove(QLatin1Char('\n'));
        line = trimBlanks(raw);
        return true;
    }

    int lines() const { return m_lines; }

private:
    QStringView m_text;
    QChar m_end;
    qsizetype m_pos = 0;
    int m_lines = 0;
};

qint32 readInt(const QString &text)
{
    const double value = std::nearbyint(leadingNumber(text));
    // Written as a negated range test so that NaN also fails it and reads as 0.
    if (!(value >= double(std::numeric_limits<qint32>::min()) &&
          value <= double(std::numeric_limits<qint32>::max())))
        return 0;
    return qint32(value);
}

float readSingle(const QString &text)
{
    const double value = leadingNumber(text);
    // Values beyond the float range, and NaN (for which the comparison is false), read as 0 rather
    // than as an infinity.
    return std::fabs(value) <= double(FLT_MAX) ? float(value) : 0.0f;
}

qint32 readIntAfterEquals(const QString &line)
{
    return readInt(line.mid(line.indexOf(QLatin1Char('=')) + 1));
}

/**
 * Reads objects of size lines each until the end line or the end of the text, handing the
 * lines of each complete object to add.
 */
/// True when the section ended at its End line, false when the text ended first.
/// Objects beyond GridLimits::MaxGridCells set tooLarge and end the reading.
template <typename Add>
bool readSection(LineCursor &in, const QString &endLine, int size, bool &tooLarge, Add add)
{
    // Sized for the largest object, the hand-made cell, so size must never exceed HandCellLines.
    QString lines[HandCellLines];
    qint64 objects = 0;
    while (in.next(lines[0])) {
        // The End line is looked for only where a new object would begin; inside an object every
        // line is taken as data.
        if (lines[0].contains(endLine))
            return true;
        for (int i = 1; i < size; ++i) {
            // An object cut off by the end of the text is never added.
            if (!in.next(lines[i]))
                return false;
        }
        // Counted before adding, so at most GridLimits::MaxGridCells objects of one section reach
        // the layout.
        if (++objects > GridLimits::MaxGridCells) {
            tooLarge = true;
            return false;
        }
        add(lines);
    }
    return false;
}

cFloor floorFrom(const QString *l)
{
    cFloor f;
    f.row = readInt(l[0]);
    f.Floor = l[1];
    // Only a value of exactly 1 counts as special; 2 or 0.5 read as not special.
    f.bSpecial = leadingNumber(l[2]) == 1.0;
    f.BeginRow = readInt(l[3]);
    f.EndRow = readInt(l[4]);
    f.Width = readSingle(l[5]);
    f.Height = readSingle(l[6]);
    return f;
}

cHeader headerFrom(const QString *l)
{
    cHeader h;
    h.DanYuan = readInt(l[0]);
    h.No = readInt(l[1]);
    h.ID = readInt(l[2]);
    h.row = readInt(l[3]);
    h.col = readInt(l[4]);
    h.Width = readSingle(l[5]);
    h.Height = readSingle(l[6]);
    return h;
}

cCell cellFrom(const QString *l, bool handMade)
{
    cCell c;
    c.row = readInt(l[0]);
    c.col = readInt(l[1]);
    c.Caption = l[2];
    c.Floor = l[3];
    c.BackColor = readInt(l[4]);
    c.TextColor = readInt(l[5]);
    c.Width = readSingle(l[6]);
    c.Height = readSingle(l[7]);
    // The hand-made flag decides both the object size passed to readSection and whether the last
    // two lines are kept.
    if (handMade) {
        c.RoomId = l[8];
        c.BuildID = l[9];
    }
    return c;
}

bool findMarker(LineCursor &in, bool &handMade)
{
    QString line;
    while (in.next(line)) {
        // The marker has to match the trimmed line exactly, unlike the containment tests used
        // after it.
        if (line == HandMarker || line == Marker) {
            handMade = line == HandMarker;
            return true;
        }
    }
    return false;
}

} // namespace

LayoutSnapshot LayoutTextReader::read(QStringView text, bool *foundMarker)
{
    Report report;
    LayoutSnapshot layout = read(text, report);
    if (foundMarker)
        *foundMarker = report.foundMarker;
    return layout;
}

LayoutSnapshot LayoutTextReader::read(QStringView text, Report &report)
{
    LayoutSnapshot layout;
    LineCursor in(text);
    // Reset so that a reused Report never carries values from an earlier reading.
    report = Report();
    report.foundMarker = findMarker(in, layout.handMade);
    if (!report.foundMarker) {
        report.lines = in.lines();
        return layout;
    }

    const auto section = [&](Section which, const QString &begin, const QString &end, int size, auto add) {
        QString line;
        if (!in.next(line) || !line.contains(begin))
            return;
        report.sectionBegun[which] = true;
        // Once tooLarge is set, a later section whose Begin line is found is marked begun but
        // never ended, and its body is not read.
        report.sectionEnded[which] = !report.tooLarge && readSection(in, end, size, report.tooLarge, add);
    };
    QString line;
    // Rows and Cols stay 0 when their line is missing.
    if (in.next(line) && line.contains(RowsKey))
        layout.rows = readIntAfterEquals(line);
    if (in.next(line) && line.contains(ColsKey))
        layout.cols = readIntAfterEquals(line);
    section(Floors, FloorsBegin, FloorsEnd, FloorLines,
            [&](const QString *l) { layout.floors.add(floorFrom(l)); });
    section(Headers, HeadersBegin, HeadersEnd, HeaderLines,
            [&](const QString *l) { layout.headers.add(headerFrom(l)); });
    // Fixed once so that the object size and the builder always agree on whether a cell has ten
    // lines or eight.
    const bool hand = layout.handMade;
    section(Cells, CellsBegin, CellsEnd, hand ? HandCellLines : CellLines,
            [&](const QString *l) { layout.cells.add(cellFrom(l, hand)); });
    report.lines = in.lines();
    return layout;
}

} // namespace lorvane
