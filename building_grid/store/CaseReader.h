#pragma once

#include "lorvane_export.h"

#include "store/StoreRows.h"

#include <QList>
#include <QString>

#include <optional>

namespace lorvane {

class StoreConnection;

/**
 * What the registry holds for one case (受理编号): its filing row, its layout and shape, its
 * rooms and their states, and a project case's buildings. Reads only, except for the scratch
 * listing table, which lives beside the registry database and never in it.
 */
class LORVANE_INTERNAL_EXPORT CaseReader
{
public:
    explicit CaseReader(StoreConnection &connection) : m_connection(connection) {}

    /// The building key (幢编号) of the case's filing row, or nothing when the case has none;
    /// @p project reads a project case's filing.
    std::optional<QString> filedBuilding(const QString &K, bool project);
    /// The case's stored layout text and its building's shape and key; nothing without a row.
    std::optional<CaseLayout> caseLayout(const QString &K);
    /// A project case's stored layout text and its count of buildings (as 特殊层户数).
    std::optional<CaseLayout> projectLayout(const QString &K);
    /// The stored layout text of either kind of case; empty when there is none.
    QString storedLayoutText(const QString &K, bool project);
    /// Whether the case's layout was drawn by hand (it has a 楼盘表 row).
    bool isHandMade(const QString &K);

    /// The buildings of a project case with their labels, in the order the layout places them.
    QList<ProjectBuilding> projectBuildingLabels(const QString &K);
    /// The buildings of a project case with their states.
    QList<ProjectBuilding> projectBuildings(const QString &K);

    /// The rooms listed in the case, with their states.
    QList<StoredRoom> caseRooms(const QString &K);
    /// The rooms listed in the case's building (as the layout colouring reads them).
    QList<StoredRoom> caseRoomsWithLayout(const QString &K);
    /// The rooms of the case's building numbered @p number.
    QList<StoredRoom> caseRoomsNumbered(const QString &K, const QString &number);
    /// The room with key @p key; nothing when there is none.
    std::optional<StoredRoom> roomByKey(qlonglong key);
    /// The key of the room of building @p B numbered @p number; empty when there is none.
    QString roomKeyInBuilding(const QString &B, const QString &number);
    /**
     * The rooms of the case in key order, each with its floor label taken from its identifier
     * (placement order). Floors below ground end their label at the second "-".
     */
    QList<StoredRoom> listedRooms(const QString &K);

    /// Replaces the rows of the scratch table OwnerRoom(层次, 房号, 房号标识, 房间编号).
    void refillOwnerRoom(const QList<StoredRoom> &rooms);
    /// The scratch table's rows by key.
    QList<StoredRoom> ownerRoomsOrdered();

private:
    QList<StoredRoom> rooms(const QString &label, const QVariantMap &params);

    StoreConnection &m_connection;
};

} // namespace lorvane
