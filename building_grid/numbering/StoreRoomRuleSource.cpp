#include "StoreRoomRuleSource.h"

#include "store/BuildingStore.h"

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
    const std::optional<QVariantMap> row = m_store.OpenRoomRule(id, m_userId);
    if (!row)
        return std::nullopt;
    // Older databases spell the columns in other cases (Pre, Remainbit); NULL reads as
    // an empty text, "not used", exactly like ''.
    const auto text = [&row](const char *column) {
        for (auto it = row->cbegin(); it != row->cend(); ++it) {
            if (it.key().compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
                return it.value().toString();
        }
        return QString();
    };
    return RoomRule{text("pre"), text("divide"), text("firstbit"), text("remainbit"), text("orie")};
}
