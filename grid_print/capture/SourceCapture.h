#pragma once

#include "pagemont_export.h"

#include "capture/CapturedTable.h"
#include "types/PrintTypes.h"

class QObject;

namespace pagemont {

/**
 * Capture of a live source control handed over as a QObject: a flex grid (through
 * GridSourceRegistry), a list view (QTreeWidget) or a data grid (QTableView).
 */
class PAGEMONT_INTERNAL_EXPORT SourceCapture
{
public:
    /// The kind a source control is read as: ListView for a QTreeWidget, datagrid for a
    /// QTableView, a flex grid otherwise.
    static PrintObjKind kindOf(const QObject *source);
    /**
     * The captured table of source read as kind (MSFlexGrid is read like MSHFlexGrid);
     * startRow is the first flex-grid row captured as a record. A source that is not of the
     * kind, or has no printable column, gives a table without columns.
     */
    static CapturedTable capture(QObject *source, PrintObjKind kind, int startRow);
};

} // namespace pagemont
