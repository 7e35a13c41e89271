#pragma once

#include "lorvane_export.h"

#include "store/StoreRows.h"

#include <QString>

#include <optional>

namespace lorvane {

class StoreConnection;

/**
 * The room-numbering rules of tabRoomSetup: rule 1 (ordinary floors) and rule 2 (special
 * floors), per user where the table has a userid column, shared where it has none.
 */
class LORVANE_INTERNAL_EXPORT RoomRuleTable
{
public:
    explicit RoomRuleTable(StoreConnection &connection) : m_connection(connection) {}

    /// Whether tabRoomSetup has a userid column (any letter case); cached per connection.
    bool HasUserIdColumn();
    /// Whether @p table has a column @p column (any letter case); @p table must be a plain identifier.
    bool ColumnExists(const QString &table, const QString &column);

    /// Makes sure rules 1 and 2 exist for @p userId (shared rules when there is no userid column).
    void SeedRoomRules(const QString &userId);
    /// Rule @p id (1 or 2); the user condition applies when the column exists and @p userId is set.
    std::optional<StoredRoomRule> OpenRoomRule(int id, const QString &userId);
    /// Updates rule @p id or inserts it when missing; @p seeds are written when the table has them.
    void saveRoomRule(int id, const QString &userId, const RoomRule &rule,
                      const std::optional<RoomRuleSeeds> &seeds = std::nullopt);

private:
    StoreConnection &m_connection;
};

} // namespace lorvane
