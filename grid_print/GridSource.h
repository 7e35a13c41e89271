#pragma once

#include "pagemont_export.h"

#include <QString>
#include <QtGlobal>

namespace pagemont {

/**
 * The flex-grid operations capture reads: row and column counts, column widths and cell texts.
 * Widths are twips, -1 standing for the grid's default width; rows and columns count from 0.
 */
class PAGEMONT_EXPORT GridSource
{
public:
    virtual ~GridSource() = default;
    virtual int rows() const = 0;
    virtual int cols() const = 0;
    virtual int colWidth(int col) const = 0;
    virtual void setColWidth(int col, int twips) = 0;
    /// The cell's text; empty outside the grid.
    virtual QString textMatrix(int row, int col) const = 0;

    /**
     * Whether the grid says which neighbouring cells it shows as one (its merge mode and the
     * merge flags of its rows and columns). A grid without them is printed by the rule that
     * equal neighbours merge.
     */
    virtual bool hasMergeFlags() const { return false; }
    /// 0 never merges, 1 merges freely, 2 merges down a column only under an identical left part.
    virtual int mergeCells() const { return 0; }
    virtual bool mergeRow(int row) const
    {
        Q_UNUSED(row);
        return false;
    }
    virtual bool mergeCol(int col) const
    {
        Q_UNUSED(col);
        return false;
    }
};

/**
 * The column headers and items of a list view. Widths are twips; header 0 holds the items'
 * own text, header i > 0 their sub-item i.
 */
class PAGEMONT_EXPORT ListSource
{
public:
    virtual ~ListSource() = default;
    virtual int columnCount() const = 0;
    virtual int columnWidth(int column) const = 0;
    virtual QString columnText(int column) const = 0;
    virtual int itemCount() const = 0;
    virtual QString itemText(int item) const = 0;
    virtual QString subItem(int item, int column) const = 0;
};

/**
 * A data grid over a record set: its columns (widths in twips, a current column) and the
 * fields and records of its data source.
 */
class PAGEMONT_EXPORT DataGridSource
{
public:
    virtual ~DataGridSource() = default;
    virtual int columnCount() const = 0;
    virtual int columnWidth(int column) const = 0;
    virtual void setColumnWidth(int column, int twips) = 0;
    virtual void setCurrentColumn(int column) = 0;
    virtual int fieldCount() const = 0;
    virtual QString fieldName(int field) const = 0;
    virtual int recordCount() const = 0;
    virtual QString fieldValue(int record, int field) const = 0;
};

} // namespace pagemont

// Hosts name these as they did before the library had a namespace.
using pagemont::DataGridSource;
using pagemont::GridSource;
using pagemont::ListSource;
