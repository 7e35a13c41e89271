-- Registry tables the building table reads and writes, for a PostgreSQL server, with the server
-- functions its statements use and the sequences that issue keys.
-- Statements are separated by a line holding only ";" so that a loader can split them.
-- Table and column names are those of the office's registry; unquoted names fold to lower case,
-- so FindSeed is findseed here, which the data store treats alike.
-- Status columns are empty text (or NULL) when the state does not apply.

-- "already exists, skipping" is no news when the script runs on a registry that has the tables.
set client_min_messages = warning
;
-- Two programs making the tables at once would deadlock on the functions: they take turns.
select pg_advisory_xact_lock(72946135)
;
create table if not exists 房屋表 (
    幢编号 integer primary key,
    幢号 varchar(100),
    层数 varchar(255),
    单元数 varchar(255),
    单元信息 varchar(1000),
    特殊楼层 varchar(1000),
    特殊层户数 varchar(1000),
    坐落 varchar(400),
    备案状态 varchar(50) default ''
)
;
create table if not exists 房屋层表 (
    层编号 integer primary key,
    幢编号 integer,
    层名 varchar(100)
)
;
create index if not exists ix_房屋层表_幢编号 on 房屋层表(幢编号, 层名)
;
create table if not exists 房间表 (
    房间编号 integer primary key,
    幢编号 integer,
    层编号 integer,
    层次 varchar(100),
    单元 varchar(255),
    房号 varchar(100),
    房号标识 varchar(200),
    总层数 varchar(255),
    建筑面积 double precision,
    登记状态 varchar(50) default '',
    抵押状态 varchar(50) default '',
    查封状态 varchar(50) default '',
    备案状态 varchar(50) default '',
    租赁状态 varchar(50) default ''
)
;
-- Rooms are found by building, number and floor (and by building alone, its first column). Every
-- index is paid for on each of the thousands of room writes of a layout, so there are only two:
-- with a third on (幢编号, 层编号), a registry whose statistics are not yet gathered chose it for
-- the lookup by number and walked every room of the building.
create index if not exists ix_房间表_房号层次 on 房间表(幢编号, 房号, 层次)
;
create index if not exists ix_房间表_层 on 房间表(层编号)
;
create table if not exists 房产项目备案表 (
    受理编号 varchar(50) primary key,
    幢编号 integer,
    chess text
)
;
create table if not exists 房产项目备案明细表 (
    受理编号 varchar(50),
    房间编号 integer,
    房号标识 varchar(200)
)
;
create index if not exists ix_房产项目备案明细表 on 房产项目备案明细表(受理编号, 房间编号)
;
create index if not exists ix_房产项目备案明细表_房间 on 房产项目备案明细表(房间编号)
;
create table if not exists 商品房项目总备案表 (
    受理编号 varchar(50) primary key,
    幢编号 integer,
    chess text
)
;
create table if not exists 商品房项目总备案明细表 (
    受理编号 varchar(50),
    幢编号 integer,
    幢号标识 varchar(100)
)
;
create index if not exists ix_商品房项目总备案明细表 on 商品房项目总备案明细表(受理编号, 幢编号)
;
create table if not exists 楼盘表 (
    受理编号 varchar(50) primary key,
    项目名称 varchar(200),
    坐落 varchar(400),
    开发单位 varchar(200)
)
;
create table if not exists tabRoomSetup (
    userid varchar(50),
    id integer,
    pre varchar(50),
    divide varchar(50),
    firstbit varchar(50),
    remainbit varchar(50),
    orie varchar(50),
    FindSeed varchar(50),
    ReplaceSeed varchar(50),
    Place varchar(50),
    IncReplace integer default 0
)
;
-- Keys are issued from these; the data store steps over keys that rows written without them
-- already hold.
create sequence if not exists house_key_seq
;
create sequence if not exists layer_key_seq
;
create sequence if not exists room_key_seq
;
-- charindex(needle, haystack [, start]) as the office's server has it: the 1-based position of
-- the first occurrence at or after start, 0 when absent or when the needle is empty, NULL when
-- an argument is NULL; a start below 1 searches from the beginning.
create or replace function charindex(needle text, haystack text, start integer) returns integer
language sql immutable strict parallel safe as $$
    select case
        when needle = '' then 0
        when start < 1 then strpos(haystack, needle)
        when start > length(haystack) then 0
        when strpos(substr(haystack, start), needle) = 0 then 0
        else strpos(substr(haystack, start), needle) + start - 1
    end
$$
;
create or replace function charindex(needle text, haystack text) returns integer
language sql immutable strict parallel safe as $$
    select charindex(needle, haystack, 1)
$$
;
-- len(x): characters without the trailing blanks.
create or replace function len(x text) returns integer
language sql immutable strict parallel safe as $$
    select length(rtrim(x, ' '))
$$
;
