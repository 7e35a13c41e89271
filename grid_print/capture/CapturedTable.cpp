#include "capture/CapturedTable.h"

CapturedTable::CapturedTable(const QStringList &titles, const QVector<int> &widths)
    : m_titles(titles), m_widths(widths), m_columns(titles.size())
{
    m_widths.resize(m_titles.size());
}

qint64 CapturedTable::totalWidth() const
{
    qint64 sum = 0;
    for (int width : m_widths)
        sum += width;
    return sum;
}

void CapturedTable::appendRecord(const QStringList &values)
{
    for (qsizetype c = 0; c < m_columns; ++c)
        m_cells.append(values.value(c));
}

bool CapturedTable::sameAsPrevious(int record, int column) const
{
    return record > 0 && record < recordCount() && value(record - 1, column) == value(record, column);
}

bool CapturedTable::sameAsNext(int record, int column) const
{
    return record >= 0 && record + 1 < recordCount() && value(record + 1, column) == value(record, column);
}
