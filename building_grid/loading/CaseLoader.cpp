/*
 * Opens a stored case into the caller's document: a saved layout text goes to the caller's text
 * loader, and otherwise the grid is rebuilt from the stored shape. open chooses the project path
 * or the building path. A project without text gets a generated project layout whose body cells
 * take the listed building numbers. A building without text gets a floor layout (unless its
 * special floors lack room counts), and then a RoomPlacer places the listed rooms. m_grid and
 * m_cells are references into the document taken at construction. The text loader and progress
 * must be set before open; without a text loader, a text case reports FromText and loads nothing.
 */
#include "loading/CaseLoader.h"

#include "grid/FlexGridModel.h"
#include "layout/LayoutGenerator.h"
#include "model/BuildingShape.h"
#include "model/GridLimits.h"
#include "model/ListHelpers.h"
#include "numbering/MapRoomRuleSource.h"
#include "store/BuildingStore.h"
#include "store/LorvaneDbError.h"

#include <cmath>

namespace lorvane {

/// Label to room count of each special floor of the shape.
static QHash<QString, int> specialRoomCounts(const ShapeLists &lists)
{
    QHash<QString, int> counts;
    for (const SpecialFloor &special : lists.specials)
        counts.insert(special.label, special.rooms < GridLimits::MaxCount ? int(special.rooms) : 0);
    return counts;
}

CaseLoader::CaseLoader(BuildingStore &store, BuildingDocument &document, UserInteraction &ui)
    : m_store(store), m_document(document), m_grid(document.grid()), m_cells(document.cells()), m_ui(ui)
{}

CaseLoader::Result CaseLoader::open(const QString &keycode, bool bTotal)
{
    return bTotal ? openProject(keycode) : openBuilding(keycode);
}

CaseLoader::Result CaseLoader::openProject(const QString &keycode)
{
    // With no filing row the empty Result (NoCase) comes back and the document is not touched.
    const std::optional<CaseLayout> layout = m_store.cases().projectLayout(keycode);
    Result result;
    if (!layout)
        return result;
    const QString &chess = layout->chess;
    // A saved text always wins over the stored shape, even when both exist.
    if (!chess.isEmpty()) {
        if (m_textLoader)
            m_textLoader(chess);
        result.outcome = Outcome::FromText;
        return result;
    }
    // The stored building count is the leading number of the shape's special-counts field.
    fillProject(int(leadingNumber(layout->shape.specialCounts)),
                m_store.cases().projectBuildingLabels(keycode));
    result.outcome = Outcome::FromShape;
    return result;
}

void CaseLoader::fillProject(int storedCount, const QList<ProjectBuilding> &buildings)
{
    MapRoomRuleSource noRules;
    LayoutGenerator generator(m_document, m_ui, noRules);
    // A stored count smaller than the buildings listed would hide some of them.
    // A stored count smaller than the buildings listed would hide some of them; a damaged one
    // must not make a grid of millions of cells.
    constexpr int kMaxProjectBuildings = 90000;
    // The larger of the capped stored count and the listed buildings, and at least 1. For example,
    // stored 3 with 5 buildings gives 5, stored 0 with none gives 1, and stored 200000 with 4
    // gives 90000.
    const int count = std::max({std::min(storedCount, kMaxProjectBuildings), int(buildings.size()), 1});
    const FlexGridUpdate batch(m_grid);
    generator.BuildProjectLayout(count);
    qsizetype next = 0;
    // Body cells start at row 2 and column 1, the same origin LayoutTextCheck expects.
    for (int r = 2; r < m_grid.rows(); ++r) {
        for (int c = 1; c < m_grid.cols(); ++c) {
            m_grid.setRow(r);
            m_grid.setCol(c);
            // Cells past the last building get text only, and no cCell, so m_cells gains exactly
            // one cell per listed building.
            if (next >= buildings.size()) {
                m_grid.setText(m_grid.textMatrix(r, c - 1)); // the last building spans the row
                continue;
            }
            const ProjectBuilding &building = buildings.at(next++);
            m_grid.setText(building.number);
            m_grid.setCellAlignment(FlexGridModel::AlignCenterCenter);
            cCell cell;
            cell.row = r;
            cell.col = c;
            cell.Caption = building.number;
            // Taken from the grid as BuildProjectLayout sized it, so the cell records match what
            // is drawn.
            cell.Width = float(m_grid.colWidth(c));
            cell.Height = float(m_grid.rowHeight(r));
            cell.BackColor = qint32(m_grid.cellBackColor());
            cell.Floor = QStringLiteral("1");
            cell.BuildID = building.key;
            // Each cell is keyed by its 1-based position in the collection, given as decimal text.
            m_cells.add(cell, QString::number(m_cells.count() + 1));
        }
        m_grid.setMergeRow(r, true);
    }
}

CaseLoader::Result CaseLoader::openBuilding(const QString &keycode)
{
    const std::optional<CaseLayout> layout = m_store.cases().caseLayout(keycode);
    Result result;
    if (!layout)
        return result;
    // Set before the text test, so a text case also reports its building key.
    result.buildingKey = layout->buildingKey;
    const QString &chess = layout->chess;
    if (!chess.isEmpty()) {
        if (m_textLoader)
            m_textLoader(chess);
        result.outcome = Outcome::FromText;
        return result;
    }

    // Read only on the shape path; a text case keeps handMade false.
    result.handMade = m_store.cases().isHandMade(keycode);
    const BuildingShape &shape = layout->shape;
    const ShapeLists lists = shape.lists();
    // Special floors without room counts: the shown layout stays and only the rooms are placed.
    if (!shape.hasSpecialFloors() || shape.hasSpecialCounts()) {
        MapRoomRuleSource noRules;
        LayoutGenerator generator(m_document, m_ui, noRules);
        if (!generator.BuildFloorLayout(shape.floors, lists)) {
            // A rejected layout returns before any room is placed.
            result.outcome = Outcome::Rejected;
            return result;
        }
    }
    RoomPlacer placer(m_document);
    placer.setProgress(m_progress);
    if (shape.hasSpecialCounts())
        placer.setSpecialRoomCounts(specialRoomCounts(lists));
    // Rooms are passed in the order listRooms returns them.
    placer.place(listRooms(keycode, result.buildingKey));
    result.outcome = Outcome::FromShape;
    return result;
}

QList<ListedRoom> CaseLoader::listRooms(const QString &keycode, const QString &buildingKey)
{
    const QList<StoredRoom> listed = m_store.cases().listedRooms(keycode);
    QList<ListedRoom> rooms;
    rooms.reserve(listed.size());
    for (const StoredRoom &room : listed) {
        // The number is trimmed of whitespace, and a room with no building of its own falls back
        // to the case's building key.
        rooms.append({room.number.trimmed(), room.identifier, room.key,
                      room.building.isEmpty() ? buildingKey : room.building});
    }
    return rooms;
}

} // namespace lorvane
