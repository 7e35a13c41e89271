#pragma once

#include "lorvane_export.h"

#include "store/KeyIssue.h"
#include "store/StoreRows.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace lorvane {

class StoreConnection;

/**
 * Writing a building's layout into the registry: its shape, its floor and room records (found
 * or created, with keys from the key routines), the case's listing of them, and the clean-up of
 * what the layout no longer has. Rooms with a legal state are never deleted.
 * Methods that run several statements do so inside one transaction: all of it lands or none.
 */
class LORVANE_INTERNAL_EXPORT LayoutWriter
{
public:
    /**
     * The rooms of one building and the rooms listed in one case, read once for a layout write
     * instead of once per room: on a server each lookup is a round trip. The writer keeps it up
     * to date with the rooms and case rows the write adds.
     */
    struct KnownRooms
    {
        QHash<QString, QString> byFloorAndNumber; ///< floorAndNumber(label, number) -> lowest key
        QSet<QString> inCase;                     ///< keys listed in the case
        QStringList issued;                       ///< room keys issued ahead (reserveRoomKeys), unused yet
    };

    explicit LayoutWriter(StoreConnection &connection) : m_connection(connection), m_keys(connection) {}

    /// The key of KnownRooms::byFloorAndNumber.
    static QString floorAndNumber(const QString &floor, const QString &room);

    // Building records
    /// Files a new case @p K (a project case with @p project) for a new building; returns the
    /// building's key. Throws when the case is filed already.
    QString fileNewCase(const QString &K, bool project);
    /// Whether building @p B has its 房屋表 record.
    bool buildingExists(const QString &B);
    /// Stores @p shape (floors, units, rooms per unit, special floors and counts) on building @p B.
    void writeShape(const QString &B, const BuildingShape &shape);
    /// Gives every room of building @p B its count of floors.
    void writeRoomFloorCount(const QString &B, int floors);
    /// Removes case @p K's rows of building @p B whose room is gone.
    void deleteOrphanCaseRooms(const QString &K, const QString &B);
    /// The keys of the rooms listed in case @p K.
    QSet<QString> caseRoomKeys(const QString &K);
    /// The rooms of building @p B that carry a legal state.
    QList<StoredRoom> heldRoomsOfBuilding(const QString &B);

    // Key issue with upsert
    /**
     * Finds or creates one record of 房屋表, 房屋层表 or 房间表 and returns its key. Values by
     * column role: "k" case, "b" building key, "f" floor label, "r" room number, "u" unit,
     * "i" identifier (only those the table needs). Throws for any other table.
     */
    QString EnsureRecord(const QString &table, const QVariantMap &values);
    /// The key of building @p buildingKey when it exists, else a new building's key.
    QString ensureBuilding(const QString &buildingKey);
    /// The key of floor @p floorLabel of building @p B, created when missing.
    QString ensureFloor(const QString &B, const QString &floorLabel);
    /**
     * The key of room @p room of building @p B, created when missing, placed on @p floor with
     * @p unit and @p identifier, and listed in case @p K. Throws before issuing any key when the
     * building or the floor record does not exist, so a room never lacks them.
     */
    QString ensureRoom(const QString &K, const QString &B, const QString &floor, const QString &room,
                       const QString &unit, const QString &identifier);
    /**
     * The room numbered @p room on floor @p floor of building @p B, created when missing, given
     * @p unit and @p identifier and listed in case @p K. The caller vouches that the building and
     * the floor record exist (ensureRoom checks them). With @p known (from knownRooms of the same
     * building and case, inside the same transaction) the two lookups come from it.
     */
    QString upsertRoom(const QString &K, const QString &B, const QString &floor, const QString &room,
                       const QString &unit, const QString &identifier, KnownRooms *known = nullptr);
    /// Inserts the case row of room @p roomKey or updates its identifier.
    void upsertCaseRoom(const QString &K, const QString &roomKey, const QString &identifier,
                        KnownRooms *known = nullptr);
    /// The rooms of building @p B and those listed in case @p K, for a run of upsertRoom calls.
    KnownRooms knownRooms(const QString &K, const QString &B);
    /**
     * Issues @p count room keys of building @p B at once (each with its row, as GetMaxRoom does)
     * for the new rooms of a run of upsertRoom calls, which take them before asking for more.
     * The caller must use every one inside the same transaction, or rows without a room remain.
     */
    void reserveRoomKeys(KnownRooms &known, const QString &B, int count);
    /// Gives an older record labelled with "—" for every "-" of @p floorLabel the label itself.
    void fixDashFloorName(const QString &B, const QString &floorLabel);

    // Clean-up. Each list names what the layout keeps; an empty list is refused with
    // LorvaneDbError before anything runs.
    void delStaleFloors(const QString &K, const QString &B, const QStringList &floorLabels);
    /// @p rooms names each room the layout keeps by floorAndNumber(floor label, number): a room of
    /// another floor with a number the layout keeps is stale all the same.
    void delStaleRooms(const QString &K, const QString &B, const QStringList &rooms);

    // Project cases
    /// Building @p label of project case @p K with tag @p tag, one floor and one room; returns its key.
    QString upsertProjectBuilding(const QString &K, const QString &label, const QString &tag,
                                  const QString &floorLabel, const QString &roomNumber);
    /// Removes the project's buildings whose 幢号 is not in @p labels; returns how many remain.
    int delStaleProjectBuildings(const QString &K, const QStringList &labels);

private:
    QString floorKeyOrNew(const QString &B, const QString &floorLabel);

    StoreConnection &m_connection;
    KeyIssue m_keys;
};

} // namespace lorvane
