#include "loading/RoomPlacer.h"

#include "grid/FlexGridModel.h"
#include "layout/LayoutGenerator.h"
#include "loading/RoomIdentifier.h"

#include <QHash>

namespace {

constexpr int kCentred = 4;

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

} // namespace

int RoomPlacer::place(const QList<ListedRoom> &rooms)
{
    const FloorIndex floors(m_floors);
    const int roomColumns = std::max(1, m_grid.cols() - 1);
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

    if (rooms.isEmpty())
        return 0; // a case without rooms shows its empty layout, not copies of a floor label
    if (m_progress)
        m_progress->begin(int(rooms.size()));
    const FlexGridUpdate batch(m_grid);
    int counted = 0;
    int placed = 0;
    for (int r = 2; r < m_grid.rows() && counted <= rooms.size(); ++r) {
        m_grid.setMergeRow(r, true);
        const cFloor *floor = floors.byRow.value(r);
        const QString label = floor ? floor->Floor.trimmed() : m_grid.textMatrix(r, 0).trimmed();
        const Band band = floors.bands.value(label);
        const int rowOffset = band.spansRows ? r - band.beginRow : 0;
        for (int c = 1; c < m_grid.cols(); ++c) {
            if (!m_grid.textMatrix(r, c).trimmed().isEmpty())
                continue;
            if (c > 1 && continuesLastRoom(label, rowOffset * roomColumns + c)) {
                continueRoom(r, c, label);
                continue;
            }
            if (++counted > rooms.size()) {
                // The last room spans the rest of the row; column 0 holds the floor, not a room.
                for (int rest = std::max(c, 2); rest < m_grid.cols(); ++rest)
                    m_grid.setTextMatrix(r, rest, m_grid.textMatrix(r, rest - 1));
                break;
            }
            const qsizetype found = roomAt.value(slotKey(label, rowOffset, c), -1);
            if (found < 0)
                continue;
            putRoom(r, c, label, rooms.at(found));
            ++placed;
            if (m_progress)
                m_progress->setValue(placed);
        }
    }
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
    m_grid.setCellAlignment(kCentred);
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
