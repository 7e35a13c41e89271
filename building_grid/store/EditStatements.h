#pragma once

#include "lorvane_export.h"

#include "store/StoreRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace lorvane {

class StoreConnection;

/**
 * What the editing commands change in the registry at once: deleted floors, rooms and
 * buildings, renamed rooms, floors and buildings, joined floors, and the case's stored layout
 * text following a rename. Rooms with a legal state are never deleted.
 * Methods that run several statements do so inside one transaction: all of it lands or none.
 */
class LORVANE_INTERNAL_EXPORT EditStatements
{
public:
    explicit EditStatements(StoreConnection &connection) : m_connection(connection) {}

    // Reading what an edit touches
    /// The rooms of building @p B numbered @p number on floor @p floorLabel.
    QList<StoredRoom> roomsOnFloor(const QString &B, const QString &number, const QString &floorLabel);
    /// How many rooms without a legal state building @p B has numbered @p number on @p floorLabel.
    int freeRoomCountOnFloor(const QString &B, const QString &number, const QString &floorLabel);
    /// The floor record of case @p K's building labelled @p name; nothing when there is none.
    std::optional<StoredFloor> caseFloorNamed(const QString &K, const QString &name);
    /// Every floor record of case @p K's building.
    QList<StoredFloor> caseFloors(const QString &K);
    /// The key of project case @p K's building numbered @p number; empty when there is none.
    QString projectBuildingNumbered(const QString &K, const QString &number);
    /// How many rooms of building @p B carry a legal state.
    qlonglong heldRoomCount(const QString &B);

    // Deleting
    void delBuilding(const QString &K, const QString &B);
    /**
     * Case @p K's rows and the free rooms of building @p B go; its floors, record and project
     * row only when some room went. Returns whether they went.
     */
    bool delBuildingRoomsThenRecord(const QString &K, const QString &B);
    void delRoom(const QString &K, const QString &roomKey);
    void delFloorRooms(const QString &K, const QString &B, const QString &floorLabel);
    void delRoomsByNumber(const QString &K, const QString &B, const QString &roomNumber);
    /**
     * The free rooms of floor @p floorLabel of building @p B and their case rows go; the floor
     * record only when some room went and none is left on it. Returns the rooms deleted.
     */
    int delFloorRoomsCounted(const QString &K, const QString &B, const QString &floorLabel);
    /// The free room numbered @p roomNumber on floor @p floorLabel only, with its case rows.
    void delRoomsByNumberOnFloor(const QString &K, const QString &B, const QString &roomNumber,
                                 const QString &floorLabel);

    // Renaming
    /// Room @p oldNumber of floor @p floorLabel of case @p K's building becomes @p newNumber.
    void renameRoomOnFloor(const QString &K, const QString &floorLabel, const QString &oldNumber,
                           const QString &newNumber);
    void renameFloor(const QString &K, const QString &oldName, const QString &newName);
    void renameFloorByKey(const QString &K, const QString &floorKey, const QString &newName);
    /// Floor @p oldKey joins floor @p newKey under @p newName: labels, identifiers, rooms, record.
    void joinFloors(const QString &K, const QString &oldKey, const QString &newKey, const QString &newName);
    /// Project case @p K's building numbered @p oldNumber becomes @p newNumber.
    void renameBuilding(const QString &K, const QString &oldNumber, const QString &newNumber);
    /// Replaces the stored layout text of case @p K (a project case with @p project).
    void writeStoredLayoutText(const QString &K, bool project, const QString &text);

private:
    void runFamily(const QStringList &labels, const QVariantMap &params);

    StoreConnection &m_connection;
};

} // namespace lorvane
