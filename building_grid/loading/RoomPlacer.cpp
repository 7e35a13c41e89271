#include "loading/RoomPlacer.h"

#include "grid/FlexGridModel.h"
#include "model/LayoutProgress.h"
#include "model/RoomIdentifier.h"

#include <QHash>

namespace lorvane {

namespace {

QString slotKey(const QString &floor, int rowOffset, int col)
{
    return floor + QChar(0x1F) + QString::number(rowOffset) + u':' + QString::number(col);
}

struct Band
{
    int beginRow = 0;
    bool spansRows = false;
};

/// The floor band of each label, and the floor object of each body row.
struct FloorIndex
{
    QHash<QString, Band> bands;
    QHash<int, const cFloor *> byRow;

    explicit FloorIndex(const Collection<cFloor> &floors)
    {
        for (const cFloor &f : floors) {
            const QString label = f.Floor.trimmed();
            if (!bands.contains(label))
                bands.insert(label, {f.BeginRow, f.bSpecial && f.EndRow > f.BeginRow});
            if (!byRow.contains(f.row))
                byRow.insert(f.row, &f);
        }
    }
};

/// The listing's index of the room each cell (by slotKey) receives.
QHash<QString, qsizetype> indexRooms(const QList<ListedRoom> &rooms, const FloorIndex &floors,
                                     int roomColumns)
{
    QHash<QString, qsizetype> roomAt;
    roomAt.reserve(rooms.size());
    for (qsizetype i = 0; i < rooms.size(); ++i) {
        const RoomIdentifier id = RoomIdentifier::parse(rooms.at(i).identifier);
        const Band band = floors.bands.value(id.floor);
        const QString key =
            band.spansRows && id.position > 0
                ? slotKey(id.floor, (id.position - 1) / roomColumns, (id.position - 1) % roomColumns + 1)
                : slotKey(id.floor, 0, id.position);
        if (!roomAt.contains(key))
            roomAt.insert(key, i); // the first listed room of a cell wins
    }
    return roomAt;
}

/**
 * Visits the body rows top down (onRow) and in each the empty room cells left to right (onCell
 * with row, column, floor label, slot key and whether the cell continues its floor's last room),
 * until onCell returns false. Continuation is asked of continuesLast(label, position).
 */
template <typename ContinuesLast, typename OnRow, typename OnCell>
void walkEmptyCells(const FlexGridModel &grid, const FloorIndex &floors, ContinuesLast continuesLast,
                    OnRow onRow, OnCell onCell)
{
    const int roomColumns = std::max(1, grid.cols() - 1);
    for (int r = 2; r < grid.rows(); ++r) {
        onRow(r);
        const cFloor *floor = floors.byRow.value(r);
        const QString label = floor ? floor->Floor.trimmed() : grid.textMatrix(r, 0).trimmed();
        const Band band = floors.bands.value(label);
        const int rowOffset = band.spansRows ? r - band.beginRow : 0;
        for (int c = 1; c < grid.cols(); ++c) {
            if (!grid.textMatrix(r, c).trimmed().isEmpty())
                continue;
            const bool continues = c > 1 && continuesLast(label, rowOffset * roomColumns + c);
            if (!onCell(r, c, label, slotKey(label, rowOffset, c), continues))
                return;
        }
    }
}

} // namespace

int RoomPlacer::place(const QList<ListedRoom> &rooms)
{
    if (rooms.isEmpty())
        return 0; // a case without rooms shows its empty layout, not copies of a floor label
    const FloorIndex floors(m_floors);
    const QHash<QString, qsizetype> roomAt = indexRooms(rooms, floors, std::max(1, m_grid.cols() - 1));
    const auto continuesLast = [this](const QString &label, int position) {
        return continuesLastRoom(label, position);
    };

    // A cell whose room is missing stays empty as long as rooms remain further on; only past the
    // last cell that gets a room does the listing count as run out.
    qsizetype step = 0;
    qsizetype lastWithRoom = -1;
    walkEmptyCells(
        m_grid, floors, continuesLast, [](int) {},
        [&](int, int, const QString &, const QString &key, bool continues) {
            if (continues)
                return true;
            if (roomAt.contains(key))
                lastWithRoom = step;
            ++step;
            return true;
        });

    if (m_progress)
        m_progress->begin(int(rooms.size()));
    const FlexGridUpdate batch(m_grid);
    int placed = 0;
    step = 0;
    walkEmptyCells(
        m_grid, floors, continuesLast, [this](int r) { m_grid.setMergeRow(r, true); },
        [&](int r, int c, const QString &label, const QString &key, bool continues) {
            if (continues) {
                continueRoom(r, c, label);
                return true;
            }
            const qsizetype found = roomAt.value(key, -1);
            if (found < 0 && step > lastWithRoom) {
                // The last room spans the rest of the row; column 0 holds the floor, not a room.
                for (int rest = std::max(c, 2); rest < m_grid.cols(); ++rest)
                    m_grid.setTextMatrix(r, rest, m_grid.textMatrix(r, rest - 1));
                return false;
            }
            ++step;
            if (found >= 0) {
                putRoom(r, c, label, rooms.at(found));
                ++placed;
                if (m_progress)
                    m_progress->setValue(placed);
            }
            return true;
        });
    if (m_progress)
        m_progress->end();
    return placed;
}

bool RoomPlacer::continuesLastRoom(const QString &label, int position) const
{
    const auto it = m_specialCounts.constFind(label);
    return it != m_specialCounts.constEnd() && *it > 0 && position > *it;
}

void RoomPlacer::continueRoom(int row, int col, const QString &floor)
{
    const cCell *left = nullptr;
    for (qsizetype i = m_cells.count() - 1; i >= 0 && !left; --i) {
        if (m_cells[i].row == row && m_cells[i].col == col - 1)
            left = &m_cells[i];
    }
    if (!left)
        return; // the floor's last room is not listed: nothing to draw on
    ListedRoom room{left->Caption, QString(), left->RoomId, left->BuildID};
    putRoom(row, col, floor, room);
}

void RoomPlacer::putRoom(int row, int col, const QString &floor, const ListedRoom &room)
{
    m_grid.setRow(row);
    m_grid.setCol(col);
    m_grid.setText(room.number);
    m_grid.setCellAlignment(FlexGridModel::AlignCenterCenter);
    cCell cell;
    cell.row = row;
    cell.col = col;
    cell.Caption = room.number;
    cell.Width = float(m_grid.colWidth(col));
    cell.Height = float(m_grid.rowHeight(row));
    cell.BackColor = qint32(m_grid.cellBackColor());
    cell.Floor = floor;
    cell.RoomId = room.roomKey;
    cell.BuildID = room.buildingKey;
    m_cells.add(cell, QString::number(m_cells.count() + 1));
}

} // namespace lorvane
