#pragma once

#include "lorvane_export.h"

#include <QObject>
#include <QString>

namespace lorvane {

/// One body row of a building grid; a special floor spanning n rows has n of these.
struct LORVANE_EXPORT cFloor
{
    Q_GADGET
    Q_PROPERTY(int row MEMBER row)
    Q_PROPERTY(QString Floor MEMBER Floor)
    Q_PROPERTY(bool bSpecial MEMBER bSpecial)
    Q_PROPERTY(int BeginRow MEMBER BeginRow)
    Q_PROPERTY(int EndRow MEMBER EndRow)
    Q_PROPERTY(float Width MEMBER Width)
    Q_PROPERTY(float Height MEMBER Height)
public:
    qint32 row = 0;
    QString Floor; ///< the label as supplied: 12, -1 or a name such as a garage label
    bool bSpecial = false;
    qint32 BeginRow = 0; ///< first grid row of the floor's band
    qint32 EndRow = 0;   ///< last grid row of a special band; 0 for an ordinary floor
    float Width = 0;     ///< width of column 0, twips
    float Height = 0;    ///< height of this row, twips
};

} // namespace lorvane

// Hosts name these as they did before the library had a namespace.
using lorvane::cFloor;
