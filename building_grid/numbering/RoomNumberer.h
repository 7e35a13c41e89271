#pragma once

#include "lorvane_export.h"

#include "model/BuildingShape.h"
#include "model/Collection.h"
#include "model/RoomRule.h"
#include "model/cFloor.h"
#include "model/cHeader.h"

#include <QHash>
#include <QString>

#include <optional>

namespace lorvane {

/**
 * Composes room numbers (房号) for the body cells of one building layout.
 *
 * Make one RoomNumberer per generation (or per editing command): it reads rule 1 and
 * rule 2 from its source at most once each, on first need, and keeps them only for its
 * own lifetime, so a rule edited between two generations applies to the next one.
 * Header and floor lookups are indexed once at construction, so numbering a cell costs
 * the same whatever the size of the building.
 *
 * headers and floors are referenced, not copied: they must outlive the numberer and
 * must not change while it is used. specialFloors and specialCounts are the building's
 * special-floor labels and household counts in wrapped form (",1,-1,").
 */
class LORVANE_INTERNAL_EXPORT RoomNumberer
{
public:
    RoomNumberer(RoomRuleSource &rules, const Collection<cHeader> &headers, const Collection<cFloor> &floors,
                 const QString &specialFloors, const QString &specialCounts);
    /// Numbers by the special floors of a shape whose lists were read already.
    RoomNumberer(RoomRuleSource &rules, const Collection<cHeader> &headers, const Collection<cFloor> &floors,
                 const QVector<SpecialFloor> &specials);

    /**
     * The room number of the body cell at grid row/col (0-based grid coordinates).
     * Empty when no header stands over col, no floor object has row, or the rule the
     * floor needs does not exist.
     */
    QString roomNumber(int row, int col);

    /// The first header (collection order) over grid column col, or nullptr.
    const cHeader *headerAt(int col) const;
    /// The first floor object (collection order) of grid row row, or nullptr.
    const cFloor *floorAt(int row) const;
    /// Largest header ID: the number of room positions per floor; 0 without headers.
    int maxHeaderId() const { return m_maxId; }

private:
    // What the special-floor list says about one label: the count of its last entry is
    // the floor's room count, and every entry clamps the position, so the smallest wins.
    struct SpecialEntry
    {
        int lastCount = 0;
        int minCount = 0;
    };

    void indexHeadersAndFloors();
    void addSpecial(const QString &label, int count);
    const std::optional<RoomRule> &cachedRule(int id);
    QString partValue(const QString &part, const cHeader &header, const cFloor &floor, int position) const;
    static QString formatTail(const QString &tail, int rooms);

    RoomRuleSource &m_rules;
    const Collection<cHeader> &m_headers;
    const Collection<cFloor> &m_floors;
    QHash<int, qsizetype> m_headerByCol;
    QHash<int, qsizetype> m_floorByRow;
    QHash<QString, SpecialEntry> m_special;
    int m_maxId = 0;
    std::optional<std::optional<RoomRule>> m_ordinary;
    std::optional<std::optional<RoomRule>> m_specialRule;
};

/// One-off numbering of a single cell: reads the rules afresh. Prefer RoomNumberer for many cells.
LORVANE_INTERNAL_EXPORT QString MakeRoomNumber(RoomRuleSource &rules, const Collection<cHeader> &headers,
                                               const Collection<cFloor> &floors, int row, int col,
                                               const QString &specialFloors, const QString &specialCounts);

} // namespace lorvane
