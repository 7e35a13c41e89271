#include "capture/CapturedTable.h"
#include "capture/GridCapture.h"
#include "capture/TextGrid.h"
#include "pages/ColumnRanges.h"
#include "pages/PageGeometry.h"
#include "pages/PageStore.h"
#include "pages/Paginator.h"
#include "pages/TextMeasurer.h"
#include "settings/LayoutSettings.h"
#include "settings/SettingsDefaults.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

// The libraries' classes by their short names.
using namespace pagemont;

namespace {

constexpr int Columns = 8;
constexpr int ColumnWidth = 1800; ///< twips: a text fits its cell; eight columns make two ranges on A4

/// About twelve characters, Latin and Chinese mixed as in a room list.
QString cellText(int record, int column)
{
    return QStringLiteral("R%1-C%2 住宅").arg(record, 6, 10, QLatin1Char('0')).arg(column + 1);
}

/// A grid as the building table hands it over: titles in row 0, records below.
TextGrid sourceGrid(int records)
{
    TextGrid grid(records + 1, Columns, ColumnWidth);
    for (int c = 0; c < Columns; ++c)
        grid.setTextMatrix(0, c, QStringLiteral("列%1").arg(c + 1));
    for (int r = 0; r < records; ++r)
        for (int c = 0; c < Columns; ++c)
            grid.setTextMatrix(r + 1, c, cellText(r, c));
    return grid;
}

double peakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

/// Pagination of a captured table with the default settings: the whole layout, no capture.
void BM_Paginate(benchmark::State &state)
{
    const int records = int(state.range(0));
    TextGrid grid = sourceGrid(records);
    const CapturedTable table = GridCapture::captureFlexGrid(grid, 1);
    const LayoutSettings settings = LayoutSettings::fromText(SettingsDefaults::fileText());
    const PageGeometry geometry = PageGeometry::fromSettings(settings);
    const QVector<ColPos> ranges = ColumnRanges::compute(table.widths(), geometry.myWidth, geometry.intLeft);
    TextMeasurer measurer;
    int pages = 0;
    for (auto _ : state) {
        PageStore store(&measurer);
        Paginator paginator(store, settings, geometry);
        paginator.run(table, ranges);
        pages = store.Totalpages();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["records_per_s"] =
        benchmark::Counter(records, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pages"] = pages;
    state.counters["ranges"] = double(ranges.size());
    state.counters["peak_rss_MiB"] = peakResidentMiB();
}
// Several iterations for each size, so that the first touch of fresh memory by the larger job
// does not pass for growth in the layout itself.
BENCHMARK(BM_Paginate)->Arg(10000)->Arg(100000)->MinTime(3.0)->Unit(benchmark::kMillisecond);

/// Capture alone: reading the grid's operations into the table.
void BM_CaptureFlexGrid(benchmark::State &state)
{
    const int records = int(state.range(0));
    TextGrid grid = sourceGrid(records);
    for (auto _ : state) {
        const CapturedTable table = GridCapture::captureFlexGrid(grid, 1);
        benchmark::DoNotOptimize(table.recordCount());
    }
    state.counters["records_per_s"] =
        benchmark::Counter(records, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CaptureFlexGrid)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // font metrics need the font database
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
