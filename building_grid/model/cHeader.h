#pragma once

#include "lorvane_export.h"

#include <QObject>

namespace lorvane {

/// One room-column header of a building layout. Sizes in twips.
struct LORVANE_EXPORT cHeader
{
    Q_GADGET
    Q_PROPERTY(int row MEMBER row)
    Q_PROPERTY(int col MEMBER col)
    Q_PROPERTY(int DanYuan MEMBER DanYuan)
    Q_PROPERTY(int No MEMBER No)
    Q_PROPERTY(int ID MEMBER ID)
    Q_PROPERTY(float Width MEMBER Width)
    Q_PROPERTY(float Height MEMBER Height)
public:
    qint32 row = 0;     ///< always 1, the row of the room-position header
    qint32 col = 0;     ///< grid column the header stands over
    qint32 DanYuan = 0; ///< 1-based unit number
    qint32 No = 0;      ///< 1-based position of the room inside its unit
    qint32 ID = 0;      ///< running 1-based header number over the building; equals col
    float Width = 0;
    float Height = 0;
};

} // namespace lorvane

// Hosts name these as they did before the library had a namespace.
using lorvane::cHeader;
