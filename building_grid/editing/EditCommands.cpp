/*
 * Carries out the building table's editing commands on a BuildingDocument's grid: deleting and
 * inserting floors, selecting, uniting and dividing rooms, and committing in-place text edits.
 * Renames and deletions are mirrored into a BuildingStore when setStore has given an open one.
 * Each command first checks rows and columns: rows from 2 on are floors, and column 0 holds the
 * floor labels. It then asks the user through UserInteraction, writes the store inside one
 * transaction, and changes the grid inside an UpdateBatch. Grid-changing commands end with
 * rebuildModel, which rescans the grid into the floor, header and cell collections and marks the
 * document changed.
 */
#include "editing/EditCommands.h"

#include "grid/FlexGridModel.h"
#include "layouttext/GridRescan.h"
#include "layouttext/LayoutText.h"
#include "model/GridLimits.h"
#include "model/LayoutLook.h"
#include "model/LayoutProgress.h"
#include "model/ListHelpers.h"
#include "numbering/RoomNumberer.h"
#include "store/BuildingStore.h"
#include "ui/UserInteraction.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace lorvane {

using GridRows::Run;

namespace {

// Pairs beginUpdate with endUpdate by scope, so an early return still ends the batch; copying is
// deleted so that endUpdate runs once per batch.
class UpdateBatch
{
public:
    explicit UpdateBatch(FlexGridModel &grid) : m_grid(grid) { m_grid.beginUpdate(); }
    ~UpdateBatch() { m_grid.endUpdate(); }
    UpdateBatch(const UpdateBatch &) = delete;
    UpdateBatch &operator=(const UpdateBatch &) = delete;

private:
    FlexGridModel &m_grid;
};

// Comparisons trim the text because floor labels and project captions are shown after a leading
// blank.
QString trimmedAt(const FlexGridModel &grid, int row, int col)
{
    return grid.textMatrix(row, col).trimmed();
}

// The grid's cell setters act on its current cell, so the row and column are moved there first.
void setBackColor(FlexGridModel &grid, int row, int col, quint32 color)
{
    grid.setRow(row);
    grid.setCol(col);
    grid.setCellBackColor(color);
}

void putFloorLabel(FlexGridModel &grid, int row, const QString &label)
{
    grid.setRow(row);
    grid.setCol(0);
    // The blank matches the shown form that commitEdit writes for column 0; trimmedAt strips it
    // again.
    grid.setText(QLatin1Char(' ') + label);
    grid.setCellAlignment(FlexGridModel::AlignCenterCenter);
    grid.setCellFontBold(true);
    grid.setCellTextStyle(FlexGridModel::TextRaised);
    grid.setCellForeColor(LayoutLook::FloorLabelColor);
}

void putRoom(FlexGridModel &grid, int row, int col, const QString &caption, quint32 back)
{
    grid.setRow(row);
    grid.setCol(col);
    grid.setText(caption);
    grid.setCellAlignment(FlexGridModel::AlignCenterCenter);
    grid.setCellBackColor(back);
}

} // namespace

EditCommands::EditCommands(BuildingDocument &document, UserInteraction &ui)
    : m_document(document), m_grid(document.grid()), m_headers(document.headers()),
      m_floors(document.floors()), m_cells(document.cells()), m_ui(ui)
{}

void EditCommands::setStore(BuildingStore *store, const QString &keycode)
{
    m_store = store;
    m_keycode = keycode;
}

void EditCommands::inform(const QString &text)
{
    m_ui.message(text, promptTitle(), UserInteraction::Icon::Information);
}

bool EditCommands::hasStore() const
{
    return m_store && m_store->isOpen();
}

QString EditCommands::buildingKey()
{
    const std::optional<CaseLayout> layout = m_store->cases().caseLayout(m_keycode);
    return layout ? layout->buildingKey : QString();
}

bool EditCommands::fits(qint64 rows, qint64 cols)
{
    if (rows * cols <= GridLimits::MaxGridCells)
        return true;
    inform(
        QStringLiteral("楼盘表过大（行数×列数不能超过%1），请减少层数或户数").arg(GridLimits::MaxGridCells));
    return false;
}

void EditCommands::rebuildModel()
{
    // The scan reads the current floors and cells as well as the grid, and its result replaces all
    // three collections.
    const LayoutSnapshot layout = GridRescan::scan(m_grid, m_document.isProject(), m_floors, m_cells);
    m_floors = layout.floors;
    m_headers = layout.headers;
    m_cells = layout.cells;
    m_changed = true;
}

// --- floors ------------------------------------------------------------------------------

void EditCommands::deleteFloor(int row)
{
    // Rows before 2 are not floors.
    if (row < 2) {
        inform(QStringLiteral("不能删除此层"));
        return;
    }
    // In a project document the rows list buildings, so floor commands do nothing there.
    if (m_document.isProject() || row >= m_grid.rows())
        return;
    const QString label = trimmedAt(m_grid, row, 0);
    if (label.isEmpty())
        return;
    if (!m_ui.confirm(QStringLiteral("您确定要删除第 ") + label + QStringLiteral(" 层吗？"),
                      QStringLiteral("删除"), UserInteraction::Icon::Question))
        return;
    // A floor may span several rows, and the whole band goes. At least three rows must remain: a
    // 5-row grid can lose a band of 2 rows but not one of 3.
    const Run band = GridRows::floorBand(m_grid, row);
    if (m_grid.rows() - band.size() < 3) {
        inform(QStringLiteral("楼层已到极限，所以不能删除楼层"));
        return;
    }
    // Store deletions run before the rows go, while the label and the band are still in the grid.
    if (hasStore()) {
        const QString building = buildingKey();
        if (!building.isEmpty()) {
            BuildingStore::Transaction t(*m_store);
            // One pass per floor object of the band, as each row of a band is a floor object.
            for (int r = band.first; r <= band.last; ++r)
                m_store->edits().delFloorRoomsCounted(m_keycode, building, label);
            t.commit();
        }
    }
    if (m_progress)
        m_progress->begin(1);
    {
        UpdateBatch batch(m_grid);
        GridRows::removeRows(m_grid, band.first, band.size());
    }
    if (m_progress)
        m_progress->end();
    rebuildModel();
}

void EditCommands::insertFloor(int row, RoomRuleSource &rules)
{
    if (row < 2) {
        inform(QStringLiteral("在此行不能进行插入操作"));
        return;
    }
    if (m_document.isProject() || row >= m_grid.rows())
        return;
    const int roomColumns = m_grid.cols() - 1;
    // The dialog is seeded with the clicked row's floor label and with the room-column count as a
    // number.
    const AddFloorResult answer = m_ui.addFloor({trimmedAt(m_grid, row, 0), double(roomColumns)});
    const QString name = answer.floorName.trimmed();
    if (name.isEmpty())
        return;
    // Two floors of one label would number their rooms alike, and each pair would be one room
    // of the registry shown twice: the label is refused as a rename to it is.
    for (int r = 2; r < m_grid.rows(); ++r) {
        if (trimmedAt(m_grid, r, 0) == name) {
            inform(QStringLiteral("楼层: ") + name + QStringLiteral("已经存在\n同一楼盘中不能有相同楼层"));
            return;
        }
    }
    // The answer is truncated and capped at 1e9 before the cast, so a fraction such as 2.7 gives 2
    // and a huge value cannot overflow the size check.
    const qint64 added = qint64(std::min(std::trunc(answer.rows), 1e9));
    if (added < 1 || !fits(m_grid.rows() + added, m_grid.cols()))
        return;
    // Inserting above uses the clicked row; inserting below goes past the last row of the clicked
    // floor's band, so no band is split.
    const int at = answer.above ? row : GridRows::floorBand(m_grid, row).last + 1;
    const int count = int(added);

    // The new rooms are numbered as rooms of the new floor at its own rows: numbering them by
    // the floor that stood there before would repeat that floor's room numbers.
    const bool ordinary = count == 1 && roomColumns > 0 && answer.households % roomColumns == 0;
    const QString specialFloors = ordinary ? QString() : wrapList(name);
    const QString specialCounts = ordinary ? QString() : wrapList(QString::number(answer.households));
    // The headers only need a rescan when the model no longer matches the grid's columns.
    const bool headersCurrent = m_headers.count() == roomColumns;
    // A fresh scan here only feeds the numberer and leaves m_headers as it was.
    const Collection<cHeader> headers =
        headersCurrent ? m_headers : GridRescan::scan(m_grid, false, m_floors, m_cells).headers;
    Collection<cFloor> newFloors;
    for (int k = 0; k < count; ++k) {
        cFloor floor;
        floor.row = at + k;
        floor.Floor = name;
        floor.bSpecial = !ordinary;
        // Every new row points at one band: BeginRow is the first new row, and EndRow is the last
        // one, or 0 for an ordinary one-row floor.
        floor.BeginRow = at;
        floor.EndRow = ordinary ? 0 : at + count - 1;
        newFloors.add(floor);
    }
    RoomNumberer numberer(rules, headers, newFloors, specialFloors, specialCounts);
    {
        UpdateBatch batch(m_grid);
        GridRows::insertRows(m_grid, at, count);
        for (int r = at; r < at + count; ++r) {
            putFloorLabel(m_grid, r, name);
            for (int c = 1; c < m_grid.cols(); ++c)
                putRoom(m_grid, r, c, numberer.roomNumber(r, c), WhiteColor);
            m_grid.setMergeRow(r, true);
        }
    }
    // The rebuild keeps a one-row floor special when the model already knows it as special.
    for (const cFloor &floor : newFloors)
        m_floors.add(floor);
    rebuildModel();
}

// --- rooms -------------------------------------------------------------------------------

void EditCommands::selectRoom(int row, int col, RoomSelection &selection)
{
    // A vertical run takes precedence: when the room spans rows in this column, only that column
    // is taken; otherwise the room's run along the row is.
    if (row < 2 || col < 1 || row >= m_grid.rows() || col >= m_grid.cols())
        return;
    const Run vertical = GridRows::verticalRun(m_grid, row, col);
    const Run horizontal = vertical.size() > 1 ? Run{col, col} : GridRows::horizontalRun(m_grid, row, col);
    const Run rows = vertical.size() > 1 ? vertical : Run{row, row};
    UpdateBatch batch(m_grid);
    for (int r = rows.first; r <= rows.last; ++r) {
        for (int c = horizontal.first; c <= horizontal.last; ++c) {
            cCell cell;
            cell.row = r;
            cell.col = c;
            cell.Caption = m_grid.textMatrix(r, c);
            cell.Floor = trimmedAt(m_grid, r, 0);
            // Cells are appended even when already selected, so the list may repeat a cell; the
            // colour map keeps one entry per cell.
            selection.cells.append(cell);
            // A cell selected twice is already grey: the colour from before the first time counts.
            const qint64 key = RoomSelection::cellKey(r, c);
            if (!selection.colourBefore.contains(key))
                selection.colourBefore.insert(key, m_grid.cell(r, c).backColor);
            setBackColor(m_grid, r, c, SelectedColor);
        }
    }
}

void EditCommands::clearSelection(RoomSelection &selection)
{
    UpdateBatch batch(m_grid);
    for (const cCell &cell : std::as_const(selection.cells)) {
        // Cells now outside the grid, after rows or columns were removed, are skipped; a cell with
        // no saved colour goes back to white.
        if (cell.row >= 0 && cell.row < m_grid.rows() && cell.col >= 0 && cell.col < m_grid.cols())
            setBackColor(m_grid, cell.row, cell.col, selection.colourOf(cell.row, cell.col, WhiteColor));
    }
    selection.clear();
}

void EditCommands::unite(RoomSelection &selection)
{
    cCellList cells;
    for (const cCell &cell : std::as_const(selection.cells)) {
        // Only room cells inside the grid count, and fewer than two leaves nothing to unite.
        if (cell.row >= 2 && cell.row < m_grid.rows() && cell.col >= 1 && cell.col < m_grid.cols())
            cells.append(cell);
    }
    if (cells.size() < 2)
        return;
    const auto sameAs = [&cells](auto member) {
        return std::all_of(cells.cbegin(), cells.cend(),
                           [&](const cCell &c) { return c.*member == cells.first().*member; });
    };
    const bool oneRow = sameAs(&cCell::row);
    // A single column over several rows is oneCol. One cell selected twice is both, and is then
    // handled as a row.
    const bool oneCol = sameAs(&cCell::col);
    if (!oneRow && !oneCol) {
        inform(QStringLiteral("合并的单元格只能在同一行或者同一列,不能合并"));
        clearSelection(selection);
        return;
    }
    QList<int> positions;
    for (const cCell &c : std::as_const(cells))
        positions.append(oneRow ? c.col : c.row);
    // After sorting and dropping repeats, the positions are adjacent only when their span equals
    // their count. Columns 3, 4, 4, 5 give 3..5 with three entries and pass; 3 and 5 give a span
    // of 3 with two entries and are refused.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    if (positions.last() - positions.first() + 1 != positions.size()) {
        inform(QStringLiteral("合并的单元格必须相邻，不能合并"));
        return;
    }
    // The first selected cell's text names the united room and is written untrimmed, so the cell's
    // layout padding is kept.
    const QString merged = m_grid.textMatrix(cells.first().row, cells.first().col);
    if (!confirmUnite(cells, merged.trimmed()))
        return; // the selection stays, as the clerk left it
    // Store rooms are deleted before the grid changes, while the absorbed captions can still be
    // read from the cells.
    deleteUnitedRooms(cells, merged.trimmed());
    // The colour is read before selection.clear(), which drops the saved colours.
    const quint32 keptColour = selection.colourOf(cells.first().row, cells.first().col, WhiteColor);
    {
        UpdateBatch batch(m_grid);
        for (const cCell &c : std::as_const(cells)) {
            if (trimmedAt(m_grid, c.row, c.col) != merged.trimmed())
                m_grid.setTextMatrix(c.row, c.col, merged);
            // Grey would stay after the selection is gone: the united room shows the kept room's colour.
            setBackColor(m_grid, c.row, c.col, keptColour);
        }
        // Cells of one column only show as one room when the column merges.
        if (!oneRow)
            m_grid.setMergeCol(cells.first().col, true);
    }
    selection.clear();
    rebuildModel();
}

bool EditCommands::confirmUnite(const cCellList &cells, const QString &merged)
{
    const QStringList leaving = roomsUnitingDeletes(cells, merged);
    QString text = QStringLiteral("所选房间将合并为 %1。").arg(merged);
    if (!leaving.isEmpty())
        text += QStringLiteral("\n合并将从登记簿中删除以下房间：\n") + leaving.join(QLatin1Char('\n'));
    text += QStringLiteral("\n确定合并吗？");
    return m_ui.confirm(text, QStringLiteral("合并"), UserInteraction::Icon::Question);
}

QList<QPair<QString, QString>> EditCommands::absorbedRooms(const cCellList &cells,
                                                           const QString &merged) const
{
    QList<QPair<QString, QString>> rooms;
    for (const cCell &c : cells) {
        // A room is keyed by caption and floor label. The kept caption and repeats are left out,
        // so cells 101, 101, 102 united as 101 give only 102 on that floor.
        const QPair<QString, QString> room{trimmedAt(m_grid, c.row, c.col), trimmedAt(m_grid, c.row, 0)};
        if (room.first != merged && !rooms.contains(room))
            rooms << room;
    }
    return rooms;
}

QStringList EditCommands::roomsUnitingDeletes(const cCellList &cells, const QString &merged)
{
    QStringList names;
    const QString building = hasStore() ? buildingKey() : QString();
    if (building.isEmpty())
        return names;
    for (const auto &[caption, floor] : absorbedRooms(cells, merged)) {
        // One line per counted room, so a caption counted twice on its floor is listed twice.
        const int free = m_store->edits().freeRoomCountOnFloor(building, caption, floor);
        for (int i = 0; i < free; ++i)
            names << QStringLiteral("%1（%2层）").arg(caption, floor);
    }
    return names;
}

void EditCommands::deleteUnitedRooms(const cCellList &cells, const QString &merged)
{
    const QString building = hasStore() ? buildingKey() : QString();
    if (building.isEmpty())
        return;
    BuildingStore::Transaction t(*m_store);
    for (const auto &[caption, floor] : absorbedRooms(cells, merged))
        m_store->edits().delRoomsByNumberOnFloor(m_keycode, building, caption, floor);
    t.commit();
}

void EditCommands::divide(int row, int col)
{
    if (row < 2 || col < 1 || row >= m_grid.rows() || col >= m_grid.cols())
        return;
    QString answer = QStringLiteral("1");
    if (!m_ui.inputBox(QStringLiteral("请输入分割的户数\r\n\r\n分割:"), QStringLiteral("分割"), answer))
        return;
    // leadingNumber reads the number at the front of the answer; it is truncated, and zero or less
    // cancels the division.
    const double parts = std::trunc(leadingNumber(answer));
    if (parts <= 0)
        return;
    const QString caption = trimmedAt(m_grid, row, col);
    const Run run = GridRows::verticalRun(m_grid, row, col);
    if (run.size() > 1) {
        // A vertical room of n rows splits into at most n − 1 parts: rows 4..7 allow 3.
        const int limit = run.last - run.first;
        if (parts > limit) {
            inform(QStringLiteral("纵向分割的户数不能大于") + QString::number(limit));
            return;
        }
        UpdateBatch batch(m_grid);
        // The whole column from row 1 is whitened first. The parts then go upward from the run's
        // last row, with caption-1 at the bottom; rows above them keep their old text.
        for (int r = 1; r < m_grid.rows(); ++r)
            setBackColor(m_grid, r, col, WhiteColor);
        for (int k = 1; k <= int(parts); ++k)
            putRoom(m_grid, run.last - k + 1, col, caption + QLatin1Char('-') + QString::number(k),
                    SelectedColor);
    } else {
        // Parts are capped at 1e9 so that the width passed to fits stays finite.
        if (!fits(m_grid.rows(), m_grid.cols() + std::min(parts, 1e9)))
            return;
        divideAcross(row, col, int(parts), caption);
    }
    rebuildModel();
}

void EditCommands::divideAcross(int row, int col, int parts, const QString &caption)
{
    const auto columnsOfRoom = [&] {
        QList<int> columns;
        for (int c = 1; c < m_grid.cols(); ++c) {
            if (trimmedAt(m_grid, row, c) == caption)
                columns.append(c);
        }
        return columns;
    };
    UpdateBatch batch(m_grid);
    QList<int> columns = columnsOfRoom();
    // Only the missing columns are added: a room of 2 columns divided in 3 gains one, and equal
    // counts add none.
    if (columns.size() <= parts) {
        // The room needs more columns: new ones follow its run, and every other row's room
        // there widens over them, so no other room changes.
        const Run run = GridRows::horizontalRun(m_grid, row, col);
        GridRows::insertColsCopyingLeft(m_grid, run.last + 1, parts - int(columns.size()));
        columns = columnsOfRoom();
    }
    // Columns past the parts keep the old caption but turn white: a 4-column room divided in 2
    // gives caption-1, caption-2 and two white cells.
    for (int k = 0; k < columns.size(); ++k) {
        if (k < parts)
            putRoom(m_grid, row, columns[k], caption + QLatin1Char('-') + QString::number(k + 1),
                    SelectedColor);
        else
            setBackColor(m_grid, row, columns[k], WhiteColor);
    }
}

// --- in-place editing -------------------------------------------------------------------

EditCommands::EditRange EditCommands::editRange(int row, int col) const
{
    // A floor label covers its whole band; a room covers its vertical run when it has one, or else
    // its run along the row.
    if (col == 0)
        return {GridRows::floorBand(m_grid, row), {0, 0}};
    const Run vertical = GridRows::verticalRun(m_grid, row, col);
    if (vertical.size() > 1)
        return {vertical, {col, col}};
    return {{row, row}, GridRows::horizontalRun(m_grid, row, col)};
}

bool EditCommands::occursElsewhere(const QString &text, const EditRange &range) const
{
    // Floor labels are compared only with column 0 and room numbers only with room columns. The
    // edited range itself is skipped, so writing back the same text is not a duplicate.
    const int firstCol = range.cols.first == 0 ? 0 : 1;
    const int lastCol = range.cols.first == 0 ? 0 : m_grid.cols() - 1;
    for (int r = 2; r < m_grid.rows(); ++r) {
        for (int c = firstCol; c <= lastCol; ++c) {
            if (range.rows.contains(r) && range.cols.contains(c))
                continue;
            if (trimmedAt(m_grid, r, c) == text)
                return true;
        }
    }
    return false;
}

bool EditCommands::commitEdit(int row, int col, const QString &text)
{
    // Out-of-range cells, and column 0 of a project, return true without any change.
    if (row < 2 || row >= m_grid.rows() || col < 0 || col >= m_grid.cols() ||
        (m_document.isProject() && col == 0))
        return true;
    const QString newText = text.trimmed();
    const QString oldText = trimmedAt(m_grid, row, col);
    const EditRange range = editRange(row, col);
    if (col == 0 && newText.isEmpty()) {
        inform(QStringLiteral("层名不能为空"));
        return false;
    }
    if (!newText.isEmpty() && occursElsewhere(newText, range)) {
        inform(col == 0
                   ? QStringLiteral("楼层: ") + newText + QStringLiteral("已经存在\n同一楼盘中不能有相同楼层")
                   : QStringLiteral("房号: ") + newText +
                         QStringLiteral("已经存在\n同一楼盘中不能有相同的房号"));
        return false;
    }
    // The store is changed first; when it refuses, the grid keeps the old text and false reports
    // the refusal.
    if (oldText != newText && hasStore()) {
        const bool committed = m_document.isProject() ? commitBuildingNumber(oldText, newText)
                               : col == 0             ? commitFloorLabel(oldText, newText)
                                          : commitRoomNumber(trimmedAt(m_grid, row, 0), oldText, newText);
        if (!committed)
            return false;
    }
    // Floor labels and project buildings are shown after a blank, as laid out.
    const QString shown = (col == 0 || m_document.isProject()) ? QLatin1Char(' ') + newText : newText;
    {
        UpdateBatch batch(m_grid);
        for (int r = range.rows.first; r <= range.rows.last; ++r)
            for (int c = range.cols.first; c <= range.cols.last; ++c)
                m_grid.setTextMatrix(r, c, shown);
    }
    rebuildModel();
    return true;
}

void EditCommands::followInStoredLayout(const std::function<QString(const QString &)> &rename)
{
    // Reopening the case shows its stored text: without the rename the renamed room, and its
    // states, would be shown nowhere.
    const QString text = m_store->cases().storedLayoutText(m_keycode, m_document.isProject());
    // An empty stored text is left alone, and unchanged text is not written back.
    if (text.isEmpty())
        return;
    const QString renamed = rename(text);
    if (renamed != text)
        m_store->edits().writeStoredLayoutText(m_keycode, m_document.isProject(), renamed);
}

bool EditCommands::commitRoomNumber(const QString &floor, const QString &oldText, const QString &newText)
{
    const QString building = buildingKey();
    // Without a building key there is no stored room to change, and the grid edit goes ahead.
    if (building.isEmpty())
        return true;
    // Special floors number their rooms alike, so a room is found by number and floor label.
    const auto roomsNumbered = [&](const QString &number) {
        return m_store->edits().roomsOnFloor(building, number, floor);
    };
    BuildingStore::Transaction t(*m_store);
    // Clearing a number looks up the old number's rooms to delete them. Renaming looks up the
    // rooms already holding the new number, which are deleted unless one of them is held.
    const QList<StoredRoom> taken = roomsNumbered(newText.isEmpty() ? oldText : newText);
    if (!newText.isEmpty() && std::any_of(taken.cbegin(), taken.cend(),
                                          [](const StoredRoom &room) { return room.states.isHeld(); })) {
        inform(newText + QStringLiteral("已经存在，不能修改"));
        return false;
    }
    for (const StoredRoom &room : taken)
        m_store->edits().delRoom(m_keycode, room.key);
    if (!newText.isEmpty()) {
        m_store->edits().renameRoomOnFloor(m_keycode, floor, oldText, newText);
        followInStoredLayout(
            [&](const QString &text) { return LayoutText::renameRoom(text, floor, oldText, newText); });
    }
    t.commit();
    return true;
}

bool EditCommands::commitFloorLabel(const QString &oldText, const QString &newText)
{
    BuildingStore::Transaction t(*m_store);
    EditStatements &edits = m_store->edits();
    // Renaming onto an existing label joins the two floors once the old floor's key is found;
    // otherwise it is a plain rename.
    const std::optional<StoredFloor> target = edits.caseFloorNamed(m_keycode, newText);
    QString oldKey;
    if (target) {
        for (const StoredFloor &floor : edits.caseFloors(m_keycode)) {
            if (floor.name == oldText)
                oldKey = floor.key;
        }
    }
    if (!target || oldKey.isEmpty())
        edits.renameFloor(m_keycode, oldText, newText);
    else
        edits.joinFloors(m_keycode, oldKey, target->key, newText);
    followInStoredLayout(
        [&](const QString &text) { return LayoutText::renameFloor(text, oldText, newText); });
    t.commit();
    return true;
}

bool EditCommands::commitBuildingNumber(const QString &oldText, const QString &newText)
{
    EditStatements &edits = m_store->edits();
    const auto buildingNumbered = [&](const QString &number) {
        return edits.projectBuildingNumbered(m_keycode, number);
    };
    BuildingStore::Transaction t(*m_store);
    if (newText.isEmpty()) {
        const QString building = buildingNumbered(oldText);
        if (building.isEmpty())
            return true;
        // The record and its project row go only with the last room; rooms with a state keep them.
        edits.delBuildingRoomsThenRecord(m_keycode, building);
        t.commit();
        return true;
    }
    // A building already holding the new number is deleted first, unless it has held rooms, so the
    // rename cannot leave two buildings with one number.
    const QString existing = buildingNumbered(newText);
    if (!existing.isEmpty()) {
        if (edits.heldRoomCount(existing) > 0) {
            inform(newText + QStringLiteral("幢已经存在，不能修改"));
            return false;
        }
        edits.delBuilding(m_keycode, existing);
    }
    edits.renameBuilding(m_keycode, oldText, newText);
    followInStoredLayout(
        [&](const QString &text) { return LayoutText::changeCaption(text, oldText, newText); });
    t.commit();
    return true;
}

} // namespace lorvane
