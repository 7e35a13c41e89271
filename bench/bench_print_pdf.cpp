// End-to-end printing speed: a CSV file of 100,000 rows × 8 columns laid out and written as a
// PDF, against LibreOffice converting the same file when it is installed; and switching the
// preview to a page of about 2,000 items, which has to stay under a frame (16 ms).

#include "capture/CsvReader.h"
#include "capture/TextGrid.h"
#include "interaction/ScriptedPrintInteraction.h"
#include "pages/PageStore.h"
#include "preview/BuildAdmin.h"
#include "preview/PreviewSurface.h"
#include "printing/PageOutput.h"
#include "settings/PrintSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The libraries' classes by their short names.
using namespace pagemont;

namespace {

// 100,000 data rows under one header line.
constexpr int Rows = 100000;
constexpr int Columns = 8;

/// The shared input: about twelve characters a cell, Latin, digits and Chinese mixed.
const QString &csvPath()
{
    // Static, so the directory and file are made on the first call, shared by both benchmarks and
    // removed at exit.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("rooms.csv"));
        QFile out(file);
        // Returns an empty path when the file cannot be made; BM_CsvToPdf then fails to open it
        // and skips.
        if (!out.open(QIODevice::WriteOnly))
            return QString();
        QByteArray text;
        for (int c = 0; c < Columns; ++c)
            text += (c ? "," : "") + QStringLiteral("列%1").arg(c + 1).toUtf8();
        text += "\r\n";
        for (int r = 0; r < Rows; ++r) {
            for (int c = 0; c < Columns; ++c)
                text += (c ? "," : "") +
                        QStringLiteral("R%1-%2 住宅").arg(r, 6, 10, QLatin1Char('0')).arg(c).toUtf8();
            text += "\r\n";
        }
        // The whole text is built in memory and written in one call.
        out.write(text);
        return file;
    }();
    return path;
}

void BM_CsvToPdf(benchmark::State &state)
{
    QTemporaryDir work;
    // Whatever reads this variable uses a directory that is removed when work goes out of scope.
    qputenv(PrintSettings::DirectoryVariable, work.path().toLocal8Bit());
    int pages = 0;
    for (auto _ : state) {
        QFile in(csvPath());
        if (!in.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read the CSV file");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        TextGrid grid = CsvReader::parse(in.readAll());
        // restart() returns milliseconds since the last start and restarts the clock, so reading,
        // layout and PDF writing are timed separately, in seconds.
        const double read = clock.restart() / 1000.0;
        ScriptedPrintInteraction ui;
        BuildAdmin admin;
        admin.setInteraction(&ui);
        // A static setter, so it is set before doPreview runs.
        BuildAdmin::setPrnGridStartRow(1);
        if (!admin.doPreview(grid)) {
            state.SkipWithError("layout failed");
            return;
        }
        const double layout = clock.restart() / 1000.0;
        if (!PageOutput::writePdf(admin.pages(), admin.myWidth(), admin.myHeight(),
                                  work.filePath("out.pdf"))) {
            state.SkipWithError("PDF failed");
            return;
        }
        // Overwritten each iteration; with Iterations(1) they hold the single run.
        state.counters["read_s"] = read;
        state.counters["layout_s"] = layout;
        state.counters["pdf_s"] = clock.elapsed() / 1000.0;
        pages = admin.Totalpages();
    }
    state.counters["pages"] = pages;
    state.counters["parts"] = PageOutput::automaticParts(pages);
}
// One wall-clock run, because the work includes file reading and writing.
BENCHMARK(BM_CsvToPdf)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_LibreOfficeCsvToPdf(benchmark::State &state)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // findExecutable returns an empty string when soffice is not on the PATH, so the figure is
    // skipped rather than failed.
    if (soffice.isEmpty()) {
        state.SkipWithError("soffice is not installed: no LibreOffice figure to compare with");
        return;
    }
    QTemporaryDir out;
    for (auto _ : state) {
        QProcess convert;
        convert.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                QStringLiteral("pdf"), QStringLiteral("--outdir"), out.path(), csvPath()});
        // Waits with no timeout; a nonzero exit code counts as failure.
        if (!convert.waitForFinished(-1) || convert.exitCode() != 0) {
            state.SkipWithError("soffice failed");
            return;
        }
    }
}
BENCHMARK(BM_LibreOfficeCsvToPdf)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

/// Switches the preview between two pages of about 2,000 items each and paints the viewport.
void BM_SwitchToDensePage(benchmark::State &state)
{
    QTemporaryDir work;
    qputenv(PrintSettings::DirectoryVariable, work.path().toLocal8Bit());
    // Narrow columns of two characters and small rows: about 2,000 texts and lines a page.
    TextGrid grid(2000, 24, 400);
    // 10 + (r + c) % 90 always lies between 10 and 99, so every cell has two digits.
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            grid.setTextMatrix(r, c, QString::number(10 + (r + c) % 90));
    ScriptedPrintInteraction ui;
    BuildAdmin admin;
    admin.setInteraction(&ui);
    if (!admin.doPreview(grid) || admin.Totalpages() < 2) {
        state.SkipWithError("layout failed");
        return;
    }
    const PageStore::Page &page = admin.pages().page(2);
    // Counts only page 2's lines and texts.
    state.counters["items"] = double(page.lines.size() + page.texts.size());
    admin.setProperty("strSCliectRect", QStringLiteral("big"));
    PreviewSurface surface(&admin);
    surface.resize(1000, 800);
    surface.showWholePage();
    QImage screen(surface.Backscreen()->size(), QImage::Format_ARGB32_Premultiplied);
    // Alternates between pages 2 and 3, so every iteration switches page.
    int next = 2;
    for (auto _ : state) {
        admin.setCurrentpage(next);
        surface.showPage();
        QPainter painter(&screen);
        // Paints into an offscreen image the size of the back screen, so no window has to be
        // shown.
        surface.paintViewport(painter, screen.rect());
        next = next == 2 ? 3 : 2;
    }
}
BENCHMARK(BM_SwitchToDensePage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Offscreen only when no platform was chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
