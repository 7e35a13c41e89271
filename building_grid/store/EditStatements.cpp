/*
 * Runs the registry statements behind the editing commands, each named by a label that
 * StoreConnection resolves, with parameters bound by name. Readers turn result rows into
 * StoredRoom and StoredFloor values by column name. Writers either execute one statement or,
 * through runFamily, a fixed ordered list of labels sharing one parameter map inside a
 * StoreConnection::Transaction. Building, floor and room keys go through key() before binding,
 * while case keys K are bound as plain strings. Each Counted delete differs from its runFamily
 * twin only in making its later steps depend on how many rooms the middle step removed.
 */
#include "store/EditStatements.h"

#include "store/StoreConnection.h"

namespace lorvane {

namespace {

// Every building, floor and room key in this file is bound through StoreConnection::keyValue, so
// all such parameters take one form.
QVariant key(const QString &k)
{
    return StoreConnection::keyValue(k);
}

// A missing column yields an empty string rather than an error, since QVariantMap::value returns
// an invalid QVariant whose toString() is empty.
QString text(const QVariantMap &row, const char *column)
{
    return row.value(QString::fromUtf8(column)).toString();
}

StoredFloor storedFloor(const QVariantMap &row)
{
    return {text(row, "层编号"), text(row, "层名")};
}

} // namespace

// ---- Reading what an edit touches -----------------------------------------------------------

QList<StoredRoom> EditStatements::roomsOnFloor(const QString &B, const QString &number,
                                               const QString &floorLabel)
{
    // Each matched row becomes one StoredRoom, in the order the query returns them; several rooms
    // may share a number on a floor, so the list can hold more than one.
    QList<StoredRoom> rooms;
    for (const QVariantMap &row :
         m_connection.query(QStringLiteral("SelRoomByNumberOnFloor"), {{QStringLiteral("b"), key(B)},
                                                                       {QStringLiteral("r"), number},
                                                                       {QStringLiteral("f"), floorLabel}}))
        rooms.append({text(row, "房间编号"), text(row, "房号"), text(row, "层次"), text(row, "房号标识"),
                      text(row, "幢编号"), RoomStates::fromRow(row)});
    return rooms;
}

int EditStatements::freeRoomCountOnFloor(const QString &B, const QString &number, const QString &floorLabel)
{
    // The count is the number of rows SelFreeRoomsByNumberOnFloor returns, so zero means no free
    // room matches.
    return int(m_connection
                   .query(QStringLiteral("SelFreeRoomsByNumberOnFloor"), {{QStringLiteral("b"), key(B)},
                                                                          {QStringLiteral("r"), number},
                                                                          {QStringLiteral("f"), floorLabel}})
                   .size());
}

std::optional<StoredFloor> EditStatements::caseFloorNamed(const QString &K, const QString &name)
{
    const QList<QVariantMap> rows = m_connection.query(
        QStringLiteral("SelFloorOfCase"), {{QStringLiteral("f"), name}, {QStringLiteral("k"), K}});
    // No row means no floor of that name; with several, the first row returned is used.
    if (rows.isEmpty())
        return std::nullopt;
    return storedFloor(rows.first());
}

QList<StoredFloor> EditStatements::caseFloors(const QString &K)
{
    QList<StoredFloor> floors;
    for (const QVariantMap &row :
         m_connection.query(QStringLiteral("SelFloorsOfCase"), {{QStringLiteral("k"), K}}))
        floors.append(storedFloor(row));
    return floors;
}

QString EditStatements::projectBuildingNumbered(const QString &K, const QString &number)
{
    // Only the first matching row's 幢编号 is returned; an empty QString tells the caller the case
    // has no building with that number.
    const QList<QVariantMap> rows = m_connection.query(
        QStringLiteral("SelBuildingByNumber"), {{QStringLiteral("k"), K}, {QStringLiteral("label"), number}});
    return rows.isEmpty() ? QString() : text(rows.first(), "幢编号");
}

qlonglong EditStatements::heldRoomCount(const QString &B)
{
    const QList<QVariantMap> rows =
        m_connection.query(QStringLiteral("CountBuildingStates"), {{QStringLiteral("b"), key(B)}});
    // The first value of the first row is taken; QVariantMap iterates in key order, so with a
    // one-column result this is that column, and no row at all gives 0.
    return rows.isEmpty() ? 0 : rows.first().first().toLongLong();
}

// ---- Deleting and renaming --------------------------------------------------------------------

bool EditStatements::delBuildingRoomsThenRecord(const QString &K, const QString &B)
{
    const QVariantMap params{{QStringLiteral("k"), K}, {QStringLiteral("b"), key(B)}};
    StoreConnection::Transaction t(m_connection);
    // Case rows go first and unconditionally, so they are deleted and committed even when no room
    // row is.
    m_connection.execute(QStringLiteral("DelBuilding.deleteCaseRooms"), params);
    // The count of rooms removed decides the rest: if DelBuilding.deleteRooms reports 0 rows, the
    // floors, building record and case row stay and false is returned; with 3 rows removed all
    // three later steps run and true is returned.
    const bool went = m_connection.executeCounted(QStringLiteral("DelBuilding.deleteRooms"), params) > 0;
    if (went) {
        for (const char *step :
             {"DelBuilding.deleteFloors", "DelBuilding.deleteBuilding", "DelBuilding.deleteCase"})
            m_connection.execute(QLatin1String(step), params);
    }
    t.commit();
    return went;
}

void EditStatements::renameRoomOnFloor(const QString &K, const QString &floorLabel, const QString &oldNumber,
                                       const QString &newNumber)
{
    m_connection.execute(QStringLiteral("RenameRoomOnFloor"), {{QStringLiteral("new"), newNumber},
                                                               {QStringLiteral("old"), oldNumber},
                                                               {QStringLiteral("f"), floorLabel},
                                                               {QStringLiteral("k"), K}});
}

void EditStatements::renameBuilding(const QString &K, const QString &oldNumber, const QString &newNumber)
{
    m_connection.execute(
        QStringLiteral("RenameBuilding"),
        {{QStringLiteral("new"), newNumber}, {QStringLiteral("old"), oldNumber}, {QStringLiteral("k"), K}});
}

void EditStatements::writeStoredLayoutText(const QString &K, bool project, const QString &text)
{
    m_connection.execute(project ? QStringLiteral("UpdProjectLayoutText")
                                 : QStringLiteral("UpdCaseLayoutText"),
                         {{QStringLiteral("chess"), text}, {QStringLiteral("k"), K}});
}

// ---- Families of editing --------------------------------------------------------------------

void EditStatements::runFamily(const QStringList &labels, const QVariantMap &params)
{
    // Labels run in list order with the same parameter map inside one transaction; if one throws,
    // commit() is not reached and the later labels do not run.
    StoreConnection::Transaction t(m_connection);
    for (const QString &label : labels)
        m_connection.execute(label, params);
    t.commit();
}

void EditStatements::delBuilding(const QString &K, const QString &B)
{
    // Unlike delBuildingRoomsThenRecord, every step runs whatever the room delete removes.
    runFamily({QStringLiteral("DelBuilding.deleteCaseRooms"), QStringLiteral("DelBuilding.deleteRooms"),
               QStringLiteral("DelBuilding.deleteFloors"), QStringLiteral("DelBuilding.deleteBuilding"),
               QStringLiteral("DelBuilding.deleteCase")},
              {{QStringLiteral("k"), K}, {QStringLiteral("b"), key(B)}});
}

void EditStatements::delRoom(const QString &K, const QString &roomKey)
{
    runFamily({QStringLiteral("DelRoom.deleteRoom"), QStringLiteral("DelRoom.deleteCaseRoom")},
              {{QStringLiteral("k"), K}, {QStringLiteral("key"), key(roomKey)}});
}

void EditStatements::renameFloor(const QString &K, const QString &oldName, const QString &newName)
{
    // Floor, room identifiers, rooms and case rooms are updated in that order, all given k, old
    // and new.
    runFamily({QStringLiteral("RenameFloor.floor"), QStringLiteral("RenameFloor.roomIds"),
               QStringLiteral("RenameFloor.rooms"), QStringLiteral("RenameFloor.caseRooms")},
              {{QStringLiteral("k"), K}, {QStringLiteral("old"), oldName}, {QStringLiteral("new"), newName}});
}

void EditStatements::renameFloorByKey(const QString &K, const QString &floorKey, const QString &newName)
{
    // The same four-step order as renameFloor, but the floor is picked by its key l rather than by
    // its old name.
    runFamily(
        {QStringLiteral("RenameFloorByKey.floor"), QStringLiteral("RenameFloorByKey.roomIds"),
         QStringLiteral("RenameFloorByKey.rooms"), QStringLiteral("RenameFloorByKey.caseRooms")},
        {{QStringLiteral("k"), K}, {QStringLiteral("l"), key(floorKey)}, {QStringLiteral("new"), newName}});
}

void EditStatements::delFloorRooms(const QString &K, const QString &B, const QString &floorLabel)
{
    // All three steps run, including DelFloorRooms.deleteFloor, whatever the room delete removed;
    // delFloorRoomsCounted is the variant that guards the floor step.
    runFamily({QStringLiteral("DelFloorRooms.deleteCaseRooms"), QStringLiteral("DelFloorRooms.deleteRooms"),
               QStringLiteral("DelFloorRooms.deleteFloor")},
              {{QStringLiteral("k"), K}, {QStringLiteral("b"), key(B)}, {QStringLiteral("f"), floorLabel}});
}

void EditStatements::delRoomsByNumber(const QString &K, const QString &B, const QString &roomNumber)
{
    runFamily(
        {QStringLiteral("DelRoomsByNumber.deleteCaseRooms"), QStringLiteral("DelRoomsByNumber.deleteRooms")},
        {{QStringLiteral("k"), K}, {QStringLiteral("b"), key(B)}, {QStringLiteral("r"), roomNumber}});
}

int EditStatements::delFloorRoomsCounted(const QString &K, const QString &B, const QString &floorLabel)
{
    const QVariantMap params{
        {QStringLiteral("k"), K}, {QStringLiteral("b"), key(B)}, {QStringLiteral("f"), floorLabel}};
    StoreConnection::Transaction t(m_connection);
    m_connection.execute(QStringLiteral("DelFloorRooms.deleteCaseRooms"), params);
    // With 2 rooms removed the floor step runs and 2 is returned; with 0 the floor record stays
    // and 0 is returned, though the case rows deleted above are still committed.
    const int deleted = m_connection.executeCounted(QStringLiteral("DelFloorRooms.deleteRooms"), params);
    if (deleted > 0)
        m_connection.execute(QStringLiteral("DelFloorRooms.deleteFloor"), params);
    t.commit();
    return deleted;
}

void EditStatements::delRoomsByNumberOnFloor(const QString &K, const QString &B, const QString &roomNumber,
                                             const QString &floorLabel)
{
    runFamily({QStringLiteral("DelRoomsByNumberOnFloor.deleteCaseRooms"),
               QStringLiteral("DelRoomsByNumberOnFloor.deleteRooms")},
              {{QStringLiteral("k"), K},
               {QStringLiteral("b"), key(B)},
               {QStringLiteral("r"), roomNumber},
               {QStringLiteral("f"), floorLabel}});
}

void EditStatements::joinFloors(const QString &K, const QString &oldKey, const QString &newKey,
                                const QString &newName)
{
    // The rename's runFamily opens its own Transaction inside this one; this commit() comes only
    // after all three stages have returned.
    StoreConnection::Transaction t(m_connection);
    // Renaming by oldKey comes before MoveFloorRooms and DelJoinedFloor, which also take oldKey as
    // l; the joined floor's record is deleted last, after the move.
    renameFloorByKey(K, oldKey, newName);
    m_connection.execute(QStringLiteral("MoveFloorRooms"),
                         {{QStringLiteral("l"), key(oldKey)}, {QStringLiteral("target"), key(newKey)}});
    m_connection.execute(QStringLiteral("DelJoinedFloor"), {{QStringLiteral("l"), key(oldKey)}});
    t.commit();
}

} // namespace lorvane
