#pragma once

#include "lorvane_export.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace lorvane {

/**
 * The one place where the database servers differ: functions the statements rely on that a
 * server lacks, how new keys are issued, and which schema script creates the tables.
 *
 * The base class is written in the subset every supported server understands; a server that
 * needs more overrides the hooks. All failures throw LorvaneDbError.
 */
class LORVANE_INTERNAL_EXPORT SqlDialect
{
public:
    /// The three key-issue routines the registry database provides.
    enum class KeyKind { House, Layer, Room };

    virtual ~SqlDialect();

    /// The dialect for a Qt driver name ("QSQLITE", "QPSQL", "QODBC", ...).
    static std::unique_ptr<SqlDialect> forDriver(const QString &driverName);

    /// Readies a freshly opened connection (e.g. registers missing server functions).
    virtual void prepareConnection(QSqlDatabase &db) const;

    /**
     * The driver's connect options: the host's @p given ones, plus the office's 15-second limit
     * on waiting for the server (or, on a file database, for another writer) unless the host
     * set one itself.
     */
    virtual QString connectOptions(const QString &given) const;

    /**
     * Begins a write transaction; false when the driver refused (its error is on @p db).
     * A dialect whose server would otherwise let two writers read the same state first takes
     * the write lock here.
     */
    virtual bool beginWrite(QSqlDatabase &db) const;

    /**
     * Issues a key not yet taken and inserts its row, so that the update statements that follow
     * find it: 房屋表 for House, 房屋层表 for Layer, 房间表 with 幢编号 = @p houseId for Room.
     * Meant to run inside the caller's write transaction (see beginWrite).
     */
    virtual qint64 issueKey(QSqlDatabase &db, KeyKind kind, qint64 houseId = 0);

    /// @p count keys at once, as issueKey gives them one by one; a server may do it in one trip.
    virtual QList<qint64> issueKeys(QSqlDatabase &db, KeyKind kind, qint64 houseId, int count);

    /// Drops the prepared statements the dialect keeps; called before its connection closes.
    virtual void releaseQueries();

    /// Qt resource path of the schema script, empty when this server has none.
    virtual QString schemaResource() const;

    /// Runs the schema script (statements separated by lines holding only ";") in one transaction.
    void createSchema(QSqlDatabase &db) const;

    /// The label a key kind has in error reports: GetMaxHouse, GetMaxLayerID, GetMaxRoom.
    static QString keyLabel(KeyKind kind);

protected:
    /// The table and key column a key kind issues: 房屋表.幢编号, 房屋层表.层编号, 房间表.房间编号.
    static QString keyTable(KeyKind kind);
    static QString keyColumn(KeyKind kind);
    /// @p given with `name=value` put in front, unless @p given already names the option.
    static QString withOption(const QString &given, const QString &name, const QString &value);
};

} // namespace lorvane
