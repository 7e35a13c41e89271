/*
 * Finds a grid's operations through Qt's meta-object system once, when the source is built, then
 * calls them by direct invocation or reads them as properties. Each read gives 0, an empty text or
 * false when the operation is missing, the call fails, or the object has been destroyed, which the
 * QPointer turns into null.
 */
#include "capture/MetaGridSource.h"

#include <QMetaObject>
#include <QObject>
#include <QVariant>

#include <initializer_list>

namespace pagemont {

namespace {

// Tries the normalized signatures in order and returns the first the class has; an invalid method
// when none matches or object is null.
QMetaMethod findMethod(const QObject *object, std::initializer_list<const char *> signatures)
{
    if (!object)
        return QMetaMethod();
    const QMetaObject *meta = object->metaObject();
    for (const char *signature : signatures) {
        const int index = meta->indexOfMethod(signature);
        if (index >= 0)
            return meta->method(index);
    }
    return QMetaMethod();
}

// Returns the matched name itself; as a string literal it stays valid, so the source can keep it
// as its property name.
const char *findProperty(const QObject *object, std::initializer_list<const char *> names)
{
    if (!object)
        return nullptr;
    for (const char *name : names) {
        if (object->metaObject()->indexOfProperty(name) >= 0)
            return name;
    }
    return nullptr;
}

QMetaMethod rowsMethod(const QObject *o)
{
    return findMethod(o, {"Rows()", "rows()"});
}
QMetaMethod colsMethod(const QObject *o)
{
    return findMethod(o, {"Cols()", "cols()"});
}
QMetaMethod colWidthMethod(const QObject *o)
{
    return findMethod(o, {"ColWidth(int)", "colWidth(int)"});
}
QMetaMethod setColWidthMethod(const QObject *o)
{
    // Unlike the other operations, the lower-case name is tried first here.
    return findMethod(o, {"setColWidth(int,int)", "SetColWidth(int,int)"});
}
QMetaMethod textMatrixMethod(const QObject *o)
{
    return findMethod(o, {"TextMatrix(int,int)", "textMatrix(int,int)"});
}
QMetaMethod mergeCellsMethod(const QObject *o)
{
    return findMethod(o, {"MergeCells()", "mergeCells()"});
}
QMetaMethod mergeRowMethod(const QObject *o)
{
    return findMethod(o, {"MergeRow(int)", "mergeRow(int)"});
}
QMetaMethod mergeColMethod(const QObject *o)
{
    return findMethod(o, {"MergeCol(int)", "mergeCol(int)"});
}
const char *mergeCellsProperty(const QObject *o)
{
    return findProperty(o, {"MergeCells", "mergeCells"});
}
const char *rowsProperty(const QObject *o)
{
    return findProperty(o, {"Rows", "rows"});
}
const char *colsProperty(const QObject *o)
{
    return findProperty(o, {"Cols", "cols"});
}

} // namespace

// Resolves every operation now; the object is not owned, only watched.
MetaGridSource::MetaGridSource(QObject *object)
    : m_object(object), m_rows(rowsMethod(object)), m_cols(colsMethod(object)),
      m_colWidth(colWidthMethod(object)), m_setColWidth(setColWidthMethod(object)),
      m_textMatrix(textMatrixMethod(object)), m_mergeCells(mergeCellsMethod(object)),
      m_mergeRow(mergeRowMethod(object)), m_mergeCol(mergeColMethod(object)),
      m_rowsProperty(rowsProperty(object)), m_colsProperty(colsProperty(object)),
      m_mergeCellsProperty(mergeCellsProperty(object))
{}

bool MetaGridSource::offers(const QObject *object)
{
    // The width setter and the merge operations are optional: without the setter setColWidth does
    // nothing, and without all three merge operations hasMergeFlags is false.
    return (rowsProperty(object) || rowsMethod(object).isValid()) &&
           (colsProperty(object) || colsMethod(object).isValid()) && colWidthMethod(object).isValid() &&
           textMatrixMethod(object).isValid();
}

int MetaGridSource::count(const QMetaMethod &method, const char *property) const
{
    if (!m_object)
        return 0;
    // A property wins over a method of the same meaning; a value that does not convert to int
    // reads as 0.
    if (property)
        return m_object->property(property).toInt();
    int value = 0;
    if (method.isValid())
        method.invoke(m_object.data(), Qt::DirectConnection, Q_RETURN_ARG(int, value));
    return value;
}

int MetaGridSource::rows() const
{
    return count(m_rows, m_rowsProperty);
}

int MetaGridSource::cols() const
{
    return count(m_cols, m_colsProperty);
}

int MetaGridSource::colWidth(int col) const
{
    int width = 0;
    // A width of 0 from a missing method or failed call is at most 144 twips, so capture leaves
    // that column unprinted.
    if (m_object && m_colWidth.isValid())
        m_colWidth.invoke(m_object.data(), Qt::DirectConnection, Q_RETURN_ARG(int, width), Q_ARG(int, col));
    return width;
}

void MetaGridSource::setColWidth(int col, int twips)
{
    if (m_object && m_setColWidth.isValid())
        m_setColWidth.invoke(m_object.data(), Qt::DirectConnection, Q_ARG(int, col), Q_ARG(int, twips));
}

QString MetaGridSource::textMatrix(int row, int col) const
{
    QString text;
    if (m_object && m_textMatrix.isValid())
        m_textMatrix.invoke(m_object.data(), Qt::DirectConnection, Q_RETURN_ARG(QString, text),
                            Q_ARG(int, row), Q_ARG(int, col));
    return text;
}

bool MetaGridSource::hasMergeFlags() const
{
    // All three are needed: the mode and both the per-row and per-column flags.
    return (m_mergeCellsProperty || m_mergeCells.isValid()) && m_mergeRow.isValid() && m_mergeCol.isValid();
}

int MetaGridSource::mergeCells() const
{
    return count(m_mergeCells, m_mergeCellsProperty);
}

bool MetaGridSource::flag(const QMetaMethod &method, int index) const
{
    bool value = false;
    if (m_object && method.isValid())
        method.invoke(m_object.data(), Qt::DirectConnection, Q_RETURN_ARG(bool, value), Q_ARG(int, index));
    return value;
}

bool MetaGridSource::mergeRow(int row) const
{
    return flag(m_mergeRow, row);
}

bool MetaGridSource::mergeCol(int col) const
{
    return flag(m_mergeCol, col);
}

} // namespace pagemont
