#pragma once

#include "lorvane_export.h"

#include "store/SqlDialect.h"

namespace lorvane {

/**
 * Microsoft SQL Server through QODBC and FreeTDS. charindex, len and concat are native there;
 * keys come from the server's own routines GetMaxHouse, GetMaxLayerID and GetMaxRoom, created
 * by db/sqlserver/schema.sql, which lock the key range while they insert the new row. A
 * database without those routines is refused when the connection opens.
 */
class LORVANE_INTERNAL_EXPORT SqlServerDialect : public SqlDialect
{
public:
    void prepareConnection(QSqlDatabase &db) const override;
    QString connectOptions(const QString &given) const override;
    qint64 issueKey(QSqlDatabase &db, KeyKind kind, qint64 houseId = 0) override;
    QString schemaResource() const override;
};

} // namespace lorvane
