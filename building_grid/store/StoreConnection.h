#pragma once

#include "lorvane_export.h"

#include "store/SqlDialect.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

namespace lorvane {

struct Statement;

/**
 * The one connection to the registry database that the store's repositories share: the
 * server's dialect, transactions, and the statement catalogue run by label on prepared queries.
 * Labels and rows as maps stay inside the store; the repositories turn them into typed rows.
 *
 * Every failure throws LorvaneDbError carrying the statement's label and the driver's text.
 */
class LORVANE_INTERNAL_EXPORT StoreConnection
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
        explicit Transaction(StoreConnection &connection);
        ~Transaction();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;
        void commit();

    private:
        StoreConnection &m_connection;
        bool m_done = false;
    };

    StoreConnection();
    ~StoreConnection();
    StoreConnection(const StoreConnection &) = delete;
    StoreConnection &operator=(const StoreConnection &) = delete;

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
    void requireOpen(const QString &label) const;

    /// Creates the tables of the registry database on this connection.
    void createSchema();
    /// Creates the tables on any open database the caller owns (e.g. a sample-data generator).
    static void createSchema(QSqlDatabase db);

    /// Runs a catalogue statement that returns rows; each row maps column name to value.
    QList<QVariantMap> query(const QString &label, const QVariantMap &params = {});
    /// Runs a catalogue statement that returns no rows.
    void execute(const QString &label, const QVariantMap &params = {});
    /// Runs a catalogue statement that returns no rows; the number of rows it changed.
    int executeCounted(const QString &label, const QVariantMap &params = {});
    /// The first column of the first row, or an invalid value when there is none.
    QVariant scalar(const QString &label, const QVariantMap &params = {});
    QStringList labels() const;
    /// Placeholder names of @p label's statement, without the colon; empty for an unknown label.
    QStringList parameters(const QString &label) const;
    /// Called with the label of every statement just before it runs (tests, diagnostics).
    void setTrace(std::function<void(const QString &label)> trace);

    /// A new key of @p kind with its row, in its own (or the caller's) transaction.
    qint64 issueKey(SqlDialect::KeyKind kind, qint64 houseId = 0);
    /// @p count new keys of @p kind at once, each with its row.
    QList<qint64> issueKeys(SqlDialect::KeyKind kind, qint64 houseId, int count);

    /// Whether tabRoomSetup has a userid column (any letter case); cached per connection.
    bool hasUserIdColumn();
    /// Whether @p table has a column @p column (any letter case); @p table must be a plain identifier.
    bool columnExists(const QString &table, const QString &column);

    /// The in-memory scratch database, made on first use with its OwnerRoom table.
    QSqlDatabase &scratch();

private:
    QSqlDatabase &connectionFor(const Statement &statement);
    /// Runs a statement on its prepared query, which stays the connection's; read it before the next run.
    QSqlQuery &run(const QString &label, const QVariantMap &params);
    QSqlQuery &preparedQuery(QSqlDatabase &db, const Statement &statement, const QString &sql);
    void dropPrepared();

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

} // namespace lorvane
