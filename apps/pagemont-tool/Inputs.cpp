/*
 * Turns an input file into a TextGrid, choosing the reader by file suffix. Inputs::read looks up
 * the lower-cased suffix in a fixed table and calls readCsv or readBuildingLayout; on failure each
 * sets error and returns nullopt. A CSV file is read within a size cap, parsed, refused if it has
 * no rows, and given column widths measured from its text. A layout file is read, checked for size
 * and damage, and drawn into a BuildingDocument; its texts, column widths and merge flags are then
 * copied into the grid.
 */
#include "Inputs.h"

#include "capture/CsvReader.h"
#include "files/BoundedFile.h"
#include "grid/FlexGridModel.h"
#include "layouttext/LayoutDrawer.h"
#include "layouttext/LayoutFile.h"
#include "layouttext/LayoutTextCheck.h"
#include "layouttext/LayoutTextReader.h"
#include "model/BuildingDocument.h"
#include "pages/TextMeasurer.h"
#include "settings/LayoutSettings.h"

#include <QFileInfo>

#include <functional>

// The libraries' classes by their short names.
using namespace lorvane;
using namespace pagemont;

namespace {

using Reader = std::function<std::optional<TextGrid>(const QString &, const LayoutSettings &, QString &)>;

// suffix is stored lower case and without the dot; Inputs::read compares it against the
// lower-cased file suffix.
struct InputKind
{
    const char *suffix;
    Reader read;
};

// The limit is 512 MiB, and the TooLarge message divides it back to 512.
constexpr qint64 MaxInputBytes = 512 * 1024 * 1024;

std::optional<QByteArray> readBytes(const QString &path, QString &error)
{
    using lorvanecommon::BoundedFile::Outcome;
    Outcome outcome = Outcome::Done;
    QString reason;
    std::optional<QByteArray> bytes = lorvanecommon::BoundedFile::read(path, MaxInputBytes, &outcome, &reason);
    // Only Failed and TooLarge set error; readCsv decides by whether the returned optional holds
    // bytes.
    if (outcome == Outcome::Failed)
        error = QStringLiteral("cannot read %1: %2").arg(path, reason);
    else if (outcome == Outcome::TooLarge)
        error = QStringLiteral("%1 is larger than %2 MiB").arg(path).arg(MaxInputBytes / (1024 * 1024));
    return bytes;
}

/**
 * A CSV file has no column widths: each column gets the width of its widest text in the body
 * font, with the cell padding, between 2 and 8 cm so that long texts wrap instead of pushing
 * every other column onto further pages. One pass over the cells the file holds: a short row
 * costs only its own cells.
 */
void fitColumns(TextGrid &grid, const LayoutSettings &settings)
{
    TextMeasurer measurer;
    // An empty font name falls back to 宋体 and a size of zero or less falls back to 11.
    measurer.setFont(PrintFont{settings.body.name.isEmpty() ? QStringLiteral("宋体") : settings.body.name,
                               settings.body.size > 0 ? settings.body.size : 11, settings.body.bold,
                               settings.body.italic});
    QVector<double> widest(grid.cols(), 0.0);
    for (int r = 0; r < grid.rows(); ++r) {
        // Only the cells the row actually holds are measured, so a short row adds no empty cells.
        for (int c = 0, held = grid.cellsInRow(r); c < held; ++c) {
            const QString text = grid.textMatrix(r, c);
            for (QStringView line : QStringView(text).split(QLatin1Char('\n')))
                widest[c] = qMax(widest[c], measurer.width(line.trimmed()));
        }
    }
    for (int c = 0; c < grid.cols(); ++c)
        grid.setColWidth(c, qBound(1134, qCeil(widest[c]) + 144 + 72, 4536));
}

std::optional<TextGrid> readCsv(const QString &path, const LayoutSettings &settings, QString &error)
{
    const std::optional<QByteArray> bytes = readBytes(path, error);
    if (!bytes)
        return std::nullopt;
    QString refusal;
    TextGrid grid = CsvReader::parse(*bytes, &refusal);
    // A non-empty refusal from the parser rejects the whole file, even if some rows were parsed.
    if (!refusal.isEmpty()) {
        error = QStringLiteral("%1 is refused: %2").arg(path, refusal);
        return std::nullopt;
    }
    // A file that parses to zero rows is refused instead of producing an empty grid.
    if (grid.rows() == 0) {
        error = QStringLiteral("%1 holds no titles").arg(path);
        return std::nullopt;
    }
    fitColumns(grid, settings);
    return grid;
}

/// A building layout file, drawn as the building table draws it and read cell by cell.
std::optional<TextGrid> readBuildingLayout(const QString &path, const LayoutSettings &, QString &error)
{
    bool ok = false;
    LayoutTextReader::Report report;
    const LayoutSnapshot layout = LayoutTextReader::read(LayoutFile::read(path, &ok), report);
    // LayoutFile::read reports its failure through ok, so ok is checked only after the reader has
    // already run on its result.
    if (!ok) {
        error = QStringLiteral("cannot read %1").arg(path);
        return std::nullopt;
    }
    if (const QString tooLarge = LayoutTextCheck::tooLarge(report); !tooLarge.isEmpty()) {
        error = QStringLiteral("%1 is refused: %2").arg(path, tooLarge);
        return std::nullopt;
    }
    // The damage check runs only when the reader found its marker; otherwise damage stays empty
    // and the layout is drawn.
    if (const QString damage = report.foundMarker ? LayoutTextCheck::damage(layout, report) : QString();
        !damage.isEmpty()) {
        error = QStringLiteral("%1 is damaged: %2").arg(path, damage);
        return std::nullopt;
    }
    BuildingDocument document;
    const FlexGridModel &drawn = document.grid();
    if (!LayoutDrawer(document).DrawLayoutFromModel(layout)) {
        error = QStringLiteral("%1 holds no building layout").arg(path);
        return std::nullopt;
    }
    // The grid takes the size of the drawn model, and every cell text is copied column by column.
    TextGrid grid(drawn.rows(), drawn.cols());
    // The merge flags go along, so that rooms merge on paper exactly where the building table merges them.
    grid.setMergeCells(drawn.mergeCells());
    for (int c = 0; c < drawn.cols(); ++c) {
        grid.setColWidth(c, drawn.colWidth(c));
        grid.setMergeCol(c, drawn.mergeCol(c));
        for (int r = 0; r < drawn.rows(); ++r)
            grid.setTextMatrix(r, c, drawn.textMatrix(r, c));
    }
    for (int r = 0; r < drawn.rows(); ++r)
        grid.setMergeRow(r, drawn.mergeRow(r));
    return grid;
}

const QList<InputKind> &kinds()
{
    // The table is built once; its order sets the order of suffixes(), and so the list in the
    // unknown-kind message.
    static const QList<InputKind> list = {{"csv", readCsv}, {"lvg", readBuildingLayout}};
    return list;
}

} // namespace

std::optional<TextGrid> Inputs::read(const QString &path, const LayoutSettings &settings, QString &error)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const InputKind &kind : kinds()) {
        if (suffix == QLatin1String(kind.suffix))
            return kind.read(path, settings, error);
    }
    // For example, "plan.txt" gives "plan.txt: unknown input kind (use .csv, .lvg)".
    error =
        QStringLiteral("%1: unknown input kind (use %2)").arg(path, suffixes().join(QStringLiteral(", ")));
    return std::nullopt;
}

QStringList Inputs::suffixes()
{
    QStringList list;
    for (const InputKind &kind : kinds())
        list << QStringLiteral(".") + QLatin1String(kind.suffix);
    return list;
}
