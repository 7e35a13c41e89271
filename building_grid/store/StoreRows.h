#pragma once

#include "lorvane_export.h"

#include "model/BuildingShape.h"
#include "model/RoomRule.h"
#include "model/RoomStates.h"

#include <QString>

#include <optional>

namespace lorvane {

// The rows the store's repositories give back, typed. Keys (幢编号, 层编号, 房间编号) travel
// as decimal texts, as the grid model keeps them; a NULL column reads as an empty text.

/// One record of 房间表, or a case's listing of one (the fields its statement reads).
struct LORVANE_INTERNAL_EXPORT StoredRoom
{
    QString key;        ///< 房间编号
    QString number;     ///< 房号
    QString floor;      ///< 层次
    QString identifier; ///< 房号标识
    QString building;   ///< 幢编号
    RoomStates states;
};

/// A case's filing row with its building's shape and stored layout text.
struct LORVANE_INTERNAL_EXPORT CaseLayout
{
    QString chess;       ///< the stored layout text; empty when the case has none
    QString buildingKey; ///< 幢编号 (a project's layout row names none)
    BuildingShape shape;
};

/// One building of a project case.
struct LORVANE_INTERNAL_EXPORT ProjectBuilding
{
    QString number; ///< 幢号
    QString tag;    ///< 幢号标识
    QString key;    ///< 幢编号
    QString filed;  ///< 备案状态
};

/// One record of 房屋层表.
struct LORVANE_INTERNAL_EXPORT StoredFloor
{
    QString key;  ///< 层编号
    QString name; ///< 层名
};

/// The find/replace settings of one rule (written only when the table has FindSeed).
struct LORVANE_INTERNAL_EXPORT RoomRuleSeeds
{
    QString findSeed, replaceSeed, place;
    int incReplace = 0;
};

/// One row of tabRoomSetup, whatever the letter case of its columns.
struct LORVANE_INTERNAL_EXPORT StoredRoomRule
{
    QString userId; ///< empty in a table without the userid column
    RoomRule rule;
    std::optional<RoomRuleSeeds> seeds; ///< none when the table has no seed columns; NULL reads as empty or 0
};

} // namespace lorvane
