/*
 * Keeps captured texts in one flat record-major vector, m_columns per record, and answers merge
 * questions from the source's Join bits when it gave them, otherwise by comparing texts.
 */
#include "capture/CapturedTable.h"

namespace pagemont {

CapturedTable::CapturedTable(const QStringList &titles, const QVector<int> &widths)
    : m_titles(titles), m_widths(widths), m_columns(titles.size())
{
    // Pads with zero widths or trims, so there is exactly one width per title.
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
    // Exactly m_columns texts per record keep the cell count a multiple of the column count, as
    // recordCount needs.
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

bool CapturedTable::joins(int record, int column, Join join) const
{
    // With 3 columns, record 2 column 1 is cell 7; an index outside the stored bits reads as no
    // join.
    const qsizetype at = qsizetype(record) * m_columns + column;
    return at >= 0 && at < m_joins.size() && (m_joins.at(at) & join);
}

bool CapturedTable::mergesUp(int record, int column) const
{
    return hasSourceMerges() ? record > 0 && joins(record, column, JoinsAbove)
                             : sameAsPrevious(record, column);
}

bool CapturedTable::mergesLeft(int record, int column) const
{
    if (column <= 0 || record < 0 || record >= recordCount())
        return false;
    return hasSourceMerges() ? joins(record, column, JoinsLeft)
                             : value(record, column) == value(record, column - 1);
}

} // namespace pagemont
