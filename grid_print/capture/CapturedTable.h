#pragma once

#include "pagemont_export.h"

#include "types/PrintTypes.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace pagemont {

/**
 * A source control turned into a table: the printed columns in source order (title and width
 * in twips) and one text per column for every record.
 *
 * Columns and records count from 0 here; the column ranges (ColPos) count columns from 1, as
 * the public interface does. The table owns its texts: the source is read during capture only.
 */
class PAGEMONT_INTERNAL_EXPORT CapturedTable
{
public:
    CapturedTable() = default;
    explicit CapturedTable(const QStringList &titles, const QVector<int> &widths = {});

    int columnCount() const { return int(m_titles.size()); }
    int recordCount() const { return m_columns ? int(m_cells.size() / m_columns) : 0; }
    bool isEmpty() const { return m_titles.isEmpty(); }

    const QStringList &titles() const { return m_titles; }
    QString title(int column) const { return m_titles.value(column); }
    /// Column widths in twips, one per column.
    const QVector<int> &widths() const { return m_widths; }
    void setWidths(const QVector<int> &widths) { m_widths = widths; }
    /// The sum of the column widths (W), twips.
    qint64 totalWidth() const;

    /// Appends a record; values beyond the column count are dropped, missing ones are empty.
    void appendRecord(const QStringList &values);
    void reserveRecords(int count) { m_cells.reserve(qsizetype(count) * m_columns); }
    const QString &value(int record, int column) const
    {
        return m_cells.at(qsizetype(record) * m_columns + column);
    }

    /// True when the record before holds the same value in column (false for the first record).
    bool sameAsPrevious(int record, int column) const;
    /// True when the record after holds the same value in column (false for the last record).
    bool sameAsNext(int record, int column) const;

    /// How a cell joins its neighbours in the source, for sources that say so (a grid's merge flags).
    enum Join : quint8 { JoinsAbove = 1, JoinsLeft = 2 };
    /// One set of Join bits per cell, record-major, as the source shows its cells.
    void setSourceMerges(QVector<quint8> joins) { m_joins = std::move(joins); }
    bool hasSourceMerges() const { return !m_joins.isEmpty(); }
    /**
     * Whether the cell shows as one with the cell of the record before: as the source shows it
     * where the source has merge flags, otherwise whenever the two values are equal.
     */
    bool mergesUp(int record, int column) const;
    /// Whether the cell shows as one with the cell to its left, by the same rule.
    bool mergesLeft(int record, int column) const;

private:
    bool joins(int record, int column, Join join) const;

    QStringList m_titles;
    QVector<int> m_widths;
    qsizetype m_columns = 0;
    QVector<QString> m_cells; // record-major
    QVector<quint8> m_joins;  // record-major Join bits; empty when the source has no merge flags
};

} // namespace pagemont
