#pragma once

#include "lorvane_export.h"

#include <QList>
#include <QObject>
#include <QString>

namespace lorvane {

/// One body cell of a building or project layout. Sizes in twips, colours 0x00BBGGRR.
struct LORVANE_EXPORT cCell
{
    Q_GADGET
    Q_PROPERTY(int row MEMBER row)
    Q_PROPERTY(int col MEMBER col)
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(float Width MEMBER Width)
    Q_PROPERTY(float Height MEMBER Height)
    Q_PROPERTY(int BackColor MEMBER BackColor)
    Q_PROPERTY(int TextColor MEMBER TextColor)
    Q_PROPERTY(QString Floor MEMBER Floor)
    Q_PROPERTY(QString RoomId MEMBER RoomId)
    Q_PROPERTY(QString BuildID MEMBER BuildID)
public:
    qint32 row = 0;
    qint32 col = 0;
    QString Caption;
    float Width = 0;
    float Height = 0;
    qint32 BackColor = 0;
    qint32 TextColor = 0;
    QString Floor;
    QString RoomId;  ///< room key, filled when rooms are loaded from the database
    QString BuildID; ///< building key, filled when rooms are loaded from the database
};

using cCellList = QList<cCell>;

} // namespace lorvane

// Hosts name these as they did before the library had a namespace.
using lorvane::cCell;
using lorvane::cCellList;
