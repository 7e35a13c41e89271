// Layout generation speed per cell, with the numbering rules read from SQL as the
// control does, so the cost of reading them once per generation is part of the figure.

#include "control/Lorvane.h"
#include "grid/FlexGridModel.h"
#include "layout/LayoutGenerator.h"
#include "model/RoomRule.h"
#include "store/BuildingStore.h"
#include "ui/ScriptedUserInteraction.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

// One name shared by openRuleTable, which registers the connection, BM_CreateBuild, which looks it
// up, and main, which removes it.
const QString kConnection = QStringLiteral("bench_create_build");

// Serves rules from tabRoomSetup, reusing one prepared query for every lookup.
class SqlRoomRuleSource : public RoomRuleSource
{
public:
    explicit SqlRoomRuleSource(const QSqlDatabase &db) : m_query(db)
    {
        m_query.prepare(QStringLiteral("select * from tabRoomSetup where id=?"));
    }

    std::optional<RoomRule> rule(int id) override
    {
        // Returns nullopt when the query fails or no row has this id; if several rows match, only
        // the first is read.
        m_query.bindValue(0, id);
        if (!m_query.exec() || !m_query.next())
            return std::nullopt;
        const QSqlRecord rec = m_query.record();
        // Columns are found by name in the record, so the column order of "select *" does not
        // matter.
        auto text = [&](const char *name) {
            return m_query.value(rec.indexOf(QLatin1String(name))).toString();
        };
        // The fields go in RoomRule's member order, so reordering the struct would mix them up.
        RoomRule r{text("pre"), text("divide"), text("firstbit"), text("remainbit"), text("orie")};
        // Releases the result set before the next bind and exec on the same query.
        m_query.finish();
        return r;
    }

private:
    QSqlQuery m_query;
};

QSqlDatabase openRuleTable()
{
    // The in-memory database lives only while this connection stays open, which is until main
    // removes it.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    db.setDatabaseName(QStringLiteral(":memory:"));
    // A failure is only printed; the later queries then fail, and rule() returns nullopt for every
    // id.
    if (!db.open())
        std::fprintf(stderr, "cannot open in-memory database\n");
    QSqlQuery q(db);
    q.exec(QStringLiteral("create table tabRoomSetup(userid varchar(50), id int, pre varchar(50), "
                          "divide varchar(10), firstbit varchar(50), remainbit varchar(50), "
                          "orie varchar(20))"));
    q.prepare(QStringLiteral("insert into tabRoomSetup(userid,id,pre,divide,firstbit,remainbit,orie) "
                             "values('',?,?,?,?,?,?)"));
    // Ids 1 and 2 carry the default ordinary and special rules.
    for (const auto &[id, rule] :
         {std::pair{1, RoomRule::defaultOrdinary()}, std::pair{2, RoomRule::defaultSpecial()}}) {
        q.addBindValue(id);
        q.addBindValue(rule.pre);
        q.addBindValue(rule.divide);
        q.addBindValue(rule.firstbit);
        q.addBindValue(rule.remainbit);
        q.addBindValue(rule.orie);
        q.exec();
    }
    return db;
}

// rooms per floor split over units of at most 25, with two special floors below ground
void BM_CreateBuild(benchmark::State &state)
{
    const int floors = int(state.range(0));
    const int rooms = int(state.range(1));
    QStringList units;
    // Units of at most 25 rooms: 60 rooms give "25,25,10", and 100 give "25,25,25,25".
    for (int left = rooms; left > 0; left -= 25)
        units << QString::number(std::min(left, 25));

    // Needs the connection that main opened through openRuleTable before the benchmarks ran.
    QSqlDatabase db = QSqlDatabase::database(kConnection);
    SqlRoomRuleSource rules(db);
    BuildingDocument document;
    document.grid().setWidth(14400);
    // A live reference into the document, so the counts read after each generation.
    const Collection<cCell> &cells = document.cells();
    ScriptedUserInteraction ui;
    LayoutGenerator generator(document, ui, rules);

    // The document and generator are reused, so every iteration after the first starts from the
    // previous layout.
    for (auto _ : state) {
        const bool ok = generator.createBuild(floors, int(units.size()), units.join(QLatin1Char(',')),
                                              QStringLiteral("-1,车库"),
                                              QString::number(rooms) + QStringLiteral(",5"), false);
        if (!ok) {
            // Stops the loop; the error is reported in place of timings.
            state.SkipWithError("generation rejected its arguments");
            break;
        }
        benchmark::DoNotOptimize(cells.count());
    }
    // Holds the cell count of the last generation.
    state.counters["cells"] = double(cells.count());
    // The iteration-invariant rate multiplies the count by the iterations and divides by time, and
    // kInvert turns it into seconds per cell: 6,000 cells over 10 iterations in 0.5 s gives
    // 120,000 cells/s, which becomes about 8.3 µs per cell.
    state.counters["per_cell"] = benchmark::Counter(
        double(cells.count()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// Registered as ".../100/60" and ".../300/100", the names that printRatio pairs.
BENCHMARK(BM_CreateBuild)->Args({100, 60})->Args({300, 100})->Unit(benchmark::kMillisecond);

// The same through the control a host embeds: rules from its own store (seeded defaults of a
// user in SQLite), the progress panel, and the view repainting once per generation.
void BM_ControlCreateBuild(benchmark::State &state)
{
    const int floors = int(state.range(0));
    const int rooms = int(state.range(1));
    QStringList units;
    for (int left = rooms; left > 0; left -= 25)
        units << QString::number(std::min(left, 25));

    // One control serves every iteration, so its store and view persist between generations.
    Lorvane control;
    control.setUserInteraction(std::make_unique<ScriptedUserInteraction>());
    control.resize(1200, 800);
    control.show();
    control.setConnString(QStringLiteral(":memory:"));
    control.InitDB();
    BuildingStore::createSchema(control.store()->database());
    control.setUserID(QStringLiteral("bench"));

    for (auto _ : state) {
        control.CreateBuild(floors, int(units.size()), units.join(QLatin1Char(',')),
                            QStringLiteral("-1,车库"), QString::number(rooms) + QStringLiteral(",5"), false);
        // Runs the queued repaint inside the timed region, so painting counts toward the figure.
        QApplication::processEvents();
        benchmark::DoNotOptimize(control.Cells().count());
    }
    const double cells = double(control.Cells().count());
    state.counters["cells"] = cells;
    state.counters["per_cell"] = benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_ControlCreateBuild)->Args({100, 60})->Args({300, 100})->Unit(benchmark::kMillisecond);

// Prints the usual table and then how much dearer a cell of the large building is.
class PerCellReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            const auto it = run.counters.find("per_cell");
            if (it == run.counters.end())
                continue;
            // With repetitions the median stands for the size; single runs stand for themselves.
            const std::string name = run.run_name.str();
            // A median is stored unconditionally and an iteration run only when nothing is stored,
            // so the median wins whichever order the runs arrive in.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_perCell[name] = it->second.value;
            else if (run.run_type == Run::RT_Iteration && !m_perCell.count(name))
                m_perCell[name] = it->second.value;
        }
    }

    void printRatio() const
    {
        // Values are seconds per cell from the inverted counter, printed in nanoseconds.
        for (const auto &[name, seconds] : m_perCell)
            std::printf("%-40s %8.1f ns per cell\n", name.c_str(), seconds * 1e9);
        // One ratio per benchmark family: the large building's cell against the small one's.
        for (const auto &[name, small] : m_perCell) {
            // The name up to the first '/', so "BM_CreateBuild/100/60" gives "BM_CreateBuild".
            const std::string family = name.substr(0, name.find('/'));
            const auto large = m_perCell.find(family + "/300/100");
            // Only the small size starts a ratio; it is skipped when the large size is missing or
            // the small value is not positive, which also avoids dividing by zero.
            if (name != family + "/100/60" || large == m_perCell.end() || small <= 0)
                continue;
            // The bound is only printed; nothing here checks it, and main returns 0 either way.
            std::printf("%s per-cell time ratio (300x100 / 100x60): %.2f (must stay <= 1.30)\n",
                        family.c_str(), large->second / small);
        }
    }

private:
    std::map<std::string, double> m_perCell; // benchmark name -> seconds per cell
};

} // namespace

int main(int argc, char **argv)
{
    // Offscreen only when no platform was chosen, so a caller can still pick one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The returned handle is dropped, but the connection stays registered under kConnection.
    openRuleTable();
    benchmark::Initialize(&argc, argv);
    PerCellReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio();
    benchmark::Shutdown();
    // Runs last, after every benchmark's handle on the connection has gone out of scope.
    QSqlDatabase::removeDatabase(kConnection);
    return 0;
}
