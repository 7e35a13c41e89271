#include "store/SqlServerDialect.h"

#include "store/LorvaneDbError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace lorvane {

void SqlServerDialect::prepareConnection(QSqlDatabase &db) const
{
    // A registry made before the key routines inserted their rows, or one without them, would
    // fail only at a clerk's first save; say so when the connection opens instead.
    const QString label = QStringLiteral("InitDB");
    QSqlQuery probe(db);
    probe.setForwardOnly(true);
    const bool ok = probe.exec(QStringLiteral("select count(*) from sys.objects where type='P' and name in "
                                              "('GetMaxHouse','GetMaxLayerID','GetMaxRoom')")) &&
                    probe.next();
    if (!ok || probe.value(0).toInt() != 3)
        throw LorvaneDbError(label,
                             QStringLiteral("the registry database lacks the key routines GetMaxHouse, "
                                            "GetMaxLayerID and GetMaxRoom; run db/sqlserver/schema.sql "
                                            "on it (or connect with Create=yes)%1")
                                 .arg(ok ? QString() : QStringLiteral(": ") + probe.lastError().text()));
}

QString SqlServerDialect::connectOptions(const QString &given) const
{
    QString options = withOption(given, QStringLiteral("SQL_ATTR_CONNECTION_TIMEOUT"), QStringLiteral("15"));
    return withOption(options, QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT"), QStringLiteral("15"));
}

qint64 SqlServerDialect::issueKey(QSqlDatabase &db, KeyKind kind, qint64 houseId)
{
    const QString label = keyLabel(kind);
    // One batch, so the output parameter comes back as a row and no driver support for output
    // parameters is needed.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString call = kind == KeyKind::Room
                             ? QStringLiteral("exec GetMaxRoom @HouseId=?, @MaxId=@id output")
                             : QStringLiteral("exec %1 @MaxId=@id output").arg(label);
    if (!q.prepare(QStringLiteral("set nocount on; declare @id int; %1; select @id").arg(call)))
        throw LorvaneDbError(label, q.lastError().text());
    if (kind == KeyKind::Room)
        q.addBindValue(houseId);
    if (!q.exec())
        throw LorvaneDbError(label, q.lastError().text());
    if (!q.next())
        throw LorvaneDbError(
            label,
            QStringLiteral("the routine returned no row%1")
                .arg(q.lastError().isValid() ? QStringLiteral(": ") + q.lastError().text() : QString()));
    bool ok = false;
    const qint64 key = q.value(0).toLongLong(&ok);
    if (!ok)
        throw LorvaneDbError(label, QStringLiteral("the server returned no key"));
    return key;
}

QString SqlServerDialect::schemaResource() const
{
    return QStringLiteral(":/db/sqlserver/schema.sql");
}

} // namespace lorvane
