/*
 * Turns the building form's inputs into the building table. It checks the floor count, the unit
 * room counts and the special-floor lists, reporting each problem through UserInteraction, then
 * lays out the FlexGridModel and fills the document's header, floor and cell collections. For one
 * building, layoutFloors() writes two header rows, ordinary floors from the top down with listed
 * floors spread over several rows, and then below-ground, zero and named floors at the bottom;
 * fillBuildingBody() then numbers each room cell through RoomNumberer. For a project,
 * BuildProjectLayout() and fillProjectBody() place up to kProjectColumns buildings per row. Layout
 * runs inside FlexGridUpdate batches so the view repaints once.
 */
#include "LayoutGenerator.h"

#include "grid/FlexGridModel.h"
#include "model/LayoutLook.h"
#include "model/ListHelpers.h"
#include "model/RoomRule.h"
#include "numbering/RoomNumberer.h"
#include "ui/UserInteraction.h"

#include <QHash>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace lorvane {

namespace {

constexpr int kProjectColumns = 15;

const QString kComma = QStringLiteral(",");
const QString kProjectMarker = QStringLiteral("dalmora1");

/// A whole number >= 0 in text, as the argument checks demand of every room count.
bool readCount(const QString &text, qint64 &count)
{
    if (!isNumeric(text))
        return false;
    const double value = leadingNumber(text);
    // Rejects negatives, fractions such as 2.5 and values above GridLimits::MaxCount;
    // leadingNumber is read only after isNumeric accepts the text.
    if (value < 0 || value != std::floor(value) || value > double(GridLimits::MaxCount))
        return false;
    count = qint64(value);
    return true;
}

qint64 ceilDiv(qint64 n, qint64 d)
{
    // Rounds up, so 7 rooms at 3 per floor give 3 rows; zero or negative inputs give 0, so an
    // empty band adds no rows.
    return (n <= 0 || d <= 0) ? 0 : (n + d - 1) / d;
}

/**
 * Rows a floor band adds beyond the one row each floor 1..F already has, plus the rows
 * of floors below ground or with names. Stops at the first label above the top floor and
 * reports its index in aboveTop (-1 when there is none).
 */
qint64 extraRows(const QVector<SpecialFloor> &entries, int floors, qint64 roomsPerFloor, int &aboveTop)
{
    aboveTop = -1;
    qint64 extra = 0;
    for (int j = 0; j < entries.size(); ++j) {
        const SpecialFloor &e = entries[j];
        if (e.value <= 0) {
            // Entries with a value of 0 or less have no ordinary row, so all their rows are extra;
            // for example, 5 rooms at 4 per floor add 2.
            extra += ceilDiv(e.rooms, roomsPerFloor);
        } else if (e.value > floors) {
            aboveTop = j;
            return extra;
        } else if (e.value >= 1 && e.rooms > 0) {
            // A listed floor within 1..floors already owns one row, so it adds one fewer; for
            // example, 10 rooms at 4 per floor span 3 rows and add 2.
            extra += ceilDiv(e.rooms, roomsPerFloor) - 1;
        }
    }
    return extra;
}

// A blank special-floor list means none, whatever the count list holds.
std::pair<QString, QString> wrapSpecials(const QString &strSpe, const QString &strSpes)
{
    if (strSpe.trimmed().isEmpty())
        return {};
    return {wrapList(strSpe), wrapList(strSpes)};
}

// Moves the current cell and then writes through it, so the grid's current cell ends on (row, col)
// and the Cell… setters that follow apply there.
void putText(FlexGridModel &grid, int row, int col, const QString &text)
{
    grid.setRow(row);
    grid.setCol(col);
    grid.setText(text);
    grid.setCellAlignment(FlexGridModel::AlignCenterCenter);
}

void putTitle(FlexGridModel &grid, int row, int col, const QString &text, quint32 color)
{
    putText(grid, row, col, text);
    grid.setCellFontBold(true);
    grid.setCellTextStyle(FlexGridModel::TextRaised);
    grid.setCellForeColor(color);
}

void ensureRows(FlexGridModel &grid, int rows)
{
    if (grid.rows() < rows)
        grid.setRows(rows);
}

// Records column 0's width and the row's height as they stand, so it must run after the widths and
// heights are set.
cFloor makeFloor(const FlexGridModel &grid, int row, const QString &label)
{
    cFloor floor;
    floor.row = row;
    floor.Floor = label;
    floor.BeginRow = row;
    floor.Width = float(grid.colWidth(0));
    floor.Height = float(grid.rowHeight(row));
    return floor;
}

} // namespace

LayoutGenerator::LayoutGenerator(BuildingDocument &document, UserInteraction &ui, RoomRuleSource &rules)
    : m_grid(document.grid()), m_headers(document.headers()), m_floors(document.floors()),
      m_cells(document.cells()), m_ui(ui), m_rules(&rules)
{}

void LayoutGenerator::inform(const QString &text, const QString &title)
{
    m_ui.message(text, title, UserInteraction::Icon::Information);
}

bool LayoutGenerator::createBuild(int nFloors, int nCells, const QString &strCellInfo, const QString &strSpe,
                                  const QString &strSpes, bool bTotal)
{
    // Project mode takes its building count from strSpes alone.
    if (bTotal)
        return CreateProjectGrid(strSpes);

    const std::optional<ShapeLists> lists =
        checkBuildArguments(nFloors, nCells, strCellInfo, strSpe, strSpes);
    if (!lists)
        return false;

    bool laidOut = false;
    {
        // One batch covers both layout and fill, and it ends before any message box appears.
        FlexGridUpdate batch(m_grid);
        laidOut = layoutFloors(*lists);
        if (laidOut)
            fillBuildingBody(*lists);
    }
    // layoutFloors fails only on a special floor above the top floor, and by then it has already
    // reset the model.
    if (!laidOut)
        inform(QStringLiteral("特殊楼层输入有误，请重新输入"), promptTitle());
    return laidOut;
}

bool LayoutGenerator::checkArguments(int nFloors, int nCells, const QString &strCellInfo,
                                     const QString &strSpe, const QString &strSpes, bool bTotal)
{
    // Runs the same checks, messages included, as createBuild without touching the grid.
    qint64 buildings = 0;
    return bTotal ? checkProjectArguments(strSpes, buildings)
                  : checkBuildArguments(nFloors, nCells, strCellInfo, strSpe, strSpes).has_value();
}

std::optional<ShapeLists> LayoutGenerator::checkBuildArguments(int nFloors, int nCells,
                                                               const QString &strCellInfo,
                                                               const QString &strSpe, const QString &strSpes)
{
    // Zero counts or empty unit info ask for the form to be filled; negatives are tested only
    // afterwards.
    if (nFloors == 0 || nCells == 0 || strCellInfo.isEmpty()) {
        inform(QStringLiteral("请先输入“总层数”，“单元数”及“单元信息”"));
        return std::nullopt;
    }
    if (nFloors < 0 || nCells < 0) {
        inform(QStringLiteral("“总层数”和“单元数”不能为负数，请重输"), promptTitle());
        return std::nullopt;
    }
    // Unit info must hold exactly nCells comma-separated entries, for example "2,3" for 2 units.
    if (CountChar(strCellInfo, kComma) + 1 != nCells) {
        inform(QStringLiteral("“单元数”及“单元信息”不一致，请重输\n（注意：单元信息间隔必须用英文逗号）！"));
        return std::nullopt;
    }
    // Counts without floors are an error even when the floor list is blank.
    if (CountChar(strSpes, kComma) != CountChar(strSpe, kComma)) {
        inform(QStringLiteral("对不起，特殊楼层对应户数输入有误"), promptTitle());
        return std::nullopt;
    }

    const auto [spe, spes] = wrapSpecials(strSpe, strSpes);
    const QString cellList = wrapList(strCellInfo);
    for (int u = 1; u <= nCells; ++u) {
        qint64 rooms = 0;
        if (!readCount(ListItem(cellList, u, kComma, false), rooms)) {
            inform(QStringLiteral("“单元信息”输入有误，每单元户数必须是不小于0的整数，请重输"),
                   promptTitle());
            return std::nullopt;
        }
    }
    for (int j = 1; j < CountChar(spes, kComma); ++j) {
        qint64 rooms = 0;
        if (!readCount(ListItem(spes, j, kComma, false), rooms)) {
            inform(QStringLiteral("对不起，特殊楼层对应户数输入有误"), promptTitle());
            return std::nullopt;
        }
    }
    // Size checks run last, on the parsed lists, so their messages only follow well-formed input.
    ShapeLists lists = ShapeLists::fromWrapped(nFloors, nCells, cellList, spe, spes);
    if (!checkSize(nFloors, lists))
        return std::nullopt;
    return lists;
}

bool LayoutGenerator::checkSize(int nFloors, const ShapeLists &lists)
{
    const qint64 roomsPerFloor = lists.roomsPerFloor();
    // Zero rooms per floor is refused here, before layoutFloors divides by it.
    if (roomsPerFloor == 0) {
        inform(QStringLiteral("“单元信息”输入有误，每层至少要有一户，请重输"), promptTitle());
        return false;
    }
    if (nFloors > MaxFloors) {
        inform(QStringLiteral("总层数不能超过%1层").arg(MaxFloors), promptTitle());
        return false;
    }
    if (roomsPerFloor > MaxRoomColumns) {
        inform(QStringLiteral("每层户数不能超过%1户").arg(MaxRoomColumns), promptTitle());
        return false;
    }
    // A label above the top floor fails later, after the grid is cleared, as it always has;
    // only the rows before it count towards the size.
    int aboveTop = -1;
    // For example, 10 floors plus one listed floor of 10 rooms at 4 per floor give 10+2+2 = 14
    // rows, times 5 columns, which makes 70 cells.
    const qint64 rows = lists.floors + 2 + extraRows(lists.specials, nFloors, roomsPerFloor, aboveTop);
    if (rows * (roomsPerFloor + 1) > MaxGridCells) {
        inform(QStringLiteral("楼盘表过大（行数×列数不能超过%1），请减少层数或户数").arg(MaxGridCells),
               promptTitle());
        return false;
    }
    return true;
}

void LayoutGenerator::resetModel()
{
    // Clears the collections and the grid contents but keeps the row and column counts;
    // layoutFloors sets those next.
    m_headers.clear();
    m_floors.clear();
    m_cells.clear();
    m_grid.clearStructure();
}

bool LayoutGenerator::BuildFloorLayout(int nFloors, int nCells, const QString &cellList,
                                       const QString &specialFloors, const QString &specialCounts)
{
    return BuildFloorLayout(nFloors,
                            ShapeLists::fromWrapped(nFloors, nCells, cellList, specialFloors, specialCounts));
}

bool LayoutGenerator::BuildFloorLayout(int nFloors, const ShapeLists &lists)
{
    if (!checkSize(nFloors, lists))
        return false;
    bool laidOut = false;
    {
        FlexGridUpdate batch(m_grid);
        laidOut = layoutFloors(lists);
    }
    if (!laidOut)
        inform(QStringLiteral("特殊楼层输入有误，请重新输入"), promptTitle());
    return laidOut;
}

bool LayoutGenerator::layoutFloors(const ShapeLists &lists)
{
    resetModel();
    const int floors = lists.floors;
    const QVector<qint64> &units = lists.unitRooms;
    const qint64 roomsPerFloor = lists.roomsPerFloor();

    // Free merging with column 0 merging lets a band's repeated floor label, and the two header
    // labels, join into one tall cell.
    m_grid.setMergeCells(FlexGridModel::MergeFree);
    m_grid.setCols(int(roomsPerFloor + 1));
    m_grid.setMergeCol(0, true);

    const QVector<SpecialFloor> &specials = lists.specials;
    int aboveTop = -1;
    const qint64 extra = extraRows(specials, floors, roomsPerFloor, aboveTop);
    // Returning here leaves the model already reset and emptied.
    if (aboveTop >= 0)
        return false;

    const int rows = int(floors + 2 + extra);
    m_grid.setRows(rows);
    // Row 0 merges across, so a unit's title repeated over its room columns joins into one cell.
    m_grid.setMergeRow(0, true);
    // Every column gets a tenth of the grid's reported width, so width() must be current before
    // layout.
    const int colWidth = int(m_grid.width() / 10.0);
    for (int c = 0; c < m_grid.cols(); ++c)
        m_grid.setColWidth(c, colWidth);
    m_grid.setRowHeight(0, LayoutLook::HeaderRowHeight);
    m_grid.setRowHeight(1, LayoutLook::HeaderRowHeight);

    // Column headers: unit over row 0, position inside the unit over row 1.
    putTitle(m_grid, 0, 0, LayoutLook::FloorHeader, 0);
    putTitle(m_grid, 1, 0, LayoutLook::FloorHeader, 0);
    int col = 0;
    for (int u = 1; u <= units.size(); ++u) {
        for (int k = 1; k <= units[u - 1]; ++k) {
            ++col;
            putTitle(m_grid, 0, col, QString::number(u) + QStringLiteral("单元"),
                     LayoutLook::UnitHeaderColor);
            putTitle(m_grid, 1, col, QString::number(k) + QStringLiteral("号"),
                     LayoutLook::PositionHeaderColor);
            cHeader header;
            header.row = 1;
            header.col = col;
            header.DanYuan = u;
            header.No = k;
            header.ID = col;
            header.Width = float(m_grid.colWidth(col));
            header.Height = float(m_grid.rowHeight(1));
            m_headers.add(header, QString::number(header.ID));
        }
    }

    // Ordinary floors from the top down; a listed floor number spreads over as many rows
    // as its rooms need. The first listed entry for a number decides.
    QHash<int, int> firstEntryOfFloor;
    // Scanning from the end and overwriting lets the earliest entry for a floor win; only whole
    // numbers in 1..floors are kept.
    for (int j = int(specials.size()) - 1; j >= 0; --j) {
        const SpecialFloor &e = specials[j];
        if (e.numeric && e.value == std::floor(e.value) && e.value >= 1 && e.value <= floors)
            firstEntryOfFloor.insert(int(e.value), j);
    }
    int row = 1;
    for (int level = floors; level >= 1; --level) {
        const QString label = QString::number(level);
        ++row;
        // Grows the grid if the budgeted rows run out.
        ensureRows(m_grid, row + 1);
        putTitle(m_grid, row, 0, label, LayoutLook::FloorLabelColor);
        cFloor floor = makeFloor(m_grid, row, label);
        const auto found = firstEntryOfFloor.constFind(level);
        if (found == firstEntryOfFloor.cend()) {
            m_floors.add(floor);
            continue;
        }
        const qint64 rooms = specials[*found].rooms;
        const qint64 q = rooms / roomsPerFloor;
        floor.bSpecial = true;
        // EndRow is BeginRow plus the band's row count minus one: 10 rooms at 4 per floor give q=2
        // with a remainder, so BeginRow+2, while 8 rooms give BeginRow+1.
        floor.EndRow = int(floor.BeginRow + (rooms % roomsPerFloor != 0 ? q : q - 1));
        m_floors.add(floor);
        // Continuation rows repeat the label and share the first row's band bounds, so merged
        // column 0 shows one label over the whole band.
        for (qint64 k = 1; k < ceilDiv(rooms, roomsPerFloor); ++k) {
            ++row;
            ensureRows(m_grid, row + 1);
            putTitle(m_grid, row, 0, label, LayoutLook::FloorLabelColor);
            cFloor more = makeFloor(m_grid, row, label);
            more.bSpecial = true;
            more.BeginRow = floor.BeginRow;
            more.EndRow = floor.EndRow;
            m_floors.add(more);
        }
    }

    // Floors below ground, floor 0 and named floors go to the bottom in list order.
    // A name that starts with a positive number ("1层") was budgeted as an ordinary floor
    // above, so the grid grows when it runs out of rows instead of dropping the floor.
    int firstEmpty = 2;
    for (const SpecialFloor &e : specials) {
        // Takes entries below 0, entries labelled exactly "0", and non-numeric names; positive
        // numeric entries were placed above.
        if (!(e.value < 0 || e.label == QLatin1String("0") || !e.numeric))
            continue;
        // Skips rows that already have labels, so each band starts at the first unlabelled row
        // after the ones before it.
        while (firstEmpty < m_grid.rows() && !m_grid.textMatrix(firstEmpty, 0).isEmpty())
            ++firstEmpty;
        const int bandRows = int(ceilDiv(e.rooms, roomsPerFloor));
        ensureRows(m_grid, firstEmpty + bandRows);
        for (int k = 0; k < bandRows; ++k) {
            const int r = firstEmpty + k;
            putTitle(m_grid, r, 0, e.label, LayoutLook::FloorLabelColor);
            cFloor floor = makeFloor(m_grid, r, e.label);
            floor.bSpecial = true;
            floor.BeginRow = firstEmpty;
            floor.EndRow = firstEmpty + bandRows - 1;
            m_floors.add(floor);
        }
    }

    // Every body row's label is trimmed and then given exactly one leading space, so "3" becomes "
    // 3".
    for (int r = 2; r < m_grid.rows(); ++r)
        m_grid.setTextMatrix(r, 0, QLatin1Char(' ') + m_grid.textMatrix(r, 0).trimmed());
    return true;
}

void LayoutGenerator::fillBuildingBody(const ShapeLists &lists)
{
    RoomNumberer numberer(*m_rules, m_headers, m_floors, lists.specials);
    fillBody([&numberer](int r, int c) { return numberer.roomNumber(r, c); },
             [&numberer](int r) {
                 const cFloor *floor = numberer.floorAt(r);
                 return floor ? floor->Floor : QString();
             });
}

// Writes each body cell from row 2 and column 1 in row order, recording a cCell keyed by its
// 1-based sequence number in m_cells.
void LayoutGenerator::fillBody(const std::function<QString(int, int)> &captionAt,
                               const std::function<QString(int)> &floorOf)
{
    const int rows = m_grid.rows();
    const int cols = m_grid.cols();
    const int maximum = rows * cols;
    int value = 0;
    if (m_progress)
        m_progress->begin(maximum);
    for (int r = 2; r < rows; ++r) {
        const QString floorLabel = floorOf(r);
        const float height = float(m_grid.rowHeight(r));
        for (int c = 1; c < cols; ++c) {
            if (value < maximum && m_progress)
                m_progress->setValue(++value);
            const QString caption = captionAt(r, c);
            putText(m_grid, r, c, caption);
            cCell cell;
            cell.row = r;
            cell.col = c;
            cell.Caption = caption;
            cell.Width = float(m_grid.colWidth(c));
            cell.Height = height;
            // The background is read after putText has moved the current cell to (r, c).
            cell.BackColor = qint32(m_grid.cellBackColor());
            cell.Floor = floorLabel;
            m_cells.add(cell, QString::number(m_cells.count() + 1));
        }
        // Each body row merges across, so equal neighbouring captions join into one cell.
        m_grid.setMergeRow(r, true);
    }
    if (m_progress)
        m_progress->end();
}

bool LayoutGenerator::checkProjectArguments(const QString &strSpes, qint64 &buildings)
{
    if (strSpes.trimmed().isEmpty()) {
        inform(QStringLiteral("请先输入“总幢数”"));
        return false;
    }
    // Zero buildings is refused along with non-numbers, negatives and fractions.
    if (!readCount(strSpes, buildings) || buildings == 0) {
        inform(QStringLiteral("“总幢数”输入有误，请输入大于0的整数"), promptTitle());
        return false;
    }
    const qint64 columns = std::min<qint64>(buildings, kProjectColumns);
    // Matches BuildProjectLayout's shape; for example, 40 buildings give 3+2 = 5 rows by 16
    // columns, which makes 80 cells.
    if ((ceilDiv(buildings, columns) + 2) * (columns + 1) > MaxGridCells) {
        inform(QStringLiteral("总幢数过多（表格不能超过%1格），请重输").arg(MaxGridCells), promptTitle());
        return false;
    }
    return true;
}

bool LayoutGenerator::CreateProjectGrid(const QString &strSpes)
{
    qint64 buildings = 0;
    if (!checkProjectArguments(strSpes, buildings))
        return false;

    // This outer batch spans layout and fill, so the nested batch in BuildProjectLayout does not
    // emit on its own.
    FlexGridUpdate batch(m_grid);
    BuildProjectLayout(int(buildings));
    fillProjectBody(int(buildings));
    return true;
}

void LayoutGenerator::BuildProjectLayout(int nBuildings)
{
    FlexGridUpdate batch(m_grid);
    resetModel();
    // At least one building keeps columns above 0, so ceilDiv always has a divisor.
    const int buildings = std::max(1, nBuildings);
    const int columns = std::min(buildings, kProjectColumns);
    m_grid.setMergeCells(FlexGridModel::MergeRestrictRows);
    m_grid.setCols(columns + 1);
    m_grid.setRows(int(ceilDiv(buildings, columns)) + 2);
    m_grid.setMergeCol(0, true);
    m_grid.setMergeRow(0, true);

    m_grid.setColWidth(0, 20);
    // Building columns get a fifteenth of the grid width whatever their count.
    const int colWidth = int(m_grid.width() / double(kProjectColumns));
    for (int c = 1; c <= columns; ++c)
        m_grid.setColWidth(c, colWidth);
    m_grid.setRowHeight(0, 20);
    // A height of 0 marks row 1 hidden, so nextVisibleRow skips it when spans merge.
    m_grid.setRowHeight(1, 0);

    m_grid.setTextMatrix(0, 0, LayoutLook::FloorHeader);
    m_grid.setTextMatrix(1, 0, LayoutLook::FloorHeader);
    for (int r = 2; r < m_grid.rows(); ++r) {
        // Every body row's label cell holds the same marker, so merged column 0 joins them into
        // one tall cell.
        putText(m_grid, r, 0, kProjectMarker);
        m_grid.setCellForeColor(LayoutLook::HighlightColor);
    }
}

void LayoutGenerator::fillProjectBody(int nBuildings)
{
    const int buildingColumns = m_grid.cols() - 1;
    fillBody(
        [this, nBuildings, buildingColumns](int r, int c) {
            // Buildings are numbered left to right, row by row, from 1; with 15 columns, row 3
            // column 2 is building 17.
            const int building = (r - 2) * buildingColumns + c;
            // The last building's cell spans the rest of its row as a run of equal captions.
            return building <= nBuildings ? QLatin1Char(' ') + QString::number(building)
                                          : m_grid.textMatrix(r, c - 1);
        },
        [](int) { return QStringLiteral("1"); });
}

} // namespace lorvane
