#pragma once

#include "pagemont_export.h"

#include "GridSource.h"

#include <QMetaMethod>
#include <QPointer>

class QObject;

namespace pagemont {

/**
 * A GridSource over any QObject that offers the grid operations by name, as a host calls them
 * late-bound: Rows and Cols (properties or invokable methods), ColWidth(int), TextMatrix(int,
 * int) and, to widen default columns, setColWidth(int, int); its merge flags when it offers
 * MergeCells (property or method), MergeRow(int) and MergeCol(int). The Qt-style lower-case names
 * (rows, cols, colWidth, textMatrix, mergeCells, …) are accepted too.
 */
class PAGEMONT_INTERNAL_EXPORT MetaGridSource : public GridSource
{
public:
    explicit MetaGridSource(QObject *object);

    /// True when object offers every operation capture reads.
    static bool offers(const QObject *object);

    int rows() const override;
    int cols() const override;
    int colWidth(int col) const override;
    void setColWidth(int col, int twips) override;
    QString textMatrix(int row, int col) const override;
    bool hasMergeFlags() const override;
    int mergeCells() const override;
    bool mergeRow(int row) const override;
    bool mergeCol(int col) const override;

private:
    bool flag(const QMetaMethod &method, int index) const;
    int count(const QMetaMethod &method, const char *property) const;

    QPointer<QObject> m_object;
    QMetaMethod m_rows;
    QMetaMethod m_cols;
    QMetaMethod m_colWidth;
    QMetaMethod m_setColWidth;
    QMetaMethod m_textMatrix;
    QMetaMethod m_mergeCells;
    QMetaMethod m_mergeRow;
    QMetaMethod m_mergeCol;
    const char *m_rowsProperty = nullptr;
    const char *m_colsProperty = nullptr;
    const char *m_mergeCellsProperty = nullptr;
};

} // namespace pagemont
