#include "capture/CsvReader.h"

#include "encoding/TextFileCodec.h"

namespace pagemont {

TextGrid CsvReader::parse(const QByteArray &bytes)
{
    return parse(lorvanecommon::TextFileCodec::decode(bytes));
}

TextGrid CsvReader::parse(const QString &text)
{
    TextGrid grid;
    QStringList row;
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    const auto endRow = [&] {
        if (fieldStarted || !row.isEmpty() || !field.isEmpty()) {
            row.append(field);
            grid.appendRow(row);
        }
        row.clear();
        field.clear();
        fieldStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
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
        if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
            fieldStarted = true;
        } else if (c == QLatin1Char(',')) {
            row.append(field);
            field.clear();
            fieldStarted = true;
        } else if (c == QLatin1Char('\n')) {
            endRow();
        } else if (c == QLatin1Char('\r')) {
            if (i + 1 >= text.size() || text[i + 1] != QLatin1Char('\n'))
                endRow();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    endRow();
    return grid;
}

} // namespace pagemont
