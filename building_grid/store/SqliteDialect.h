#pragma once

#include "store/SqlDialect.h"

/**
 * SQLite: registers the server functions the statements use — charindex (2 and 3 arguments),
 * len and concat — on every connection through the driver's sqlite3 handle, and creates the
 * schema from the embedded db/sqlite/schema.sql.
 *
 * Function semantics follow the office's server: positions are 1-based and count characters
 * (code points), not bytes; charindex gives 0 when not found and NULL for a NULL argument;
 * len does not count trailing blanks; concat treats NULL as an empty text.
 */
class SqliteDialect : public SqlDialect
{
public:
    void prepareConnection(QSqlDatabase &db) const override;
    QString schemaResource() const override;
};
