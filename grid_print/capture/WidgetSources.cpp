/*
 * Adapts Qt's QTreeWidget and QTableView to the ListSource and DataGridSource interfaces that
 * capture reads. Each query is answered straight from the widget or its model, with nothing
 * cached. Widths convert between pixels and twips at 1440 twips per inch of the widget's logical
 * horizontal DPI.
 */
#include "capture/WidgetSources.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>
#include <QTreeWidget>

namespace pagemont {

int pixelsToTwips(const QWidget &widget, int pixels)
{
    // At 96 DPI, 100 pixels give 100 × 1440 / 96 = 1500 twips, and twipsToPixels turns 1500 back
    // into 100.
    return qRound(pixels * 1440.0 / widget.logicalDpiX());
}

int twipsToPixels(const QWidget &widget, int twips)
{
    return qRound(twips * widget.logicalDpiX() / 1440.0);
}

int TreeWidgetListSource::columnCount() const
{
    return m_tree.columnCount();
}

int TreeWidgetListSource::columnWidth(int column) const
{
    if (m_tree.isColumnHidden(column))
        return 0;
    return pixelsToTwips(m_tree, m_tree.columnWidth(column));
}

QString TreeWidgetListSource::columnText(int column) const
{
    const QTreeWidgetItem *header = m_tree.headerItem();
    return header ? header->text(column) : QString();
}

int TreeWidgetListSource::itemCount() const
{
    // Only top-level items are records; child items are never read.
    return m_tree.topLevelItemCount();
}

QString TreeWidgetListSource::itemText(int item) const
{
    const QTreeWidgetItem *it = m_tree.topLevelItem(item);
    // Column 0 is the item's own text. subItem reads any column, column 0 included.
    return it ? it->text(0) : QString();
}

QString TreeWidgetListSource::subItem(int item, int column) const
{
    const QTreeWidgetItem *it = m_tree.topLevelItem(item);
    return it ? it->text(column) : QString();
}

int TableViewDataGridSource::columnCount() const
{
    // Without a model, every count is 0 and every text is empty.
    return m_view.model() ? m_view.model()->columnCount() : 0;
}

int TableViewDataGridSource::columnWidth(int column) const
{
    return pixelsToTwips(m_view, m_view.columnWidth(column));
}

void TableViewDataGridSource::setColumnWidth(int column, int twips)
{
    m_view.setColumnWidth(column, twipsToPixels(m_view, twips));
}

void TableViewDataGridSource::setCurrentColumn(int column)
{
    QAbstractItemModel *model = m_view.model();
    if (!model || model->rowCount() == 0)
        return;
    // With no current index the row is -1, so the first row is used; only the column changes.
    const int row = qMax(0, m_view.currentIndex().row());
    m_view.setCurrentIndex(model->index(row, column));
}

int TableViewDataGridSource::fieldCount() const
{
    // Fields are the model's columns, so the two counts always agree.
    return columnCount();
}

QString TableViewDataGridSource::fieldName(int field) const
{
    return m_view.model() ? m_view.model()->headerData(field, Qt::Horizontal).toString() : QString();
}

int TableViewDataGridSource::recordCount() const
{
    return m_view.model() ? m_view.model()->rowCount() : 0;
}

QString TableViewDataGridSource::fieldValue(int record, int field) const
{
    QAbstractItemModel *model = m_view.model();
    return model ? model->data(model->index(record, field)).toString() : QString();
}

} // namespace pagemont
