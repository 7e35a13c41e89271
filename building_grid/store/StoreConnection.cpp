/*
 * Runs labelled catalogue statements against one registry database through Qt SQL, plus an
 * in-memory SQLite scratch connection made on demand for the OwnerRoom table. open parses the
 * connection string, picks a SqlDialect for the driver and checks the database before any
 * statement runs. run finds the statement, turns null texts into empty ones, binds values by
 * position and executes on a query prepared once per statement; query, execute, scalar and
 * executeCounted read that query and then finish it. Transaction scopes share m_depth and
 * m_rollbackOnly on the connection, so nested scopes join one outer transaction. Prepared queries
 * are dropped before the connections they were prepared on.
 */
#include "store/StoreConnection.h"

#include "store/ConnectionString.h"
#include "store/LorvaneDbError.h"
#include "store/SqliteDialect.h"
#include "store/StatementCatalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>

namespace lorvane {

namespace {

// Shared by all connections: each constructor takes the next number, so no two connections
// register the same Qt connection name, even when built on different threads.
std::atomic<int> g_connectionCount{0};

// Label carried by every error raised while opening a connection.
const QString kInitDb = QStringLiteral("InitDB");

/// A null QString binds as SQL NULL; the statements mean an empty text.
QVariant nonNull(const QVariant &v)
{
    // Only text variants change. A null QVariant of another type, such as the NULL key from
    // keyValue, passes through, so keys can still bind as NULL.
    if (v.typeId() == QMetaType::QString && v.toString().isNull())
        return QVariant(QStringLiteral(""));
    return v;
}

// Copies the map with nonNull applied to each value; the keys stay the same, so bind still finds
// every placeholder.
QVariantMap withoutNulls(const QVariantMap &params)
{
    QVariantMap out;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        out.insert(it.key(), nonNull(*it));
    return out;
}

// Letters (Unicode ones included), digits and underscores, not starting with a digit:
// "tabRoomSetup" and 房间表 pass, while "1x", "a b" and "t;x" fail.
bool isPlainIdentifier(const QString &name)
{
    if (name.isEmpty() || name.at(0).isDigit())
        return false;
    for (const QChar c : name) {
        if (!c.isLetterOrNumber() && c != u'_')
            return false;
    }
    return true;
}

/// SQLite makes any file it is asked to open: a mistyped path would open an empty registry.
void requireSqliteFile(const ConnectionString &cs)
{
    // A blank or whitespace-only name is refused even with Create=yes, since there is no file to
    // make.
    if (cs.database.trimmed().isEmpty())
        throw LorvaneDbError(kInitDb, QStringLiteral("no database file given"));
    // In-memory databases and Create=yes skip the existence check; any other SQLite file must
    // already exist.
    if (cs.isMemory() || cs.create || QFileInfo::exists(cs.database))
        return;
    throw LorvaneDbError(kInitDb, QStringLiteral("the database file %1 does not exist (add Create=yes to the "
                                                 "connection string to make a new registry)")
                                      .arg(QDir::toNativeSeparators(cs.database)));
}

// The handle is closed and cleared before removeDatabase because Qt removes a named connection
// cleanly only when no QSqlDatabase still refers to it. The call does nothing harmful on a handle
// that was never opened or a name that was never registered.
void dropConnection(QSqlDatabase &db, const QString &name)
{
    if (db.isValid())
        db.close();
    db = QSqlDatabase();
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
}

} // namespace

// Surrounding spaces are ignored: " 42 " binds as 42, while "", "4a" or "x" give a NULL typed as
// qlonglong, so the driver still sees an integer parameter.
QVariant StoreConnection::keyValue(const QString &key)
{
    bool ok = false;
    const qlonglong n = key.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(QMetaType::fromType<qlonglong>());
}

// ---- Transaction ----------------------------------------------------------------------------

StoreConnection::Transaction::Transaction(StoreConnection &connection) : m_connection(connection)
{
    // Only the outermost scope (depth 0) starts a write through the dialect and clears a stale
    // rollback flag; inner scopes only raise the depth. If beginWrite fails, the depth is not
    // raised.
    m_connection.requireOpen(QStringLiteral("Transaction"));
    if (m_connection.m_depth == 0) {
        if (!m_connection.m_dialect->beginWrite(m_connection.m_db))
            throw LorvaneDbError(QStringLiteral("Transaction"), m_connection.m_db.lastError().text());
        m_connection.m_rollbackOnly = false;
    }
    ++m_connection.m_depth;
}

StoreConnection::Transaction::~Transaction()
{
    if (m_done)
        return;
    // An abandoned outermost scope rolls back at once. An abandoned inner scope cannot roll back
    // alone, so it marks the outer transaction rollback-only.
    if (--m_connection.m_depth == 0) {
        m_connection.m_db.rollback();
        m_connection.m_rollbackOnly = false;
    } else {
        m_connection.m_rollbackOnly = true;
    }
}

void StoreConnection::Transaction::commit()
{
    if (m_done)
        return;
    m_done = true;
    // Inner commits only lower the depth; only the outermost commit reaches the database. m_done
    // is set first, so after a throw below the destructor does not lower the depth a second time.
    if (--m_connection.m_depth > 0)
        return;
    QSqlDatabase &db = m_connection.m_db;
    // Example: the outer scope opens (depth 1), an inner scope opens (2) and is left by an
    // exception (depth 1, flag set). The outer commit brings the depth to 0, sees the flag, rolls
    // back and throws.
    if (m_connection.m_rollbackOnly) {
        m_connection.m_rollbackOnly = false;
        db.rollback();
        throw LorvaneDbError(QStringLiteral("Transaction"),
                             QStringLiteral("a step failed inside the transaction; nothing was written"));
    }
    // The failed commit is rolled back so the connection is not left inside a transaction. The
    // error keeps the driver's text read before the rollback.
    if (!db.commit()) {
        const QString text = db.lastError().text();
        db.rollback();
        throw LorvaneDbError(QStringLiteral("Transaction"), text);
    }
}

// ---- Connection -----------------------------------------------------------------------------

StoreConnection::StoreConnection()
{
    // Both names share the number: the third connection built uses lorvane-store-3 and
    // lorvane-scratch-3.
    const int n = ++g_connectionCount;
    m_name = QStringLiteral("lorvane-store-%1").arg(n);
    m_scratchName = QStringLiteral("lorvane-scratch-%1").arg(n);
}

StoreConnection::~StoreConnection()
{
    dropPrepared(); // prepared statements go before their connections
    dropConnection(m_scratch, m_scratchName);
    dropConnection(m_db, m_name);
}

void StoreConnection::open(const QString &connString)
{
    // Parsing and the file check run before the current connection is dropped, so a bad connection
    // string leaves an already open connection in place.
    const ConnectionString cs = ConnectionString::parse(connString);
    if (cs.isSqlite())
        requireSqliteFile(cs);
    // State tied to the old connection is reset: cached queries, the userid answer and the
    // transaction depth. The scratch connection is kept.
    dropPrepared();
    dropConnection(m_db, m_name);
    m_hasUserId.reset();
    m_depth = 0;
    m_rollbackOnly = false;

    // If the driver is not valid, the name is unregistered again so a later open can reuse it. An
    // empty driver message becomes "driver … not loaded".
    m_db = QSqlDatabase::addDatabase(cs.driver, m_name);
    if (!m_db.isValid()) {
        const QString text = m_db.lastError().text();
        dropConnection(m_db, m_name);
        throw LorvaneDbError(kInitDb,
                             text.isEmpty() ? QStringLiteral("driver %1 not loaded").arg(cs.driver) : text);
    }
    m_db.setDatabaseName(cs.database);
    m_db.setHostName(cs.host);
    // A port of 0 or less leaves the driver's default.
    if (cs.port > 0)
        m_db.setPort(cs.port);
    m_db.setUserName(cs.user);
    m_db.setPassword(cs.password);
    // The dialect also turns the string's options into the driver's connect options, so it must be
    // chosen before setConnectOptions.
    m_dialect = SqlDialect::forDriver(cs.driver);
    m_db.setConnectOptions(m_dialect->connectOptions(cs.options));

    try {
        if (!m_db.open())
            throw LorvaneDbError(kInitDb, m_db.lastError().text());
        if (cs.isSqlite()) {
            // SQLite opens files lazily; a probe surfaces "not a database" and the like now.
            QSqlQuery probe(m_db);
            if (!probe.exec(QStringLiteral("select count(*) from sqlite_master")))
                throw LorvaneDbError(kInitDb, probe.lastError().text());
        }
        // The schema brings what a server lacks, so it goes first; then the connection is checked.
        if (cs.create)
            m_dialect->createSchema(m_db);
        m_dialect->prepareConnection(m_db);
    } catch (...) {
        // Any failure while opening drops the connection, so isOpen() reports false rather than
        // leaving a half-prepared connection; the old connection is already gone by then.
        dropConnection(m_db, m_name);
        throw;
    }
}

bool StoreConnection::isOpen() const
{
    // isValid covers the default handle held before the first open and after dropConnection.
    return m_db.isValid() && m_db.isOpen();
}

QSqlDatabase StoreConnection::database() const
{
    return m_db;
}

void StoreConnection::createSchema()
{
    requireOpen(QStringLiteral("createSchema"));
    m_dialect->createSchema(m_db);
    // New tables may add the userid column, so the cached answer is forgotten.
    m_hasUserId.reset();
}

void StoreConnection::createSchema(QSqlDatabase db)
{
    if (!db.isValid() || !db.isOpen())
        throw LorvaneDbError(QStringLiteral("createSchema"), QStringLiteral("the database is not open"));
    // Uses a fresh dialect for that database's driver and touches none of this object's state.
    SqlDialect::forDriver(db.driverName())->createSchema(db);
}

void StoreConnection::requireOpen(const QString &label) const
{
    if (!isOpen())
        throw LorvaneDbError(label, QStringLiteral("the database is not open"));
}

// ---- Running statements ---------------------------------------------------------------------

void StoreConnection::dropPrepared()
{
    // The cached queries are destroyed first, then the dialect's releaseQueries is called; no
    // cached query outlives its connection.
    m_prepared.clear();
    if (m_dialect)
        m_dialect->releaseQueries();
}

QSqlDatabase &StoreConnection::connectionFor(const Statement &statement)
{
    // Scratch statements get the in-memory connection, opened on demand. Every other statement
    // needs the main connection open and fails with its own label otherwise.
    if (statement.scratch)
        return scratch();
    requireOpen(statement.label);
    return m_db;
}

QSqlQuery &StoreConnection::run(const QString &label, const QVariantMap &params)
{
    const Statement *statement = StatementCatalogue::instance().find(label);
    if (!statement)
        throw LorvaneDbError(label, QStringLiteral("no statement with this label"));
    QSqlDatabase &db = connectionFor(*statement);
    // bind throws when a value is missing, so the trace below never lists a statement that did not
    // get all its values.
    const StatementCatalogue::Bound bound = StatementCatalogue::bind(*statement, withoutNulls(params));
    if (m_trace)
        m_trace(label);

    // Values bind by position: index 0 is the first '?', and a placeholder used twice appears
    // twice in the list. The returned reference is the cached query, so a later run of the same
    // label rebinds and re-executes it.
    QSqlQuery &q = preparedQuery(db, *statement, bound.sql);
    for (qsizetype i = 0; i < bound.values.size(); ++i)
        q.bindValue(int(i), bound.values.at(i));
    if (!q.exec()) {
        const QString text = q.lastError().text();
        // The query is finished before throwing so the cached query can run again on the next
        // call.
        q.finish();
        throw LorvaneDbError(label, text);
    }
    return q;
}

QSqlQuery &StoreConnection::preparedQuery(QSqlDatabase &db, const Statement &statement, const QString &sql)
{
    // A layout write runs the same few statements thousands of times: preparing each once per
    // connection saves most of the work.
    std::unique_ptr<QSqlQuery> &slot = m_prepared[&statement];
    if (slot)
        return *slot;
    slot = std::make_unique<QSqlQuery>(db);
    // Forward-only, since every reader walks the rows once in order.
    slot->setForwardOnly(true);
    if (!slot->prepare(sql)) {
        const QString text = slot->lastError().text();
        // A failed prepare empties the slot, so the next call prepares again instead of reusing a
        // broken query.
        slot.reset();
        throw LorvaneDbError(statement.label, text);
    }
    return *slot;
}

QList<QVariantMap> StoreConnection::query(const QString &label, const QVariantMap &params)
{
    QSqlQuery &q = run(label, params);
    QList<QVariantMap> rows;
    while (q.next()) {
        // Column names are taken as the driver reports them, so their letter case follows the
        // server.
        const QSqlRecord rec = q.record();
        QVariantMap row;
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i), rec.value(i));
        rows << row;
    }
    // Releases the result set so the cached query can run again.
    q.finish();
    return rows;
}

void StoreConnection::execute(const QString &label, const QVariantMap &params)
{
    run(label, params).finish();
}

QVariant StoreConnection::scalar(const QString &label, const QVariantMap &params)
{
    QSqlQuery &q = run(label, params);
    // No row gives an invalid QVariant, which differs from a NULL value in a row that was found.
    const QVariant value = q.next() ? q.value(0) : QVariant();
    q.finish();
    return value;
}

QStringList StoreConnection::labels() const
{
    return StatementCatalogue::instance().labels();
}

QStringList StoreConnection::parameters(const QString &label) const
{
    const Statement *statement = StatementCatalogue::instance().find(label);
    // An unknown label gives an empty list rather than an error.
    return statement ? StatementCatalogue::parameterNames(statement->sql) : QStringList();
}

void StoreConnection::setTrace(std::function<void(const QString &)> trace)
{
    m_trace = std::move(trace);
}

int StoreConnection::executeCounted(const QString &label, const QVariantMap &params)
{
    QSqlQuery &q = run(label, params);
    // Read before finish; Qt gives -1 when the driver cannot tell.
    const int affected = q.numRowsAffected();
    q.finish();
    return affected;
}

// ---- Keys -----------------------------------------------------------------------------------

qint64 StoreConnection::issueKey(SqlDialect::KeyKind kind, qint64 houseId)
{
    requireOpen(SqlDialect::keyLabel(kind));
    // A caller's open transaction is joined; a call made alone commits by itself. If the dialect
    // throws, the Transaction destructor rolls back.
    Transaction t(*this);
    if (m_trace)
        m_trace(SqlDialect::keyLabel(kind));
    const qint64 newKey = m_dialect->issueKey(m_db, kind, houseId);
    t.commit();
    return newKey;
}

QList<qint64> StoreConnection::issueKeys(SqlDialect::KeyKind kind, qint64 houseId, int count)
{
    requireOpen(SqlDialect::keyLabel(kind));
    Transaction t(*this);
    if (m_trace)
        m_trace(SqlDialect::keyLabel(kind));
    const QList<qint64> keys = m_dialect->issueKeys(m_db, kind, houseId, count);
    t.commit();
    return keys;
}

// ---- Columns ----------------------------------------------------------------------

bool StoreConnection::hasUserIdColumn()
{
    // Computed once and then cached; open and createSchema reset the cache.
    if (!m_hasUserId) {
        const QString label = QStringLiteral("HasUserIdColumn");
        requireOpen(label);
        QSqlQuery q(m_db);
        // "where 1=0" returns no rows but still gives the column list.
        if (!q.exec(QStringLiteral("select * from tabRoomSetup where 1=0")))
            throw LorvaneDbError(label, q.lastError().text());
        const QSqlRecord rec = q.record();
        bool found = false;
        for (int i = 0; i < rec.count(); ++i)
            found = found || rec.fieldName(i).compare(QStringLiteral("userid"), Qt::CaseInsensitive) == 0;
        m_hasUserId = found;
    }
    return *m_hasUserId;
}

bool StoreConnection::columnExists(const QString &table, const QString &column)
{
    const QString label = QStringLiteral("ColumnExists");
    // The table name cannot be bound, so only a plain identifier may reach the statement text.
    if (!isPlainIdentifier(table))
        throw LorvaneDbError(label, QStringLiteral("not a table name: %1").arg(table));
    requireOpen(label);
    QSqlQuery q(m_db);
    // Not cached: each call queries the table again.
    if (!q.exec(QStringLiteral("select * from %1 where 1=0").arg(table)))
        throw LorvaneDbError(label, q.lastError().text());
    // Unquoted names are case-insensitive on every server, and some report them folded (PostgreSQL
    // gives "findseed" for FindSeed): a column is there whatever the letter case.
    return q.record().indexOf(column) >= 0;
}

// ---- Scratch listing table ------------------------------------------------------------------

QSqlDatabase &StoreConnection::scratch()
{
    // Once open, the same scratch connection is reused for every later call.
    if (m_scratch.isValid() && m_scratch.isOpen())
        return m_scratch;
    const QString label = QStringLiteral("OwnerRoom");
    // Being ":memory:", the OwnerRoom rows last only as long as this connection. A failure below
    // drops it, so the next call starts again.
    m_scratch = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_scratchName);
    m_scratch.setDatabaseName(QStringLiteral(":memory:"));
    try {
        if (!m_scratch.open())
            throw LorvaneDbError(label, m_scratch.lastError().text());
        SqliteDialect().prepareConnection(m_scratch);
        QSqlQuery q(m_scratch);
        if (!q.exec(QStringLiteral(
                "create table OwnerRoom(层次 text, 房号 text, 房号标识 text, 房间编号 integer)")))
            throw LorvaneDbError(label, q.lastError().text());
    } catch (...) {
        dropConnection(m_scratch, m_scratchName);
        throw;
    }
    return m_scratch;
}

} // namespace lorvane
