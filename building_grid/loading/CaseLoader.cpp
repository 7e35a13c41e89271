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

namespace {

QVariantMap caseParams(const QString &keycode)
{
    return {{QStringLiteral("k"), keycode}};
}

QString text(const QVariantMap &row, const char *column)
{
    return row.value(QString::fromUtf8(column)).toString();
}

} // namespace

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
    const QList<QVariantMap> rows = m_store.query(QStringLiteral("SelProjectLayout"), caseParams(keycode));
    Result result;
    if (rows.isEmpty())
        return result;
    const QString chess = text(rows.first(), "chess");
    if (!chess.isEmpty()) {
        if (m_textLoader)
            m_textLoader(chess);
        result.outcome = Outcome::FromText;
        return result;
    }
    const BuildingShape shape = BuildingShape::fromRow(rows.first());
    fillProject(int(leadingNumber(shape.specialCounts)),
                m_store.query(QStringLiteral("SelProjectBuildingLabels"), caseParams(keycode)));
    result.outcome = Outcome::FromShape;
    return result;
}

void CaseLoader::fillProject(int storedCount, const QList<QVariantMap> &buildings)
{
    MapRoomRuleSource noRules;
    LayoutGenerator generator(m_document, m_ui, noRules);
    // A stored count smaller than the buildings listed would hide some of them.
    // A stored count smaller than the buildings listed would hide some of them; a damaged one
    // must not make a grid of millions of cells.
    constexpr int kMaxProjectBuildings = 90000;
    const int count = std::max({std::min(storedCount, kMaxProjectBuildings), int(buildings.size()), 1});
    const FlexGridUpdate batch(m_grid);
    generator.BuildProjectLayout(count);
    qsizetype next = 0;
    for (int r = 2; r < m_grid.rows(); ++r) {
        for (int c = 1; c < m_grid.cols(); ++c) {
            m_grid.setRow(r);
            m_grid.setCol(c);
            if (next >= buildings.size()) {
                m_grid.setText(m_grid.textMatrix(r, c - 1)); // the last building spans the row
                continue;
            }
            const QVariantMap &building = buildings.at(next++);
            m_grid.setText(text(building, "幢号"));
            m_grid.setCellAlignment(FlexGridModel::AlignCenterCenter);
            cCell cell;
            cell.row = r;
            cell.col = c;
            cell.Caption = text(building, "幢号");
            cell.Width = float(m_grid.colWidth(c));
            cell.Height = float(m_grid.rowHeight(r));
            cell.BackColor = qint32(m_grid.cellBackColor());
            cell.Floor = QStringLiteral("1");
            cell.BuildID = text(building, "幢编号");
            m_cells.add(cell, QString::number(m_cells.count() + 1));
        }
        m_grid.setMergeRow(r, true);
    }
}

CaseLoader::Result CaseLoader::openBuilding(const QString &keycode)
{
    const QList<QVariantMap> rows = m_store.query(QStringLiteral("SelCaseLayout"), caseParams(keycode));
    Result result;
    if (rows.isEmpty())
        return result;
    const QVariantMap &row = rows.first();
    result.buildingKey = text(row, "幢编号");
    const QString chess = text(row, "chess");
    if (!chess.isEmpty()) {
        if (m_textLoader)
            m_textLoader(chess);
        result.outcome = Outcome::FromText;
        return result;
    }

    result.handMade = !m_store.query(QStringLiteral("SelEstate"), caseParams(keycode)).isEmpty();
    const BuildingShape shape = BuildingShape::fromRow(row);
    const ShapeLists lists = shape.lists();
    // Special floors without room counts: the shown layout stays and only the rooms are placed.
    if (!shape.hasSpecialFloors() || shape.hasSpecialCounts()) {
        MapRoomRuleSource noRules;
        LayoutGenerator generator(m_document, m_ui, noRules);
        if (!generator.BuildFloorLayout(shape.floors, lists)) {
            result.outcome = Outcome::Rejected;
            return result;
        }
    }
    RoomPlacer placer(m_document);
    placer.setProgress(m_progress);
    if (shape.hasSpecialCounts())
        placer.setSpecialRoomCounts(specialRoomCounts(lists));
    placer.place(listRooms(keycode, result.buildingKey));
    result.outcome = Outcome::FromShape;
    return result;
}

QList<ListedRoom> CaseLoader::listRooms(const QString &keycode, const QString &buildingKey)
{
    const QVariantMap params = caseParams(keycode);
    QList<QVariantMap> rows;
    if (!m_store.query(QStringLiteral("SelCaseBasementRooms"), params).isEmpty()) {
        // Floors below ground end their label at the second "-": both listings go through the
        // scratch table so that they come back as one, in key order.
        rows = m_store.query(QStringLiteral("SelCaseRoomsPositive"), params);
        rows += m_store.query(QStringLiteral("SelCaseRoomsNegative"), params);
        m_store.refillOwnerRoom(rows);
        rows = m_store.ownerRoomsOrdered();
    } else {
        rows = m_store.query(QStringLiteral("SelCaseRoomsOrdered"), params);
    }
    QList<ListedRoom> rooms;
    rooms.reserve(rows.size());
    for (const QVariantMap &row : std::as_const(rows)) {
        const QString building = text(row, "幢编号");
        rooms.append({text(row, "房号").trimmed(), text(row, "房号标识"), text(row, "房间编号"),
                      building.isEmpty() ? buildingKey : building});
    }
    return rooms;
}
