#include "grid/FlexGrid.h"
#include "grid/FlexGridModel.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <memory>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

/// Lays out a building-like grid: header rows, then body rows where every room covers two
/// columns (a merged run), column 0 merged vertically.
void fillBuilding(FlexGridModel &grid, int rows, int cols)
{
    grid.beginUpdate();
    grid.setRows(rows);
    grid.setCols(cols);
    grid.setMergeCells(1);
    grid.setMergeCol(0, true);
    for (int r = 0; r < rows; ++r) {
        grid.setMergeRow(r, true);
        grid.setRow(r);
        for (int c = 0; c < cols; ++c) {
            grid.setCol(c);
            grid.setText(c == 0 ? QStringLiteral(" %1").arg(r / 3)
                                : QStringLiteral("%1-%2").arg(r).arg((c + 1) / 2));
            grid.setCellAlignment(4);
            grid.setCellForeColor(c == 0 ? 0xFF00FF : 0x000000);
            grid.setCellBackColor((r + c) % 7 == 0 ? 0x00FFFF : 0xFFFFFF);
            grid.setCellFontBold(c == 0);
            grid.setCellTextStyle(c == 0 ? 1 : 0);
        }
    }
    grid.endUpdate();
}

void BM_FillModel(benchmark::State &state)
{
    for (auto _ : state) {
        FlexGridModel grid;
        fillBuilding(grid, 100, 200);
        benchmark::DoNotOptimize(grid.cell(99, 199));
    }
    state.SetItemsProcessed(state.iterations() * 100 * 200);
}
BENCHMARK(BM_FillModel)->Unit(benchmark::kMillisecond);

// The same fill through a shown view: the batch must cost one scheduled repaint, not one per cell.
void BM_FillGrid(benchmark::State &state)
{
    for (auto _ : state) {
        FlexGrid view;
        view.resize(800, 600);
        view.show();
        fillBuilding(*view.model(), 100, 200);
        QApplication::processEvents();
        benchmark::DoNotOptimize(view.model()->cell(99, 199));
    }
    state.SetItemsProcessed(state.iterations() * 100 * 200);
}
BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond);

// Both sizes overflow the 800x600 viewport in both directions, so each run paints the same
// number of visible cells; the time must not follow the total cell count.
void BM_PaintViewport(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const int cols = int(state.range(1));
    FlexGrid view;
    view.resize(800, 600);
    fillBuilding(*view.model(), rows, cols);
    view.show();
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        view.viewport()->render(&painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["cells"] = double(rows) * cols;
}
BENCHMARK(BM_PaintViewport)->Args({40, 25})->Args({400, 250})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
