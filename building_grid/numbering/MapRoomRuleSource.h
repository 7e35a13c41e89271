#pragma once

#include "lorvane_export.h"

#include "model/RoomRule.h"

#include <QMap>

namespace lorvane {

/// Rules held in memory, for tests and command-line tools; counts how often it is asked.
class LORVANE_INTERNAL_EXPORT MapRoomRuleSource : public RoomRuleSource
{
public:
    MapRoomRuleSource() = default;
    /// A source holding the two default rules.
    static MapRoomRuleSource withDefaults();

    std::optional<RoomRule> rule(int id) override;

    void setRule(int id, const RoomRule &rule) { m_rules.insert(id, rule); }
    void removeRule(int id) { m_rules.remove(id); }

    int callCount() const { return m_calls; } ///< calls of rule() since creation or reset
    void resetCallCount() { m_calls = 0; }

private:
    QMap<int, RoomRule> m_rules;
    int m_calls = 0;
};

} // namespace lorvane
