/*
 * Serves rules from an in-memory map and counts every rule() call, found or not, so a test can see
 * how often a numberer asked.
 */
#include "MapRoomRuleSource.h"

namespace lorvane {

MapRoomRuleSource MapRoomRuleSource::withDefaults()
{
    MapRoomRuleSource source;
    source.setRule(OrdinaryRoomRule, RoomRule::defaultOrdinary());
    source.setRule(SpecialRoomRule, RoomRule::defaultSpecial());
    return source;
}

std::optional<RoomRule> MapRoomRuleSource::rule(int id)
{
    ++m_calls;
    const auto it = m_rules.constFind(id);
    if (it == m_rules.cend())
        return std::nullopt;
    return *it;
}

} // namespace lorvane
