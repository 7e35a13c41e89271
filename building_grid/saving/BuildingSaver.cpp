/*
 * Writes a drawn layout to the database: for a building its shape, floors and rooms, for a project
 * its shape and one record per building. Each save opens one store transaction and commits it as
 * its last step, so an error thrown on the way leaves it uncommitted. Rooms are first worked out
 * from the cells and checked against the building's rooms that carry legal states; a layout that
 * would drop or displace one is refused before the first write.
 */
#include "saving/BuildingSaver.h"

#include "model/BuildingShape.h"
#include "model/LayoutProgress.h"
#include "model/RoomIdentifier.h"
#include "store/BuildingStore.h"
#include "store/LorvaneDbError.h"

#include <QHash>
#include <QSet>

namespace lorvane {

namespace {

const QString kLabel = QStringLiteral("AutoGetRoom");

/// Counts progress once per room or building written, never past the maximum.
class Steps
{
public:
    Steps(LayoutProgress *progress, qsizetype maximum) : m_progress(progress), m_maximum(int(maximum))
    {
        if (m_progress)
            m_progress->begin(m_maximum);
    }
    // Ending in the destructor closes the progress also when a write throws.
    ~Steps()
    {
        if (m_progress)
            m_progress->end();
    }
    void advance()
    {
        if (m_progress && m_value < m_maximum)
            m_progress->setValue(++m_value);
    }

private:
    LayoutProgress *m_progress;
    int m_maximum;
    int m_value = 0;
};

/// The states a room carries, named as the clerk knows them.
QStringList stateNames(const RoomStates &states)
{
    QStringList names;
    const auto add = [&](const QString &state, const QString &name) {
        if (!state.trimmed().isEmpty())
            names << name;
    };
    // Sealing is named first, as 限制 when its text contains it, then mortgage, lease, registration
    // and filing.
    add(states.sealed,
        states.sealed.contains(QStringLiteral("限制")) ? QStringLiteral("限制") : QStringLiteral("查封"));
    add(states.mortgaged, QStringLiteral("抵押"));
    add(states.leased, QStringLiteral("租赁"));
    add(states.registered, QStringLiteral("登记"));
    add(states.filed, QStringLiteral("备案"));
    return names;
}

/// The clerk's one message for a layout that would hide rooms: the first of them, and how many.
QString refusalText(const QStringList &hidden)
{
    // At most 20 rooms are named; 25 hidden rooms give 20 lines and a last line with the total 25.
    constexpr qsizetype kListed = 20;
    QString text = QStringLiteral("以下房间有权利状态，新楼盘没有给它们留下位置，楼盘未写入：\n") +
                   hidden.mid(0, kListed).join(u'\n');
    if (hidden.size() > kListed)
        text += QStringLiteral("\n……共 %1 间").arg(hidden.size());
    return text;
}

} // namespace

BuildingSaver::BuildingSaver(BuildingStore &store, const BuildingDocument &document)
    : m_store(store), m_headers(document.headers()), m_floors(document.floors()), m_cells(document.cells()),
      m_gridCols(document.grid().cols())
{}

int BuildingSaver::roomPosition(const cFloor &floor, int row, int col, int gridCols)
{
    // Positions run on across the rows of a band, gridCols - 1 per row: gridCols 5, BeginRow 3,
    // row 4, col 2 gives 4 × 1 + 2 = 6; on the band's first row the position is the column.
    return floor.BeginRow != row ? (gridCols - 1) * (row - floor.BeginRow) + col : col;
}

QString BuildingSaver::buildingOfCase(const QString &keycode, bool project)
{
    const std::optional<QString> building = m_store.cases().filedBuilding(keycode, project);
    // Thrown inside the caller's transaction and before any write, so the save stops with nothing
    // written.
    if (!building)
        throw LorvaneDbError(kLabel,
                             QStringLiteral("case %1 has no filing row; nothing was written").arg(keycode));
    return *building;
}

void BuildingSaver::writeShape(const QString &buildingKey, const BuildingShape &shape)
{
    if (!m_store.layout().buildingExists(buildingKey))
        throw LorvaneDbError(
            kLabel, QStringLiteral("building %1 does not exist; nothing was written").arg(buildingKey));
    m_store.layout().writeShape(buildingKey, shape);
}

void BuildingSaver::saveBuilding(const QString &keycode, const BuildingShape &shape)
{
    if (m_cells.isEmpty())
        throw LorvaneError(kLabel, QStringLiteral("the grid holds no layout; nothing was written"));
    BuildingStore::Transaction t(m_store);
    const QString B = buildingOfCase(keycode, false);
    const QList<RoomWrite> rooms = roomsToWrite();
    // The refusal comes before the first write, so a refused layout changes nothing.
    refuseHiddenRooms(keycode, B, rooms);
    writeShape(B, shape);
    const QStringList floorLabels = writeFloors(B);
    LayoutWriter &layout = m_store.layout();
    layout.deleteOrphanCaseRooms(keycode, B);
    const QStringList kept = writeRooms(keycode, B, rooms);
    layout.writeRoomFloorCount(B, shape.floors);
    // The clean-ups run after the writes and get the floor labels and rooms just written as the
    // ones to keep.
    layout.delStaleFloors(keycode, B, floorLabels);
    layout.delStaleRooms(keycode, B, kept);
    t.commit();
}

QStringList BuildingSaver::writeFloors(const QString &buildingKey)
{
    QStringList labels;
    QSet<QString> written;
    for (const cFloor &floor : m_floors) {
        const QString label = floor.Floor.trimmed();
        labels << label; // a band is listed once per row, as the layout has it
        // A label seen on several rows is ensured once.
        if (!written.contains(label)) {
            m_store.layout().ensureFloor(buildingKey, label);
            written.insert(label);
        }
    }
    return labels;
}

QList<BuildingSaver::RoomWrite> BuildingSaver::roomsToWrite() const
{
    QHash<int, int> unitOfColumn;
    for (const cHeader &header : m_headers) {
        // The first header of a column gives its unit, as the first floor of a row gives its floor
        // below.
        if (!unitOfColumn.contains(header.col))
            unitOfColumn.insert(header.col, header.DanYuan);
    }
    QHash<int, const cFloor *> floorOfRow;
    for (const cFloor &floor : m_floors) {
        if (!floorOfRow.contains(floor.row))
            floorOfRow.insert(floor.row, &floor);
    }

    QList<RoomWrite> rooms;
    const cCell *previous = nullptr;
    for (const cCell &cell : m_cells) {
        const QString caption = cell.Caption.trimmed();
        // A room drawn over several cells is one room at the position of its first cell; a cell
        // without a number is no room (writing it would merge all such cells into one record).
        const bool continuesRun = previous && previous->row == cell.row && previous->col + 1 == cell.col &&
                                  previous->Caption.trimmed() == caption;
        previous = &cell;
        if (caption.isEmpty() || continuesRun)
            continue;
        const cFloor *floor = floorOfRow.value(cell.row);
        // A row without a floor object falls back to the cell's own floor label, and to its column
        // as position.
        const QString label = floor ? floor->Floor.trimmed() : cell.Floor.trimmed();
        const int position = floor ? roomPosition(*floor, cell.row, cell.col, m_gridCols) : cell.col;
        // A column without a header gives unit 0.
        rooms.append({label, caption, QString::number(unitOfColumn.value(cell.col)),
                      RoomIdentifier::make(label, position)});
    }
    return rooms;
}

QStringList BuildingSaver::writeRooms(const QString &keycode, const QString &buildingKey,
                                      const QList<RoomWrite> &rooms)
{
    LayoutWriter &layout = m_store.layout();
    LayoutWriter::KnownRooms known = layout.knownRooms(keycode, buildingKey);
    // The keys of the rooms the building does not have yet are issued together.
    QSet<QString> fresh;
    for (const RoomWrite &room : rooms) {
        // The set merges duplicates, so one key is reserved per distinct floor and number.
        if (!known.byFloorAndNumber.contains(LayoutWriter::floorAndNumber(room.floor, room.caption)))
            fresh.insert(LayoutWriter::floorAndNumber(room.floor, room.caption));
    }
    layout.reserveRoomKeys(known, buildingKey, int(fresh.size()));

    QStringList kept;
    Steps steps(m_progress, rooms.size());
    for (const RoomWrite &room : rooms) {
        steps.advance();
        layout.upsertRoom(keycode, buildingKey, room.floor, room.caption, room.unit, room.identifier, &known);
        // kept lists every room written, for delStaleRooms.
        kept << LayoutWriter::floorAndNumber(room.floor, room.caption);
    }
    return kept;
}

void BuildingSaver::refuseHiddenRooms(const QString &keycode, const QString &buildingKey,
                                      const QList<RoomWrite> &rooms)
{
    QSet<QString> kept;
    QHash<QString, QString> roomAtIdentifier;
    for (const RoomWrite &room : rooms) {
        kept.insert(LayoutWriter::floorAndNumber(room.floor, room.caption));
        // When two rooms share an identifier, the later caption is the one recorded.
        roomAtIdentifier.insert(room.identifier, room.caption);
    }
    const QSet<QString> filed = m_store.layout().caseRoomKeys(keycode);

    QStringList hidden;
    for (const StoredRoom &room : m_store.layout().heldRoomsOfBuilding(buildingKey)) {
        const QString number = room.number.trimmed();
        const QString floor = room.floor.trimmed();
        // A held room the new layout still has, same floor and same number, is not in the way.
        if (kept.contains(LayoutWriter::floorAndNumber(floor, number)))
            continue;
        const RoomIdentifier id = RoomIdentifier::parse(room.identifier);
        // Passing the stored identifier through parse and make lines it up with the ones written:
        // " 12 - 3" becomes "12-3".
        const QString place = RoomIdentifier::make(id.floor, id.position);
        const QString named =
            QStringLiteral("%1（%2层，%3）").arg(number, floor, stateNames(room.states).join(u'、'));
        // A held room is reported when another room now takes its position, or when its identifier
        // has a floor and the room is one of the case's; a held room matching neither is not
        // reported.
        if (roomAtIdentifier.contains(place))
            hidden << named + QStringLiteral("：其位置 %1 在新楼盘中是 %2")
                                  .arg(place, roomAtIdentifier.value(place));
        else if (!id.floor.isEmpty() && filed.contains(room.key))
            hidden << named + QStringLiteral("：新楼盘中没有这个房间");
    }
    if (!hidden.isEmpty())
        throw LorvaneError(kLabel, refusalText(hidden));
}

void BuildingSaver::saveProject(const QString &keycode, const BuildingShape &shape)
{
    BuildingStore::Transaction t(m_store);
    const QString project = buildingOfCase(keycode, true);
    // An empty project key skips the shape, but the buildings are still written.
    if (!project.isEmpty())
        writeShape(project, shape);

    // 幢号 takes "总" and the building's running number, the form the clean-up keeps by; the
    // caption the clerk sees is the building's tag. A building drawn over several cells (the
    // last one spans the rest of its row) is one building.
    QStringList numbers;
    const cCell *previous = nullptr;
    Steps steps(m_progress, m_cells.count());
    for (const cCell &cell : m_cells) {
        // Progress advances per cell, skipped ones included, so it reaches the cell count.
        steps.advance();
        const QString caption = cell.Caption.trimmed();
        // Unlike rooms, a building run needs only the same row and caption, not adjacent columns.
        const bool continues =
            previous && previous->row == cell.row && previous->Caption.trimmed() == caption;
        previous = &cell;
        if (caption.isEmpty() || continues)
            continue;
        // The number counts the buildings written so far: the first is 总1, the third 总3.
        const QString number = QStringLiteral("总") + QString::number(numbers.size() + 1);
        m_store.layout().upsertProjectBuilding(keycode, number, caption, QStringLiteral("1"), caption);
        numbers << number;
    }
    // A grid without a captioned cell is refused before the commit.
    if (numbers.isEmpty())
        throw LorvaneError(kLabel, QStringLiteral("the grid holds no building; nothing was written"));
    // The numbers just written are passed to the clean-up as the ones to keep.
    m_store.layout().delStaleProjectBuildings(keycode, numbers);
    t.commit();
}

} // namespace lorvane
