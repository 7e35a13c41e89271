#pragma once

#include "lorvane_export.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace lorvane {

/// One named statement of the data store.
struct LORVANE_INTERNAL_EXPORT Statement
{
    QString label;
    QString sql;              ///< SQL text with named placeholders (:k, :b, ...); values are always bound
    bool scratch = false;     ///< runs on the store's scratch connection (the OwnerRoom listing table)
    QString positionalSql;    ///< the text with '?' placeholders
    QStringList placeholders; ///< names in order of appearance, repeats included
};

/**
 * Every SQL statement of the building table, by label. Callers never build SQL; they name a
 * statement and pass its values.
 *
 * Statements are written in the subset SQLite, PostgreSQL and SQL Server all understand
 * (charindex, len and concat come from the dialect on servers that lack them). A statement that
 * is one step of a family carries the family's name and the step: "DelStaleFloors.deleteRooms".
 *
 * Placeholder names: :k case number, :b building key, :l floor key, :key room key, :id rule
 * number, :incReplace a number, :target a floor key (these bind integers); every other name binds
 * a text.
 * Every statement binds a fixed number of values: no server's parameter limit is ever reached,
 * however large the building.
 */
class LORVANE_INTERNAL_EXPORT StatementCatalogue
{
public:
    /// A statement ready for the driver: positional '?' placeholders and their values in order.
    struct Bound
    {
        QString sql;
        QVariantList values;
    };

    static const StatementCatalogue &instance();

    /// The statement of @p label, or nullptr when there is none.
    const Statement *find(const QString &label) const;
    QStringList labels() const;

    /// Distinct placeholder names of @p sql in order of first use, without the colon.
    static QStringList parameterNames(const QString &sql);
    static bool isKeyParameter(const QString &name);

    /**
     * Rewrites named placeholders to positional ones and collects the values; a placeholder used
     * twice is bound twice. Throws LorvaneDbError(label, ...) when a value is missing.
     */
    static Bound bind(const Statement &statement, const QVariantMap &params);

private:
    StatementCatalogue();
    QList<Statement> m_statements;
    QHash<QString, qsizetype> m_index;
};

} // namespace lorvane
