#pragma once

#include "lorvane_export.h"

#include "store/SqlDialect.h"

namespace lorvane {

/**
 * SQLite: registers the server functions the statements use — charindex (2 and 3 arguments),
 * len and concat — on every connection through the driver's sqlite3 handle, and creates the
 * schema from the embedded db/sqlite/schema.sql.
 *
 * Function semantics follow the office's server: positions are 1-based and count characters
 * (code points), not bytes; charindex gives 0 when not found and NULL for a NULL argument;
 * len does not count trailing blanks; concat treats NULL as an empty text.
 *
 * Several desktop programs may share one registry file. The file runs in WAL mode, so readers
 * never wait for a writer; a write transaction takes the write lock when it begins, so two
 * writers queue on the busy timeout (15 s) instead of one failing with "database is locked"
 * when it upgrades a read lock.
 */
class LORVANE_INTERNAL_EXPORT SqliteDialect : public SqlDialect
{
public:
    void prepareConnection(QSqlDatabase &db) const override;
    QString connectOptions(const QString &given) const override;
    bool beginWrite(QSqlDatabase &db) const override;
    QString schemaResource() const override;
};

} // namespace lorvane
