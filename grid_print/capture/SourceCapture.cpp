/*
 * Reads a live control into a CapturedTable. kindOf picks how to read the control from its Qt
 * class. capture wraps the control in the matching source adapter and passes it to GridCapture,
 * and falls back to GridSourceRegistry for flex grids.
 */
#include "capture/SourceCapture.h"

#include "capture/GridCapture.h"
#include "capture/GridSourceRegistry.h"
#include "capture/WidgetSources.h"

#include <QTableView>
#include <QTreeWidget>

namespace pagemont {

PrintObjKind SourceCapture::kindOf(const QObject *source)
{
    // A null source matches neither cast, so it is read as MSHFlexGrid.
    if (qobject_cast<const QTreeWidget *>(source))
        return PrintObjKind::ListView;
    if (qobject_cast<const QTableView *>(source))
        return PrintObjKind::datagrid;
    return PrintObjKind::MSHFlexGrid;
}

CapturedTable SourceCapture::capture(QObject *source, PrintObjKind kind, int startRow)
{
    switch (kind) {
    case PrintObjKind::ListView:
        if (auto *tree = qobject_cast<QTreeWidget *>(source))
            return GridCapture::captureListView(TreeWidgetListSource(*tree));
        return CapturedTable();
    case PrintObjKind::datagrid:
        if (auto *view = qobject_cast<QTableView *>(source)) {
            TableViewDataGridSource grid(*view);
            return GridCapture::captureDataGrid(grid);
        }
        return CapturedTable();
    case PrintObjKind::MSHFlexGrid:
    case PrintObjKind::MSFlexGrid:
        break;
    }
    // startRow is used only on this path. A source the registry cannot serve yields an empty
    // table.
    const std::unique_ptr<GridSource> grid = GridSourceRegistry::sourceFor(source);
    return grid ? GridCapture::captureFlexGrid(*grid, startRow) : CapturedTable();
}

} // namespace pagemont
