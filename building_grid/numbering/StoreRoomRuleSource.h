#pragma once

#include "lorvane_export.h"

#include "model/RoomRule.h"

namespace lorvane {

class BuildingStore;

/**
 * The numbering rules of one user as the database holds them, read once per generation.
 *
 * load() reads both rules up front, so a database error surfaces before a layout touches
 * the grid; rule() then answers from what was read. A new source (or another load()) is
 * needed to see rules changed since.
 */
class LORVANE_INTERNAL_EXPORT StoreRoomRuleSource : public RoomRuleSource
{
public:
    StoreRoomRuleSource(BuildingStore &store, const QString &userId) : m_store(store), m_userId(userId) {}

    /// Reads rules 1 and 2; throws the store's error when the database fails.
    void load();
    std::optional<RoomRule> rule(int id) override;

private:
    std::optional<RoomRule> read(int id);

    BuildingStore &m_store;
    QString m_userId;
    bool m_loaded = false;
    std::optional<RoomRule> m_ordinary;
    std::optional<RoomRule> m_special;
};

} // namespace lorvane
