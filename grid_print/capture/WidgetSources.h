#pragma once

#include "pagemont_export.h"

#include "GridSource.h"

class QTableView;
class QTreeWidget;
class QWidget;

namespace pagemont {

/**
 * The list view and data grid of this toolkit as capture sources. Qt keeps column widths in
 * pixels; they are converted to twips at the widget's logical resolution, as the building
 * table's grid converts them. A hidden list-view column counts as 0 twips wide.
 */
class PAGEMONT_INTERNAL_EXPORT TreeWidgetListSource : public ListSource
{
public:
    explicit TreeWidgetListSource(const QTreeWidget &tree) : m_tree(tree) {}

    int columnCount() const override;
    int columnWidth(int column) const override;
    QString columnText(int column) const override;
    int itemCount() const override;
    QString itemText(int item) const override;
    QString subItem(int item, int column) const override;

private:
    const QTreeWidget &m_tree;
};

/// A QTableView over any QAbstractItemModel: the model's top-level rows are the records and
/// its horizontal header texts the field names.
class PAGEMONT_INTERNAL_EXPORT TableViewDataGridSource : public DataGridSource
{
public:
    explicit TableViewDataGridSource(QTableView &view) : m_view(view) {}

    int columnCount() const override;
    int columnWidth(int column) const override;
    void setColumnWidth(int column, int twips) override;
    void setCurrentColumn(int column) override;
    int fieldCount() const override;
    QString fieldName(int field) const override;
    int recordCount() const override;
    QString fieldValue(int record, int field) const override;

private:
    QTableView &m_view;
};

/// Pixel and twip conversions at a widget's logical resolution.
PAGEMONT_INTERNAL_EXPORT int pixelsToTwips(const QWidget &widget, int pixels);
PAGEMONT_INTERNAL_EXPORT int twipsToPixels(const QWidget &widget, int twips);

} // namespace pagemont
