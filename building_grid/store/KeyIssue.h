#pragma once

#include "lorvane_export.h"

#include <QString>
#include <QStringList>

namespace lorvane {

class StoreConnection;

/**
 * Issue of new keys (幢编号, 层编号, 房间编号) through the registry's key routines: each
 * inserts the new row, so that the update statements that follow find it.
 */
class LORVANE_INTERNAL_EXPORT KeyIssue
{
public:
    explicit KeyIssue(StoreConnection &connection) : m_connection(connection) {}

    QString GetMaxHouse();
    QString GetMaxLayerID();
    /// A new room of building @p houseId; throws when the key is not a number.
    QString GetMaxRoom(const QString &houseId);
    /// @p count new rooms of building @p houseId at once; none for a count of 0 or less.
    QStringList roomKeys(const QString &houseId, int count);

private:
    StoreConnection &m_connection;
};

} // namespace lorvane
