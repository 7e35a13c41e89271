/*
 * Answers rule() from the two rules read by one load(), which the first rule() call runs itself if
 * the caller has not; ids other than 1 and 2 give nothing.
 */
#include "StoreRoomRuleSource.h"

#include "store/BuildingStore.h"

namespace lorvane {

void StoreRoomRuleSource::load()
{
    m_ordinary = read(OrdinaryRoomRule);
    m_special = read(SpecialRoomRule);
    m_loaded = true;
}

std::optional<RoomRule> StoreRoomRuleSource::rule(int id)
{
    if (!m_loaded)
        load();
    if (id == OrdinaryRoomRule)
        return m_ordinary;
    if (id == SpecialRoomRule)
        return m_special;
    return std::nullopt;
}

std::optional<RoomRule> StoreRoomRuleSource::read(int id)
{
    const std::optional<StoredRoomRule> row = m_store.rules().OpenRoomRule(id, m_userId);
    if (!row)
        return std::nullopt;
    return row->rule;
}

} // namespace lorvane
