/*
 * Parses CSV text character by character, handing each finished field to a builder that opens rows
 * lazily and checks the row, column and cell limits after every field; the first limit passed
 * stops parsing and yields an empty grid.
 */
#include "capture/CsvReader.h"

#include "encoding/TextFileCodec.h"

namespace pagemont {

namespace {

/// Fields go straight into the grid; the limits are checked as each row ends or widens.
class CsvBuilder
{
public:
    bool addField(const QString &field)
    {
        // A row begins only with its first field, so a line that hands over no field adds no row.
        if (!m_rowOpen) {
            if (m_grid.rows() >= CsvReader::MaxRows)
                return refuse(QStringLiteral("CSV 文件超过 %1 行的上限").arg(CsvReader::MaxRows));
            m_grid.beginRow();
            m_rowOpen = true;
        }
        m_grid.appendCell(field);
        if (m_grid.cols() > CsvReader::MaxColumns)
            return refuse(QStringLiteral("CSV 文件超过 %1 列的上限").arg(CsvReader::MaxColumns));
        if (qint64(m_grid.rows()) * m_grid.cols() > CsvReader::MaxCells)
            return refuse(QStringLiteral("CSV 文件超过 %1 个单元格（行数乘以最宽一行的列数）的上限")
                              .arg(CsvReader::MaxCells));
        return true;
    }
    void endRow() { m_rowOpen = false; }
    const QString &error() const { return m_error; }
    TextGrid take() { return m_error.isEmpty() ? std::move(m_grid) : TextGrid(); }

private:
    bool refuse(const QString &why)
    {
        m_error = why;
        return false;
    }

    TextGrid m_grid;
    bool m_rowOpen = false;
    QString m_error;
};

} // namespace

TextGrid CsvReader::parse(const QByteArray &bytes, QString *error)
{
    return parse(lorvanecommon::TextFileCodec::decode(bytes), error);
}

TextGrid CsvReader::parse(const QString &text, QString *error)
{
    CsvBuilder grid;
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    bool rowStarted = false;
    const auto endField = [&] {
        const bool kept = grid.addField(field);
        field.clear();
        rowStarted = true;
        return kept;
    };
    const auto endRow = [&] {
        bool kept = true;
        // A field is emitted when anything began on the line, so a trailing comma gives an empty
        // last field and a bare pair of quotes one empty cell, while a line with nothing on it is
        // skipped.
        if (fieldStarted || rowStarted || !field.isEmpty())
            kept = endField();
        grid.endRow();
        rowStarted = false;
        fieldStarted = false;
        return kept;
    };
    bool ok = true;
    for (qsizetype i = 0; ok && i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes a doubled quote is one literal quote; a lone quote ends quoting
                // without ending the field.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        // A quote opens quoting only at the start of a field; anywhere else it is kept as text.
        if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
            fieldStarted = true;
        } else if (c == QLatin1Char(',')) {
            ok = endField();
            fieldStarted = true;
        } else if (c == QLatin1Char('\n')) {
            ok = endRow();
        } else if (c == QLatin1Char('\r')) {
            // CR before LF is skipped so CR LF ends one row; a lone CR ends a row by itself.
            if (i + 1 >= text.size() || text[i + 1] != QLatin1Char('\n'))
                ok = endRow();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // Flushes a final line that has no line break after it.
    if (ok)
        endRow();
    if (error)
        *error = grid.error();
    return grid.take();
}

} // namespace pagemont
