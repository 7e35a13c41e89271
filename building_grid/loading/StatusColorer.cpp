/*
 * Paints the grid cells of a loaded layout in the colour of each cell's room state, for a whole
 * project, a hand-made case, a generated case or one clicked cell. Each entry point builds a
 * lookup from the store's rows, walks the grid or the document's cells, and hands each matched
 * cell to paintRun, which widens it to the run of equal captions in its row. RoomIndex holds a
 * reference to the list it was built from, so that list has to live at least as long as the index
 * and every pointer find returned. Painting happens while a FlexGridUpdate batch is held.
 */
#include "loading/StatusColorer.h"

#include "grid/FlexGridModel.h"
#include "loading/StatusColors.h"
#include "model/LayoutProgress.h"
#include "store/BuildingStore.h"

namespace lorvane {

namespace {

// Both parts are trimmed, so stray blanks in stored or drawn text do not split one room into two
// keys.
QString floorNumberKey(const QString &floor, const QString &number)
{
    return floor.trimmed() + QChar(0x1F) + number.trimmed();
}

} // namespace

StatusColorer::RoomIndex::RoomIndex(const QList<StoredRoom> &rooms) : m_rooms(rooms)
{
    for (qsizetype i = 0; i < rooms.size(); ++i) {
        const QString floor = rooms.at(i).floor.trimmed();
        const QString number = rooms.at(i).number.trimmed();
        // Only the earliest index is kept for a key, so a later duplicate room never replaces the
        // first listed one.
        if (!m_byFloorAndNumber.contains(floorNumberKey(floor, number)))
            m_byFloorAndNumber.insert(floorNumberKey(floor, number), i);
        // A room with an empty floor label also goes into the number-only map, again keeping the
        // first one for each number.
        if (floor.isEmpty() && !m_byNumberWithoutFloor.contains(number))
            m_byNumberWithoutFloor.insert(number, i);
    }
}

const StoredRoom *StatusColorer::RoomIndex::find(const QString &floor, const QString &number) const
{
    qsizetype i = m_byFloorAndNumber.value(floorNumberKey(floor, number), -1);
    // The number-only fallback applies to a cell on any floor, but only when no room with that
    // floor and number exists.
    if (i < 0)
        i = m_byNumberWithoutFloor.value(number.trimmed(), -1);
    return i < 0 ? nullptr : &m_rooms.at(i);
}

void StatusColorer::paintRun(int row, int col, quint32 color)
{
    const QString caption = m_grid.textMatrix(row, col);
    int first = col;
    // The left scan stops at column 1, so the floor label in column 0 never joins a run. For
    // captions "101", "101", "102" in columns 1 to 3 and col = 2, the run is columns 1 to 2.
    while (first > 1 && m_grid.textMatrix(row, first - 1) == caption)
        --first;
    int last = col;
    while (last + 1 < m_grid.cols() && m_grid.textMatrix(row, last + 1) == caption)
        ++last;
    for (int c = first; c <= last; ++c) {
        // The cursor is moved to each column because setCellBackColor paints the current cell.
        m_grid.setRow(row);
        m_grid.setCol(c);
        m_grid.setCellBackColor(color);
    }
}

void StatusColorer::colorProject(const QString &keycode)
{
    QHash<QString, quint32> colorOf;
    for (const ProjectBuilding &building : m_store.cases().projectBuildings(keycode)) {
        const QString number = building.number.trimmed();
        // Buildings are keyed by trimmed number, and the first building with a number decides its
        // colour.
        if (!colorOf.contains(number))
            colorOf.insert(number, StatusColors::projectColor(building.filed));
    }
    const FlexGridUpdate batch(m_grid);
    // Rows 0 and 1 are the header rows and column 0 holds floor labels, so only body room cells
    // are compared.
    for (int r = 2; r < m_grid.rows(); ++r) {
        for (int c = 1; c < m_grid.cols(); ++c) {
            const auto it = colorOf.constFind(m_grid.textMatrix(r, c).trimmed());
            if (it != colorOf.constEnd())
                paintRun(r, c, *it);
        }
    }
}

void StatusColorer::colorHandMade(const QString &keycode)
{
    const QList<StoredRoom> rooms = m_store.cases().caseRooms(keycode);
    QHash<QString, qsizetype> byKey;
    // Here a later room with the same key overwrites the earlier one, so the last listed room
    // wins.
    for (qsizetype i = 0; i < rooms.size(); ++i)
        byKey.insert(rooms.at(i).key.trimmed(), i);
    const FlexGridUpdate batch(m_grid);
    for (const cCell &cell : m_cells) {
        const auto it = byKey.constFind(cell.RoomId.trimmed());
        if (cell.RoomId.trimmed().isEmpty() || it == byKey.constEnd())
            continue;
        const StoredRoom &room = rooms.at(*it);
        // A key match is painted only when the room's number equals the cell's caption.
        if (room.number.trimmed() == cell.Caption.trimmed())
            paintRun(cell.row, cell.col, StatusColors::roomColor(room.states));
    }
}

bool StatusColorer::colorCase(const QString &keycode)
{
    const QList<StoredRoom> rooms = m_store.cases().caseRoomsWithLayout(keycode);
    // Nothing is painted and no progress is shown when the case has no rooms.
    if (rooms.isEmpty())
        return false;
    const RoomIndex index(rooms);
    // Progress advances once per cell, matched or not, so the maximum is the cell count.
    if (m_progress)
        m_progress->begin(int(m_cells.count()));
    const FlexGridUpdate batch(m_grid);
    int done = 0;
    for (const cCell &cell : m_cells) {
        if (m_progress)
            m_progress->setValue(++done);
        if (const StoredRoom *room = index.find(cell.Floor, cell.Caption))
            paintRun(cell.row, cell.col, StatusColors::roomColor(room->states));
    }
    if (m_progress)
        m_progress->end();
    return true;
}

bool StatusColorer::colorCell(const QString &keycode, int row, int col, bool handMade)
{
    const cCell *cell = nullptr;
    for (const cCell &candidate : m_cells) {
        // The first cell stored at this position is used.
        if (candidate.row == row && candidate.col == col) {
            cell = &candidate;
            break;
        }
    }
    if (!cell)
        return false;
    std::optional<StoredRoom> byKey;
    QList<StoredRoom> numbered;
    if (handMade)
        byKey = m_store.cases().roomByKey(cell->RoomId.trimmed().toLongLong());
    else
        numbered = m_store.cases().caseRoomsNumbered(keycode, cell->Caption.trimmed());
    const StoredRoom *room =
        handMade ? (byKey ? &*byKey : nullptr) : RoomIndex(numbered).find(cell->Floor, cell->Caption);
    if (!room)
        return false;
    // The batch is opened only after a room has been found.
    const FlexGridUpdate batch(m_grid);
    paintRun(row, col, StatusColors::roomColor(room->states));
    return true;
}

} // namespace lorvane
