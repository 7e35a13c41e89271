/*
 * Reads and writes the room-numbering rules through named statements of the store connection. Each
 * row becomes a StoredRoomRule whatever the letter case of its column names, and its seed fields
 * are set only when the row has them. The per-user statement variant is used only when a user id
 * is given and the table has a userid column. saveRoomRule checks for the row and writes it inside
 * one transaction.
 */
#include "store/RoomRuleTable.h"

#include "store/StoreConnection.h"

#include <algorithm>

namespace lorvane {

namespace {

/// Older databases spell the columns in other cases (Pre, Remainbit, findseed).
QVariant column(const QVariantMap &row, const char *name)
{
    // The search is linear and ignores case. An absent column yields an invalid QVariant, which
    // reads as empty text or as 0.
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}

StoredRoomRule storedRule(const QVariantMap &row)
{
    // NULL reads as an empty text, "not used", exactly like ''.
    const auto text = [&row](const char *name) { return column(row, name).toString(); };
    StoredRoomRule stored;
    stored.userId = text("userid");
    stored.rule = RoomRule{text("pre"), text("divide"), text("firstbit"), text("remainbit"), text("orie")};
    // Seeds are filled only when the row has a FindSeed column, so a table without the seed
    // columns leaves seeds unset rather than empty.
    const bool seedColumns = std::any_of(row.keyBegin(), row.keyEnd(), [](const QString &name) {
        return name.compare(QLatin1String("FindSeed"), Qt::CaseInsensitive) == 0;
    });
    if (seedColumns)
        stored.seeds = RoomRuleSeeds{text("FindSeed"), text("ReplaceSeed"), text("Place"),
                                     column(row, "IncReplace").toInt()};
    return stored;
}

} // namespace

bool RoomRuleTable::HasUserIdColumn()
{
    return m_connection.hasUserIdColumn();
}

bool RoomRuleTable::ColumnExists(const QString &table, const QString &column)
{
    return m_connection.columnExists(table, column);
}

void RoomRuleTable::SeedRoomRules(const QString &userId)
{
    StoreConnection::Transaction t(m_connection);
    const QVariantMap params{{QStringLiteral("user"), userId},
                             {QStringLiteral("firstbit"), QStringLiteral("楼层")},
                             {QStringLiteral("remainbit"), QStringLiteral("递增")},
                             {QStringLiteral("orie"), QStringLiteral("从左向右")}};
    // Without a userid column the Shared statements run; the params map still carries the user
    // entry.
    if (HasUserIdColumn()) {
        m_connection.execute(QStringLiteral("SeedRoomRules.rule1"), params);
        m_connection.execute(QStringLiteral("SeedRoomRules.rule2"), params);
    } else {
        m_connection.execute(QStringLiteral("SeedRoomRules.rule1Shared"), params);
        m_connection.execute(QStringLiteral("SeedRoomRules.rule2Shared"), params);
    }
    // commit is reached only when both statements returned without throwing.
    t.commit();
}

std::optional<StoredRoomRule> RoomRuleTable::OpenRoomRule(int id, const QString &userId)
{
    // An empty userId selects the shared statement even when the table has a userid column.
    const bool userMode = !userId.isEmpty() && HasUserIdColumn();
    QVariantMap params{{QStringLiteral("id"), id}};
    if (userMode)
        params.insert(QStringLiteral("user"), userId);
    const QList<QVariantMap> rows = m_connection.query(
        userMode ? QStringLiteral("SelRoomRule.user") : QStringLiteral("SelRoomRule"), params);
    if (rows.isEmpty())
        return std::nullopt;
    // When several rows come back, only the first is used.
    return storedRule(rows.first());
}

void RoomRuleTable::saveRoomRule(int id, const QString &userId, const RoomRule &rule,
                                 const std::optional<RoomRuleSeeds> &seeds)
{
    StoreConnection::Transaction t(m_connection);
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
    // The existence check runs inside the same transaction, so the choice between update and
    // insert is made in the same transaction as the write.
    const bool exists = OpenRoomRule(id, userId).has_value();
    m_connection.execute(
        (exists ? QStringLiteral("SaveRoomRule.update") : QStringLiteral("SaveRoomRule.insert")) + suffix,
        params);
    // Given seeds are skipped without notice when tabRoomSetup lacks FindSeed. The seed statement
    // reuses the rule parameters and adds the four seed values.
    if (seeds && ColumnExists(QStringLiteral("tabRoomSetup"), QStringLiteral("FindSeed"))) {
        params.insert(QStringLiteral("findseed"), seeds->findSeed);
        params.insert(QStringLiteral("replaceseed"), seeds->replaceSeed);
        params.insert(QStringLiteral("place"), seeds->place);
        params.insert(QStringLiteral("incReplace"), seeds->incReplace);
        m_connection.execute(QStringLiteral("SaveRoomRule.seeds") + suffix, params);
    }
    t.commit();
}

} // namespace lorvane
