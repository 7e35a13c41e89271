#pragma once

#include "lorvane_export.h"

#include "model/RoomRule.h"

#include "store/SqlDialect.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

struct Statement;

/**
 * The building table's data store: the one connection to the registry database, the statement
 * catalogue run by label with bound values, key issue, and the scratch listing table.
 *
 * Every failure throws LorvaneDbError carrying the statement's label and the driver's text.
 * Keys (幢编号, 层编号, 房间编号) travel as decimal texts, as the grid model keeps them.
 * Methods that run several statements do so inside one Transaction: all of it lands or none.
 */
class LORVANE_INTERNAL_EXPORT BuildingStore
{
public:
    /**
     * All-or-nothing scope. The outermost Transaction begins and commits; nested ones only join
     * it. Leaving any scope without commit() rolls the whole outermost transaction back: an inner
     * scope abandoned without commit makes the outer commit() roll back and throw.
     */
    class Transaction
    {
    public:
        explicit Transaction(BuildingStore &store);
        ~Transaction();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;
        void commit();

    private:
        BuildingStore &m_store;
        bool m_done = false;
    };

    /**
     * The rooms of one building and the rooms listed in one case, read once for a layout write
     * instead of once per room: on a server each lookup is a round trip. The store keeps it up
     * to date with the rooms and case rows the write adds.
     */
    struct KnownRooms
    {
        QHash<QString, QString> byFloorAndNumber; ///< floorAndNumber(label, number) -> lowest key
        QSet<QString> inCase;                     ///< keys listed in the case
        QStringList issued;                       ///< room keys issued ahead (reserveRoomKeys), unused yet
    };

    /// The find/replace settings of one rule (written only when the table has FindSeed).
    struct RoomRuleSeeds
    {
        QString findSeed, replaceSeed, place;
        int incReplace = 0;
    };

    BuildingStore();
    ~BuildingStore();
    BuildingStore(const BuildingStore &) = delete;
    BuildingStore &operator=(const BuildingStore &) = delete;

    /**
     * A key as the statements bind it: keys are kept as texts by the model but compared with
     * integer columns, so a number binds as a number and anything else (an empty key, say) as
     * NULL, which matches no row on every server instead of being a type error on some.
     */
    static QVariant keyValue(const QString &key);

    /// Opens the connection described by @p connString (see ConnectionString); throws on failure.
    void open(const QString &connString);
    bool isOpen() const;
    QSqlDatabase database() const;

    /// Creates the tables of the registry database on this connection.
    void createSchema();
    /// Creates the tables on any open database the caller owns (e.g. a sample-data generator).
    static void createSchema(QSqlDatabase db);

    /// Runs a catalogue statement that returns rows; each row maps column name to value.
    QList<QVariantMap> query(const QString &label, const QVariantMap &params = {});
    /// Runs a catalogue statement that returns no rows.
    void execute(const QString &label, const QVariantMap &params = {});
    QStringList labels() const;
    /// Placeholder names of @p label's statement, without the colon; empty for an unknown label.
    QStringList parameters(const QString &label) const;
    /// Called with the label of every statement just before it runs (tests, diagnostics).
    void setTrace(std::function<void(const QString &label)> trace);

    // Key issue: each inserts the new row and returns its key.
    QString GetMaxHouse();
    QString GetMaxLayerID();
    QString GetMaxRoom(const QString &houseId);

    // Columns
    /// Whether tabRoomSetup has a userid column (any letter case); cached per connection.
    bool HasUserIdColumn();
    /// Whether @p table has a column @p column (any letter case); @p table must be a plain identifier.
    bool ColumnExists(const QString &table, const QString &column);

    // Room-numbering rules
    /// Makes sure rules 1 and 2 exist for @p userId (shared rules when there is no userid column).
    void SeedRoomRules(const QString &userId);
    /// Rule @p id (1 or 2); the user condition applies when the column exists and @p userId is set.
    std::optional<QVariantMap> OpenRoomRule(int id, const QString &userId);
    /// Updates rule @p id or inserts it when missing; @p seeds are written when the table has them.
    void saveRoomRule(int id, const QString &userId, const RoomRule &rule,
                      const std::optional<RoomRuleSeeds> &seeds = std::nullopt);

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
    /// The key of KnownRooms::byFloorAndNumber.
    static QString floorAndNumber(const QString &floor, const QString &room);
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

    // Statement families of layout writing. Each list names what the layout keeps; an empty
    // list is refused with LorvaneDbError before anything runs.
    void delStaleFloors(const QString &K, const QString &B, const QStringList &floorLabels);
    /// @p rooms names each room the layout keeps by floorAndNumber(floor label, number): a room of
    /// another floor with a number the layout keeps is stale all the same.
    void delStaleRooms(const QString &K, const QString &B, const QStringList &rooms);
    /// Building @p label of project case @p K with tag @p tag, one floor and one room; returns its key.
    QString upsertProjectBuilding(const QString &K, const QString &label, const QString &tag,
                                  const QString &floorLabel, const QString &roomNumber);
    /// Removes the project's buildings whose 幢号 is not in @p labels; returns how many remain.
    int delStaleProjectBuildings(const QString &K, const QStringList &labels);

    // Statement families of editing
    void delBuilding(const QString &K, const QString &B);
    void delRoom(const QString &K, const QString &roomKey);
    void renameFloor(const QString &K, const QString &oldName, const QString &newName);
    void renameFloorByKey(const QString &K, const QString &floorKey, const QString &newName);
    void delFloorRooms(const QString &K, const QString &B, const QString &floorLabel);
    void delRoomsByNumber(const QString &K, const QString &B, const QString &roomNumber);
    /// Runs a catalogue statement that returns no rows; the number of rows it changed.
    int executeCounted(const QString &label, const QVariantMap &params = {});
    /**
     * The free rooms of floor @p floorLabel of building @p B and their case rows go; the floor
     * record only when some room went and none is left on it. Returns the rooms deleted.
     */
    int delFloorRoomsCounted(const QString &K, const QString &B, const QString &floorLabel);
    /// The free room numbered @p roomNumber on floor @p floorLabel only, with its case rows.
    void delRoomsByNumberOnFloor(const QString &K, const QString &B, const QString &roomNumber,
                                 const QString &floorLabel);
    /// Floor @p oldKey joins floor @p newKey under @p newName: labels, identifiers, rooms, record.
    void joinFloors(const QString &K, const QString &oldKey, const QString &newKey, const QString &newName);

    // Scratch listing table OwnerRoom(层次, 房号, 房号标识, 房间编号), in memory, made on first use
    /// Replaces the table's rows; each row maps the four column names to values.
    void refillOwnerRoom(const QList<QVariantMap> &rows);
    QList<QVariantMap> ownerRoomsOrdered();

private:
    QSqlDatabase &connectionFor(const Statement &statement);
    /// Runs a statement on its prepared query, which stays the store's; read it before the next run.
    QSqlQuery &run(const QString &label, const QVariantMap &params);
    QSqlQuery &preparedQuery(QSqlDatabase &db, const Statement &statement, const QString &sql);
    void dropPrepared();
    QVariant scalar(const QString &label, const QVariantMap &params);
    QString issueKey(SqlDialect::KeyKind kind, qint64 houseId = 0);
    void requireOpen(const QString &label) const;
    void ensureScratch();
    QString floorKeyOrNew(const QString &B, const QString &floorLabel);
    void runFamily(const QStringList &labels, const QVariantMap &params);

    QString m_name;
    QString m_scratchName;
    QSqlDatabase m_db;
    QSqlDatabase m_scratch;
    std::unordered_map<const Statement *, std::unique_ptr<QSqlQuery>> m_prepared; ///< per connection
    std::unique_ptr<SqlDialect> m_dialect;
    std::optional<bool> m_hasUserId;
    std::function<void(const QString &)> m_trace;
    int m_depth = 0;
    bool m_rollbackOnly = false;
};
