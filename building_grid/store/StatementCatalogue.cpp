#include "store/StatementCatalogue.h"

#include "store/LorvaneDbError.h"

#include <QHash>
#include <QSet>

namespace lorvane {

namespace {

// Shared conditions, spelled once so that every statement guards the same way.
// A NULL status counts as empty, exactly like ''.
const char *const kFree = "coalesce(登记状态,'')='' and coalesce(抵押状态,'')='' "
                          "and coalesce(查封状态,'')='' and coalesce(备案状态,'')=''";
const char *const kHeld = "(coalesce(登记状态,'')<>'' or coalesce(抵押状态,'')<>'' "
                          "or coalesce(查封状态,'')<>'' or coalesce(备案状态,'')<>'')";
// A floor record goes only when no room of its building still points at it by key or by label.
const char *const kFloorEmpty = "not exists (select 1 from 房间表 x where x.幢编号=房屋层表.幢编号 "
                                "and (x.层编号=房屋层表.层编号 or x.层次=房屋层表.层名))";
const char *const kCaseBuilding = "(select 幢编号 from 房产项目备案表 where 受理编号=:k)";
// The floor key of a room comes from the floor record of the room's building with that label.
const char *const kFloorKeyOfLabel = "(select min(l.层编号) from 房屋层表 l where "
                                     "l.幢编号=房间表.幢编号 and l.层名=:f)";
const char *const kFloorOfLabelExists = "exists (select 1 from 房屋层表 l where "
                                        "l.幢编号=房间表.幢编号 and l.层名=:f)";
// Identifier with a new floor label: keep the part from the separator on (the second '-' at
// the earliest, so that labels starting with '-' work).
// The empty text gives the new label a text type on servers that type parameters from their use
// (concat takes any type); a cast to varchar would narrow it to a code page on others.
const char *const kRenamedId =
    "concat(coalesce(:new,''),rtrim(substring(房号标识,charindex('-',房号标识,2),len(房号标识))))";
// The floor label of a case row's identifier: the text before the first '-' (the second for
// basement labels). An identifier without that '-' has none, on every server; a negative
// substring length would be an error on some and an empty text on others.
const char *const kIdFloor =
    "case when charindex('-',a.房号标识)>0 then substring(a.房号标识,1,charindex('-',a.房号标识)-1) "
    "else '' end";
const char *const kIdBasementFloor =
    "case when charindex('-',a.房号标识,2)>0 then substring(a.房号标识,1,charindex('-',a.房号标识,2)-1) "
    "else '' end";
// Placeholder rooms ("000", numbers ending in x or y) in either letter case, whatever the
// server's collation makes of like.
const char *const kNotPlaceholder = "房号<>'000' and lower(房号) not like '%x' and lower(房号) not like '%y'";
const char *const kCaseIdFromRoom =
    "(select r.房号标识 from 房间表 r where r.房间编号=房产项目备案明细表.房间编号)";

QString expand(const char *text)
{
    QString sql = QString::fromUtf8(text);
    sql.replace(QStringLiteral("{FREE}"), QString::fromUtf8(kFree));
    sql.replace(QStringLiteral("{HELD}"), QString::fromUtf8(kHeld));
    sql.replace(QStringLiteral("{FLOOR_EMPTY}"), QString::fromUtf8(kFloorEmpty));
    sql.replace(QStringLiteral("{CASE_B}"), QString::fromUtf8(kCaseBuilding));
    sql.replace(QStringLiteral("{FLOOR_KEY}"), QString::fromUtf8(kFloorKeyOfLabel));
    sql.replace(QStringLiteral("{FLOOR_EXISTS}"), QString::fromUtf8(kFloorOfLabelExists));
    sql.replace(QStringLiteral("{RENAMED_ID}"), QString::fromUtf8(kRenamedId));
    sql.replace(QStringLiteral("{CASE_ID_FROM_ROOM}"), QString::fromUtf8(kCaseIdFromRoom));
    sql.replace(QStringLiteral("{ID_FLOOR}"), QString::fromUtf8(kIdFloor));
    sql.replace(QStringLiteral("{ID_BASEMENT_FLOOR}"), QString::fromUtf8(kIdBasementFloor));
    sql.replace(QStringLiteral("{NOT_PLACEHOLDER}"), QString::fromUtf8(kNotPlaceholder));
    return sql;
}

struct Entry
{
    const char *label;
    const char *sql;
    bool scratch = false;
};

// clang-format off
const Entry kEntries[] = {
    // Case and building lookup
    {"SelCaseFiling", "select * from 房产项目备案表 where 受理编号=:k"},
    {"SelProjectFiling", "select * from 商品房项目总备案表 where 受理编号=:k"},
    // A new case for a tool that writes a building nobody has filed yet.
    {"InsCaseFiling", "insert into 房产项目备案表(受理编号,幢编号) values(:k,:b)"},
    {"InsProjectFiling", "insert into 商品房项目总备案表(受理编号,幢编号) values(:k,:b)"},
    {"SelCaseLayout", "select a.chess,h.层数,h.单元数,h.单元信息,h.特殊楼层,h.特殊层户数,h.幢编号 from 房产项目备案表 a "
                      "inner join 房屋表 h on a.幢编号=h.幢编号 where a.受理编号=:k"},
    // A rename the registry takes at once is carried into the case's stored layout text too.
    {"UpdCaseLayoutText", "update 房产项目备案表 set chess=:chess where 受理编号=:k"},
    {"UpdProjectLayoutText", "update 商品房项目总备案表 set chess=:chess where 受理编号=:k"},
    {"SelProjectLayout", "select a.chess,h.特殊层户数 from 商品房项目总备案表 a inner join 房屋表 h on a.幢编号=h.幢编号 "
                         "where a.受理编号=:k"},
    {"SelCaseSpecial", "select h.特殊楼层,h.特殊层户数 from 房产项目备案表 a inner join 房屋表 h on a.幢编号=h.幢编号 "
                       "where a.受理编号=:k"},
    {"SelProjectSpecial", "select h.特殊楼层,h.特殊层户数 from 商品房项目总备案表 a inner join 房屋表 h "
                          "on a.幢编号=h.幢编号 where a.受理编号=:k"},
    {"SelProjectBuildings", "select h.* from 商品房项目总备案明细表 a inner join 房屋表 h on a.幢编号=h.幢编号 "
                            "where a.受理编号=:k order by a.幢号标识"},
    {"SelProjectBuildingLabels", "select h.幢号,a.幢号标识,h.幢编号 from 商品房项目总备案明细表 a inner join 房屋表 h "
                                 "on a.幢编号=h.幢编号 where a.受理编号=:k and coalesce(a.幢号标识,'')<>'' "
                                 "order by a.幢号标识"},
    {"SelEstate", "select * from 楼盘表 where 受理编号=:k"},
    {"SelBuilding", "select * from 房屋表 where 幢编号=:b"},

    // Rooms of a case
    {"SelCaseRooms", "select * from 房间表 where 房间编号 in (select 房间编号 from 房产项目备案明细表 where 受理编号=:k)"},
    {"SelCaseRoomsOrdered", "select {ID_FLOOR} as 层次,r.房号,a.房号标识,"
                            "r.房间编号,r.幢编号 from 房产项目备案明细表 a inner join 房间表 r on a.房间编号=r.房间编号 "
                            "where a.受理编号=:k and coalesce(a.房号标识,'')<>'' order by r.房间编号"},
    {"SelCaseRoomsPositive", "select {ID_FLOOR} as 层次,r.房号,a.房号标识,"
                             "r.房间编号,r.幢编号 from 房产项目备案明细表 a inner join 房间表 r on a.房间编号=r.房间编号 "
                             "where a.受理编号=:k and coalesce(a.房号标识,'')<>'' and a.房号标识 not like '-%' "
                             "order by r.房间编号"},
    {"SelCaseRoomsNegative", "select {ID_BASEMENT_FLOOR} as 层次,r.房号,a.房号标识,"
                             "r.房间编号,r.幢编号 from 房产项目备案明细表 a inner join 房间表 r on a.房间编号=r.房间编号 "
                             "where a.受理编号=:k and coalesce(a.房号标识,'')<>'' and a.房号标识 like '-%' "
                             "order by r.房间编号"},
    {"SelCaseBasementRooms", "select r.* from 房产项目备案明细表 a inner join 房间表 r on a.房间编号=r.房间编号 "
                             "where a.受理编号=:k and coalesce(r.房号标识,'')<>'' and r.房号标识 like '-%'"},
    {"SelCaseRoomsWithLayout", "select r.*,a.chess from 房产项目备案表 a inner join 房产项目备案明细表 b "
                               "on a.受理编号=b.受理编号 inner join 房间表 r on b.房间编号=r.房间编号 "
                               "where a.受理编号=:k and coalesce(r.房号标识,'')<>'' order by r.层次 desc"},
    {"SelRoomOfCase", "select r.* from 房间表 r inner join 房产项目备案表 m on r.幢编号=m.幢编号 "
                      "where m.受理编号=:k and r.房号=:r"},
    {"SelRoomInBuilding", "select * from 房间表 where 幢编号=:b and 房号=:r"},
    {"SelRoomByKey", "select * from 房间表 where 房间编号=:key"},
    {"DelOwnerRoom", "delete from OwnerRoom", true},
    {"InsOwnerRoom", "insert into OwnerRoom(层次,房号,房号标识,房间编号) values(:floor,:r,:i,:key)", true},
    {"SelOwnerRoomsOrdered", "select * from ownerroom order by 房间编号", true},

    // Writing a generated building
    {"UpdBuildingShape", "update 房屋表 set 层数=:nFloors,单元数=:nCells,单元信息=:cellInfo,特殊楼层=:spe,"
                         "特殊层户数=:spes where 幢编号=:b"},
    // Never renames onto a label the building already has: labels are unique within a building.
    {"FixDashFloorName", "update 房屋层表 set 层名=:f where 幢编号=:b and 层名=:d and not exists "
                         "(select 1 from 房屋层表 x where x.幢编号=:b and x.层名=:f)"},
    {"SelFloorByName", "select * from 房屋层表 where 幢编号=:b and 层名=:f"},
    {"UpdFloorRow", "update 房屋层表 set 幢编号=:b,层名=:f where 层编号=:l"},
    {"SelRoomByNumber", "select * from 房间表 where 幢编号=:b and 房号=:r"},
    // Special floors number their rooms alike (01, 02 on 1, -1 and 车库): the floor tells them apart.
    {"SelRoomByNumberOnFloor", "select * from 房间表 where 幢编号=:b and 房号=:r and 层次=:f"},
    {"UpsertRoom", "update 房间表 set 层次=:f,房号=:r,层编号={FLOOR_KEY},单元=:u,房号标识=:i "
                   "where 房间编号=:key and {FLOOR_EXISTS}"},
    // A layout write reads these once instead of SelRoomByNumberOnFloor and SelCaseRoom per room.
    {"SelBuildingRoomKeys", "select 房间编号,房号,层次 from 房间表 where 幢编号=:b order by 房间编号 desc"},
    {"SelCaseRoomKeys", "select 房间编号 from 房产项目备案明细表 where 受理编号=:k"},
    // The rooms a layout write may never hide: they carry a protecting state.
    {"SelHeldRoomsOfBuilding", "select 房间编号,房号,层次,房号标识,登记状态,抵押状态,查封状态,备案状态,租赁状态 "
                               "from 房间表 where 幢编号=:b and {HELD} order by 房间编号"},
    {"SelCaseRoom", "select * from 房产项目备案明细表 where 受理编号=:k and 房间编号=:key"},
    {"InsCaseRoom", "insert into 房产项目备案明细表(受理编号,房间编号,房号标识) values(:k,:key,:i)"},
    {"UpdCaseRoomId", "update 房产项目备案明细表 set 房号标识=:i where 受理编号=:k and 房间编号=:key"},
    {"DelOrphanCaseRooms", "delete from 房产项目备案明细表 where 受理编号=:k and 房间编号 not in "
                           "(select 房间编号 from 房间表 where 幢编号=:b)"},
    {"UpdRoomFloorCount", "update 房间表 set 总层数=:nFloors where 幢编号=:b"},
    // The keep-lists of the clean-ups are applied by the store to these listings: a list bound
    // item by item would pass the parameter limit of some servers on a large building.
    {"DelStaleFloors.select", "select 层编号,层名 from 房屋层表 where 幢编号=:b and 层名 is not null"},
    {"DelStaleFloors.count", "select count(*) from 房间表 where 幢编号=:b and 层编号=:l and {HELD}"},
    {"DelStaleFloors.deleteCaseRooms", "delete from 房产项目备案明细表 where 受理编号=:k and 房间编号 in "
                                       "(select 房间编号 from 房间表 where 幢编号=:b and 层编号=:l and {FREE} "
                                       "and coalesce(房号标识,'')<>'')"},
    {"DelStaleFloors.deleteRooms", "delete from 房间表 where 幢编号=:b and 层编号=:l and {FREE} "
                                   "and coalesce(房号标识,'')<>''"},
    {"DelStaleFloors.deleteFloor", "delete from 房屋层表 where 幢编号=:b and 层编号=:l and {FLOOR_EMPTY}"},
    {"DelStaleRooms.select", "select 房间编号,层次,房号 from 房间表 where 幢编号=:b and 房号 is not null"},
    {"DelStaleRooms.deleteRoom", "delete from 房间表 where 房间编号=:key and {FREE} and {NOT_PLACEHOLDER} "
                                 "and coalesce(房号标识,'')<>''"},
    {"DelStaleRooms.deleteCaseRoom", "delete from 房产项目备案明细表 where 房间编号=:key and 受理编号=:k "
                                     "and not exists (select 1 from 房间表 where 房间编号=:key)"},

    // Writing a project
    {"UpsertProjectBuilding.select", "select m.* from 房屋表 h inner join 商品房项目总备案明细表 m on h.幢编号=m.幢编号 "
                                     "where m.受理编号=:k and h.幢号=:label"},
    {"UpsertProjectBuilding.setNumber", "update 房屋表 set 幢号=:label where 幢编号=:b"},
    {"UpsertProjectBuilding.selectCase", "select * from 商品房项目总备案明细表 where 受理编号=:k and 幢编号=:b"},
    {"UpsertProjectBuilding.insertCase", "insert into 商品房项目总备案明细表(受理编号,幢号标识,幢编号) values(:k,:tag,:b)"},
    {"UpsertProjectBuilding.updateCase", "update 商品房项目总备案明细表 set 幢号标识=:tag where 受理编号=:k and 幢编号=:b"},
    {"UpsertProjectBuilding.updateRoom", "update 房间表 set 层次=:f,房号=:r,层编号={FLOOR_KEY} "
                                         "where 房间编号=:key and {FLOOR_EXISTS}"},
    {"DelStaleProjectBuildings.select", "select m.幢编号,h.幢号 from 商品房项目总备案明细表 m left join 房屋表 h "
                                        "on h.幢编号=m.幢编号 where m.受理编号=:k"},
    {"DelStaleProjectBuildings.count", "select count(*) from 房间表 where 幢编号=:b and {HELD}"},
    {"DelStaleProjectBuildings.deleteCase", "delete from 商品房项目总备案明细表 where 受理编号=:k and 幢编号=:b"},
    {"DelStaleProjectBuildings.selectFloors", "select 层编号,层名 from 房屋层表 where 幢编号=:b and 层名 is not null"},
    {"DelStaleProjectBuildings.deleteRooms", "delete from 房间表 where 幢编号=:b and 层编号=:l and {FREE}"},
    {"DelStaleProjectBuildings.deleteFloor", "delete from 房屋层表 where 幢编号=:b and 层编号=:l and {FLOOR_EMPTY}"},
    {"DelStaleProjectBuildings.countRemaining", "select count(*) from 商品房项目总备案明细表 where 受理编号=:k"},

    // Editing
    {"SelBuildingByNumber", "select h.幢编号 from 房屋表 h inner join 商品房项目总备案明细表 m on h.幢编号=m.幢编号 "
                            "where m.受理编号=:k and h.幢号=:label"},
    {"RenameBuilding", "update 房屋表 set 幢号=:new where 幢号=:old and 幢编号 in (select h.幢编号 from 房屋表 h "
                       "inner join 商品房项目总备案明细表 m on h.幢编号=m.幢编号 where m.受理编号=:k and h.幢号=:old)"},
    {"CountBuildingStates", "select count(*) from 房间表 where 幢编号=:b and {HELD}"},
    // The building's case rows of every case go with its free rooms, so none is left dangling.
    {"DelBuilding.deleteCaseRooms", "delete from 房产项目备案明细表 where 房间编号 in "
                                    "(select 房间编号 from 房间表 where 幢编号=:b and {FREE})"},
    {"DelBuilding.deleteRooms", "delete from 房间表 where 幢编号=:b and {FREE}"},
    {"DelBuilding.deleteFloors", "delete from 房屋层表 where 幢编号=:b and {FLOOR_EMPTY}"},
    {"DelBuilding.deleteBuilding", "delete from 房屋表 where 幢编号=:b and not exists "
                                   "(select 1 from 房间表 where 幢编号=:b)"},
    {"DelBuilding.deleteCase", "delete from 商品房项目总备案明细表 where 幢编号=:b and 受理编号=:k and not exists "
                               "(select 1 from 房屋表 where 幢编号=:b)"},
    {"SelRoomByNumberInCase", "select * from 房间表 where 房号=:r and 幢编号={CASE_B}"},
    {"RenameRoom", "update 房间表 set 房号=:new where 房号=:old and 幢编号={CASE_B}"},
    {"DelRoom.deleteRoom", "delete from 房间表 where 房间编号=:key and {FREE}"},
    {"DelRoom.deleteCaseRoom", "delete from 房产项目备案明细表 where 受理编号=:k and 房间编号=:key and not exists "
                               "(select 1 from 房间表 where 房间编号=:key)"},
    {"SelFloorOfCase", "select * from 房屋层表 where 层名=:f and 幢编号={CASE_B}"},
    {"SelFloorsOfCase", "select * from 房屋层表 where 幢编号={CASE_B}"},
    {"RenameFloor.floor", "update 房屋层表 set 层名=:new where 层名=:old and 幢编号={CASE_B}"},
    {"RenameFloor.roomIds", "update 房间表 set 房号标识={RENAMED_ID} where 层次=:old and 幢编号={CASE_B} "
                            "and 房号标识 is not null"},
    {"RenameFloor.rooms", "update 房间表 set 层次=:new where 层次=:old and 幢编号={CASE_B}"},
    {"RenameFloor.caseRooms", "update 房产项目备案明细表 set 房号标识={CASE_ID_FROM_ROOM} where 受理编号=:k and exists "
                              "(select 1 from 房间表 r where r.房间编号=房产项目备案明细表.房间编号 and r.层次=:new)"},
    {"RenameFloorByKey.floor", "update 房屋层表 set 层名=:new where 层编号=:l"},
    {"RenameFloorByKey.roomIds", "update 房间表 set 房号标识={RENAMED_ID} where 层编号=:l and 房号标识 is not null"},
    {"RenameFloorByKey.rooms", "update 房间表 set 层次=:new where 层编号=:l"},
    {"RenameFloorByKey.caseRooms", "update 房产项目备案明细表 set 房号标识={CASE_ID_FROM_ROOM} where 受理编号=:k and exists "
                                   "(select 1 from 房间表 r where r.房间编号=房产项目备案明细表.房间编号 and r.层编号=:l)"},
    {"DelFloorByKey", "delete from 房屋层表 where 层编号=:l and {FLOOR_EMPTY}"},
    {"SelBuildingRooms", "select * from 房间表 where {NOT_PLACEHOLDER} and 幢编号={CASE_B}"},
    {"SelFloorNames", "select distinct 层名 from 房屋层表 where 幢编号=:b"},
    {"DelFloorByName", "delete from 房屋层表 where 幢编号=:b and 层名=:f and {FLOOR_EMPTY}"},
    {"DelFloorRooms.deleteCaseRooms", "delete from 房产项目备案明细表 where 受理编号=:k and 房间编号 in "
                                      "(select 房间编号 from 房间表 where 幢编号=:b and 层次=:f and {FREE})"},
    {"DelFloorRooms.deleteRooms", "delete from 房间表 where 幢编号=:b and 层次=:f and {FREE}"},
    {"DelFloorRooms.deleteFloor", "delete from 房屋层表 where 幢编号=:b and 层名=:f and {FLOOR_EMPTY}"},
    {"DelRoomsByNumber.deleteCaseRooms", "delete from 房产项目备案明细表 where 受理编号=:k and 房间编号 in "
                                         "(select 房间编号 from 房间表 where 幢编号=:b and 房号=:r and {FREE})"},
    {"DelRoomsByNumber.deleteRooms", "delete from 房间表 where 幢编号=:b and 房号=:r and {FREE}"},
    // Special floors number their rooms alike (01, 02, ...): merging cells deletes a room of one floor only.
    {"DelRoomsByNumberOnFloor.deleteCaseRooms", "delete from 房产项目备案明细表 where 受理编号=:k and 房间编号 in "
                                                "(select 房间编号 from 房间表 where 幢编号=:b and 房号=:r and 层次=:f "
                                                "and {FREE})"},
    // What merging cells would delete, named to the clerk before anything goes.
    {"SelFreeRoomsByNumberOnFloor", "select 房间编号 from 房间表 where 幢编号=:b and 房号=:r and 层次=:f and {FREE}"},
    {"DelRoomsByNumberOnFloor.deleteRooms", "delete from 房间表 where 幢编号=:b and 房号=:r and 层次=:f and {FREE}"},
    {"RenameRoomOnFloor", "update 房间表 set 房号=:new where 房号=:old and 层次=:f and 幢编号={CASE_B}"},
    // Joining two floors: the old floor's rooms go over to the floor that keeps its record.
    {"MoveFloorRooms", "update 房间表 set 层编号=:target where 层编号=:l"},
    // After the join the old record shares its name with the kept one: only its key tells it apart.
    {"DelJoinedFloor", "delete from 房屋层表 where 层编号=:l and not exists (select 1 from 房间表 x where x.层编号=:l)"},

    // Room-numbering rules. The ".user" forms run only when the table has a userid column.
    {"SelRoomRule", "select * from tabRoomSetup where id=:id"},
    {"SelRoomRule.user", "select * from tabRoomSetup where id=:id and userid=:user"},
    // The default texts are bound, not written into the statements: a server that reads literals
    // in its own code page (N'' on SQL Server) would otherwise store them garbled.
    {"SeedRoomRules.rule1", "insert into tabRoomSetup(userid,id,pre,divide,firstbit,remainbit,orie) "
                            "select :user,1,'','',:firstbit,:remainbit,:orie where not exists "
                            "(select 1 from tabRoomSetup where userid=:user and id=1)"},
    {"SeedRoomRules.rule2", "insert into tabRoomSetup(userid,id,pre,divide,firstbit,remainbit,orie) "
                            "select :user,2,'','','',:remainbit,:orie where not exists "
                            "(select 1 from tabRoomSetup where userid=:user and id=2)"},
    {"SeedRoomRules.rule1Shared", "insert into tabRoomSetup(id,pre,divide,firstbit,remainbit,orie) "
                                  "select 1,'','',:firstbit,:remainbit,:orie where not exists "
                                  "(select 1 from tabRoomSetup where id=1)"},
    {"SeedRoomRules.rule2Shared", "insert into tabRoomSetup(id,pre,divide,firstbit,remainbit,orie) "
                                  "select 2,'','','',:remainbit,:orie where not exists "
                                  "(select 1 from tabRoomSetup where id=2)"},
    {"SaveRoomRule.update", "update tabRoomSetup set pre=:pre,divide=:divide,firstbit=:firstbit,"
                            "remainbit=:remainbit,orie=:orie where id=:id"},
    {"SaveRoomRule.update.user", "update tabRoomSetup set pre=:pre,divide=:divide,firstbit=:firstbit,"
                                 "remainbit=:remainbit,orie=:orie where id=:id and userid=:user"},
    {"SaveRoomRule.insert", "insert into tabRoomSetup(id,pre,divide,firstbit,remainbit,orie) "
                            "values(:id,:pre,:divide,:firstbit,:remainbit,:orie)"},
    {"SaveRoomRule.insert.user", "insert into tabRoomSetup(userid,id,pre,divide,firstbit,remainbit,orie) "
                                 "values(:user,:id,:pre,:divide,:firstbit,:remainbit,:orie)"},
    {"SaveRoomRule.seeds", "update tabRoomSetup set FindSeed=:findseed,ReplaceSeed=:replaceseed,Place=:place,"
                           "IncReplace=:incReplace where id=:id"},
    {"SaveRoomRule.seeds.user", "update tabRoomSetup set FindSeed=:findseed,ReplaceSeed=:replaceseed,Place=:place,"
                                "IncReplace=:incReplace where id=:id and userid=:user"},
};
// clang-format on

bool isNameStart(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || (c >= u'0' && c <= u'9');
}

/// Calls @p onPlaceholder(name) for each :name outside quotes and @p onText for everything else.
template <typename Text, typename Placeholder>
void scan(const QString &sql, Text onText, Placeholder onPlaceholder)
{
    bool inString = false;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        if (c == u'\'')
            inString = !inString;
        const bool castColon = i > 0 && sql.at(i - 1) == u':';
        if (!inString && c == u':' && !castColon && i + 1 < sql.size() && isNameStart(sql.at(i + 1))) {
            qsizetype end = i + 1;
            while (end < sql.size() && isNameChar(sql.at(end)))
                ++end;
            onPlaceholder(sql.mid(i + 1, end - i - 1));
            i = end;
            continue;
        }
        onText(c);
        ++i;
    }
}

} // namespace

StatementCatalogue::StatementCatalogue()
{
    for (const Entry &e : kEntries) {
        Statement statement;
        statement.label = QString::fromUtf8(e.label);
        statement.sql = expand(e.sql);
        statement.scratch = e.scratch;
        scan(
            statement.sql, [&](QChar c) { statement.positionalSql += c; },
            [&](const QString &name) {
                statement.placeholders << name;
                statement.positionalSql += u'?';
            });
        m_index.insert(statement.label, m_statements.size());
        m_statements.append(statement);
    }
}

const StatementCatalogue &StatementCatalogue::instance()
{
    static const StatementCatalogue catalogue;
    return catalogue;
}

const Statement *StatementCatalogue::find(const QString &label) const
{
    const auto it = m_index.constFind(label);
    return it == m_index.constEnd() ? nullptr : &m_statements.at(*it);
}

QStringList StatementCatalogue::labels() const
{
    QStringList result;
    for (const Statement &s : m_statements)
        result << s.label;
    return result;
}

QStringList StatementCatalogue::parameterNames(const QString &sql)
{
    QStringList names;
    scan(
        sql, [](QChar) {},
        [&](const QString &name) {
            if (!names.contains(name))
                names << name;
        });
    return names;
}

bool StatementCatalogue::isKeyParameter(const QString &name)
{
    static const QSet<QString> keys{QStringLiteral("b"),          QStringLiteral("l"),
                                    QStringLiteral("key"),        QStringLiteral("id"),
                                    QStringLiteral("incReplace"), QStringLiteral("target")};
    return keys.contains(name);
}

StatementCatalogue::Bound StatementCatalogue::bind(const Statement &statement, const QVariantMap &params)
{
    Bound bound;
    bound.sql = statement.positionalSql;
    for (const QString &name : statement.placeholders) {
        const auto it = params.constFind(name);
        if (it == params.constEnd())
            throw LorvaneDbError(statement.label, QStringLiteral("no value for :%1").arg(name));
        bound.values << *it;
    }
    return bound;
}

} // namespace lorvane
