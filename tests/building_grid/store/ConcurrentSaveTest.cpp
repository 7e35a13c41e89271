// Two clerks' programs writing into one registry at the same moment, on the embedded file and on
// the server: each saves 50 new buildings into one project and, between them, the same shared
// building again and again.

#include "StoreTestSupport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

using namespace storetest;

namespace {

QString runWriter(const QString &conn, const QString &prefix, int count, int floors, QProcess &process)
{
    process.setProgram(QStringLiteral(LORVANE_REGISTRY_WRITER));
    process.setArguments({conn, prefix, QString::number(count), QString::number(floors)});
    process.start();
    return process.waitForStarted() ? QString() : process.errorString();
}

QString finished(QProcess &process, const QString &name)
{
    if (!process.waitForFinished(300000))
        return name + QStringLiteral(" did not finish");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return name + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return QString();
}

/// Rooms of the shared building per floor label, protected ones included.
QMap<QString, int> sharedRoomsPerFloor(BuildingStore &s)
{
    QMap<QString, int> perFloor;
    QSqlQuery q = sql(s, QStringLiteral("select r.层次,count(*) from 房间表 r inner join 房产项目备案表 c "
                                        "on r.幢编号=c.幢编号 where c.受理编号='SHARED' group by r.层次"));
    while (q.next())
        perFloor.insert(q.value(0).toString(), q.value(1).toInt());
    return perFloor;
}

} // namespace

REGISTRY_SUITE(ConcurrentSave);

TEST_P(ConcurrentSave, twoClerksSavingAtOnceLoseNothingAndMixNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString conn =
        backend() == registrytest::Backend::Sqlite
            ? QStringLiteral("Database=\"%1\";Create=yes").arg(dir.filePath(QStringLiteral("r.db")))
            : registrytest::freshRegistry();
    QProcess setup;
    ASSERT_EQ(runWriter(conn, QStringLiteral("setup"), 0, 5, setup), QString());
    const QString setupFailure = finished(setup, QStringLiteral("setup"));
    ASSERT_TRUE(setupFailure.isEmpty()) << setupFailure.toStdString();

    BuildingStore store;
    store.open(conn);
    // Rooms with a legal state: one on a floor both layouts have, one on a floor only one has. The
    // second is filed in no case of the two clerks (a layout may not hide a room its case files).
    sql(store, QStringLiteral("insert into 商品房项目总备案表(受理编号) values('P')"));
    const QString sharedRoom = QStringLiteral("update 房间表 set %1='有' where 层次=? and 房号=? and 幢编号="
                                              "(select 幢编号 from 房产项目备案表 where 受理编号='SHARED')");
    sql(store, sharedRoom.arg(QStringLiteral("登记状态")), {QStringLiteral("-1"), QStringLiteral("01")});
    sql(store,
        QStringLiteral(
            "insert into 房间表(房间编号,幢编号,层编号,层次,房号,房号标识,抵押状态) "
            "select 900000000,l.幢编号,l.层编号,'5','509','5-9','有' from 房屋层表 l "
            "inner join 房产项目备案表 c on l.幢编号=c.幢编号 where c.受理编号='SHARED' and l.层名='5'"));
    ASSERT_EQ(
        count(store, QStringLiteral("select count(*) from 房间表 where 登记状态='有' or 抵押状态='有'")), 2);

    QProcess a, b;
    const QString registry = QString(conn).remove(QStringLiteral(";Create=yes"));
    ASSERT_EQ(runWriter(registry, QStringLiteral("A"), 50, 3, a), QString());
    ASSERT_EQ(runWriter(registry, QStringLiteral("B"), 50, 5, b), QString());
    for (const QString &failure :
         {finished(a, QStringLiteral("writer A")), finished(b, QStringLiteral("writer B"))})
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();

    // Every building of both clerks, whole: 3 floors of 1 + 2 rooms, each room in its case once.
    EXPECT_EQ(count(store, QStringLiteral("select count(*) from 房产项目备案表")), 101);
    EXPECT_EQ(count(store, QStringLiteral("select count(*) from 商品房项目总备案明细表 where 受理编号='P'")),
              101);
    EXPECT_EQ(
        count(store, QStringLiteral("select count(*) from 房产项目备案表 c where 9<>(select count(*) from "
                                    "房间表 r where r.幢编号=c.幢编号) and c.受理编号<>'SHARED'")),
        0);
    EXPECT_EQ(count(store, QStringLiteral(
                               "select count(*) from 房产项目备案表 c where 9<>(select count(*) from "
                               "房产项目备案明细表 m where m.受理编号=c.受理编号) and c.受理编号<>'SHARED'")),
              0);
    // No key handed out twice, no floor twice in a building, no room without its records.
    EXPECT_EQ(
        count(store, QStringLiteral("select count(*) from (select 受理编号,房间编号 from 房产项目备案明细表 "
                                    "group by 受理编号,房间编号 having count(*)>1) d")),
        0);
    EXPECT_EQ(count(store, QStringLiteral("select count(*) from (select 房间编号 from 房产项目备案明细表 "
                                          "group by 房间编号 having count(*)>1) d")),
              0);
    EXPECT_EQ(count(store, QStringLiteral("select count(*) from (select 幢编号,层名 from 房屋层表 "
                                          "group by 幢编号,层名 having count(*)>1) d")),
              0);
    EXPECT_EQ(count(store,
                    QStringLiteral("select count(*) from 房间表 r where not exists (select 1 from 房屋层表 l "
                                   "where l.层编号=r.层编号 and l.幢编号=r.幢编号) or not exists "
                                   "(select 1 from 房屋表 h where h.幢编号=r.幢编号)")),
              0);

    // The shared building is one clerk's layout, never a mixture; both protected rooms are there.
    EXPECT_EQ(
        count(store, QStringLiteral("select count(*) from 房间表 where 登记状态='有' or 抵押状态='有'")), 2);
    const qlonglong floors =
        count(store, QStringLiteral("select h.层数 from 房屋表 h inner join 房产项目备案表 c "
                                    "on h.幢编号=c.幢编号 where c.受理编号='SHARED'"));
    QMap<QString, int> expected{{QStringLiteral("-1"), 2}};
    for (int floor = 1; floor <= floors; ++floor)
        expected.insert(QString::number(floor), 4);
    expected.insert(QStringLiteral("5"), floors == 5 ? 5 : 1); // the protected room stays either way
    EXPECT_TRUE(floors == 3 || floors == 5) << floors;
    EXPECT_EQ(sharedRoomsPerFloor(store), expected);
}
