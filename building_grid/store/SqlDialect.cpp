/*
 * Holds the dialect behaviour that drivers share and picks a subclass from the driver name. The
 * base class issues a key as max plus one and inserts its row at once so the key is taken. It
 * offers no schema script and adds no connection options. createSchema reads the subclass's script
 * resource and splits it at lines that hold only a semicolon. It runs the statements in one
 * transaction that is rolled back on the first failure.
 */
#include "store/SqlDialect.h"

#include "store/LorvaneDbError.h"
#include "store/PostgresDialect.h"
#include "store/SqlServerDialect.h"
#include "store/SqliteDialect.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace lorvane {

namespace {

/// Drops comment lines so that a chunk holding only comments is recognised as empty.
QString withoutCommentLines(const QString &chunk)
{
    QStringList kept;
    for (const QString &line : chunk.split(u'\n')) {
        // Only whole lines that start with -- after leading blanks are dropped; a comment after
        // SQL on the same line stays.
        if (!line.trimmed().startsWith(QStringLiteral("--")))
            kept << line;
    }
    return kept.join(u'\n').trimmed();
}

QStringList splitScript(const QString &script)
{
    QStringList statements;
    QString current;
    for (const QString &line : script.split(u'\n')) {
        // A statement ends only at a line holding nothing but a semicolon; a semicolon at the end
        // of a code line does not split. For example, a create statement, a ; line, a comment line
        // and another ; line give chunks of create, comment and nothing, and only the create
        // survives.
        if (line.trimmed() == u";") {
            statements << current;
            current.clear();
        } else {
            current += line + u'\n';
        }
    }
    statements << current;
    QStringList result;
    for (const QString &s : statements) {
        const QString body = withoutCommentLines(s);
        if (!body.isEmpty())
            result << body;
    }
    return result;
}

} // namespace

SqlDialect::~SqlDialect() = default;

std::unique_ptr<SqlDialect> SqlDialect::forDriver(const QString &driverName)
{
    if (driverName.compare(QStringLiteral("QSQLITE"), Qt::CaseInsensitive) == 0)
        return std::make_unique<SqliteDialect>();
    if (driverName.compare(QStringLiteral("QPSQL"), Qt::CaseInsensitive) == 0)
        return std::make_unique<PostgresDialect>();
    if (driverName.compare(QStringLiteral("QODBC"), Qt::CaseInsensitive) == 0)
        return std::make_unique<SqlServerDialect>();
    // Any other driver gets the base dialect, whose createSchema throws for lack of a script.
    return std::make_unique<SqlDialect>();
}

void SqlDialect::prepareConnection(QSqlDatabase &) const {}

QString SqlDialect::connectOptions(const QString &given) const
{
    return given;
}

QString SqlDialect::withOption(const QString &given, const QString &name, const QString &value)
{
    // The test is a case-insensitive substring search, so the name anywhere in the given text
    // counts as set. For example, "host=x" becomes "connect_timeout=15;host=x", and an empty
    // string becomes "connect_timeout=15".
    if (given.contains(name, Qt::CaseInsensitive))
        return given;
    const QString option = name + u'=' + value;
    return given.trimmed().isEmpty() ? option : option + u';' + given;
}

bool SqlDialect::beginWrite(QSqlDatabase &db) const
{
    return db.transaction();
}

void SqlDialect::releaseQueries() {}

QString SqlDialect::schemaResource() const
{
    return {};
}

QString SqlDialect::keyTable(KeyKind kind)
{
    switch (kind) {
    case KeyKind::House:
        return QStringLiteral("房屋表");
    case KeyKind::Layer:
        return QStringLiteral("房屋层表");
    case KeyKind::Room:
        break;
    }
    // Room is returned after the switch so that every path returns a value; keyColumn and keyLabel
    // follow the same pattern.
    return QStringLiteral("房间表");
}

QString SqlDialect::keyColumn(KeyKind kind)
{
    switch (kind) {
    case KeyKind::House:
        return QStringLiteral("幢编号");
    case KeyKind::Layer:
        return QStringLiteral("层编号");
    case KeyKind::Room:
        break;
    }
    return QStringLiteral("房间编号");
}

QString SqlDialect::keyLabel(KeyKind kind)
{
    switch (kind) {
    case KeyKind::House:
        return QStringLiteral("GetMaxHouse");
    case KeyKind::Layer:
        return QStringLiteral("GetMaxLayerID");
    case KeyKind::Room:
        break;
    }
    return QStringLiteral("GetMaxRoom");
}

// max(key)+1 is safe here because the caller holds a write transaction; a server with many
// concurrent writers would override this with a sequence.
qint64 SqlDialect::issueKey(QSqlDatabase &db, KeyKind kind, qint64 houseId)
{
    const QString table = keyTable(kind);
    const QString key = keyColumn(kind);
    const QString label = keyLabel(kind);

    QSqlQuery q(db);
    // On an empty table coalesce turns the null max into 0, so the first key is 1.
    if (!q.exec(QStringLiteral("select coalesce(max(%1),0)+1 from %2").arg(key, table)) || !q.next())
        throw LorvaneDbError(label, q.lastError().text());
    const qint64 newKey = q.value(0).toLongLong();
    q.finish();

    QSqlQuery ins(db);
    // Room rows carry their building's key from houseId; for the other kinds houseId is ignored.
    if (kind == KeyKind::Room) {
        ins.prepare(QStringLiteral("insert into 房间表(房间编号,幢编号) values(?,?)"));
        ins.addBindValue(newKey);
        ins.addBindValue(houseId);
    } else {
        ins.prepare(QStringLiteral("insert into %1(%2) values(?)").arg(table, key));
        ins.addBindValue(newKey);
    }
    if (!ins.exec())
        throw LorvaneDbError(label, ins.lastError().text());
    return newKey;
}

QList<qint64> SqlDialect::issueKeys(QSqlDatabase &db, KeyKind kind, qint64 houseId, int count)
{
    QList<qint64> keys;
    // A count of zero or less returns an empty list. Each key comes from a separate virtual
    // issueKey call.
    for (int n = 0; n < count; ++n)
        keys << issueKey(db, kind, houseId);
    return keys;
}

void SqlDialect::createSchema(QSqlDatabase &db) const
{
    const QString label = QStringLiteral("createSchema");
    const QString resource = schemaResource();
    if (resource.isEmpty())
        throw LorvaneDbError(label, QStringLiteral("no schema script for driver %1").arg(db.driverName()));
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw LorvaneDbError(label, QStringLiteral("cannot read %1").arg(resource));
    // Carriage returns are removed so that a script with CRLF line endings still splits at its
    // semicolon lines.
    const QStringList statements = splitScript(QString::fromUtf8(file.readAll()).remove(u'\r'));

    if (!db.transaction())
        throw LorvaneDbError(label, db.lastError().text());
    for (const QString &sql : statements) {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            const QString text = q.lastError().text();
            q.finish();
            // The rollback comes before the throw, so none of the script's statements stay applied
            // once one fails.
            db.rollback();
            throw LorvaneDbError(label, text);
        }
    }
    if (!db.commit())
        throw LorvaneDbError(label, db.lastError().text());
}

} // namespace lorvane
