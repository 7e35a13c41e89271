// Editing speed on a bare grid: deleting a floor band and inserting a floor in a building of
// 300 rows by 100 columns (the clerk waits for each), and the model rebuild per cell.

#include "editing/EditCommands.h"
#include "grid/FlexGridModel.h"
#include "layout/LayoutGenerator.h"
#include "numbering/MapRoomRuleSource.h"
#include "ui/ScriptedUserInteraction.h"

#include <benchmark/benchmark.h>

#include <memory>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

struct Building
{
    BuildingDocument document;
    FlexGridModel &grid = document.grid();
    ScriptedUserInteraction ui;
    MapRoomRuleSource rules = MapRoomRuleSource::withDefaults();

    /// nFloors ordinary floors plus a three-row special floor "-1", roomColumns rooms per floor.
    Building(int nFloors, int roomColumns)
    {
        grid.setWidth(14400);
        LayoutGenerator generator(document, ui, rules);
        generator.createBuild(nFloors, 1, QString::number(roomColumns), QStringLiteral("-1"),
                              QString::number(3 * roomColumns), false);
    }
    EditCommands commands() { return EditCommands(document, ui); }
};

// 297 floors + 3 rows of "-1" + 2 header rows = 300 rows; 99 rooms + the label column = 100.
constexpr int kFloors = 295;
constexpr int kRooms = 99;

void BM_DeleteFloorBand(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<Building>(kFloors, kRooms);
        b->ui.answerQuestion(true);
        const int bandRow = b->grid.rows() - 2; // the three-row band of "-1"
        state.ResumeTiming();
        b->commands().deleteFloor(bandRow);
        state.PauseTiming();
        if (b->grid.rows() != 297)
            state.SkipWithError("the band was not deleted");
        b.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteFloorBand)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_InsertFloor(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<Building>(kFloors, kRooms);
        b->ui.answerAddFloor({QStringLiteral("150.5"), true, 1, kRooms});
        state.ResumeTiming();
        b->commands().insertFloor(150, b->rules);
        state.PauseTiming();
        if (b->grid.rows() != 301)
            state.SkipWithError("no floor was inserted");
        b.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertFloor)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ModelRebuild(benchmark::State &state)
{
    Building b(int(state.range(0)), 49);
    EditCommands commands = b.commands();
    for (auto _ : state)
        commands.rebuildModel();
    const qint64 cells = qint64(b.grid.rows()) * b.grid.cols();
    state.SetComplexityN(cells);
    state.counters["cells"] = double(cells);
}
BENCHMARK(BM_ModelRebuild)
    ->Arg(60)
    ->Arg(120)
    ->Arg(240)
    ->Arg(480)
    ->Arg(960)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
