/*
 * Writes a fixed sample registry into an empty database and reports what it wrote. Filler::run
 * first inserts the numbering rules and every building with its filing case, floors and rooms.
 * Rooms stay in m_rooms until assignStates has drawn their states from the seeded generator. Only
 * then are rooms and their case detail rows written, followed by the project and the estate
 * listing. insertRoom reads buildingCases by building key, so every building must be inserted
 * before any room. fill runs the whole Filler inside one transaction and rolls it back on any
 * exception.
 */
#include "SampleRegistry.h"

#include "store/LorvaneDbError.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QVector>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

// Label carried by every LorvaneDbError thrown in this file.
const QString kLabel = QStringLiteral("SampleRegistry");

// A null QString would be bound as SQL NULL; columns meant to be empty get this instead.
const QString kEmpty = QStringLiteral("");

/// Shape of one building as the office would have entered it.
struct Shape
{
    const char *number;   ///< 幢号
    int floors;           ///< above-ground floors
    const char *cellInfo; ///< rooms per floor of each unit
    const char *spe;      ///< special floor labels
    const char *spes;     ///< rooms on each special floor
    int placeholderFloor; ///< floor whose room at placeholderPos is a placeholder ("000"); 0 = none
    // 1-based room position on placeholderFloor, compared with the loop's p in insertBuilding.
    int placeholderPos;
};

// Special floors are spread over buildings so that room numbers stay unique within each
// building: the default rule for special floors gives bare positions (01, 02, …), which two
// special floors of one building would share.
const std::array<Shape, 4> kShapes{{
    {"1#", 6, "2,2", "-1", "4", 6, 4},    // storage basement
    {"2#", 11, "2,2,3", "1", "10", 0, 0}, // ten shops on floor 1 wrap onto a second row
    {"3#", 8, "2,3", "车库", "3", 0, 0},  // garage floor below the ground
    {"4#", 5, "4", "", "", 1, 1},         // entrance hall on floor 1 is no dwelling
}};

const char *const kAddress = "江州市滨湖区翠湖路188号";
const char *const kProjectName = "翠湖名苑";
const char *const kDeveloper = "江州市恒泰房地产开发有限公司";

// Indexes Room::states; StateCount sizes that array and is not a column.
enum StateColumn { Registered, Mortgaged, Sealed, Filed, Leased, StateCount };

// One 房间表 row, held in memory so states can be assigned before anything is written.
struct Room
{
    // 1-based and running across all buildings, so it always equals the room's position in m_rooms
    // plus one.
    int key = 0;
    int building = 0;
    int floorKey = 0;
    QString floorLabel;
    int unit = 0;
    QString number;
    QString ident;
    QString floorCount;
    // Hundredths of the floor area; insertRoom divides by 100.0, so 9876 becomes 98.76.
    int areaCents = 0;
    bool placeholder = false;
    bool nullStates = false; ///< all status columns NULL, as older records have them
    // Defaults to kEmpty so that a free room is written with empty strings rather than NULL.
    std::array<QString, StateCount> states{kEmpty, kEmpty, kEmpty, kEmpty, kEmpty};

    QVariant state(StateColumn c) const
    {
        // A null QVariant typed as QString binds as SQL NULL in every status column.
        return nullStates ? QVariant(QMetaType::fromType<QString>()) : QVariant(states[c]);
    }
    bool isFree() const
    {
        // Only these rooms may receive a forced pattern from pickFreeRoom.
        return !placeholder && !nullStates &&
               std::all_of(states.begin(), states.end(), [](const QString &s) { return s.isEmpty(); });
    }
};

QString caseNumber(const char *prefix, int serial)
{
    // The year part is fixed text, so ("BA", 122) gives "BA2026000122" whatever the seed.
    return QString::fromLatin1(prefix) + QStringLiteral("2026%1").arg(serial, 6, 10, QLatin1Char('0'));
}

/// Padding of the default rules: three or four digits only for such counts, two otherwise.
QString padded(int position, int count)
{
    // Position 1 with count 10 has 2 digits and gives "01"; with count 120 it gives "001"; counts
    // of 5 or more digits fall back to width 2.
    const int digits = QString::number(count).size();
    const int width = (digits == 3 || digits == 4) ? digits : 2;
    return QStringLiteral("%1").arg(position, width, 10, QLatin1Char('0'));
}

QStringList items(const char *list)
{
    // An empty list text such as 4#'s spe yields an empty list.
    return QString::fromUtf8(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

class Filler
{
public:
    Filler(QSqlDatabase db, quint32 seed) : m_db(std::move(db)), m_rng(seed) {}

    SampleRegistry::Summary run()
    {
        insertRules();
        for (int i = 0; i < int(kShapes.size()); ++i)
            insertBuilding(i + 1, kShapes[std::size_t(i)]);
        assignStates();
        for (const Room &room : m_rooms)
            insertRoom(room);
        insertProject();
        insertEstate();
        m_summary.rooms = int(m_rooms.size());
        m_summary.cases = int(m_summary.buildingCases.size()) + 1;
        return m_summary;
    }

private:
    // Values bind positionally in list order; a failed prepare or exec throws, which fill turns
    // into a rollback.
    void exec(const char *sql, std::initializer_list<QVariant> values)
    {
        QSqlQuery q(m_db);
        if (!q.prepare(QString::fromUtf8(sql)))
            throw LorvaneDbError(kLabel, q.lastError().text());
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec())
            throw LorvaneDbError(kLabel, q.lastError().text());
    }

    void insertRules()
    {
        const char *sql = "insert into tabRoomSetup(userid,id,pre,divide,firstbit,remainbit,orie,"
                          "FindSeed,ReplaceSeed,Place,IncReplace) values(?,?,?,?,?,?,?,'','','',0)";
        const QString ltr = QStringLiteral("从左向右"), rtl = QStringLiteral("从右向左");
        const QString floor = QStringLiteral("楼层"), running = QStringLiteral("递增");
        // Each user gets rules 1 and 2; the first rule of each builds numbers from the floor.
        exec(sql, {QStringLiteral("admin"), 1, kEmpty, kEmpty, floor, running, ltr});
        exec(sql, {QStringLiteral("admin"), 2, kEmpty, kEmpty, kEmpty, running, ltr});
        exec(sql, {QStringLiteral("clerk01"), 1, QStringLiteral("单元"), QStringLiteral("-"), floor, running,
                   rtl});
        exec(sql, {QStringLiteral("clerk01"), 2, kEmpty, kEmpty, kEmpty, running, rtl});
    }

    void insertBuilding(int key, const Shape &shape)
    {
        const QStringList cells = items(shape.cellInfo);
        exec("insert into 房屋表(幢编号,幢号,层数,单元数,单元信息,特殊楼层,特殊层户数,坐落) "
             "values(?,?,?,?,?,?,?,?)",
             {key, QString::fromUtf8(shape.number), QString::number(shape.floors),
              QString::number(cells.size()), QString::fromUtf8(shape.cellInfo), QString::fromUtf8(shape.spe),
              QString::fromUtf8(shape.spes),
              QString::fromUtf8(kAddress) + QString::fromUtf8(shape.number) + QStringLiteral("楼")});
        // The number depends only on the key: building 1 gets BA2026000121, building 2
        // BA2026000122, which defaultCase relies on.
        const QString caseNo = caseNumber("BA", 120 + key);
        exec("insert into 房产项目备案表(受理编号,幢编号,chess) values(?,?,null)", {caseNo, key});
        m_summary.buildingCases << caseNo;
        ++m_summary.buildings;

        // The unit of each room column, as the layout's column headers would carry it.
        QVector<int> unitOfColumn;
        for (int u = 0; u < cells.size(); ++u)
            unitOfColumn.insert(unitOfColumn.size(), cells[u].toInt(), u + 1);
        QVector<int> columnArea;
        for (int c = 0; c < unitOfColumn.size(); ++c)
            columnArea << m_rng.bounded(6800, 13800);

        const QStringList spe = items(shape.spe), spes = items(shape.spes);
        QStringList labels;
        // Only non-positive special labels become extra floors; a positive one such as 2#'s "1" is
        // already among 1..floors and is matched by indexOf below.
        for (const QString &s : spe)
            if (s.toInt() <= 0)
                labels << s;
        for (int f = 1; f <= shape.floors; ++f)
            labels << QString::number(f);

        for (const QString &label : labels) {
            // Floor keys run across buildings, like room keys.
            const int floorKey = ++m_summary.floors;
            exec("insert into 房屋层表(层编号,幢编号,层名) values(?,?,?)", {floorKey, key, label});
            const int special = spe.indexOf(label);
            // A special floor takes its count from the same index in spes; a missing entry reads
            // as 0 rooms.
            const int count = special >= 0 ? spes.value(special).toInt() : int(unitOfColumn.size());
            for (int p = 1; p <= count; ++p) {
                Room room;
                room.key = int(m_rooms.size()) + 1;
                room.building = key;
                room.floorKey = floorKey;
                room.floorLabel = label;
                // Positions wrap over the columns: 2#'s floor 1 has 10 rooms over 7 columns, so
                // p=8 maps to index 0 and unit 1 again.
                room.unit = unitOfColumn[(p - 1) % unitOfColumn.size()];
                // On ordinary floor 3 with 4 columns, p=1 gives "301"; a special floor gives the
                // bare "01".
                room.number = special >= 0 ? padded(p, count) : label + padded(p, count);
                room.ident = label + QLatin1Char('-') + QString::number(p);
                room.floorCount = QString::number(shape.floors);
                room.areaCents = areaFor(label, special >= 0, columnArea[(p - 1) % columnArea.size()]);
                // Matches 1#'s floor 6, position 4 and 4#'s floor 1, position 1; labels like "车库"
                // read as 0 and never match.
                room.placeholder = shape.placeholderFloor > 0 && label.toInt() == shape.placeholderFloor &&
                                   p == shape.placeholderPos;
                if (room.placeholder)
                    room.number = QStringLiteral("000");
                m_rooms << room;
            }
        }
    }

    int areaFor(const QString &label, bool special, int dwellingCents)
    {
        if (!special)
            return dwellingCents;
        if (label.toInt() > 0)
            return m_rng.bounded(3500, 9500); // shops
        // "-1" reads as -1; "车库" reads as 0 and falls through to parking bays.
        if (label.toInt() < 0)
            return m_rng.bounded(1800, 4000); // storage rooms
        return m_rng.bounded(1200, 1600);     // parking bays
    }

    void assignStates()
    {
        for (Room &room : m_rooms) {
            if (room.placeholder)
                continue;
            // r runs 0..99: 60 stay free, 37 get a pattern (15 R, 8 RM, 7 F, 4 RL, 2 RS, 1 RX) and
            // 3 get NULL states.
            const int r = m_rng.bounded(100);
            if (r < 60)
                continue;
            if (r < 97)
                setStates(room, r < 75   ? "R"
                                : r < 83 ? "RM"
                                : r < 90 ? "F"
                                : r < 94 ? "RL"
                                : r < 96 ? "RS"
                                         : "RX");
            else
                room.nullStates = true;
        }
        // Whatever the seed, every state the colouring knows must be present at least once.
        for (const char *pattern : {"R", "RM", "F", "RL", "RS", "RX"})
            if (!hasPattern(pattern))
                setStates(pickFreeRoom(), pattern);
    }

    /// R registered, M mortgaged, S sealed, X restricted, F filed, L leased.
    static void setStates(Room &room, const char *pattern)
    {
        const QString p = QString::fromLatin1(pattern);
        auto put = [&room](StateColumn c, const char *text) { room.states[c] = QString::fromUtf8(text); };
        if (p.contains(QLatin1Char('R')))
            put(Registered, "已登记");
        if (p.contains(QLatin1Char('M')))
            put(Mortgaged, "已抵押");
        if (p.contains(QLatin1Char('S')))
            put(Sealed, "已查封");
        // X writes into the Sealed column too, so RS and RX differ only in that column's text.
        if (p.contains(QLatin1Char('X')))
            put(Sealed, "限制");
        if (p.contains(QLatin1Char('F')))
            put(Filed, "已备案");
        if (p.contains(QLatin1Char('L')))
            put(Leased, "已租赁");
    }

    bool hasPattern(const char *pattern) const
    {
        // A fresh Room holds exactly the pattern's texts; comparing whole arrays keeps "R" from
        // matching an "RM" room.
        Room probe;
        setStates(probe, pattern);
        return std::any_of(m_rooms.begin(), m_rooms.end(), [&probe](const Room &room) {
            return !room.nullStates && room.states == probe.states;
        });
    }

    Room &pickFreeRoom()
    {
        // Draws rooms at random until a free one turns up, and hands it back by reference so
        // setStates changes it in place.
        for (;;) {
            Room &room = m_rooms[m_rng.bounded(int(m_rooms.size()))];
            if (room.isFree())
                return room;
        }
    }

    void insertRoom(const Room &room)
    {
        exec("insert into 房间表(房间编号,幢编号,层编号,层次,单元,房号,房号标识,总层数,建筑面积,"
             "登记状态,抵押状态,查封状态,备案状态,租赁状态) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
             {room.key, room.building, room.floorKey, room.floorLabel, QString::number(room.unit),
              room.number, room.ident, room.floorCount, room.areaCents / 100.0, room.state(Registered),
              room.state(Mortgaged), room.state(Sealed), room.state(Filed), room.state(Leased)});
        // building - 1 indexes buildingCases, which holds every case because run inserts all
        // buildings before any room.
        exec("insert into 房产项目备案明细表(受理编号,房间编号,房号标识) values(?,?,?)",
             {m_summary.buildingCases[room.building - 1], room.key, room.ident});
    }

    void insertProject()
    {
        // The project's own record carries the number of buildings in 特殊层户数.
        const int projectKey = int(kShapes.size()) + 1;
        exec("insert into 房屋表(幢编号,幢号,层数,单元数,单元信息,特殊楼层,特殊层户数,坐落) "
             "values(?,?,'','','','',?,?)",
             {projectKey, QString::fromUtf8(kProjectName), QString::number(kShapes.size()),
              QString::fromUtf8(kAddress)});
        m_summary.projectCase = caseNumber("XM", 86);
        exec("insert into 商品房项目总备案表(受理编号,幢编号,chess) values(?,?,null)",
             {m_summary.projectCase, projectKey});
        for (int b = 1; b <= int(kShapes.size()); ++b)
            exec("insert into 商品房项目总备案明细表(受理编号,幢编号,幢号标识) values(?,?,?)",
                 {m_summary.projectCase, b, padded(b, 1)});
    }

    void insertEstate()
    {
        // The last building is the listed one: a listed case opens read-only as hand-made,
        // so the demo's default case must be another.
        m_summary.estateCase = m_summary.buildingCases.last();
        m_summary.defaultCase = SampleRegistry::defaultCase();
        exec("insert into 楼盘表(受理编号,项目名称,坐落,开发单位) values(?,?,?,?)",
             {m_summary.estateCase, QString::fromUtf8(kProjectName), QString::fromUtf8(kAddress),
              QString::fromUtf8(kDeveloper)});
    }

    QSqlDatabase m_db;
    QRandomGenerator m_rng;
    QVector<Room> m_rooms;
    // Counters and case numbers are filled in as each insert step runs; run adds rooms and cases
    // at the end.
    SampleRegistry::Summary m_summary;
};

} // namespace

SampleRegistry::Summary SampleRegistry::fill(QSqlDatabase db, quint32 seed)
{
    // Checked before the transaction, so a filled database is left untouched.
    if (!isEmpty(db))
        throw LorvaneDbError(kLabel, QStringLiteral("the database already holds buildings"));
    if (!db.transaction())
        throw LorvaneDbError(kLabel, db.lastError().text());
    try {
        // The Filler's copy of the handle uses the same connection, so its queries run inside this
        // transaction.
        Summary summary = Filler(db, seed).run();
        if (!db.commit())
            throw LorvaneDbError(kLabel, db.lastError().text());
        return summary;
    } catch (...) {
        // Undoes every row written so far, then rethrows the original exception unchanged.
        db.rollback();
        throw;
    }
}

bool SampleRegistry::isEmpty(QSqlDatabase db)
{
    QSqlQuery q(db);
    // A missing table fails the query and throws instead of reporting empty.
    if (!q.exec(QStringLiteral("select count(*) from 房屋表")) || !q.next())
        throw LorvaneDbError(kLabel, q.lastError().text());
    return q.value(0).toInt() == 0;
}

QString SampleRegistry::defaultCase()
{
    // Building 2#, whose shop floor wraps onto a second row.
    return caseNumber("BA", 122);
}
