/*
 * Checks SampleRegistry, which writes a seeded, repeatable set of buildings, floors, rooms, case
 * records and numbering rules into a registry whose schema already exists. fill() returns a
 * Summary of what it wrote, and isEmpty() tells whether a registry already holds data. Most cases
 * run on a MemoryDb, an in-memory SQLite connection given the schema by
 * BuildingStore::createSchema, and inspect it through plain SQL via rows(), count() and dump().
 * The cases check links between rooms, floors, buildings and cases, the identifier and room number
 * rules, that a second fill is refused, rollback on failure, and the same fill against a
 * PostgreSQL scratch registry.
 */
#include "SampleRegistry.h"

#include "registry/TestRegistry.h"

#include "store/BuildingStore.h"
#include "store/LorvaneDbError.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

/// An in-memory registry with the schema, removed again when the test ends.
class MemoryDb
{
public:
    // Each instance registers its connection under a fresh UUID name, so several MemoryDb objects
    // in one test, like the three in the seed test, are separate databases, and ':memory:' gives
    // each of them its own empty store.
    MemoryDb() : m_name(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        // A failed open is recorded here but does not stop construction, since ASSERT cannot
        // return from a constructor.
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
        BuildingStore::createSchema(db);
    }
    ~MemoryDb()
    {
        // The handle from database() is a temporary that dies with this statement, so no
        // QSqlDatabase copy is still alive when removeDatabase drops the named connection.
        database().close();
        QSqlDatabase::removeDatabase(m_name);
    }
    // Looks the connection up by name on every call instead of holding a QSqlDatabase member, so
    // no stored copy keeps the connection in use at destruction.
    QSqlDatabase database() const { return QSqlDatabase::database(m_name); }

    /// Rows of @p sql, each row's columns joined by '|'; NULL shows as <null>.
    QStringList rows(const QString &sql, const QVariantList &binds = {}) const
    {
        // Values in binds fill the '?' placeholders in list order. A failed exec is recorded as a
        // failure naming the query, and the loop below then finds no rows, so an empty list comes
        // back.
        QSqlQuery q(database());
        q.prepare(sql);
        for (const QVariant &v : binds)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        QStringList result;
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.record().count(); ++i)
                cols << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            result << cols.join(QLatin1Char('|'));
        }
        return result;
    }
    // Reads the first column of the first row as an int; with no rows, value(0) is an empty string
    // and gives 0.
    int count(const QString &sql) const { return rows(sql).value(0).toInt(); }

    /// Every table, every row, in storage order: equal dumps mean equal content.
    QStringList dump() const
    {
        // Tables are sorted by name and rows ordered by SQLite's rowid, so two dumps match only
        // when both content and insertion order match.
        QStringList tables = database().tables();
        tables.sort();
        QStringList all;
        for (const QString &t : tables)
            all << QStringLiteral("== ") + t
                << rows(QStringLiteral("select * from %1 order by rowid").arg(t));
        return all;
    }

private:
    QString m_name;
};

/// The floor part of an identifier as the loader reads it back: up to the first "-", or up to
/// the second one when the identifier itself starts with "-".
QString floorPart(const QString &ident)
{
    // Example: for '5-9' the search starts at 0, finds '-' at index 1 and gives '5'; for '-1-1' it
    // starts at 1, skipping the leading minus, finds '-' at index 2 and gives '-1'. With no
    // separator the result is an empty string.
    const int sep = ident.indexOf(QLatin1Char('-'), ident.startsWith(QLatin1Char('-')) ? 1 : 0);
    return sep < 0 ? QString() : ident.left(sep);
}

} // namespace

TEST(SampleRegistryTest, sameSeedWritesIdenticalTablesAndOtherSeedsDiffer)
{
    // Two fills with seed 2005 must give identical dumps and case lists while seed 77 must differ;
    // the Summary counts are then checked against the rows actually written.
    MemoryDb a, b, c;
    const SampleRegistry::Summary sa = SampleRegistry::fill(a.database(), 2005);
    const SampleRegistry::Summary sb = SampleRegistry::fill(b.database(), 2005);
    SampleRegistry::fill(c.database(), 77);

    EXPECT_EQ(a.dump(), b.dump());
    EXPECT_NE(a.dump(), c.dump());
    EXPECT_EQ(sa.buildingCases, sb.buildingCases);
    EXPECT_EQ(sa.rooms, a.count(QStringLiteral("select count(*) from 房间表")));
    EXPECT_EQ(sa.floors, a.count(QStringLiteral("select count(*) from 房屋层表")));
    EXPECT_EQ(sa.buildings, sa.buildingCases.size());
    EXPECT_EQ(sa.cases, sa.buildings + 1);
}

TEST(SampleRegistryTest, everyRoomHasItsFloorBuildingAndCaseRecords)
{
    MemoryDb db;
    // Uses fill's default seed.
    SampleRegistry::fill(db.database());

    // Each query counts orphans, so 0 means every room matches a floor on floor key, building and
    // a 层名 equal to its 层次, and every room and floor has its building in 房屋表.
    EXPECT_EQ(
        0, db.count(QStringLiteral("select count(*) from 房间表 r where not exists (select 1 from 房屋层表 l "
                                   "where l.层编号=r.层编号 and l.幢编号=r.幢编号 and l.层名=r.层次)")));
    EXPECT_EQ(0, db.count(QStringLiteral("select count(*) from 房间表 r where not exists (select 1 from "
                                         "房屋表 h where h.幢编号=r.幢编号)")));
    EXPECT_EQ(0, db.count(QStringLiteral("select count(*) from 房屋层表 l where not exists (select 1 from "
                                         "房屋表 h where h.幢编号=l.幢编号)")));
    // Each room is filed once, under the case of its own building, with its own identifier.
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from 房间表")),
              db.count(QStringLiteral(
                  "select count(*) from 房产项目备案明细表 d join 房间表 r on r.房间编号=d.房间编号 "
                  "join 房产项目备案表 a on a.受理编号=d.受理编号 and a.幢编号=r.幢编号 "
                  "where d.房号标识=r.房号标识")));
    // Room numbers stay unique within a building, since rooms are looked up by number there.
    EXPECT_EQ(0, db.count(QStringLiteral(
                     "select count(*) from (select 1 from 房间表 group by 幢编号,房号 having count(*)>1)")));
}

TEST(SampleRegistryTest, everyLegalStateOccursWhateverTheSeed)
{
    // Each condition must match at least one room for every seed below, so the sample always
    // contains each state value, a room with all state columns NULL, and a room numbered '000'.
    const QStringList checks = {
        QStringLiteral("登记状态='已登记'"),
        QStringLiteral("抵押状态='已抵押'"),
        QStringLiteral("查封状态='已查封'"),
        QStringLiteral("查封状态='限制'"),
        QStringLiteral("备案状态='已备案'"),
        QStringLiteral("租赁状态='已租赁'"),
        QStringLiteral("登记状态 is null and 抵押状态 is null and 查封状态 is null and 备案状态 is null "
                       "and 租赁状态 is null"),
        QStringLiteral("房号='000'"),
    };
    // Every seed gets its own MemoryDb, because a second fill into a filled registry is refused.
    for (quint32 seed : {0u, 1u, 2005u, 99991u}) {
        MemoryDb db;
        SampleRegistry::fill(db.database(), seed);
        for (const QString &where : checks)
            EXPECT_GT(db.count(QStringLiteral("select count(*) from 房间表 where ") + where), 0)
                << "seed " << seed << ": " << where.toStdString();
        const int rooms = db.count(QStringLiteral("select count(*) from 房间表"));
        // free counts rooms whose five state columns all hold empty strings, which is a different
        // case from the all-NULL condition above.
        const int free = db.count(QStringLiteral(
            "select count(*) from 房间表 where 登记状态='' and 抵押状态='' and 查封状态='' and 备案状态='' "
            "and 租赁状态=''"));
        // More than half of the rooms must be free: with 200 rooms, 101 free passes and 100 fails.
        EXPECT_GT(free * 2, rooms) << "seed " << seed << ": most rooms carry no state";
        // Rooms numbered '000' must have empty or NULL values in the first four state columns;
        // 租赁状态 is not part of this check.
        EXPECT_EQ(0,
                  db.count(QStringLiteral("select count(*) from 房间表 where 房号='000' and "
                                          "(登记状态<>'' or 抵押状态<>'' or 查封状态<>'' or 备案状态<>'')")));
    }
}

TEST(SampleRegistryTest, identifiersAndNumbersFollowTheFloorLabelAndDefaultRules)
{
    MemoryDb db;
    SampleRegistry::fill(db.database());

    // Each row holds floor label, identifier, room number, the building's special floors and unit
    // list, and the room's unit, split on '|' below, so none of these values may contain '|'.
    const QStringList rooms =
        db.rows(QStringLiteral("select r.层次,r.房号标识,r.房号,h.特殊楼层,h.单元信息,r.单元 from 房间表 r "
                               "join 房屋表 h on h.幢编号=r.幢编号 order by r.房间编号"));
    ASSERT_FALSE(rooms.isEmpty());
    for (const QString &row : rooms) {
        const QStringList f = row.split(QLatin1Char('|'));
        const QString label = f[0], ident = f[1], number = f[2];
        SCOPED_TRACE(row.toStdString());
        // The identifier must be the floor label, a '-', then a positive position; for '-1-1' the
        // label is '-1' and the position 1.
        ASSERT_EQ(label, floorPart(ident));
        bool ok = false;
        const int pos = ident.mid(label.size() + 1).toInt(&ok);
        ASSERT_TRUE(ok && pos > 0);

        // The unit is the one whose columns hold the position, wrapping on long special floors.
        const QStringList units = f[4].split(QLatin1Char(','));
        // 单元信息 is a comma list of column counts per unit, and positions wrap modulo their total.
        // Example: units '2,3' give total 5; position 7 gives column (7-1)%5=1, and since 0+2>1
        // the loop stops at the first unit, expecting '1'; position 4 gives column 3, past the
        // first unit's two columns, so '2' is expected.
        int total = 0;
        for (const QString &u : units)
            total += u.toInt();
        const int column = (pos - 1) % total;
        int unit = 0;
        for (int seen = 0; unit < units.size() && seen + units[unit].toInt() <= column; ++unit)
            seen += units[unit].toInt();
        EXPECT_EQ(QString::number(unit + 1), f[5]);

        // Rooms numbered '000' skip only the number rule; their identifier and unit were already
        // checked.
        if (number == QStringLiteral("000"))
            continue;
        // On a floor listed in 特殊楼层 the number is just the position padded to two digits,
        // elsewhere it is the label followed by it: position 3 on floor '5' gives '503', on a
        // special floor '03'. arg pads but never cuts, so position 100 gives three digits.
        const bool special = f[3].split(QLatin1Char(',')).contains(label);
        const QString tail = QStringLiteral("%1").arg(pos, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(special ? tail : label + tail, number);
    }
    // Exactly one basement room is numbered '01', and its identifier '-1-1' exercises the
    // leading-minus case of floorPart.
    EXPECT_EQ(QStringList{QStringLiteral("-1-1")},
              db.rows(QStringLiteral("select 房号标识 from 房间表 where 层次='-1' and 房号='01'")));
    // Exactly one floor row is named 车库.
    EXPECT_EQ(1, db.count(QStringLiteral("select count(*) from 房屋层表 where 层名='车库'")));
    // A special floor 1 with more shops than room positions wraps its numbering past them.
    EXPECT_EQ(1, db.count(QStringLiteral(
                     "select count(*) from 房屋表 h where (',' || 特殊楼层 || ',') like '%,1,%' and "
                     "(select count(*) from 房间表 r where r.幢编号=h.幢编号 and r.层次='1') > "
                     "(select count(*) from 房间表 r where r.幢编号=h.幢编号 and r.层次='2')")));
}

TEST(SampleRegistryTest, twoUsersOwnBothNumberingRules)
{
    MemoryDb db;
    SampleRegistry::fill(db.database());
    // Rows are ordered by userid then id, which fixes the expected order: each user has rule 1
    // with firstbit 楼层 and rule 2 with an empty firstbit, and the two users differ only in orie.
    EXPECT_EQ(
        (QStringList{QStringLiteral("admin|1|楼层|递增|从左向右"), QStringLiteral("admin|2||递增|从左向右"),
                     QStringLiteral("clerk01|1|楼层|递增|从右向左"),
                     QStringLiteral("clerk01|2||递增|从右向左")}),
        db.rows(
            QStringLiteral("select userid,id,firstbit,remainbit,orie from tabRoomSetup order by userid,id")));
    // Every rule must have non-NULL pre and divide, an empty FindSeed and IncReplace 0.
    EXPECT_EQ(0,
              db.count(QStringLiteral("select count(*) from tabRoomSetup where pre is null or divide is null "
                                      "or FindSeed<>'' or IncReplace<>0")));
}

TEST(SampleRegistryTest, projectAndEstateCasesPointAtExistingBuildings)
{
    MemoryDb db;
    const SampleRegistry::Summary s = SampleRegistry::fill(db.database());

    // 楼盘表 holds exactly one row, the estate case, which is also a building case; the default case
    // is a different building case.
    EXPECT_EQ(QStringList{s.estateCase}, db.rows(QStringLiteral("select 受理编号 from 楼盘表")));
    EXPECT_TRUE(s.buildingCases.contains(s.estateCase));
    EXPECT_NE(s.defaultCase, s.estateCase);
    EXPECT_TRUE(s.buildingCases.contains(s.defaultCase));

    // The building of the project case stores the building count in 特殊层户数, and the project's
    // detail rows map labels 01 to 04 onto buildings 1# to 4# in label order.
    EXPECT_EQ(QStringList{QString::number(s.buildings)},
              db.rows(QStringLiteral("select h.特殊层户数 from 商品房项目总备案表 a join 房屋表 h "
                                     "on h.幢编号=a.幢编号 where a.受理编号=?"),
                      {s.projectCase}));
    const QStringList labels =
        db.rows(QStringLiteral("select m.幢号标识 || '=' || h.幢号 from 商品房项目总备案明细表 m join 房屋表 "
                               "h on h.幢编号=m.幢编号 "
                               "where m.受理编号=? order by m.幢号标识"),
                {s.projectCase});
    EXPECT_EQ((QStringList{QStringLiteral("01=1#"), QStringLiteral("02=2#"), QStringLiteral("03=3#"),
                           QStringLiteral("04=4#")}),
              labels);
}

TEST(SampleRegistryTest, isEmptyFlipsAndASecondFillIsRefused)
{
    MemoryDb db;
    // isEmpty is true on a registry that has only the schema and false after a fill.
    EXPECT_TRUE(SampleRegistry::isEmpty(db.database()));
    SampleRegistry::fill(db.database());
    EXPECT_FALSE(SampleRegistry::isEmpty(db.database()));

    // The dumps before and after the refused second fill must be equal, so the refusal writes
    // nothing, even with a different seed.
    const QStringList before = db.dump();
    EXPECT_THROW(SampleRegistry::fill(db.database(), 3), LorvaneDbError);
    EXPECT_EQ(before, db.dump());
}

TEST(SampleRegistryTest, failureRollsBackEverythingAndReportsTheDriverText)
{
    MemoryDb db;
    // The estate listing is written last, so its absence fails the fill after all other rows.
    QSqlQuery(db.database()).exec(QStringLiteral("drop table 楼盘表"));
    // The error's driver text must name the missing table; the catch lets the test go on to check
    // what was left behind.
    try {
        SampleRegistry::fill(db.database());
        FAIL() << "fill succeeded without 楼盘表";
    } catch (const LorvaneDbError &e) {
        EXPECT_TRUE(e.driverText().contains(QStringLiteral("楼盘表"))) << e.what();
    }
    // After the failure the registry reads as empty again, with no rooms and no numbering rules,
    // so every row written before the failing step is gone.
    EXPECT_TRUE(SampleRegistry::isEmpty(db.database()));
    EXPECT_EQ(0, db.count(QStringLiteral("select count(*) from 房间表")));
    EXPECT_EQ(0, db.count(QStringLiteral("select count(*) from tabRoomSetup")));
}

// The sample registry fills a server as it fills a file, and the server's keys go on after
// the sample's own, which are written without the key routines.
TEST(SampleRegistryTest, fillsAPostgreSQLRegistryAsItFillsAFile)
{
    // The in-memory fill gives the reference counts for the server fill.
    MemoryDb file;
    const SampleRegistry::Summary expected = SampleRegistry::fill(file.database());

    // Points freshRegistry at PostgreSQL for this test only. The store sits in its own scope so it
    // closes before dropScratchRegistries removes the schema, and the backend is set back to
    // SQLite afterwards.
    registrytest::useBackend(registrytest::Backend::Postgres);
    {
        BuildingStore server;
        server.open(registrytest::freshRegistry());
        const SampleRegistry::Summary written = SampleRegistry::fill(server.database());
        EXPECT_EQ(written.rooms, expected.rooms);
        EXPECT_EQ(written.floors, expected.floors);
        EXPECT_EQ(written.buildingCases, expected.buildingCases);
        // SelCaseRoomsOrdered takes the case key as parameter k; its row count on the server must
        // equal the file's detail rows for the same case.
        const QVariantMap caseKey{{QStringLiteral("k"), written.defaultCase}};
        EXPECT_EQ(server.connection().query(QStringLiteral("SelCaseRoomsOrdered"), caseKey).size(),
                  file.rows(QStringLiteral("select 房间编号 from 房产项目备案明细表 where 受理编号=?"),
                            {written.defaultCase})
                      .size());
        QSqlQuery max(server.database());
        ASSERT_TRUE(max.exec(QStringLiteral("select max(房间编号) from 房间表")) && max.next());
        // GetMaxRoom must return a value above the largest room key the sample wrote, so keys
        // handed out later cannot collide with sample rows.
        EXPECT_GT(server.keys().GetMaxRoom(QStringLiteral("1")).toLongLong(), max.value(0).toLongLong());
    }
    registrytest::dropScratchRegistries();
    registrytest::useBackend(registrytest::Backend::Sqlite);
}
