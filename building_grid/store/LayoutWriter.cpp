/*
 * Writes a building's layout into the registry: it files cases, records shapes and floor counts,
 * and issues or reuses building, floor and room keys through KeyIssue before updating the rows
 * those keys created. Room writes work alone, each upsertRoom and upsertCaseRoom querying the
 * store, or in a batch, where a KnownRooms from knownRooms, with keys reserved by reserveRoomKeys,
 * answers lookups from memory and is updated as rooms are written. The stale-record clean-ups
 * delete what a given list does not name and refuse an empty list. Multi-step writes open a
 * StoreConnection::Transaction, commit at their end and often call one another inside it.
 */
#include "store/LayoutWriter.h"

#include "store/LorvaneDbError.h"
#include "store/StoreConnection.h"

namespace lorvane {

namespace {

const QString kEnsureRecord = QStringLiteral("EnsureRecord");

QVariant key(const QString &k)
{
    return StoreConnection::keyValue(k);
}

/// The keys in column 0 of @p rows whose column 1 is not one of @p kept.
QStringList keysNotKept(const QList<QVariantMap> &rows, const QString &keyColumn, const QString &nameColumn,
                        const QStringList &kept)
{
    // The kept names go into a set, so each row is checked against it in constant time.
    const QSet<QString> keep(kept.cbegin(), kept.cend());
    QStringList keys;
    for (const QVariantMap &row : rows) {
        if (!keep.contains(row.value(nameColumn).toString()))
            keys << row.value(keyColumn).toString();
    }
    return keys;
}

QString dashedLabel(const QString &floorLabel)
{
    QString dashed = floorLabel;
    // Each '-' becomes U+2014, the em dash, so "3-4" becomes "3—4"; fixDashFloorName passes both
    // forms.
    dashed.replace(u'-', QChar(0x2014));
    return dashed;
}

/// A clean-up's list names what stays; without one it would remove everything it looks at.
void refuseEmpty(const QString &label, const QStringList &items, const QString &what)
{
    // The check runs before any transaction or query, so a refused call changes nothing.
    if (items.isEmpty())
        throw LorvaneDbError(label, QStringLiteral("no %1 given; an empty list would delete every one of "
                                                   "them, so nothing was deleted")
                                        .arg(what));
}

} // namespace

// ---- Building records -----------------------------------------------------------------------

QString LayoutWriter::fileNewCase(const QString &K, bool project)
{
    // The existence check and the insert share one transaction, and the building key is issued
    // only after the case is found unfiled; a second call for the same case throws instead of
    // filing twice.
    const QString label = project ? QStringLiteral("InsProjectFiling") : QStringLiteral("InsCaseFiling");
    StoreConnection::Transaction t(m_connection);
    if (!m_connection
             .query(project ? QStringLiteral("SelProjectFiling") : QStringLiteral("SelCaseFiling"),
                    {{QStringLiteral("k"), K}})
             .isEmpty())
        throw LorvaneDbError(label, QStringLiteral("case %1 is filed already").arg(K));
    // GetMaxHouse creates the building row itself, so the filing insert can refer to it by b.
    const QString B = m_keys.GetMaxHouse();
    m_connection.execute(label, {{QStringLiteral("k"), K}, {QStringLiteral("b"), key(B)}});
    t.commit();
    return B;
}

bool LayoutWriter::buildingExists(const QString &B)
{
    return !m_connection.query(QStringLiteral("SelBuilding"), {{QStringLiteral("b"), key(B)}}).isEmpty();
}

void LayoutWriter::writeShape(const QString &B, const BuildingShape &shape)
{
    // Counts are bound as decimal text, e.g. 18 floors as "18"; the other shape fields go as they
    // are.
    m_connection.execute(QStringLiteral("UpdBuildingShape"),
                         {{QStringLiteral("nFloors"), QString::number(shape.floors)},
                          {QStringLiteral("nCells"), QString::number(shape.units)},
                          {QStringLiteral("cellInfo"), shape.cellInfo},
                          {QStringLiteral("spe"), shape.specialFloors},
                          {QStringLiteral("spes"), shape.specialCounts},
                          {QStringLiteral("b"), key(B)}});
}

void LayoutWriter::writeRoomFloorCount(const QString &B, int floors)
{
    m_connection.execute(
        QStringLiteral("UpdRoomFloorCount"),
        {{QStringLiteral("nFloors"), QString::number(floors)}, {QStringLiteral("b"), key(B)}});
}

void LayoutWriter::deleteOrphanCaseRooms(const QString &K, const QString &B)
{
    m_connection.execute(QStringLiteral("DelOrphanCaseRooms"),
                         {{QStringLiteral("k"), K}, {QStringLiteral("b"), key(B)}});
}

QSet<QString> LayoutWriter::caseRoomKeys(const QString &K)
{
    QSet<QString> keys;
    // A set, so a room key listed twice for the case appears once.
    for (const QVariantMap &row :
         m_connection.query(QStringLiteral("SelCaseRoomKeys"), {{QStringLiteral("k"), K}}))
        keys.insert(row.value(QStringLiteral("房间编号")).toString());
    return keys;
}

QList<StoredRoom> LayoutWriter::heldRoomsOfBuilding(const QString &B)
{
    QList<StoredRoom> rooms;
    for (const QVariantMap &row :
         m_connection.query(QStringLiteral("SelHeldRoomsOfBuilding"), {{QStringLiteral("b"), key(B)}})) {
        // B comes from the argument rather than a column, so every StoredRoom carries the key the
        // caller passed.
        const auto text = [&row](const char *column) {
            return row.value(QString::fromUtf8(column)).toString();
        };
        rooms.append(
            {text("房间编号"), text("房号"), text("层次"), text("房号标识"), B, RoomStates::fromRow(row)});
    }
    return rooms;
}

// ---- Key issue with upsert ------------------------------------------------------------------

QString LayoutWriter::EnsureRecord(const QString &table, const QVariantMap &values)
{
    // Each table name picks one ensure method and the roles it reads from values: b for 房屋表; b and
    // f for 房屋层表; k, b, f, r, u and i for 房间表. A missing role reads as an empty string, and any
    // other table throws.
    const auto v = [&values](const char *role) { return values.value(QLatin1String(role)).toString(); };
    if (table == QStringLiteral("房屋表"))
        return ensureBuilding(v("b"));
    if (table == QStringLiteral("房屋层表"))
        return ensureFloor(v("b"), v("f"));
    if (table == QStringLiteral("房间表"))
        return ensureRoom(v("k"), v("b"), v("f"), v("r"), v("u"), v("i"));
    throw LorvaneDbError(QStringLiteral("EnsureRecord"),
                         QStringLiteral("no key issue for table %1").arg(table));
}

QString LayoutWriter::ensureBuilding(const QString &buildingKey)
{
    StoreConnection::Transaction t(m_connection);
    const QList<QVariantMap> rows =
        m_connection.query(QStringLiteral("SelBuilding"), {{QStringLiteral("b"), key(buildingKey)}});
    // An existing building returns its stored 幢编号; otherwise a fresh key is issued, so the result
    // can differ from buildingKey, as when "17" has no row and GetMaxHouse supplies another key.
    const QString result =
        rows.isEmpty() ? m_keys.GetMaxHouse() : rows.first().value(QStringLiteral("幢编号")).toString();
    t.commit();
    return result;
}

void LayoutWriter::fixDashFloorName(const QString &B, const QString &floorLabel)
{
    // Labels without a dash run no statement.
    if (!floorLabel.contains(u'-'))
        return;
    m_connection.execute(QStringLiteral("FixDashFloorName"),
                         {{QStringLiteral("b"), key(B)},
                          {QStringLiteral("f"), floorLabel},
                          {QStringLiteral("d"), dashedLabel(floorLabel)}});
}

QString LayoutWriter::floorKeyOrNew(const QString &B, const QString &floorLabel)
{
    const QVariantMap params{{QStringLiteral("b"), key(B)}, {QStringLiteral("f"), floorLabel}};
    const QList<QVariantMap> rows = m_connection.query(QStringLiteral("SelFloorByName"), params);
    if (!rows.isEmpty())
        return rows.first().value(QStringLiteral("层编号")).toString();
    // With no floor of that name, a new floor key is issued and its row, created by GetMaxLayerID,
    // is given this building and label through UpdFloorRow with the same b and f plus l.
    const QString newKey = m_keys.GetMaxLayerID();
    QVariantMap update = params;
    update.insert(QStringLiteral("l"), key(newKey));
    m_connection.execute(QStringLiteral("UpdFloorRow"), update);
    return newKey;
}

QString LayoutWriter::ensureFloor(const QString &B, const QString &floorLabel)
{
    StoreConnection::Transaction t(m_connection);
    // The dash fix runs before the lookup, so the lookup by floorLabel sees any rename
    // FixDashFloorName made.
    fixDashFloorName(B, floorLabel);
    const QString result = floorKeyOrNew(B, floorLabel);
    t.commit();
    return result;
}

QString LayoutWriter::ensureRoom(const QString &K, const QString &B, const QString &floor,
                                 const QString &room, const QString &unit, const QString &identifier)
{
    StoreConnection::Transaction t(m_connection);
    // Both the building and a floor of that name must already exist; either missing throws under
    // the EnsureRecord label before any room key is issued.
    if (m_connection.query(QStringLiteral("SelBuilding"), {{QStringLiteral("b"), key(B)}}).isEmpty())
        throw LorvaneDbError(kEnsureRecord, QStringLiteral("building %1 does not exist").arg(B));
    if (m_connection
            .query(QStringLiteral("SelFloorByName"),
                   {{QStringLiteral("b"), key(B)}, {QStringLiteral("f"), floor}})
            .isEmpty())
        throw LorvaneDbError(kEnsureRecord,
                             QStringLiteral("floor %1 of building %2 does not exist").arg(floor, B));

    const QString roomKey = upsertRoom(K, B, floor, room, unit, identifier);
    t.commit();
    return roomKey;
}

QString LayoutWriter::floorAndNumber(const QString &floor, const QString &room)
{
    // The newline keeps the parts apart: floor "1" with room "23" gives "1\n23" and floor "12"
    // with room "3" gives "12\n3".
    return floor + u'\n' + room;
}

LayoutWriter::KnownRooms LayoutWriter::knownRooms(const QString &K, const QString &B)
{
    KnownRooms known;
    for (const QVariantMap &row :
         m_connection.query(QStringLiteral("SelBuildingRoomKeys"), {{QStringLiteral("b"), key(B)}})) {
        // Listed from the newest key down: where several rooms share floor and number, the oldest
        // is the last one put and answers, as a lookup by floor and number would.
        known.byFloorAndNumber.insert(floorAndNumber(row.value(QStringLiteral("层次")).toString(),
                                                     row.value(QStringLiteral("房号")).toString()),
                                      row.value(QStringLiteral("房间编号")).toString());
    }
    // inCase lets upsertCaseRoom choose between update and insert without a query per room.
    for (const QVariantMap &row :
         m_connection.query(QStringLiteral("SelCaseRoomKeys"), {{QStringLiteral("k"), K}}))
        known.inCase.insert(row.value(QStringLiteral("房间编号")).toString());
    return known;
}

void LayoutWriter::reserveRoomKeys(KnownRooms &known, const QString &B, int count)
{
    // Appends, so keys from several calls accumulate; upsertRoom takes them from the front, and a
    // count of 0 or less adds none.
    known.issued << m_keys.roomKeys(B, count);
}

QString LayoutWriter::upsertRoom(const QString &K, const QString &B, const QString &floor,
                                 const QString &room, const QString &unit, const QString &identifier,
                                 KnownRooms *known)
{
    StoreConnection::Transaction t(m_connection);
    QString roomKey;
    if (known) {
        // In a batch the room is looked up in memory only; rooms written earlier in the same batch
        // are found because they are added to byFloorAndNumber below.
        roomKey = known->byFloorAndNumber.value(floorAndNumber(floor, room));
    } else {
        const QList<QVariantMap> found = m_connection.query(
            QStringLiteral("SelRoomByNumberOnFloor"),
            {{QStringLiteral("b"), key(B)}, {QStringLiteral("r"), room}, {QStringLiteral("f"), floor}});
        if (!found.isEmpty())
            roomKey = found.first().value(QStringLiteral("房间编号")).toString();
    }
    if (roomKey.isEmpty()) {
        // A new room takes a reserved key first and falls back to GetMaxRoom(B) once the reserve
        // is empty; recording it under floor and number makes a second call for the same room in
        // this batch reuse the key instead of issuing another.
        roomKey = known && !known->issued.isEmpty() ? known->issued.takeFirst() : m_keys.GetMaxRoom(B);
        if (known)
            known->byFloorAndNumber.insert(floorAndNumber(floor, room), roomKey);
    }
    // The room row is reached by its key alone; B is not bound here, only floor, number, unit and
    // identifier.
    m_connection.execute(QStringLiteral("UpsertRoom"), {{QStringLiteral("f"), floor},
                                                        {QStringLiteral("r"), room},
                                                        {QStringLiteral("u"), unit},
                                                        {QStringLiteral("i"), identifier},
                                                        {QStringLiteral("key"), key(roomKey)}});
    upsertCaseRoom(K, roomKey, identifier, known);
    t.commit();
    return roomKey;
}

void LayoutWriter::upsertCaseRoom(const QString &K, const QString &roomKey, const QString &identifier,
                                  KnownRooms *known)
{
    StoreConnection::Transaction t(m_connection);
    const QVariantMap params{
        {QStringLiteral("k"), K}, {QStringLiteral("key"), key(roomKey)}, {QStringLiteral("i"), identifier}};
    // In a batch the in-memory set decides; otherwise SelCaseRoom does, with the same k, key and i
    // as the write that follows.
    const bool exists = known ? known->inCase.contains(roomKey)
                              : !m_connection.query(QStringLiteral("SelCaseRoom"), params).isEmpty();
    m_connection.execute(exists ? QStringLiteral("UpdCaseRoomId") : QStringLiteral("InsCaseRoom"), params);
    // Adding the key afterwards makes a later call for the same room in this batch update the case
    // row rather than insert a second one.
    if (known)
        known->inCase.insert(roomKey);
    t.commit();
}

// ---- Families of layout writing -------------------------------------------------------------

void LayoutWriter::delStaleFloors(const QString &K, const QString &B, const QStringList &floorLabels)
{
    refuseEmpty(QStringLiteral("DelStaleFloors"), floorLabels, QStringLiteral("floor labels"));
    StoreConnection::Transaction t(m_connection);
    // Floors whose 层名 is not among floorLabels are candidates: floors "1", "2" and "3" with labels
    // "1" and "2" leave only floor "3".
    const QStringList floorKeys = keysNotKept(
        m_connection.query(QStringLiteral("DelStaleFloors.select"), {{QStringLiteral("b"), key(B)}}),
        QStringLiteral("层编号"), QStringLiteral("层名"), floorLabels);
    for (const QString &L : floorKeys) {
        const QVariantMap params{
            {QStringLiteral("k"), K}, {QStringLiteral("b"), key(B)}, {QStringLiteral("l"), key(L)}};
        // A floor for which DelStaleFloors.count is nonzero is left whole, with its rooms and case
        // rows.
        if (m_connection.scalar(QStringLiteral("DelStaleFloors.count"), params).toLongLong() != 0)
            continue;
        // For each remaining candidate, case rows, then rooms, then the floor record are deleted
        // in that order.
        m_connection.execute(QStringLiteral("DelStaleFloors.deleteCaseRooms"), params);
        m_connection.execute(QStringLiteral("DelStaleFloors.deleteRooms"), params);
        m_connection.execute(QStringLiteral("DelStaleFloors.deleteFloor"), params);
    }
    t.commit();
}

void LayoutWriter::delStaleRooms(const QString &K, const QString &B, const QStringList &rooms)
{
    refuseEmpty(QStringLiteral("DelStaleRooms"), rooms, QStringLiteral("rooms"));
    StoreConnection::Transaction t(m_connection);
    QList<QVariantMap> listed =
        m_connection.query(QStringLiteral("DelStaleRooms.select"), {{QStringLiteral("b"), key(B)}});
    // Each listed room gets a "kept as" value in floorAndNumber form, so entries of rooms must be
    // written the same way, e.g. floor "3" and room "01" as "3\n01"; a room listed by number alone
    // never matches and is deleted.
    for (QVariantMap &row : listed)
        row.insert(QStringLiteral("kept as"), floorAndNumber(row.value(QStringLiteral("层次")).toString(),
                                                             row.value(QStringLiteral("房号")).toString()));
    const QStringList roomKeys =
        keysNotKept(listed, QStringLiteral("房间编号"), QStringLiteral("kept as"), rooms);
    for (const QString &R : roomKeys) {
        const QVariantMap params{{QStringLiteral("k"), K}, {QStringLiteral("key"), key(R)}};
        m_connection.execute(QStringLiteral("DelStaleRooms.deleteRoom"), params);
        m_connection.execute(QStringLiteral("DelStaleRooms.deleteCaseRoom"), params);
    }
    t.commit();
}

QString LayoutWriter::upsertProjectBuilding(const QString &K, const QString &label, const QString &tag,
                                            const QString &floorLabel, const QString &roomNumber)
{
    StoreConnection::Transaction t(m_connection);
    const QList<QVariantMap> found =
        m_connection.query(QStringLiteral("UpsertProjectBuilding.select"),
                           {{QStringLiteral("k"), K}, {QStringLiteral("label"), label}});
    QString B;
    // A building number not yet in the case gets a new building key, and
    // UpsertProjectBuilding.setNumber puts the number on the row GetMaxHouse created.
    if (found.isEmpty()) {
        B = m_keys.GetMaxHouse();
        m_connection.execute(QStringLiteral("UpsertProjectBuilding.setNumber"),
                             {{QStringLiteral("label"), label}, {QStringLiteral("b"), key(B)}});
    } else {
        B = found.first().value(QStringLiteral("幢编号")).toString();
    }

    const QVariantMap caseParams{
        {QStringLiteral("k"), K}, {QStringLiteral("b"), key(B)}, {QStringLiteral("tag"), tag}};
    const bool listed =
        !m_connection.query(QStringLiteral("UpsertProjectBuilding.selectCase"), caseParams).isEmpty();
    // The case row is updated when UpsertProjectBuilding.selectCase finds it and inserted
    // otherwise, with the same k, b and tag.
    m_connection.execute(listed ? QStringLiteral("UpsertProjectBuilding.updateCase")
                                : QStringLiteral("UpsertProjectBuilding.insertCase"),
                         caseParams);

    floorKeyOrNew(B, floorLabel);
    const QList<QVariantMap> rooms =
        m_connection.query(QStringLiteral("SelRoomByNumber"),
                           {{QStringLiteral("b"), key(B)}, {QStringLiteral("r"), roomNumber}});
    // The room is found by number across the whole building, without the floor; when none matches,
    // a new room key is issued.
    const QString roomKey =
        rooms.isEmpty() ? m_keys.GetMaxRoom(B) : rooms.first().value(QStringLiteral("房间编号")).toString();
    m_connection.execute(QStringLiteral("UpsertProjectBuilding.updateRoom"),
                         {{QStringLiteral("f"), floorLabel},
                          {QStringLiteral("r"), roomNumber},
                          {QStringLiteral("key"), key(roomKey)}});
    t.commit();
    return B;
}

int LayoutWriter::delStaleProjectBuildings(const QString &K, const QStringList &labels)
{
    refuseEmpty(QStringLiteral("DelStaleProjectBuildings"), labels, QStringLiteral("building numbers"));
    StoreConnection::Transaction t(m_connection);
    const QStringList buildings = keysNotKept(
        m_connection.query(QStringLiteral("DelStaleProjectBuildings.select"), {{QStringLiteral("k"), K}}),
        QStringLiteral("幢编号"), QStringLiteral("幢号"), labels);
    for (const QString &B : buildings) {
        const QVariantMap params{{QStringLiteral("k"), K}, {QStringLiteral("b"), key(B)}};
        // A building for which DelStaleProjectBuildings.count is nonzero is skipped entirely.
        if (m_connection.scalar(QStringLiteral("DelStaleProjectBuildings.count"), params).toLongLong() != 0)
            continue;
        m_connection.execute(QStringLiteral("DelStaleProjectBuildings.deleteCase"), params);
        // Filtered by the kept building numbers, as always; a project building's one floor ("1")
        // never matches one, so every floor of a building that goes is looked at.
        const QStringList floorKeys =
            keysNotKept(m_connection.query(QStringLiteral("DelStaleProjectBuildings.selectFloors"), params),
                        QStringLiteral("层编号"), QStringLiteral("层名"), labels);
        for (const QString &L : floorKeys) {
            QVariantMap floorParams = params;
            floorParams.insert(QStringLiteral("l"), key(L));
            m_connection.execute(QStringLiteral("DelStaleProjectBuildings.deleteRooms"), floorParams);
            m_connection.execute(QStringLiteral("DelStaleProjectBuildings.deleteFloor"), floorParams);
        }
    }
    // The count is taken inside the transaction after the deletes, so it reflects them.
    const int remaining = static_cast<int>(
        m_connection
            .scalar(QStringLiteral("DelStaleProjectBuildings.countRemaining"), {{QStringLiteral("k"), K}})
            .toLongLong());
    t.commit();
    return remaining;
}

} // namespace lorvane
