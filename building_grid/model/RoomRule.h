#pragma once

#include "lorvane_export.h"

#include <QString>

#include <optional>

namespace lorvane {

/**
 * One room-numbering rule as kept in tabRoomSetup. Every value is text; an empty text
 * means the position is not used. pre, firstbit and remainbit hold a part keyword
 * ("单元", "楼层", "序号", "递增") or literal text; divide is always literal; orie is
 * "从左向右" or "从右向左".
 */
struct LORVANE_INTERNAL_EXPORT RoomRule
{
    QString pre;
    QString divide;
    QString firstbit;
    QString remainbit;
    QString orie;

    bool operator==(const RoomRule &) const = default;

    /// Rule 1 given to a user who has none: floor label then the two-digit position (303).
    static RoomRule defaultOrdinary()
    {
        return {QString(), QString(), QStringLiteral("楼层"), QStringLiteral("递增"),
                QStringLiteral("从左向右")};
    }
    /// Rule 2 given to a user who has none: the two-digit position alone (03).
    static RoomRule defaultSpecial()
    {
        return {QString(), QString(), QString(), QStringLiteral("递增"), QStringLiteral("从左向右")};
    }
};

/// Rule ids: 1 numbers ordinary floors, 2 numbers the floors of the special-floor list.
enum RoomRuleId { OrdinaryRoomRule = 1, SpecialRoomRule = 2 };

/**
 * Where numbering reads its rules from. The control adapts its data store (with the
 * user condition when it works per user); tests and tools use MapRoomRuleSource.
 * A source may throw the store's error type; numbering lets it propagate.
 */
class LORVANE_INTERNAL_EXPORT RoomRuleSource
{
public:
    virtual ~RoomRuleSource() = default;
    /// The rule with this id, or nothing when no row exists.
    virtual std::optional<RoomRule> rule(int id) = 0;
};

} // namespace lorvane
