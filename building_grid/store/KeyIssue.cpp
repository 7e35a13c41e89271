/*
 * Issues new building, floor and room keys through StoreConnection and returns them as decimal
 * strings. Room keys need the owning building's key parsed as a number first, so a non-numeric
 * building key throws before any key is issued.
 */
#include "store/KeyIssue.h"

#include "store/LorvaneDbError.h"
#include "store/StoreConnection.h"

namespace lorvane {

namespace {

qint64 houseNumber(const QString &houseId, const QString &label)
{
    bool ok = false;
    // Outer blanks are trimmed, so " 12 " reads as 12, while "12a" throws under the caller's
    // label.
    const qint64 house = houseId.trimmed().toLongLong(&ok);
    if (!ok)
        throw LorvaneDbError(label, QStringLiteral("building key is not a number: %1").arg(houseId));
    return house;
}

} // namespace

QString KeyIssue::GetMaxHouse()
{
    return QString::number(m_connection.issueKey(SqlDialect::KeyKind::House));
}

QString KeyIssue::GetMaxLayerID()
{
    return QString::number(m_connection.issueKey(SqlDialect::KeyKind::Layer));
}

QString KeyIssue::GetMaxRoom(const QString &houseId)
{
    const qint64 house = houseNumber(houseId, QStringLiteral("GetMaxRoom"));
    return QString::number(m_connection.issueKey(SqlDialect::KeyKind::Room, house));
}

QStringList KeyIssue::roomKeys(const QString &houseId, int count)
{
    // The building key is checked before the count, so a bad key throws even when count is 0.
    const qint64 house = houseNumber(houseId, SqlDialect::keyLabel(SqlDialect::KeyKind::Room));
    QStringList keys;
    if (count <= 0)
        return keys;
    for (const qint64 k : m_connection.issueKeys(SqlDialect::KeyKind::Room, house, count))
        keys << QString::number(k);
    return keys;
}

} // namespace lorvane
