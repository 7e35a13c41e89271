/*
 * Adapts connection set-up and key issue to PostgreSQL. prepareConnection probes for the server
 * functions and the three key sequences, and throws when the probe fails or returns other values.
 * issueKey takes a key from the kind's sequence through an insert that is prepared once per kind
 * and kept in m_insert. When that insert hits a taken key, resync lifts the sequence and the
 * insert runs again, up to kKeyAttempts times. issueKeys does the same for many room keys in one
 * statement.
 */
#include "store/PostgresDialect.h"

#include "store/LorvaneDbError.h"

#include <QSqlError>
#include <QVariant>

namespace lorvane {

namespace {

// Room is handled after the switch so that every path returns a sequence name.
QString sequenceOf(SqlDialect::KeyKind kind)
{
    switch (kind) {
    case SqlDialect::KeyKind::House:
        return QStringLiteral("house_key_seq");
    case SqlDialect::KeyKind::Layer:
        return QStringLiteral("layer_key_seq");
    case SqlDialect::KeyKind::Room:
        break;
    }
    return QStringLiteral("room_key_seq");
}

// Enough for any run of explicitly written keys to be stepped over after a resync.
constexpr int kKeyAttempts = 8;

} // namespace

void PostgresDialect::prepareConnection(QSqlDatabase &db) const
{
    const QString label = QStringLiteral("InitDB");
    QSqlQuery probe(db);
    // One round trip checks behaviour and sequences together. The code expects
    // charindex('-','a-b') to be 2, charindex('-','-1-2',2) to be 3 because the search starts at
    // position 2, len('ab ') to be 2 because the trailing blank is not counted, and all three
    // sequence names to be found.
    const bool ok = probe.exec(QStringLiteral(
                        "select charindex('-','a-b'),charindex('-','-1-2',2),len('ab '),"
                        "(select count(*) from pg_class where relkind='S' and relname in "
                        "('house_key_seq','layer_key_seq','room_key_seq') and pg_table_is_visible(oid))")) &&
                    probe.next();
    const bool complete = ok && probe.value(0).toInt() == 2 && probe.value(1).toInt() == 3 &&
                          probe.value(2).toInt() == 2 && probe.value(3).toInt() == 3;
    // The driver's error text is appended only when the probe itself failed; a probe that ran but
    // returned other values gets the bare message.
    if (!complete)
        throw LorvaneDbError(label,
                             QStringLiteral("the registry database lacks the server functions charindex "
                                            "and len or the key sequences; run db/postgresql/schema.sql "
                                            "on it (or connect with Create=yes)%1")
                                 .arg(ok ? QString() : QStringLiteral(": ") + probe.lastError().text()));
}

QString PostgresDialect::connectOptions(const QString &given) const
{
    // connect_timeout=15 is put in front unless the given options already mention connect_timeout.
    return withOption(given, QStringLiteral("connect_timeout"), QStringLiteral("15"));
}

QSqlQuery &PostgresDialect::insertQuery(QSqlDatabase &db, KeyKind kind)
{
    // Each kind's insert is prepared on first use and reused by later calls; the kind's value
    // indexes one of the three slots.
    std::unique_ptr<QSqlQuery> &slot = m_insert.at(std::size_t(kind));
    if (slot)
        return *slot;
    const QString table = keyTable(kind);
    const QString key = keyColumn(kind);
    // With on conflict do nothing, a nextval that lands on an existing key inserts nothing and
    // returns no row, which issueKey takes as the signal to resync.
    const QString sql =
        kind == KeyKind::Room
            ? QStringLiteral(
                  "insert into %1(%2,幢编号) values(nextval('%3'),?) on conflict do nothing returning %2")
            : QStringLiteral("insert into %1(%2) values(nextval('%3')) on conflict do nothing returning %2");
    slot = std::make_unique<QSqlQuery>(db);
    slot->setForwardOnly(true);
    if (!slot->prepare(sql.arg(table, key, sequenceOf(kind)))) {
        const QString text = slot->lastError().text();
        // The slot is emptied so that the next call prepares the statement again instead of
        // returning a query that failed to prepare.
        slot.reset();
        throw LorvaneDbError(keyLabel(kind), text);
    }
    return *slot;
}

qint64 PostgresDialect::issueKey(QSqlDatabase &db, KeyKind kind, qint64 houseId)
{
    const QString label = keyLabel(kind);
    QSqlQuery &insert = insertQuery(db, kind);
    for (int attempt = 0; attempt < kKeyAttempts; ++attempt) {
        if (kind == KeyKind::Room)
            insert.bindValue(0, houseId);
        if (!insert.exec())
            throw LorvaneDbError(label, insert.lastError().text());
        if (insert.next()) {
            const qint64 key = insert.value(0).toLongLong();
            insert.finish();
            return key;
        }
        // No row came back, so the key was taken; the sequence is moved up before the next
        // attempt.
        insert.finish();
        resync(db, kind);
    }
    throw LorvaneDbError(label, QStringLiteral("no free key after %1 attempts").arg(kKeyAttempts));
}

// The sequence ran into keys written without it: move it past the highest one taken.
void PostgresDialect::resync(QSqlDatabase &db, KeyKind kind)
{
    QSqlQuery q(db);
    // greatest keeps the sequence from moving backwards. With a highest key of 120 and a
    // last_value of 100, setval gives 120 and the next nextval yields 121; with a last_value of
    // 150 the sequence stays at 150.
    if (!q.exec(QStringLiteral("select setval('%1',greatest((select coalesce(max(%2),0) from %3),"
                               "(select last_value from %1)))")
                    .arg(sequenceOf(kind), keyColumn(kind), keyTable(kind))))
        throw LorvaneDbError(keyLabel(kind), q.lastError().text());
}

// A new building's thousands of rooms take their keys in one round trip instead of one each.
QList<qint64> PostgresDialect::issueKeys(QSqlDatabase &db, KeyKind kind, qint64 houseId, int count)
{
    // House and floor keys, and single room keys, go through the base loop, which calls issueKey
    // once per key.
    if (kind != KeyKind::Room || count < 2)
        return SqlDialect::issueKeys(db, kind, houseId, count);
    QList<qint64> keys;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("insert into 房间表(房间编号,幢编号) select nextval('room_key_seq'),? "
                                  "from generate_series(1,?) on conflict do nothing returning 房间编号")))
        throw LorvaneDbError(keyLabel(kind), q.lastError().text());
    // Each pass asks only for the keys still missing. With count 5 and two collisions, the first
    // pass yields three keys; the second pass resyncs and asks for 2.
    for (int attempt = 0; attempt < kKeyAttempts && keys.size() < count; ++attempt) {
        if (attempt > 0)
            resync(db, kind);
        q.bindValue(0, houseId);
        q.bindValue(1, count - int(keys.size()));
        if (!q.exec())
            throw LorvaneDbError(keyLabel(kind), q.lastError().text());
        while (q.next())
            keys << q.value(0).toLongLong();
        q.finish();
    }
    if (keys.size() < count)
        throw LorvaneDbError(keyLabel(kind),
                             QStringLiteral("no free key after %1 attempts").arg(kKeyAttempts));
    return keys;
}

void PostgresDialect::releaseQueries()
{
    // insertQuery prepares each insert again the next time it is called.
    for (auto &q : m_insert)
        q.reset();
}

QString PostgresDialect::schemaResource() const
{
    return QStringLiteral(":/db/postgresql/schema.sql");
}

} // namespace lorvane
