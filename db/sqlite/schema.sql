-- Registry tables the building table reads and writes, for the embedded SQLite database.
-- Statements are separated by a line holding only ";" so that a loader can split them.
-- Keys are integers issued by the key-issue routines of the data store; status columns are
-- empty text (or NULL) when the state does not apply.

create table if not exists 房屋表 (
    幢编号 integer primary key,
    幢号 text,
    层数 text,
    单元数 text,
    单元信息 text,
    特殊楼层 text,
    特殊层户数 text,
    坐落 text,
    备案状态 text default ''
)
;
create table if not exists 房屋层表 (
    层编号 integer primary key,
    幢编号 integer,
    层名 text
)
;
create index if not exists ix_房屋层表_幢编号 on 房屋层表(幢编号, 层名)
;
create table if not exists 房间表 (
    房间编号 integer primary key,
    幢编号 integer,
    层编号 integer,
    层次 text,
    单元 text,
    房号 text,
    房号标识 text,
    总层数 text,
    建筑面积 real,
    登记状态 text default '',
    抵押状态 text default '',
    查封状态 text default '',
    备案状态 text default '',
    租赁状态 text default ''
)
;
create index if not exists ix_房间表_幢编号 on 房间表(幢编号, 房号)
;
create index if not exists ix_房间表_层编号 on 房间表(幢编号, 层编号)
;
create table if not exists 房产项目备案表 (
    受理编号 text primary key,
    幢编号 integer,
    chess text
)
;
create table if not exists 房产项目备案明细表 (
    受理编号 text,
    房间编号 integer,
    房号标识 text
)
;
create index if not exists ix_房产项目备案明细表 on 房产项目备案明细表(受理编号, 房间编号)
;
create table if not exists 商品房项目总备案表 (
    受理编号 text primary key,
    幢编号 integer,
    chess text
)
;
create table if not exists 商品房项目总备案明细表 (
    受理编号 text,
    幢编号 integer,
    幢号标识 text
)
;
create table if not exists 楼盘表 (
    受理编号 text primary key,
    项目名称 text,
    坐落 text,
    开发单位 text
)
;
create table if not exists tabRoomSetup (
    userid text,
    id integer,
    pre text,
    divide text,
    firstbit text,
    remainbit text,
    orie text,
    FindSeed text,
    ReplaceSeed text,
    Place text,
    IncReplace integer default 0
)
;
