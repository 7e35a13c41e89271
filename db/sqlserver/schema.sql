-- Registry tables the building table reads and writes, for a SQL Server database, with the
-- three routines that issue keys.
-- Statements are separated by a line holding only ";" so that a loader can split them; each
-- chunk is sent as a batch of its own, which is what "create procedure" requires.
-- Texts are nvarchar: the office's names are Chinese, and a varchar column would keep them only
-- under a Chinese collation. Status columns are empty text (or NULL) when the state does not
-- apply.

if object_id(N'房屋表', N'U') is null
create table 房屋表 (
    幢编号 int not null primary key,
    幢号 nvarchar(100),
    层数 nvarchar(20),
    单元数 nvarchar(20),
    单元信息 nvarchar(1000),
    特殊楼层 nvarchar(1000),
    特殊层户数 nvarchar(1000),
    坐落 nvarchar(400),
    备案状态 nvarchar(50) default ''
)
;
if object_id(N'房屋层表', N'U') is null
create table 房屋层表 (
    层编号 int not null primary key,
    幢编号 int,
    层名 nvarchar(100)
)
;
if not exists (select 1 from sys.indexes where name = N'ix_房屋层表_幢编号')
create index ix_房屋层表_幢编号 on 房屋层表(幢编号, 层名)
;
if object_id(N'房间表', N'U') is null
create table 房间表 (
    房间编号 int not null primary key,
    幢编号 int,
    层编号 int,
    层次 nvarchar(100),
    单元 nvarchar(20),
    房号 nvarchar(100),
    房号标识 nvarchar(200),
    总层数 nvarchar(20),
    建筑面积 float,
    登记状态 nvarchar(50) default '',
    抵押状态 nvarchar(50) default '',
    查封状态 nvarchar(50) default '',
    备案状态 nvarchar(50) default '',
    租赁状态 nvarchar(50) default ''
)
;
if not exists (select 1 from sys.indexes where name = N'ix_房间表_幢编号')
create index ix_房间表_幢编号 on 房间表(幢编号, 房号)
;
if not exists (select 1 from sys.indexes where name = N'ix_房间表_层编号')
create index ix_房间表_层编号 on 房间表(幢编号, 层编号)
;
if not exists (select 1 from sys.indexes where name = N'ix_房间表_层')
create index ix_房间表_层 on 房间表(层编号)
;
if object_id(N'房产项目备案表', N'U') is null
create table 房产项目备案表 (
    受理编号 nvarchar(50) not null primary key,
    幢编号 int,
    chess nvarchar(max)
)
;
if object_id(N'房产项目备案明细表', N'U') is null
create table 房产项目备案明细表 (
    受理编号 nvarchar(50),
    房间编号 int,
    房号标识 nvarchar(200)
)
;
if not exists (select 1 from sys.indexes where name = N'ix_房产项目备案明细表')
create index ix_房产项目备案明细表 on 房产项目备案明细表(受理编号, 房间编号)
;
if not exists (select 1 from sys.indexes where name = N'ix_房产项目备案明细表_房间')
create index ix_房产项目备案明细表_房间 on 房产项目备案明细表(房间编号)
;
if object_id(N'商品房项目总备案表', N'U') is null
create table 商品房项目总备案表 (
    受理编号 nvarchar(50) not null primary key,
    幢编号 int,
    chess nvarchar(max)
)
;
if object_id(N'商品房项目总备案明细表', N'U') is null
create table 商品房项目总备案明细表 (
    受理编号 nvarchar(50),
    幢编号 int,
    幢号标识 nvarchar(100)
)
;
if not exists (select 1 from sys.indexes where name = N'ix_商品房项目总备案明细表')
create index ix_商品房项目总备案明细表 on 商品房项目总备案明细表(受理编号, 幢编号)
;
if object_id(N'楼盘表', N'U') is null
create table 楼盘表 (
    受理编号 nvarchar(50) not null primary key,
    项目名称 nvarchar(200),
    坐落 nvarchar(400),
    开发单位 nvarchar(200)
)
;
if object_id(N'tabRoomSetup', N'U') is null
create table tabRoomSetup (
    userid nvarchar(50),
    id int,
    pre nvarchar(50),
    divide nvarchar(50),
    firstbit nvarchar(50),
    remainbit nvarchar(50),
    orie nvarchar(50),
    FindSeed nvarchar(50),
    ReplaceSeed nvarchar(50),
    Place nvarchar(50),
    IncReplace int default 0
)
;
-- The key routines are replaced as a whole, so that a database made by an older script gets
-- routines that insert the row they issue.
if object_id(N'GetMaxHouse', N'P') is not null drop procedure GetMaxHouse
;
if object_id(N'GetMaxLayerID', N'P') is not null drop procedure GetMaxLayerID
;
if object_id(N'GetMaxRoom', N'P') is not null drop procedure GetMaxRoom
;
-- Each routine takes an update range lock on the key column and holds it to the end of the
-- caller's transaction, so two callers cannot read the same maximum; the inner transaction
-- only makes that true for a caller without one of its own. Inserting the row at once lets
-- the update statements that follow find it.
create procedure GetMaxHouse @MaxId int output
as
begin
    set nocount on;
    set xact_abort on;
    begin transaction;
    select @MaxId = coalesce(max(幢编号), 0) + 1 from 房屋表 with (updlock, holdlock);
    insert into 房屋表(幢编号) values (@MaxId);
    commit transaction;
end
;
create procedure GetMaxLayerID @MaxId int output
as
begin
    set nocount on;
    set xact_abort on;
    begin transaction;
    select @MaxId = coalesce(max(层编号), 0) + 1 from 房屋层表 with (updlock, holdlock);
    insert into 房屋层表(层编号) values (@MaxId);
    commit transaction;
end
;
create procedure GetMaxRoom @HouseId int, @MaxId int output
as
begin
    set nocount on;
    set xact_abort on;
    begin transaction;
    select @MaxId = coalesce(max(房间编号), 0) + 1 from 房间表 with (updlock, holdlock);
    insert into 房间表(房间编号, 幢编号) values (@MaxId, @HouseId);
    commit transaction;
end
;
