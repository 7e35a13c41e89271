#include "loading/StatusColorer.h"

#include "grid/FlexGridModel.h"
#include "loading/StatusColors.h"
#include "model/LayoutProgress.h"
#include "store/BuildingStore.h"

namespace {

QString column(const QVariantMap &row, const char *name)
{
    return row.value(QString::fromUtf8(name)).toString().trimmed();
}

QString floorNumberKey(const QString &floor, const QString &number)
{
    return floor.trimmed() + QChar(0x1F) + number.trimmed();
}

QVariantMap caseParams(const QString &keycode)
{
    return {{QStringLiteral("k"), keycode}};
}

} // namespace

StatusColorer::RoomIndex::RoomIndex(const QList<QVariantMap> &rooms) : m_rooms(rooms)
{
    for (qsizetype i = 0; i < rooms.size(); ++i) {
        const QString floor = column(rooms.at(i), "层次");
        const QString number = column(rooms.at(i), "房号");
        if (!m_byFloorAndNumber.contains(floorNumberKey(floor, number)))
            m_byFloorAndNumber.insert(floorNumberKey(floor, number), i);
        if (floor.isEmpty() && !m_byNumberWithoutFloor.contains(number))
            m_byNumberWithoutFloor.insert(number, i);
    }
}

const QVariantMap *StatusColorer::RoomIndex::find(const QString &floor, const QString &number) const
{
    qsizetype i = m_byFloorAndNumber.value(floorNumberKey(floor, number), -1);
    if (i < 0)
        i = m_byNumberWithoutFloor.value(number.trimmed(), -1);
    return i < 0 ? nullptr : &m_rooms.at(i);
}

void StatusColorer::paintRun(int row, int col, quint32 color)
{
    const QString caption = m_grid.textMatrix(row, col);
    int first = col;
    while (first > 1 && m_grid.textMatrix(row, first - 1) == caption)
        --first;
    int last = col;
    while (last + 1 < m_grid.cols() && m_grid.textMatrix(row, last + 1) == caption)
        ++last;
    for (int c = first; c <= last; ++c) {
        m_grid.setRow(row);
        m_grid.setCol(c);
        m_grid.setCellBackColor(color);
    }
}

void StatusColorer::colorProject(const QString &keycode)
{
    const QList<QVariantMap> buildings =
        m_store.query(QStringLiteral("SelProjectBuildings"), caseParams(keycode));
    QHash<QString, quint32> colorOf;
    for (const QVariantMap &building : buildings) {
        const QString number = column(building, "幢号");
        if (!colorOf.contains(number))
            colorOf.insert(number, StatusColors::projectColor(building));
    }
    const FlexGridUpdate batch(m_grid);
    for (int r = 2; r < m_grid.rows(); ++r) {
        for (int c = 1; c < m_grid.cols(); ++c) {
            const auto it = colorOf.constFind(m_grid.textMatrix(r, c).trimmed());
            if (it != colorOf.constEnd())
                paintRun(r, c, *it);
        }
    }
}

void StatusColorer::colorHandMade(const QString &keycode)
{
    const QList<QVariantMap> rooms = m_store.query(QStringLiteral("SelCaseRooms"), caseParams(keycode));
    QHash<QString, qsizetype> byKey;
    for (qsizetype i = 0; i < rooms.size(); ++i)
        byKey.insert(column(rooms.at(i), "房间编号"), i);
    const FlexGridUpdate batch(m_grid);
    for (const cCell &cell : m_cells) {
        const auto it = byKey.constFind(cell.RoomId.trimmed());
        if (cell.RoomId.trimmed().isEmpty() || it == byKey.constEnd())
            continue;
        const QVariantMap &room = rooms.at(*it);
        if (column(room, "房号") == cell.Caption.trimmed())
            paintRun(cell.row, cell.col, StatusColors::roomColor(room));
    }
}

bool StatusColorer::colorCase(const QString &keycode)
{
    const QList<QVariantMap> rooms =
        m_store.query(QStringLiteral("SelCaseRoomsWithLayout"), caseParams(keycode));
    if (rooms.isEmpty())
        return false;
    const RoomIndex index(rooms);
    if (m_progress)
        m_progress->begin(int(m_cells.count()));
    const FlexGridUpdate batch(m_grid);
    int done = 0;
    for (const cCell &cell : m_cells) {
        if (m_progress)
            m_progress->setValue(++done);
        if (const QVariantMap *room = index.find(cell.Floor, cell.Caption))
            paintRun(cell.row, cell.col, StatusColors::roomColor(*room));
    }
    if (m_progress)
        m_progress->end();
    return true;
}

bool StatusColorer::colorCell(const QString &keycode, int row, int col, bool handMade)
{
    const cCell *cell = nullptr;
    for (const cCell &candidate : m_cells) {
        if (candidate.row == row && candidate.col == col) {
            cell = &candidate;
            break;
        }
    }
    if (!cell)
        return false;
    const QList<QVariantMap> rooms =
        handMade
            ? m_store.query(QStringLiteral("SelRoomByKey"),
                            {{QStringLiteral("key"), cell->RoomId.trimmed().toLongLong()}})
            : m_store.query(QStringLiteral("SelRoomOfCase"),
                            {{QStringLiteral("k"), keycode}, {QStringLiteral("r"), cell->Caption.trimmed()}});
    const QVariantMap *room = handMade ? (rooms.isEmpty() ? nullptr : &rooms.first())
                                       : RoomIndex(rooms).find(cell->Floor, cell->Caption);
    if (!room)
        return false;
    const FlexGridUpdate batch(m_grid);
    paintRun(row, col, StatusColors::roomColor(*room));
    return true;
}
