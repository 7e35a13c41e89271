/*
 * Reads one case's registry rows through the shared StoreConnection and turns each result row, a
 * map from column name to value, into the store's typed rows by column name. Each public read runs
 * one labelled statement. The single-row reads take the first row returned and give nothing when
 * no row comes back. For a case with floors below ground, the room listing goes through a scratch
 * table: refillOwnerRoom replaces that table's rows inside a scratch transaction, and
 * ownerRoomsOrdered then reads them back as one list.
 */
#include "store/CaseReader.h"

#include "store/LorvaneDbError.h"
#include "store/StoreConnection.h"

#include <QSqlError>

namespace lorvane {

namespace {

// Binds the case key under "k", the parameter name every case statement here expects.
QVariantMap caseParams(const QString &K)
{
    return {{QStringLiteral("k"), K}};
}

QString text(const QVariantMap &row, const char *column)
{
    // A column missing from the row yields an empty text, because QVariantMap::value returns an
    // invalid QVariant.
    return row.value(QString::fromUtf8(column)).toString();
}

StoredRoom storedRoom(const QVariantMap &row)
{
    // Brace initialisation follows StoredRoom's member order, so reordering those members would
    // silently swap these columns.
    return {text(row, "房间编号"), text(row, "房号"),   text(row, "层次"),
            text(row, "房号标识"), text(row, "幢编号"), RoomStates::fromRow(row)};
}

CaseLayout caseLayoutOf(const QVariantMap &row)
{
    // "chess" is the stored layout text; the shape is read from the same row.
    return {text(row, "chess"), text(row, "幢编号"), BuildingShape::fromRow(row)};
}

ProjectBuilding projectBuilding(const QVariantMap &row)
{
    return {text(row, "幢号"), text(row, "幢号标识"), text(row, "幢编号"), text(row, "备案状态")};
}

QList<ProjectBuilding> projectBuildingsOf(const QList<QVariantMap> &rows)
{
    QList<ProjectBuilding> buildings;
    buildings.reserve(rows.size());
    for (const QVariantMap &row : rows)
        buildings.append(projectBuilding(row));
    return buildings;
}

} // namespace

std::optional<QString> CaseReader::filedBuilding(const QString &K, bool project)
{
    // @p project picks which filing statement runs; if several rows come back, the first one wins.
    const QList<QVariantMap> rows = m_connection.query(
        project ? QStringLiteral("SelProjectFiling") : QStringLiteral("SelCaseFiling"), caseParams(K));
    if (rows.isEmpty())
        return std::nullopt;
    return text(rows.first(), "幢编号");
}

std::optional<CaseLayout> CaseReader::caseLayout(const QString &K)
{
    const QList<QVariantMap> rows = m_connection.query(QStringLiteral("SelCaseLayout"), caseParams(K));
    if (rows.isEmpty())
        return std::nullopt;
    return caseLayoutOf(rows.first());
}

std::optional<CaseLayout> CaseReader::projectLayout(const QString &K)
{
    const QList<QVariantMap> rows = m_connection.query(QStringLiteral("SelProjectLayout"), caseParams(K));
    if (rows.isEmpty())
        return std::nullopt;
    return caseLayoutOf(rows.first());
}

QString CaseReader::storedLayoutText(const QString &K, bool project)
{
    // A missing layout row and an empty stored text both come out as an empty QString, so callers
    // cannot tell them apart.
    const std::optional<CaseLayout> layout = project ? projectLayout(K) : caseLayout(K);
    return layout ? layout->chess : QString();
}

bool CaseReader::isHandMade(const QString &K)
{
    // Only whether any row exists matters; the row's contents are never read.
    return !m_connection.query(QStringLiteral("SelEstate"), caseParams(K)).isEmpty();
}

QList<ProjectBuilding> CaseReader::projectBuildingLabels(const QString &K)
{
    return projectBuildingsOf(m_connection.query(QStringLiteral("SelProjectBuildingLabels"), caseParams(K)));
}

QList<ProjectBuilding> CaseReader::projectBuildings(const QString &K)
{
    return projectBuildingsOf(m_connection.query(QStringLiteral("SelProjectBuildings"), caseParams(K)));
}

QList<StoredRoom> CaseReader::rooms(const QString &label, const QVariantMap &params)
{
    const QList<QVariantMap> rows = m_connection.query(label, params);
    QList<StoredRoom> rooms;
    rooms.reserve(rows.size());
    for (const QVariantMap &row : rows)
        rooms.append(storedRoom(row));
    return rooms;
}

QList<StoredRoom> CaseReader::caseRooms(const QString &K)
{
    return rooms(QStringLiteral("SelCaseRooms"), caseParams(K));
}

QList<StoredRoom> CaseReader::caseRoomsWithLayout(const QString &K)
{
    return rooms(QStringLiteral("SelCaseRoomsWithLayout"), caseParams(K));
}

QList<StoredRoom> CaseReader::caseRoomsNumbered(const QString &K, const QString &number)
{
    return rooms(QStringLiteral("SelRoomOfCase"), {{QStringLiteral("k"), K}, {QStringLiteral("r"), number}});
}

std::optional<StoredRoom> CaseReader::roomByKey(qlonglong key)
{
    // The key is bound as a number, unlike the text keys the other reads bind.
    const QList<StoredRoom> found = rooms(QStringLiteral("SelRoomByKey"), {{QStringLiteral("key"), key}});
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QString CaseReader::roomKeyInBuilding(const QString &B, const QString &number)
{
    const QList<QVariantMap> rows = m_connection.query(
        QStringLiteral("SelRoomInBuilding"), {{QStringLiteral("b"), B}, {QStringLiteral("r"), number}});
    return rows.isEmpty() ? QString() : text(rows.first(), "房间编号");
}

QList<StoredRoom> CaseReader::listedRooms(const QString &K)
{
    const QVariantMap params = caseParams(K);
    // This statement only probes for basement rooms. When it returns nothing, one ordered
    // statement is enough and the scratch table is left untouched.
    if (m_connection.query(QStringLiteral("SelCaseBasementRooms"), params).isEmpty())
        return rooms(QStringLiteral("SelCaseRoomsOrdered"), params);
    // Floors below ground end their label at the second "-": both listings go through the
    // scratch table so that they come back as one, in key order.
    QList<StoredRoom> listed = rooms(QStringLiteral("SelCaseRoomsPositive"), params);
    listed += rooms(QStringLiteral("SelCaseRoomsNegative"), params);
    refillOwnerRoom(listed);
    // The rows come back in the scratch table's order, not in the order they were appended above.
    return ownerRoomsOrdered();
}

void CaseReader::refillOwnerRoom(const QList<StoredRoom> &rooms)
{
    QSqlDatabase &scratch = m_connection.scratch();
    const QString label = QStringLiteral("OwnerRoom");
    // The transaction is opened on the scratch database, not the registry connection, so the
    // registry never sees these writes.
    if (!scratch.transaction())
        throw LorvaneDbError(label, scratch.lastError().text());
    try {
        // Deleting first keeps rows from an earlier case out of the listing.
        m_connection.execute(QStringLiteral("DelOwnerRoom"));
        for (const StoredRoom &room : rooms) {
            m_connection.execute(QStringLiteral("InsOwnerRoom"),
                                 {{QStringLiteral("floor"), room.floor},
                                  {QStringLiteral("r"), room.number},
                                  {QStringLiteral("i"), room.identifier},
                                  {QStringLiteral("key"), StoreConnection::keyValue(room.key)}});
        }
    } catch (...) {
        // A failed delete or insert leaves the scratch table with its previous rows before the
        // error propagates.
        scratch.rollback();
        throw;
    }
    if (!scratch.commit()) {
        // The driver's error text is captured before rollback, since a rollback can replace
        // lastError.
        const QString error = scratch.lastError().text();
        scratch.rollback();
        throw LorvaneDbError(label, error);
    }
}

QList<StoredRoom> CaseReader::ownerRoomsOrdered()
{
    return rooms(QStringLiteral("SelOwnerRoomsOrdered"), {});
}

} // namespace lorvane
