#pragma once

#include "lorvane_export.h"

#include "store/SqlDialect.h"

#include <QSqlQuery>

#include <array>
#include <memory>

namespace lorvane {

/**
 * PostgreSQL through QPSQL. The server functions the statements use (charindex with two and
 * three arguments, len) and the key sequences come from db/postgresql/schema.sql; a connection
 * to a database that lacks them is refused at once with a message saying so, rather than
 * failing later in the middle of a clerk's save.
 *
 * Keys come from a sequence per key column; the primary key is the arbiter, so a key taken
 * by a row that was written with an explicit key (older programs, imports) is skipped, and
 * two writers never receive the same key.
 */
class LORVANE_INTERNAL_EXPORT PostgresDialect : public SqlDialect
{
public:
    void prepareConnection(QSqlDatabase &db) const override;
    QString connectOptions(const QString &given) const override;
    qint64 issueKey(QSqlDatabase &db, KeyKind kind, qint64 houseId = 0) override;
    QList<qint64> issueKeys(QSqlDatabase &db, KeyKind kind, qint64 houseId, int count) override;
    void releaseQueries() override;
    QString schemaResource() const override;

private:
    QSqlQuery &insertQuery(QSqlDatabase &db, KeyKind kind);
    void resync(QSqlDatabase &db, KeyKind kind);
    std::array<std::unique_ptr<QSqlQuery>, 3> m_insert; ///< prepared once per connection
};

} // namespace lorvane
