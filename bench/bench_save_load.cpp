// Writing a building into a registry and opening it again, through the control as a host
// drives it: AutoGetRoom of a new building, AutoGetRoom of the same layout again (nothing to
// change), and OpenFromDB followed by SetColor. Buildings of 100 rooms a floor, 10 or 100 floors.
//
// On the embedded file always; on a PostgreSQL server too when LORVANE_BENCH_PG holds its
// connection string (scripts/bench-postgres starts one): each run there gets a database of its
// own, made with Create=yes.

#include "control/Lorvane.h"
#include "store/BuildingStore.h"
#include "store/ConnectionString.h"
#include "ui/ScriptedUserInteraction.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

const QString kCase = QStringLiteral("BENCH-1");
const QString kUnits = QStringLiteral("10,10,10,10,10,10,10,10,10,10");

QString serverConnString()
{
    return qEnvironmentVariable("LORVANE_BENCH_PG");
}

/// A new, empty database on the benchmark server.
QString serverRegistry()
{
    static int serial = 0;
    const QString name = QStringLiteral("bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
    const QString admin = QStringLiteral("lorvane-bench-admin");
    {
        const ConnectionString cs = ConnectionString::parse(serverConnString());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), admin);
        db.setHostName(cs.host);
        db.setPort(cs.port);
        db.setUserName(cs.user);
        db.setPassword(cs.password);
        db.setDatabaseName(cs.database);
        if (!db.open() || !QSqlQuery(db).exec(QStringLiteral("create database ") + name))
            qFatal("the benchmark server refused a database: %s", qPrintable(db.lastError().text()));
    }
    QSqlDatabase::removeDatabase(admin);
    QString conn = serverConnString();
    conn.replace(QRegularExpression(QStringLiteral("Database=[^;]*")), QStringLiteral("Database=") + name);
    return conn + QStringLiteral(";Create=yes");
}

/// A registry with one case whose building is laid out but not yet written.
struct Registry
{
    QTemporaryDir dir;
    std::unique_ptr<Lorvane> control;

    explicit Registry(int floors, bool onServer = false)
    {
        control = std::make_unique<Lorvane>();
        control->setUserInteraction(std::make_unique<ScriptedUserInteraction>());
        control->resize(1200, 800);
        control->setConnString(onServer ? serverRegistry()
                                        : QStringLiteral("Database=\"%1\";Create=yes")
                                              .arg(dir.filePath(QStringLiteral("registry.db"))));
        control->InitDB();
        control->setUserID(QStringLiteral("bench"));
        control->setKeycode(kCase);
        QSqlQuery q(control->store()->database());
        q.exec(QStringLiteral("insert into 房屋表(幢编号,幢号) values(1,'1')"));
        q.prepare(QStringLiteral("insert into 房产项目备案表(受理编号,幢编号) values(?,1)"));
        q.addBindValue(kCase);
        q.exec();
        control->CreateBuild(floors, 10, kUnits, QString(), QString(), false);
    }

    void save(int floors) { control->AutoGetRoom(floors, 10, kUnits, QString(), QString(), false); }
};

void reportRooms(benchmark::State &state, int floors)
{
    state.counters["rooms"] = floors * 100;
    state.SetComplexityN(floors * 100);
}

void newBuilding(benchmark::State &state, bool onServer)
{
    const int floors = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Registry registry(floors, onServer);
        state.ResumeTiming();
        registry.save(floors);
    }
    reportRooms(state, floors);
}

void openAndColour(benchmark::State &state, bool onServer)
{
    const int floors = int(state.range(0));
    Registry registry(floors, onServer);
    registry.save(floors);
    QSqlQuery(registry.control->store()->database())
        .exec(QStringLiteral("update 房间表 set 抵押状态='抵押' where 房间编号 % 7 = 0"));
    for (auto _ : state) {
        registry.control->ClearGrid();
        registry.control->OpenFromDB(false);
        registry.control->SetColor(false);
    }
    if (registry.control->Cells().count() != floors * 100)
        state.SkipWithError("not every room was placed");
    reportRooms(state, floors);
}

void BM_AutoGetRoomNewBuilding(benchmark::State &state)
{
    newBuilding(state, false);
}

void BM_AutoGetRoomUnchanged(benchmark::State &state)
{
    const int floors = int(state.range(0));
    Registry registry(floors);
    registry.save(floors);
    for (auto _ : state)
        registry.save(floors);
    reportRooms(state, floors);
}

void BM_OpenFromDBAndSetColor(benchmark::State &state)
{
    openAndColour(state, false);
}

// The server: 10,000 rooms written as a new building, and opened and coloured again.
void BM_ServerAutoGetRoomNewBuilding(benchmark::State &state)
{
    newBuilding(state, true);
}

void BM_ServerOpenFromDBAndSetColor(benchmark::State &state)
{
    openAndColour(state, true);
}

BENCHMARK(BM_AutoGetRoomNewBuilding)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AutoGetRoomUnchanged)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenFromDBAndSetColor)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!serverConnString().isEmpty()) {
        benchmark::RegisterBenchmark("BM_ServerAutoGetRoomNewBuilding", BM_ServerAutoGetRoomNewBuilding)
            ->Arg(100)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark("BM_ServerOpenFromDBAndSetColor", BM_ServerOpenFromDBAndSetColor)
            ->Arg(100)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
