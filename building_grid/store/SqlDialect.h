#pragma once

#include <QSqlDatabase>
#include <QString>

#include <memory>

/**
 * The one place where the database servers differ: functions the statements rely on that a
 * server lacks, how new keys are issued, and which schema script creates the tables.
 *
 * The base class is written in the subset every supported server understands; a server that
 * needs more overrides the hooks. All failures throw LorvaneDbError.
 */
class SqlDialect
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
     * Issues a key not yet taken and inserts its row, so that the update statements that follow
     * find it: 房屋表 for House, 房屋层表 for Layer, 房间表 with 幢编号 = @p houseId for Room.
     * Meant to run inside the caller's transaction.
     */
    virtual qint64 issueKey(QSqlDatabase &db, KeyKind kind, qint64 houseId = 0) const;

    /// Qt resource path of the schema script, empty when this server has none.
    virtual QString schemaResource() const;

    /// Runs the schema script (statements separated by lines holding only ";") in one transaction.
    void createSchema(QSqlDatabase &db) const;

    /// The label a key kind has in error reports: GetMaxHouse, GetMaxLayerID, GetMaxRoom.
    static QString keyLabel(KeyKind kind);
};
