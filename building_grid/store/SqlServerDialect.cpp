#include "store/SqlServerDialect.h"

#include "store/LorvaneDbError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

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
    const QString call = kind == KeyKind::Room ? QStringLiteral("exec GetMaxRoom @HouseId=?, @MaxId=@id output")
                                               : QStringLiteral("exec %1 @MaxId=@id output").arg(label);
    if (!q.prepare(QStringLiteral("set nocount on; declare @id int; %1; select @id").arg(call)))
        throw LorvaneDbError(label, q.lastError().text());
    if (kind == KeyKind::Room)
        q.addBindValue(houseId);
    if (!q.exec() || !q.next())
        throw LorvaneDbError(label, q.lastError().text());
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
