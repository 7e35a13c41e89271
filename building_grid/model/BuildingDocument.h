#pragma once

#include "lorvane_export.h"

#include "grid/FlexGridModel.h"
#include "model/Collection.h"
#include "model/cCell.h"
#include "model/cFloor.h"
#include "model/cHeader.h"

#include <QString>

namespace lorvane {

/**
 * One building (or a whole project) as the building table holds it: the grid its rooms are
 * drawn in, the header, floor and cell collections made from that grid, and what is known of
 * where it came from.
 *
 * Generation, loading, colouring, saving, editing and the layout text all work on one document,
 * so that what one of them leaves behind is what the next one finds. The control owns a document
 * and shows its grid; tools, tests and benchmarks make one without any widget.
 */
class LORVANE_EXPORT BuildingDocument
{
public:
    BuildingDocument() = default;
    BuildingDocument(const BuildingDocument &) = delete;
    BuildingDocument &operator=(const BuildingDocument &) = delete;

    FlexGridModel &grid() { return m_grid; }
    const FlexGridModel &grid() const { return m_grid; }

    Collection<cHeader> &headers() { return m_headers; }
    const Collection<cHeader> &headers() const { return m_headers; }
    Collection<cFloor> &floors() { return m_floors; }
    const Collection<cFloor> &floors() const { return m_floors; }
    Collection<cCell> &cells() { return m_cells; }
    const Collection<cCell> &cells() const { return m_cells; }

    /// Replaces the three collections at once, as a rescan of the grid or a read text yields them.
    void adoptCollections(const Collection<cHeader> &headers, const Collection<cFloor> &floors,
                          const Collection<cCell> &cells)
    {
        m_headers = headers;
        m_floors = floors;
        m_cells = cells;
    }
    /// Empties the three collections; the grid is left as it is.
    void clearCollections()
    {
        m_headers.clear();
        m_floors.clear();
        m_cells.clear();
    }

    /// True when the layout shows a project: one cell per building instead of rooms.
    bool isProject() const { return m_project; }
    void setProject(bool project) { m_project = project; }

    /// True when the layout was drawn by hand (listed in 楼盘表) rather than generated from a shape.
    bool isHandMade() const { return m_handMade; }
    void setHandMade(bool handMade) { m_handMade = handMade; }

    /// 幢编号 of the building the layout was loaded from the registry for; empty when it was not.
    const QString &buildingKey() const { return m_buildingKey; }
    void setBuildingKey(const QString &key) { m_buildingKey = key; }

private:
    FlexGridModel m_grid;
    Collection<cHeader> m_headers;
    Collection<cFloor> m_floors;
    Collection<cCell> m_cells;
    bool m_project = false;
    bool m_handMade = false;
    QString m_buildingKey;
};

} // namespace lorvane

// Hosts name these as they did before the library had a namespace.
using lorvane::BuildingDocument;
