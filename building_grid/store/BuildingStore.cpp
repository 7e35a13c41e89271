/*
 * Wraps one database connection to the building registry. It runs named statements from the
 * StatementCatalogue through cached prepared queries, and builds on them the key issue, upsert and
 * deletion families that layout writing and editing use. Every write opens a Transaction, and
 * these nest through a depth counter on the store: only the outermost one begins, commits or rolls
 * back, and an inner one destroyed without commit marks the whole write rollback-only. open must
 * succeed before any statement runs, and it resets the prepared statements, the user-id column
 * answer and the transaction state. A second, in-memory SQLite connection holds the OwnerRoom
 * listing table and is made on first use.
 */
#include "store/BuildingStore.h"

#include "store/ConnectionString.h"
#include "store/LorvaneDbError.h"
#include "store/SqliteDialect.h"
#include "store/StatementCatalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>

namespace {

// Numbers each store so that its two connection names are unique within the process; it is atomic
// so that stores built concurrently still get distinct numbers.
std::atomic<int> g_connectionCount{0};

// Labels that errors from open and from ensureRoom carry in place of a statement label.
const QString kInitDb = QStringLiteral("InitDB");
const QString kEnsureRecord = QStringLiteral("EnsureRecord");

// Shorthand used for every key parameter, so that keys bind as integers and a non-number binds as
// SQL NULL, as keyValue decides.
QVariant key(const QString &k)
{
    return BuildingStore::keyValue(k);
}

/// A null QString binds as SQL NULL; the statements mean an empty text.
QVariant nonNull(const QVariant &v)
{
    // Only a null string is replaced; an empty non-null string, or a value of any other type,
    // passes unchanged.
    if (v.typeId() == QMetaType::QString && v.toString().isNull())
        return QVariant(QStringLiteral(""));
    return v;
}

// Applied to every parameter map in run, so callers never need to call nonNull themselves.
QVariantMap withoutNulls(const QVariantMap &params)
{
    QVariantMap out;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        out.insert(it.key(), nonNull(*it));
    return out;
}

/// The keys in column 0 of @p rows whose column 1 is not one of @p kept.
QStringList keysNotKept(const QList<QVariantMap> &rows, const QString &keyColumn, const QString &nameColumn,
                        const QStringList &kept)
{
    // Matching is exact text, and a row without the key column yields an empty key. Example: with
    // kept {"1","2"} and rows named 1, 2 and 3, only the key of row 3 is returned. An empty kept
    // list selects every row, which is why the clean-ups call refuseEmpty first.
    const QSet<QString> keep(kept.cbegin(), kept.cend());
    QStringList keys;
    for (const QVariantMap &row : rows) {
        if (!keep.contains(row.value(nameColumn).toString()))
            keys << row.value(keyColumn).toString();
    }
    return keys;
}

// Turns each hyphen into U+2014, so "1-3" becomes "1—3"; fixDashFloorName passes the result as the
// other spelling of the label.
QString dashedLabel(const QString &floorLabel)
{
    QString dashed = floorLabel;
    dashed.replace(u'-', QChar(0x2014));
    return dashed;
}

// Accepts letters, digits and underscores, not starting with a digit: tabRoomSetup passes, while
// "2a" and "x;y" fail. Letters count in the Unicode sense, so non-Latin table names pass as well.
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
    // A blank name is refused for every SQLite connection, even when Create=yes is given.
    if (cs.database.trimmed().isEmpty())
        throw LorvaneDbError(kInitDb, QStringLiteral("no database file given"));
    // In-memory databases and an explicit create request skip the existence check.
    if (cs.isMemory() || cs.create || QFileInfo::exists(cs.database))
        return;
    throw LorvaneDbError(kInitDb, QStringLiteral("the database file %1 does not exist (add Create=yes to the "
                                                 "connection string to make a new registry)")
                                      .arg(QDir::toNativeSeparators(cs.database)));
}

/// A clean-up's list names what stays; without one it would remove everything it looks at.
void refuseEmpty(const QString &label, const QStringList &items, const QString &what)
{
    // The check runs before any transaction opens, so a refusal writes nothing at all.
    if (items.isEmpty())
        throw LorvaneDbError(label, QStringLiteral("no %1 given; an empty list would delete every one of "
                                                   "them, so nothing was deleted")
                                        .arg(what));
}

// The handle is reset before removeDatabase so that this copy no longer holds the named connection
// in use. It can be called on an invalid or already removed connection.
void dropConnection(QSqlDatabase &db, const QString &name)
{
    if (db.isValid())
        db.close();
    db = QSqlDatabase();
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
}

} // namespace

// Trims before parsing, so " 42 " gives 42, while "" or "4a" gives a null qlonglong that binds as
// SQL NULL rather than as text.
QVariant BuildingStore::keyValue(const QString &key)
{
    bool ok = false;
    const qlonglong n = key.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(QMetaType::fromType<qlonglong>());
}

// ---- Transaction ----------------------------------------------------------------------------

BuildingStore::Transaction::Transaction(BuildingStore &store) : m_store(store)
{
    // A closed store is refused before the depth changes, so a throw here leaves the count
    // untouched.
    m_store.requireOpen(QStringLiteral("Transaction"));
    // Only the outermost Transaction begins the write and clears the rollback-only flag; nested
    // ones only deepen the count.
    if (m_store.m_depth == 0) {
        if (!m_store.m_dialect->beginWrite(m_store.m_db))
            throw LorvaneDbError(QStringLiteral("Transaction"), m_store.m_db.lastError().text());
        m_store.m_rollbackOnly = false;
    }
    ++m_store.m_depth;
}

BuildingStore::Transaction::~Transaction()
{
    // A committed transaction has already lowered the depth in commit.
    if (m_done)
        return;
    // When destroyed without commit (for example while an exception unwinds), the outermost
    // transaction rolls back at once. An inner one cannot roll back alone, so it marks the whole
    // write rollback-only and the outer commit refuses it.
    if (--m_store.m_depth == 0) {
        m_store.m_db.rollback();
        m_store.m_rollbackOnly = false;
    } else {
        m_store.m_rollbackOnly = true;
    }
}

void BuildingStore::Transaction::commit()
{
    if (m_done)
        return;
    // Set before anything can throw, so the destructor does nothing even if the commit below
    // fails.
    m_done = true;
    // An inner commit only lowers the depth; the real commit waits for the outermost one.
    if (--m_store.m_depth > 0)
        return;
    QSqlDatabase &db = m_store.m_db;
    // An inner step was abandoned even though an outer caller caught its error; its partial work
    // cannot be kept apart, so the whole transaction is rolled back and reported.
    if (m_store.m_rollbackOnly) {
        m_store.m_rollbackOnly = false;
        db.rollback();
        throw LorvaneDbError(QStringLiteral("Transaction"),
                             QStringLiteral("a step failed inside the transaction; nothing was written"));
    }
    // If the commit fails, the transaction is rolled back and the driver's text is raised, so the
    // connection is not left in a transaction.
    if (!db.commit()) {
        const QString text = db.lastError().text();
        db.rollback();
        throw LorvaneDbError(QStringLiteral("Transaction"), text);
    }
}

// ---- Connection -----------------------------------------------------------------------------

BuildingStore::BuildingStore()
{
    // Stores get names such as lorvane-store-1 and lorvane-scratch-1, one pair per store, never
    // reused within a process.
    const int n = ++g_connectionCount;
    m_name = QStringLiteral("lorvane-store-%1").arg(n);
    m_scratchName = QStringLiteral("lorvane-scratch-%1").arg(n);
}

BuildingStore::~BuildingStore()
{
    dropPrepared(); // prepared statements go before their connections
    dropConnection(m_scratch, m_scratchName);
    dropConnection(m_db, m_name);
}

void BuildingStore::open(const QString &connString)
{
    // The connection string is parsed and the file checked before the current connection is
    // touched, so a bad SQLite path leaves an already open store as it was.
    const ConnectionString cs = ConnectionString::parse(connString);
    if (cs.isSqlite())
        requireSqliteFile(cs);
    // From here on the old connection is gone, and so are its prepared statements, its user-id
    // column answer and any transaction depth.
    dropPrepared();
    dropConnection(m_db, m_name);
    m_hasUserId.reset();
    m_depth = 0;
    m_rollbackOnly = false;

    m_db = QSqlDatabase::addDatabase(cs.driver, m_name);
    // An unknown driver gives an invalid handle; the name is removed again so that a later open
    // can reuse it.
    if (!m_db.isValid()) {
        const QString text = m_db.lastError().text();
        dropConnection(m_db, m_name);
        throw LorvaneDbError(kInitDb,
                             text.isEmpty() ? QStringLiteral("driver %1 not loaded").arg(cs.driver) : text);
    }
    m_db.setDatabaseName(cs.database);
    m_db.setHostName(cs.host);
    // A port of 0 or less leaves the driver's default in place.
    if (cs.port > 0)
        m_db.setPort(cs.port);
    m_db.setUserName(cs.user);
    m_db.setPassword(cs.password);
    m_dialect = SqlDialect::forDriver(cs.driver);
    m_db.setConnectOptions(m_dialect->connectOptions(cs.options));

    // Any failure from here on removes the connection, leaving the store closed (isOpen is false)
    // rather than half-open.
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
        dropConnection(m_db, m_name);
        throw;
    }
}

bool BuildingStore::isOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

// The returned handle shares this store's connection.
QSqlDatabase BuildingStore::database() const
{
    return m_db;
}

// Runs on the open connection, then forgets the user-id column answer, because the new schema may
// add that column.
void BuildingStore::createSchema()
{
    requireOpen(QStringLiteral("createSchema"));
    m_dialect->createSchema(m_db);
    m_hasUserId.reset();
}

// Static: works on any open connection, taking the dialect from its driver name, and touches no
// store's caches.
void BuildingStore::createSchema(QSqlDatabase db)
{
    if (!db.isValid() || !db.isOpen())
        throw LorvaneDbError(QStringLiteral("createSchema"), QStringLiteral("the database is not open"));
    SqlDialect::forDriver(db.driverName())->createSchema(db);
}

void BuildingStore::requireOpen(const QString &label) const
{
    // The error carries the label of the operation that needed the connection.
    if (!isOpen())
        throw LorvaneDbError(label, QStringLiteral("the database is not open"));
}

// ---- Running statements ---------------------------------------------------------------------

void BuildingStore::dropPrepared()
{
    // The store's queries are cleared before the dialect releases its own, and open and the
    // destructor call this before removing the connection.
    m_prepared.clear();
    if (m_dialect)
        m_dialect->releaseQueries();
}

QSqlDatabase &BuildingStore::connectionFor(const Statement &statement)
{
    // Statements flagged scratch go to the in-memory OwnerRoom connection, which is made on
    // demand; all others need the main connection open.
    if (statement.scratch) {
        ensureScratch();
        return m_scratch;
    }
    requireOpen(statement.label);
    return m_db;
}

// Looks the label up, binds the named parameters as positional values and runs the statement's
// cached prepared query. The returned query is that cached one, so the caller must read and finish
// it before the same label runs again; query, execute and scalar all do this.
QSqlQuery &BuildingStore::run(const QString &label, const QVariantMap &params)
{
    const Statement *statement = StatementCatalogue::instance().find(label);
    if (!statement)
        throw LorvaneDbError(label, QStringLiteral("no statement with this label"));
    QSqlDatabase &db = connectionFor(*statement);
    const StatementCatalogue::Bound bound = StatementCatalogue::bind(*statement, withoutNulls(params));
    // The trace hears the label before the statement runs, so a failing statement is still traced.
    if (m_trace)
        m_trace(label);

    QSqlQuery &q = preparedQuery(db, *statement, bound.sql);
    for (qsizetype i = 0; i < bound.values.size(); ++i)
        q.bindValue(int(i), bound.values.at(i));
    // On failure the query is finished so that the cached statement can run again, and the
    // driver's text is raised under the label.
    if (!q.exec()) {
        const QString text = q.lastError().text();
        q.finish();
        throw LorvaneDbError(label, text);
    }
    return q;
}

QSqlQuery &BuildingStore::preparedQuery(QSqlDatabase &db, const Statement &statement, const QString &sql)
{
    // A layout write runs the same few statements thousands of times: preparing each once per
    // connection saves most of the work.
    std::unique_ptr<QSqlQuery> &slot = m_prepared[&statement];
    if (slot)
        return *slot;
    slot = std::make_unique<QSqlQuery>(db);
    slot->setForwardOnly(true);
    if (!slot->prepare(sql)) {
        const QString text = slot->lastError().text();
        // A failed prepare leaves the slot empty, so the next run tries to prepare again.
        slot.reset();
        throw LorvaneDbError(statement.label, text);
    }
    return *slot;
}

QList<QVariantMap> BuildingStore::query(const QString &label, const QVariantMap &params)
{
    QSqlQuery &q = run(label, params);
    QList<QVariantMap> rows;
    while (q.next()) {
        const QSqlRecord rec = q.record();
        // Each row becomes a map from field name to value; if a row has two fields with the same
        // name, only the last one is kept.
        QVariantMap row;
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i), rec.value(i));
        rows << row;
    }
    q.finish();
    return rows;
}

void BuildingStore::execute(const QString &label, const QVariantMap &params)
{
    run(label, params).finish();
}

QVariant BuildingStore::scalar(const QString &label, const QVariantMap &params)
{
    QSqlQuery &q = run(label, params);
    // The first column of the first row, or an invalid QVariant when there are no rows, which
    // callers' toLongLong reads as 0.
    const QVariant value = q.next() ? q.value(0) : QVariant();
    q.finish();
    return value;
}

QStringList BuildingStore::labels() const
{
    return StatementCatalogue::instance().labels();
}

QStringList BuildingStore::parameters(const QString &label) const
{
    const Statement *statement = StatementCatalogue::instance().find(label);
    // An unknown label gives an empty list rather than an error.
    return statement ? StatementCatalogue::parameterNames(statement->sql) : QStringList();
}

void BuildingStore::setTrace(std::function<void(const QString &)> trace)
{
    m_trace = std::move(trace);
}

// ---- Keys -----------------------------------------------------------------------------------

QString BuildingStore::issueKey(SqlDialect::KeyKind kind, qint64 houseId)
{
    // The key is issued inside its own Transaction, which joins the caller's transaction when one
    // is open; in that case the key is kept only if the caller commits.
    requireOpen(SqlDialect::keyLabel(kind));
    Transaction t(*this);
    if (m_trace)
        m_trace(SqlDialect::keyLabel(kind));
    const qint64 newKey = m_dialect->issueKey(m_db, kind, houseId);
    t.commit();
    return QString::number(newKey);
}

QString BuildingStore::GetMaxHouse()
{
    return issueKey(SqlDialect::KeyKind::House);
}

QString BuildingStore::GetMaxLayerID()
{
    return issueKey(SqlDialect::KeyKind::Layer);
}

QString BuildingStore::GetMaxRoom(const QString &houseId)
{
    // A non-numeric building key is refused here, before any transaction starts.
    bool ok = false;
    const qint64 house = houseId.trimmed().toLongLong(&ok);
    if (!ok)
        throw LorvaneDbError(QStringLiteral("GetMaxRoom"),
                             QStringLiteral("building key is not a number: %1").arg(houseId));
    return issueKey(SqlDialect::KeyKind::Room, house);
}

// ---- Columns and rules ----------------------------------------------------------------------

bool BuildingStore::HasUserIdColumn()
{
    // Checked once and cached until open or createSchema resets it. The 1=0 query returns no rows,
    // only the column list.
    if (!m_hasUserId) {
        const QString label = QStringLiteral("HasUserIdColumn");
        requireOpen(label);
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("select * from tabRoomSetup where 1=0")))
            throw LorvaneDbError(label, q.lastError().text());
        const QSqlRecord rec = q.record();
        bool found = false;
        // The letter case is ignored, so UserId and USERID both count.
        for (int i = 0; i < rec.count(); ++i)
            found = found || rec.fieldName(i).compare(QStringLiteral("userid"), Qt::CaseInsensitive) == 0;
        m_hasUserId = found;
    }
    return *m_hasUserId;
}

// Not cached, unlike HasUserIdColumn: every call runs an empty select on the table.
bool BuildingStore::ColumnExists(const QString &table, const QString &column)
{
    const QString label = QStringLiteral("ColumnExists");
    // The table name cannot be bound, so only a plain identifier may reach the statement text.
    if (!isPlainIdentifier(table))
        throw LorvaneDbError(label, QStringLiteral("not a table name: %1").arg(table));
    requireOpen(label);
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("select * from %1 where 1=0").arg(table)))
        throw LorvaneDbError(label, q.lastError().text());
    // Unquoted names are case-insensitive on every server, and some report them folded (PostgreSQL
    // gives "findseed" for FindSeed): a column is there whatever the letter case.
    return q.record().indexOf(column) >= 0;
}

void BuildingStore::SeedRoomRules(const QString &userId)
{
    // Both rules go in one transaction, and which pair of statements runs depends on whether
    // tabRoomSetup has a user column; the Shared forms are the ones used without it.
    Transaction t(*this);
    const QVariantMap params{{QStringLiteral("user"), userId},
                             {QStringLiteral("firstbit"), QStringLiteral("楼层")},
                             {QStringLiteral("remainbit"), QStringLiteral("递增")},
                             {QStringLiteral("orie"), QStringLiteral("从左向右")}};
    if (HasUserIdColumn()) {
        execute(QStringLiteral("SeedRoomRules.rule1"), params);
        execute(QStringLiteral("SeedRoomRules.rule2"), params);
    } else {
        execute(QStringLiteral("SeedRoomRules.rule1Shared"), params);
        execute(QStringLiteral("SeedRoomRules.rule2Shared"), params);
    }
    t.commit();
}

std::optional<QVariantMap> BuildingStore::OpenRoomRule(int id, const QString &userId)
{
    // The per-user lookup is used only when a user is given and the table has the column;
    // otherwise the shared rule with that id is read. The result is the first matching row, or
    // nothing.
    const bool userMode = !userId.isEmpty() && HasUserIdColumn();
    QVariantMap params{{QStringLiteral("id"), id}};
    if (userMode)
        params.insert(QStringLiteral("user"), userId);
    const QList<QVariantMap> rows =
        query(userMode ? QStringLiteral("SelRoomRule.user") : QStringLiteral("SelRoomRule"), params);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

void BuildingStore::saveRoomRule(int id, const QString &userId, const RoomRule &rule,
                                 const std::optional<RoomRuleSeeds> &seeds)
{
    Transaction t(*this);
    const bool userMode = !userId.isEmpty() && HasUserIdColumn();
    const QString suffix = userMode ? QStringLiteral(".user") : QString();
    QVariantMap params{{QStringLiteral("id"), id},
                       {QStringLiteral("pre"), rule.pre},
                       {QStringLiteral("divide"), rule.divide},
                       {QStringLiteral("firstbit"), rule.firstbit},
                       {QStringLiteral("remainbit"), rule.remainbit},
                       {QStringLiteral("orie"), rule.orie}};
    if (userMode)
        params.insert(QStringLiteral("user"), userId);
    // Update or insert is chosen by the same lookup OpenRoomRule makes, so an existing row for
    // this id (and this user, in user mode) is updated rather than added twice.
    const bool exists = OpenRoomRule(id, userId).has_value();
    execute((exists ? QStringLiteral("SaveRoomRule.update") : QStringLiteral("SaveRoomRule.insert")) + suffix,
            params);
    // Seeds are written only when they are given and the table has a FindSeed column; otherwise
    // the rule alone is saved. The seed statement also receives all the rule fields, because
    // params is extended here, not replaced.
    if (seeds && ColumnExists(QStringLiteral("tabRoomSetup"), QStringLiteral("FindSeed"))) {
        params.insert(QStringLiteral("findseed"), seeds->findSeed);
        params.insert(QStringLiteral("replaceseed"), seeds->replaceSeed);
        params.insert(QStringLiteral("place"), seeds->place);
        params.insert(QStringLiteral("incReplace"), seeds->incReplace);
        execute(QStringLiteral("SaveRoomRule.seeds") + suffix, params);
    }
    t.commit();
}

// ---- Key issue with upsert ------------------------------------------------------------------

QString BuildingStore::EnsureRecord(const QString &table, const QVariantMap &values)
{
    // Dispatches on the table name and reads each argument from a key of values; a missing key
    // reads as an empty string. Any other table name throws.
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

QString BuildingStore::ensureBuilding(const QString &buildingKey)
{
    // Returns the matching row's key, or a freshly issued house key when no row matches; this
    // function writes no row itself.
    Transaction t(*this);
    const QList<QVariantMap> rows =
        query(QStringLiteral("SelBuilding"), {{QStringLiteral("b"), key(buildingKey)}});
    const QString result =
        rows.isEmpty() ? GetMaxHouse() : rows.first().value(QStringLiteral("幢编号")).toString();
    t.commit();
    return result;
}

void BuildingStore::fixDashFloorName(const QString &B, const QString &floorLabel)
{
    // A label without a hyphen has nothing to fix, so no statement runs.
    if (!floorLabel.contains(u'-'))
        return;
    execute(QStringLiteral("FixDashFloorName"), {{QStringLiteral("b"), key(B)},
                                                 {QStringLiteral("f"), floorLabel},
                                                 {QStringLiteral("d"), dashedLabel(floorLabel)}});
}

QString BuildingStore::floorKeyOrNew(const QString &B, const QString &floorLabel)
{
    // Returns the key of the floor named floorLabel in B. When none is found, a new layer key is
    // issued and UpdFloorRow is run with it. This function opens no transaction of its own, so its
    // callers wrap it in one.
    const QVariantMap params{{QStringLiteral("b"), key(B)}, {QStringLiteral("f"), floorLabel}};
    const QList<QVariantMap> rows = query(QStringLiteral("SelFloorByName"), params);
    if (!rows.isEmpty())
        return rows.first().value(QStringLiteral("层编号")).toString();
    const QString newKey = GetMaxLayerID();
    QVariantMap update = params;
    update.insert(QStringLiteral("l"), key(newKey));
    execute(QStringLiteral("UpdFloorRow"), update);
    return newKey;
}

QString BuildingStore::ensureFloor(const QString &B, const QString &floorLabel)
{
    Transaction t(*this);
    // The dash fix runs first, so the lookup below sees the label as fixDashFloorName leaves it.
    fixDashFloorName(B, floorLabel);
    const QString result = floorKeyOrNew(B, floorLabel);
    t.commit();
    return result;
}

QString BuildingStore::ensureRoom(const QString &K, const QString &B, const QString &floor,
                                  const QString &room, const QString &unit, const QString &identifier)
{
    Transaction t(*this);
    // The building and the floor must both exist already; unlike ensureBuilding and ensureFloor,
    // this never issues new ones, and the throw rolls the transaction back.
    if (query(QStringLiteral("SelBuilding"), {{QStringLiteral("b"), key(B)}}).isEmpty())
        throw LorvaneDbError(kEnsureRecord, QStringLiteral("building %1 does not exist").arg(B));
    if (query(QStringLiteral("SelFloorByName"), {{QStringLiteral("b"), key(B)}, {QStringLiteral("f"), floor}})
            .isEmpty())
        throw LorvaneDbError(kEnsureRecord,
                             QStringLiteral("floor %1 of building %2 does not exist").arg(floor, B));

    const QString roomKey = upsertRoom(K, B, floor, room, unit, identifier);
    t.commit();
    return roomKey;
}

QString BuildingStore::floorAndNumber(const QString &floor, const QString &room)
{
    // Joins with a newline so that floor "1" with room "01" and floor "10" with room "1" stay
    // different keys ("1\n01" and "10\n1") instead of both becoming "101".
    return floor + u'\n' + room;
}

BuildingStore::KnownRooms BuildingStore::knownRooms(const QString &K, const QString &B)
{
    // Loads in two queries what upsertRoom would otherwise look up one room at a time: the
    // building's room keys by floor and number, and the room keys already held by case K.
    KnownRooms known;
    for (const QVariantMap &row :
         query(QStringLiteral("SelBuildingRoomKeys"), {{QStringLiteral("b"), key(B)}})) {
        // Listed from the newest key down: where several rooms share floor and number, the oldest
        // is the last one put and answers, as a lookup by floor and number would.
        known.byFloorAndNumber.insert(floorAndNumber(row.value(QStringLiteral("层次")).toString(),
                                                     row.value(QStringLiteral("房号")).toString()),
                                      row.value(QStringLiteral("房间编号")).toString());
    }
    // Only room keys are kept for the case, which is all upsertCaseRoom needs to choose between
    // update and insert.
    for (const QVariantMap &row : query(QStringLiteral("SelCaseRoomKeys"), {{QStringLiteral("k"), K}}))
        known.inCase.insert(row.value(QStringLiteral("房间编号")).toString());
    return known;
}

void BuildingStore::reserveRoomKeys(KnownRooms &known, const QString &B, int count)
{
    const QString label = SqlDialect::keyLabel(SqlDialect::KeyKind::Room);
    bool ok = false;
    // The building key is checked even when count is zero, so a bad key fails before the early
    // return.
    const qint64 house = B.trimmed().toLongLong(&ok);
    if (!ok)
        throw LorvaneDbError(label, QStringLiteral("building key is not a number: %1").arg(B));
    if (count <= 0)
        return;
    requireOpen(label);
    Transaction t(*this);
    if (m_trace)
        m_trace(label);
    // Keys are appended to known.issued, and upsertRoom takes them from the front.
    for (const qint64 k : m_dialect->issueKeys(m_db, SqlDialect::KeyKind::Room, house, count))
        known.issued << QString::number(k);
    t.commit();
}

QString BuildingStore::upsertRoom(const QString &K, const QString &B, const QString &floor,
                                  const QString &room, const QString &unit, const QString &identifier,
                                  KnownRooms *known)
{
    Transaction t(*this);
    QString roomKey;
    // With known, the lookup is the preloaded map and no query runs; without it,
    // SelRoomByNumberOnFloor finds the room.
    if (known) {
        roomKey = known->byFloorAndNumber.value(floorAndNumber(floor, room));
    } else {
        const QList<QVariantMap> found =
            query(QStringLiteral("SelRoomByNumberOnFloor"),
                  {{QStringLiteral("b"), key(B)}, {QStringLiteral("r"), room}, {QStringLiteral("f"), floor}});
        if (!found.isEmpty())
            roomKey = found.first().value(QStringLiteral("房间编号")).toString();
    }
    // A new room takes a reserved key first and asks the dialect only when the reserve is empty.
    // The key is recorded in known, so a second room with the same floor and number in one write
    // reuses it instead of getting another key.
    if (roomKey.isEmpty()) {
        roomKey = known && !known->issued.isEmpty() ? known->issued.takeFirst() : GetMaxRoom(B);
        if (known)
            known->byFloorAndNumber.insert(floorAndNumber(floor, room), roomKey);
    }
    // The room row is written by its key, whether the room was found or just given a key.
    execute(QStringLiteral("UpsertRoom"), {{QStringLiteral("f"), floor},
                                           {QStringLiteral("r"), room},
                                           {QStringLiteral("u"), unit},
                                           {QStringLiteral("i"), identifier},
                                           {QStringLiteral("key"), key(roomKey)}});
    upsertCaseRoom(K, roomKey, identifier, known);
    t.commit();
    return roomKey;
}

void BuildingStore::upsertCaseRoom(const QString &K, const QString &roomKey, const QString &identifier,
                                   KnownRooms *known)
{
    Transaction t(*this);
    const QVariantMap params{
        {QStringLiteral("k"), K}, {QStringLiteral("key"), key(roomKey)}, {QStringLiteral("i"), identifier}};
    // With known, membership in inCase decides between update and insert without a query; the key
    // is added afterwards, so a repeat within the same write becomes an update.
    const bool exists =
        known ? known->inCase.contains(roomKey) : !query(QStringLiteral("SelCaseRoom"), params).isEmpty();
    execute(exists ? QStringLiteral("UpdCaseRoomId") : QStringLiteral("InsCaseRoom"), params);
    if (known)
        known->inCase.insert(roomKey);
    t.commit();
}

// ---- Families of layout writing -------------------------------------------------------------

void BuildingStore::delStaleFloors(const QString &K, const QString &B, const QStringList &floorLabels)
{
    // Refused before the transaction when no labels are given.
    refuseEmpty(QStringLiteral("DelStaleFloors"), floorLabels, QStringLiteral("floor labels"));
    Transaction t(*this);
    // The floors of B whose name is not among floorLabels.
    const QStringList floorKeys =
        keysNotKept(query(QStringLiteral("DelStaleFloors.select"), {{QStringLiteral("b"), key(B)}}),
                    QStringLiteral("层编号"), QStringLiteral("层名"), floorLabels);
    for (const QString &L : floorKeys) {
        const QVariantMap params{
            {QStringLiteral("k"), K}, {QStringLiteral("b"), key(B)}, {QStringLiteral("l"), key(L)}};
        // A floor for which the count statement reports anything nonzero is kept together with its
        // rooms; only floors that count zero are removed.
        if (scalar(QStringLiteral("DelStaleFloors.count"), params).toLongLong() != 0)
            continue;
        // Case rows and rooms are deleted before the floor row itself.
        execute(QStringLiteral("DelStaleFloors.deleteCaseRooms"), params);
        execute(QStringLiteral("DelStaleFloors.deleteRooms"), params);
        execute(QStringLiteral("DelStaleFloors.deleteFloor"), params);
    }
    t.commit();
}

void BuildingStore::delStaleRooms(const QString &K, const QString &B, const QStringList &rooms)
{
    refuseEmpty(QStringLiteral("DelStaleRooms"), rooms, QStringLiteral("rooms"));
    Transaction t(*this);
    // Each listed row gets a "kept as" column in the floorAndNumber form so it can be compared
    // with what writeRooms returns: room "101" on floor "1" is kept when rooms holds "1\n101".
    QList<QVariantMap> listed =
        query(QStringLiteral("DelStaleRooms.select"), {{QStringLiteral("b"), key(B)}});
    for (QVariantMap &row : listed)
        row.insert(QStringLiteral("kept as"), floorAndNumber(row.value(QStringLiteral("层次")).toString(),
                                                             row.value(QStringLiteral("房号")).toString()));
    const QStringList roomKeys =
        keysNotKept(listed, QStringLiteral("房间编号"), QStringLiteral("kept as"), rooms);
    // No count check runs here; every room the select lists that is not kept goes to both deletes.
    for (const QString &R : roomKeys) {
        const QVariantMap params{{QStringLiteral("k"), K}, {QStringLiteral("key"), key(R)}};
        execute(QStringLiteral("DelStaleRooms.deleteRoom"), params);
        execute(QStringLiteral("DelStaleRooms.deleteCaseRoom"), params);
    }
    t.commit();
}

QString BuildingStore::upsertProjectBuilding(const QString &K, const QString &label, const QString &tag,
                                             const QString &floorLabel, const QString &roomNumber)
{
    Transaction t(*this);
    // Finds the project's building by label within case K, or issues a new building key and stores
    // it against the label.
    const QList<QVariantMap> found = query(QStringLiteral("UpsertProjectBuilding.select"),
                                           {{QStringLiteral("k"), K}, {QStringLiteral("label"), label}});
    QString B;
    if (found.isEmpty()) {
        B = GetMaxHouse();
        execute(QStringLiteral("UpsertProjectBuilding.setNumber"),
                {{QStringLiteral("label"), label}, {QStringLiteral("b"), key(B)}});
    } else {
        B = found.first().value(QStringLiteral("幢编号")).toString();
    }

    const QVariantMap caseParams{
        {QStringLiteral("k"), K}, {QStringLiteral("b"), key(B)}, {QStringLiteral("tag"), tag}};
    // Adds the building's case row with tag, or updates it if the case already lists the building.
    const bool listed = !query(QStringLiteral("UpsertProjectBuilding.selectCase"), caseParams).isEmpty();
    execute(listed ? QStringLiteral("UpsertProjectBuilding.updateCase")
                   : QStringLiteral("UpsertProjectBuilding.insertCase"),
            caseParams);

    // Makes sure the floor exists (its key is not used), then finds a room by number alone within
    // B, or issues a room key, and writes the floor label and number onto it.
    floorKeyOrNew(B, floorLabel);
    const QList<QVariantMap> rooms =
        query(QStringLiteral("SelRoomByNumber"),
              {{QStringLiteral("b"), key(B)}, {QStringLiteral("r"), roomNumber}});
    const QString roomKey =
        rooms.isEmpty() ? GetMaxRoom(B) : rooms.first().value(QStringLiteral("房间编号")).toString();
    execute(QStringLiteral("UpsertProjectBuilding.updateRoom"), {{QStringLiteral("f"), floorLabel},
                                                                 {QStringLiteral("r"), roomNumber},
                                                                 {QStringLiteral("key"), key(roomKey)}});
    t.commit();
    return B;
}

int BuildingStore::delStaleProjectBuildings(const QString &K, const QStringList &labels)
{
    refuseEmpty(QStringLiteral("DelStaleProjectBuildings"), labels, QStringLiteral("building numbers"));
    Transaction t(*this);
    const QStringList buildings =
        keysNotKept(query(QStringLiteral("DelStaleProjectBuildings.select"), {{QStringLiteral("k"), K}}),
                    QStringLiteral("幢编号"), QStringLiteral("幢号"), labels);
    for (const QString &B : buildings) {
        const QVariantMap params{{QStringLiteral("k"), K}, {QStringLiteral("b"), key(B)}};
        // A building with a nonzero count is skipped entirely, keeping its case row, floors and
        // rooms.
        if (scalar(QStringLiteral("DelStaleProjectBuildings.count"), params).toLongLong() != 0)
            continue;
        execute(QStringLiteral("DelStaleProjectBuildings.deleteCase"), params);
        // Filtered by the kept building numbers, as always; a project building's one floor ("1")
        // never matches one, so every floor of a building that goes is looked at.
        const QStringList floorKeys =
            keysNotKept(query(QStringLiteral("DelStaleProjectBuildings.selectFloors"), params),
                        QStringLiteral("层编号"), QStringLiteral("层名"), labels);
        for (const QString &L : floorKeys) {
            QVariantMap floorParams = params;
            floorParams.insert(QStringLiteral("l"), key(L));
            execute(QStringLiteral("DelStaleProjectBuildings.deleteRooms"), floorParams);
            execute(QStringLiteral("DelStaleProjectBuildings.deleteFloor"), floorParams);
        }
    }
    // The count is read inside the transaction, after the deletions, for case K as a whole.
    const int remaining = static_cast<int>(
        scalar(QStringLiteral("DelStaleProjectBuildings.countRemaining"), {{QStringLiteral("k"), K}})
            .toLongLong());
    t.commit();
    return remaining;
}

// ---- Families of editing --------------------------------------------------------------------

void BuildingStore::runFamily(const QStringList &labels, const QVariantMap &params)
{
    // Runs the labels in the given order with the same parameters; if any step fails, nothing of
    // the family is kept.
    Transaction t(*this);
    for (const QString &label : labels)
        execute(label, params);
    t.commit();
}

void BuildingStore::delBuilding(const QString &K, const QString &B)
{
    // Deletes from the inner records outwards: case rooms, rooms, floors, the building, then its
    // case row.
    runFamily({QStringLiteral("DelBuilding.deleteCaseRooms"), QStringLiteral("DelBuilding.deleteRooms"),
               QStringLiteral("DelBuilding.deleteFloors"), QStringLiteral("DelBuilding.deleteBuilding"),
               QStringLiteral("DelBuilding.deleteCase")},
              {{QStringLiteral("k"), K}, {QStringLiteral("b"), key(B)}});
}

void BuildingStore::delRoom(const QString &K, const QString &roomKey)
{
    runFamily({QStringLiteral("DelRoom.deleteRoom"), QStringLiteral("DelRoom.deleteCaseRoom")},
              {{QStringLiteral("k"), K}, {QStringLiteral("key"), key(roomKey)}});
}

void BuildingStore::renameFloor(const QString &K, const QString &oldName, const QString &newName)
{
    // The floor row is renamed first, then the room identifiers, the rooms and the case rooms, all
    // given the same old and new names.
    runFamily({QStringLiteral("RenameFloor.floor"), QStringLiteral("RenameFloor.roomIds"),
               QStringLiteral("RenameFloor.rooms"), QStringLiteral("RenameFloor.caseRooms")},
              {{QStringLiteral("k"), K}, {QStringLiteral("old"), oldName}, {QStringLiteral("new"), newName}});
}

void BuildingStore::renameFloorByKey(const QString &K, const QString &floorKey, const QString &newName)
{
    runFamily(
        {QStringLiteral("RenameFloorByKey.floor"), QStringLiteral("RenameFloorByKey.roomIds"),
         QStringLiteral("RenameFloorByKey.rooms"), QStringLiteral("RenameFloorByKey.caseRooms")},
        {{QStringLiteral("k"), K}, {QStringLiteral("l"), key(floorKey)}, {QStringLiteral("new"), newName}});
}

void BuildingStore::delFloorRooms(const QString &K, const QString &B, const QString &floorLabel)
{
    runFamily({QStringLiteral("DelFloorRooms.deleteCaseRooms"), QStringLiteral("DelFloorRooms.deleteRooms"),
               QStringLiteral("DelFloorRooms.deleteFloor")},
              {{QStringLiteral("k"), K}, {QStringLiteral("b"), key(B)}, {QStringLiteral("f"), floorLabel}});
}

void BuildingStore::delRoomsByNumber(const QString &K, const QString &B, const QString &roomNumber)
{
    runFamily(
        {QStringLiteral("DelRoomsByNumber.deleteCaseRooms"), QStringLiteral("DelRoomsByNumber.deleteRooms")},
        {{QStringLiteral("k"), K}, {QStringLiteral("b"), key(B)}, {QStringLiteral("r"), roomNumber}});
}

int BuildingStore::executeCounted(const QString &label, const QVariantMap &params)
{
    QSqlQuery &q = run(label, params);
    // The driver's affected-row count, which is -1 when the driver cannot tell.
    const int affected = q.numRowsAffected();
    q.finish();
    return affected;
}

int BuildingStore::delFloorRoomsCounted(const QString &K, const QString &B, const QString &floorLabel)
{
    const QVariantMap params{
        {QStringLiteral("k"), K}, {QStringLiteral("b"), key(B)}, {QStringLiteral("f"), floorLabel}};
    Transaction t(*this);
    execute(QStringLiteral("DelFloorRooms.deleteCaseRooms"), params);
    const int deleted = executeCounted(QStringLiteral("DelFloorRooms.deleteRooms"), params);
    // The floor row goes only when some room was deleted, so a floor without matching rooms stays,
    // and so does one where the count is -1. The room count is returned, so 0 tells the caller
    // that nothing matched.
    if (deleted > 0)
        execute(QStringLiteral("DelFloorRooms.deleteFloor"), params);
    t.commit();
    return deleted;
}

void BuildingStore::delRoomsByNumberOnFloor(const QString &K, const QString &B, const QString &roomNumber,
                                            const QString &floorLabel)
{
    runFamily({QStringLiteral("DelRoomsByNumberOnFloor.deleteCaseRooms"),
               QStringLiteral("DelRoomsByNumberOnFloor.deleteRooms")},
              {{QStringLiteral("k"), K},
               {QStringLiteral("b"), key(B)},
               {QStringLiteral("r"), roomNumber},
               {QStringLiteral("f"), floorLabel}});
}

void BuildingStore::joinFloors(const QString &K, const QString &oldKey, const QString &newKey,
                               const QString &newName)
{
    // Renames the old floor and its rooms to newName by key, then moves its rooms under the target
    // floor key and removes the emptied old floor, all in one transaction.
    Transaction t(*this);
    renameFloorByKey(K, oldKey, newName);
    execute(QStringLiteral("MoveFloorRooms"),
            {{QStringLiteral("l"), key(oldKey)}, {QStringLiteral("target"), key(newKey)}});
    execute(QStringLiteral("DelJoinedFloor"), {{QStringLiteral("l"), key(oldKey)}});
    t.commit();
}

// ---- Scratch listing table ------------------------------------------------------------------

void BuildingStore::ensureScratch()
{
    // Made once and kept while it is open. An in-memory database lasts only as long as its
    // connection, so the OwnerRoom table is rebuilt whenever the connection is.
    if (m_scratch.isValid() && m_scratch.isOpen())
        return;
    const QString label = QStringLiteral("OwnerRoom");
    m_scratch = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_scratchName);
    m_scratch.setDatabaseName(QStringLiteral(":memory:"));
    try {
        if (!m_scratch.open())
            throw LorvaneDbError(label, m_scratch.lastError().text());
        // Set up as a SQLite connection whatever the main connection's dialect is.
        SqliteDialect().prepareConnection(m_scratch);
        QSqlQuery q(m_scratch);
        if (!q.exec(QStringLiteral(
                "create table OwnerRoom(层次 text, 房号 text, 房号标识 text, 房间编号 integer)")))
            throw LorvaneDbError(label, q.lastError().text());
    } catch (...) {
        dropConnection(m_scratch, m_scratchName);
        throw;
    }
}

void BuildingStore::refillOwnerRoom(const QList<QVariantMap> &rows)
{
    ensureScratch();
    // Uses the scratch connection's own transaction, because Transaction covers only the main
    // connection.
    if (!m_scratch.transaction())
        throw LorvaneDbError(QStringLiteral("OwnerRoom"), m_scratch.lastError().text());
    try {
        // Empties the table, then inserts one row for each map, copying the same four columns the
        // table has.
        execute(QStringLiteral("DelOwnerRoom"));
        for (const QVariantMap &row : rows) {
            execute(QStringLiteral("InsOwnerRoom"),
                    {{QStringLiteral("floor"), row.value(QStringLiteral("层次"))},
                     {QStringLiteral("r"), row.value(QStringLiteral("房号"))},
                     {QStringLiteral("i"), row.value(QStringLiteral("房号标识"))},
                     {QStringLiteral("key"), row.value(QStringLiteral("房间编号"))}});
        }
    } catch (...) {
        // Any failure rolls back, so the table keeps its previous contents.
        m_scratch.rollback();
        throw;
    }
    // A failed commit is rolled back and reported under the OwnerRoom label.
    if (!m_scratch.commit()) {
        const QString text = m_scratch.lastError().text();
        m_scratch.rollback();
        throw LorvaneDbError(QStringLiteral("OwnerRoom"), text);
    }
}

QList<QVariantMap> BuildingStore::ownerRoomsOrdered()
{
    // Reads from the scratch table in the order SelOwnerRoomsOrdered gives; refillOwnerRoom must
    // have filled it for any rows to come back.
    return query(QStringLiteral("SelOwnerRoomsOrdered"));
}
