// A clerk's day at random: generate, open, edit, unite, save and reopen, through the control's
// menus, mouse and editor, on a registry whose rooms carry legal states. After every step each
// room with a legal state is still in the registry, and a program opening the case afresh shows
// every room the case files in a block of its own, painted by its states.

#include "registry/TestRegistry.h"
#include "store/StoreTestSupport.h"

#include "control/Lorvane.h"
#include "grid/FlexGrid.h"
#include "loading/StatusColors.h"
#include "store/BuildingStore.h"
#include "store/LorvaneDbError.h"
#include "ui/ScriptedUserInteraction.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <random>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

const QString K = QStringLiteral("K-DAY");
// Five state columns; markStates writes one of them per marked room. Index 4 is the only one whose
// rooms are not added to m_held, so check never requires those rooms to survive.
const QString kStateColumns[] = {QStringLiteral("登记状态"), QStringLiteral("抵押状态"),
                                 QStringLiteral("查封状态"), QStringLiteral("备案状态"),
                                 QStringLiteral("租赁状态")};

// The parameters of the last generate. save passes the same values back to AutoGetRoom, so the
// rooms it writes match the layout the control shows.
struct Shape
{
    int floors = 3, units = 1;
    QString cells, spe, spes;
};

/// A control as a host sets it up on the registry @p conn, talking to a scripted clerk.
void setUp(Lorvane &control, ScriptedUserInteraction *&ui, const QString &conn)
{
    // The raw pointer is taken before the unique_ptr moves into the control, so the test can queue
    // answers on the scripted clerk afterwards while the control owns it.
    auto scripted = std::make_unique<ScriptedUserInteraction>();
    ui = scripted.get();
    control.setUserInteraction(std::move(scripted));
    control.setConnString(conn);
    control.InitDB();
    control.setUserID(QStringLiteral("clerk"));
    control.setKeycode(K);
}

class Day
{
public:
    // Order matters: the control is set up and shown, then a building row and a case row keyed by
    // K are inserted. Next the checker opens the same registry, and generate and save create
    // rooms. markStates runs last because it needs those rooms in the table.
    Day(unsigned seed, const QString &conn) : m_random(seed)
    {
        setUp(m_control, m_ui, conn);
        // anyCell only picks cells lying wholly inside the grid's viewport, so a large, shown
        // control is what gives it cells to press.
        m_control.resize(1600, 1000);
        m_control.show();
        exec(QStringLiteral("insert into 房屋表(幢编号,幢号) values(7,'7')"));
        exec(QStringLiteral("insert into 房产项目备案表(受理编号,幢编号) values(?,7)"), {K});
        // For the Sqlite string ("Database=…;Create=yes") this drops the create flag, so the
        // checker opens the file the control made. Strings without that text pass through
        // unchanged.
        setUp(m_checker, m_checkerUi, QString(conn).remove(QStringLiteral(";Create=yes")));
        generate();
        save();
        markStates();
    }

    /// Runs @p steps random steps; the first broken rule with the steps that led to it, if any.
    QString run(int steps)
    {
        // Step labels pile up so a failure reads like "generate 3/1/2//, open, save: room … is not
        // shown".
        QStringList done;
        for (int i = 0; i < steps; ++i) {
            done << step();
            if (qEnvironmentVariableIsSet("DAY_TRACE"))
                dump(done.last());
            // The rules are checked after every step, so the returned trace ends at the first step
            // that broke one.
            const QString broken = check();
            if (!broken.isEmpty())
                return done.join(QStringLiteral(", ")) + QStringLiteral(": ") + broken;
        }
        return QString();
    }

private:
    // Both bounds are inclusive: pick(0, 2) yields 0, 1 or 2.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    QSqlQuery exec(const QString &text, const QVariantList &values = {})
    {
        // All SQL goes through the control's store; the checker reads the same registry through
        // its own control.
        return storetest::sql(*m_control.store(), text, values);
    }

    void markStates()
    {
        // Keys are gathered in full before any update runs, so no update is issued while this
        // select is still being stepped.
        QSqlQuery q = exec(QStringLiteral("select 房间编号 from 房间表 order by 房间编号"));
        QStringList keys;
        while (q.next())
            keys << q.value(0).toString();
        for (const QString &key : keys) {
            // About one room in three gets a state (pick(0, 2) == 0).
            if (pick(0, 2) != 0)
                continue;
            const int column = pick(0, 4);
            // The value written is the column name's first two characters; for column 2 it is,
            // half the time, a separate fixed literal instead. The key is bound and the column
            // name is formatted into the text.
            exec(QStringLiteral("update 房间表 set %1='%2' where 房间编号=?")
                     .arg(kStateColumns[column],
                          column == 2 && pick(0, 1) ? QStringLiteral("限制") : kStateColumns[column].left(2)),
                 {key});
            if (column < 4) // leasing alone protects no room
                m_held << key;
        }
    }

    QString step()
    {
        // Ten equal outcomes. The default takes 8 and 9, so save comes up one time in five and
        // each other step one time in ten.
        switch (pick(0, 9)) {
        case 0:
            return generate();
        case 1:
            // The control reloads the case from the registry, then repaints it by the rooms'
            // states.
            m_control.OpenFromDB(false);
            m_control.SetColor(false);
            return QStringLiteral("open");
        case 2:
            return divide();
        case 3:
            return insertFloor();
        case 4:
            return deleteFloor();
        case 5:
            return rename(false);
        case 6:
            return rename(true);
        case 7:
            return unite();
        default:
            return save();
        }
    }

    QString generate()
    {
        // Three special-floor choices: none, a single entry, or three comma-separated entries.
        static const QStringList specials{QString(), QStringLiteral("-1"), QStringLiteral("1,-1,车库")};
        m_shape.floors = pick(2, 4);
        m_shape.units = pick(1, 2);
        // One unit takes a single cell count of 1–3; two units take two comma-separated counts of
        // 1–2 each.
        m_shape.cells = m_shape.units == 1 ? QString::number(pick(1, 3))
                                           : QStringLiteral("%1,%2").arg(pick(1, 2)).arg(pick(1, 2));
        m_shape.spe = specials.at(pick(0, 2));
        QStringList counts;
        // One count per comma-separated entry of spe, none when spe is empty. For the three-entry
        // choice, two commas give three counts, for example "4,1,6".
        for (int i = 0; i < m_shape.spe.count(u',') + 1 && !m_shape.spe.isEmpty(); ++i)
            counts << QString::number(pick(1, 6));
        m_shape.spes = counts.join(u',');
        m_control.CreateBuild(m_shape.floors, m_shape.units, m_shape.cells, m_shape.spe, m_shape.spes, false);
        // The label reads, for example, "generate 3/2/1,2/-1/5".
        return QStringLiteral("generate %1/%2/%3/%4/%5")
            .arg(m_shape.floors)
            .arg(m_shape.units)
            .arg(m_shape.cells, m_shape.spe, m_shape.spes);
    }

    /// Writes the shown layout as the office's host does: rooms and layout text in one go.
    QString save()
    {
        BuildingStore &store = *m_control.store();
        // The layout text is written in the same transaction as AutoGetRoom. A refusal thrown by
        // AutoGetRoom skips both the chess update and the commit.
        try {
            BuildingStore::Transaction t(store);
            m_control.AutoGetRoom(m_shape.floors, m_shape.units, m_shape.cells, m_shape.spe, m_shape.spes,
                                  false);
            exec(QStringLiteral("update 房产项目备案表 set chess=? where 受理编号=?"),
                 {m_control.ConvertToString(false), K});
            t.commit();
        } catch (const LorvaneDbError &) {
            throw;
        } catch (const LorvaneError &refused) {
            return QStringLiteral("save refused (%1)").arg(refused.text().section(u'\n', 1, 1));
        }
        return QStringLiteral("save");
    }

    /// A body cell the control shows, or (-1, -1).
    QPoint anyCell(bool floorColumn = false)
    {
        FlexGrid *grid = m_control.grid();
        // Up to 20 random tries. Rows 0–1 are never picked and column 0 only when floorColumn is
        // set. A grid with no body row or column yields (-1, -1) at once. The point holds the
        // column in x and the row in y.
        for (int tries = 0; tries < 20 && grid->rows() > 2 && grid->cols() > 1; ++tries) {
            const int row = pick(2, grid->rows() - 1);
            const int col = floorColumn ? 0 : pick(1, grid->cols() - 1);
            if (grid->viewport()->rect().contains(grid->cellRect(row, col)))
                return {col, row};
        }
        return {-1, -1};
    }

    QPoint centre(QPoint cell) { return m_control.grid()->cellRect(cell.y(), cell.x()).center(); }

    void press(QPoint cell, Qt::MouseButton button = Qt::RightButton)
    {
        // The right press and release target the cell. The context menu it opens is hidden at
        // once; the steps trigger menu actions directly instead.
        QTest::mousePress(m_control.grid()->viewport(), button, {}, centre(cell));
        QTest::mouseRelease(m_control.grid()->viewport(), button, {}, centre(cell));
        m_control.contextMenu()->hide();
    }

    // Triggers the action found by its object name, without going through the menu.
    void trigger(const char *item) { m_control.menuItem(QLatin1String(item))->trigger(); }

    QString divide()
    {
        const QPoint cell = anyCell();
        if (cell.x() < 0)
            return QStringLiteral("no divide");
        press(cell);
        // The answer is queued before the trigger so the divide prompt receives it: a count of
        // 1–3.
        m_ui->answerInput(QString::number(pick(1, 3)));
        trigger("mnuDivide");
        return QStringLiteral("divide %1,%2").arg(cell.y()).arg(cell.x());
    }

    QString insertFloor()
    {
        const QPoint cell = anyCell();
        if (cell.x() < 0)
            return QStringLiteral("no insert");
        press(cell);
        const QString name = QStringLiteral("N%1").arg(pick(0, 9));
        // Queued before mnuInsert so the add-floor prompt takes these four values.
        m_ui->answerAddFloor({name, pick(0, 1) == 0, double(pick(1, 2)), pick(1, 6)});
        trigger("mnuInsert");
        return QStringLiteral("insert %1 at %2").arg(name).arg(cell.y());
    }

    QString deleteFloor()
    {
        const QPoint cell = anyCell();
        if (cell.x() < 0)
            return QStringLiteral("no delete");
        press(cell);
        // Queued before mnuDelete so the deletion is confirmed.
        m_ui->answerQuestion(true);
        trigger("mnuDelete");
        return QStringLiteral("delete floor at %1").arg(cell.y());
    }

    QString rename(bool floor)
    {
        const QPoint cell = anyCell(floor);
        if (cell.x() < 0)
            return QStringLiteral("no rename");
        // A floor becomes F0–F5. A room is blanked one time in five, otherwise it becomes R0–R20.
        const QString text = floor             ? QStringLiteral("F%1").arg(pick(0, 5))
                             : pick(0, 4) == 0 ? QString()
                                               : QStringLiteral("R%1").arg(pick(0, 20));
        // mnuUpdate is triggered before and after the click. In between, the click may show the
        // editor named txtEdit, where Return commits the text. When no editor is visible the step
        // still reports the rename.
        trigger("mnuUpdate");
        QTest::mouseClick(m_control.grid()->viewport(), Qt::LeftButton, {}, centre(cell));
        auto *editor = m_control.findChild<QLineEdit *>(QStringLiteral("txtEdit"));
        if (editor && editor->isVisible()) {
            editor->setText(text);
            QTest::keyClick(editor, Qt::Key_Return);
        }
        trigger("mnuUpdate");
        return QStringLiteral("rename %1,%2 to '%3'").arg(cell.y()).arg(cell.x()).arg(text);
    }

    QString unite()
    {
        const QPoint cell = anyCell();
        if (cell.x() < 0)
            return QStringLiteral("no unite");
        // The partner is the right-hand or the lower neighbour. Only the upper bounds need
        // checking, since cell is already a body cell.
        const QPoint next = pick(0, 1) ? cell + QPoint(1, 0) : cell + QPoint(0, 1);
        if (next.x() >= m_control.grid()->cols() || next.y() >= m_control.grid()->rows())
            return QStringLiteral("no unite");
        // Two control-clicks build a two-cell selection for mnuUnite.
        QTest::mouseClick(m_control.grid()->viewport(), Qt::LeftButton, Qt::ControlModifier, centre(cell));
        QTest::mouseClick(m_control.grid()->viewport(), Qt::LeftButton, Qt::ControlModifier, centre(next));
        // The unite prompt is answered yes three times in four.
        m_ui->answerQuestion(pick(0, 3) > 0);
        trigger("mnuUnite");
        press(cell, Qt::LeftButton); // a plain click clears what is left of the selection
        return QStringLiteral("unite %1,%2 with %3,%4")
            .arg(cell.y())
            .arg(cell.x())
            .arg(next.y())
            .arg(next.x());
    }

    // First every held key must still have exactly one row. Then the checker, which never edits,
    // reopens the case, so its grid shows only what the registry holds.
    QString check()
    {
        for (const QString &key : std::as_const(m_held)) {
            QSqlQuery q = exec(QStringLiteral("select count(*) from 房间表 where 房间编号=?"), {key});
            if (!q.next() || q.value(0).toInt() != 1)
                return QStringLiteral("room %1 with a legal state was deleted").arg(key);
        }
        m_checker.OpenFromDB(false);
        m_checker.SetColor(false);
        return everyFiledRoomShown();
    }

    /// Every room the case files, in one block of cells of its own, painted by its states.
    QString everyFiledRoomShown()
    {
        // Every room filed under K, with all its columns, is looked up by column name below.
        const FlexGridModel &grid = *m_checker.grid()->model();
        QSqlQuery q = exec(QStringLiteral("select r.* from 房产项目备案明细表 b inner join 房间表 r on "
                                          "b.房间编号=r.房间编号 where b.受理编号=?"),
                           {K});
        QSet<QString> seen;
        while (q.next()) {
            QVariantMap room;
            for (int i = 0; i < q.record().count(); ++i)
                room.insert(q.record().fieldName(i), q.value(i));
            const QString floor = room.value(QStringLiteral("层次")).toString().trimmed();
            const QString number = room.value(QStringLiteral("房号")).toString().trimmed();
            const QString name = QStringLiteral("room %1 (floor %2, key %3)")
                                     .arg(number, floor, room.value(QStringLiteral("房间编号")).toString());
            // Two filed rooms with the same floor and number could not be told apart in the grid,
            // so a repeat counts as broken.
            if (seen.contains(floor + u'|' + number))
                return name + QStringLiteral(" shares its cell with another room of the case");
            seen.insert(floor + u'|' + number);
            QList<QPoint> cells;
            // A room's cells are body cells whose row's column-0 text is the room's floor and
            // whose own text is its number, both trimmed.
            for (int r = 2; r < grid.rows(); ++r)
                for (int c = 1; c < grid.cols(); ++c)
                    if (grid.textMatrix(r, 0).trimmed() == floor && grid.textMatrix(r, c).trimmed() == number)
                        cells << QPoint(c, r);
            if (cells.isEmpty())
                return name + QStringLiteral(" is not shown");
            // lastCol is the last column, so positions wrap from the end of one row to column 1 of
            // the next.
            if (const int places = blocks(cells, grid.cols() - 1); places != 1)
                return name + QStringLiteral(" is shown in %1 places").arg(places);
            // Every cell of the room must carry the colour its states give; a mismatch reports
            // both colours in hex.
            const quint32 colour = StatusColors::roomColor(RoomStates::fromRow(room));
            for (const QPoint &cell : std::as_const(cells))
                if (grid.cell(cell.y(), cell.x()).backColor != colour)
                    return name + QStringLiteral(" is painted %1, not %2")
                                      .arg(grid.cell(cell.y(), cell.x()).backColor, 6, 16)
                                      .arg(colour, 6, 16);
        }
        return QString();
    }

    /// With DAY_TRACE set, each step prints the shown grid and the registry's rooms: how a failing seed got
    /// there.
    void dump(const QString &what)
    {
        // The editing control's grid is printed, not the checker's, row by row with cells joined
        // by '|'.
        const FlexGridModel &g = *m_control.grid()->model();
        std::printf("== %s (shown)\n", qPrintable(what));
        for (int r = 0; r < g.rows(); ++r) {
            QStringList row;
            for (int c = 0; c < g.cols(); ++c)
                row << g.textMatrix(r, c).trimmed();
            std::printf("  %s\n", qPrintable(row.join(u'|')));
        }
        // Each room prints as key:floor/number@mark, followed by "(unfiled)" when no filing row
        // joins it and "*" when the first four state columns, concatenated, are not empty.
        QSqlQuery q = exec(QStringLiteral(
            "select "
            "r.房间编号,r.层次,r.房号,r.房号标识,b.受理编号,r.登记状态||r.抵押状态||r.查封状态||r.备案状态 "
            "from 房间表 r left join 房产项目备案明细表 b on b.房间编号=r.房间编号 order by r.层次,r.房号"));
        QStringList rooms;
        while (q.next())
            rooms << QStringLiteral("%1:%2/%3@%4%5%6")
                         .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString(),
                              q.value(4).isNull() ? QStringLiteral("(unfiled)") : QString(),
                              q.value(5).toString().isEmpty() ? QString() : QStringLiteral("*"));
        std::printf("  registry: %s\n", qPrintable(rooms.join(u' ')));
    }

    /**
     * How many blocks @p cells (all of one floor) make: cells side by side or one above the other,
     * or at the end of a row and the start of the next, where a floor's positions run on.
     */
    static int blocks(const QList<QPoint> &cells, int lastCol)
    {
        // A flood fill over the cells. With lastCol 4, cells (4,2) and (1,3) form one block: from
        // (4,2), x == lastCol adds (1,3).
        QSet<QPair<int, int>> left;
        for (const QPoint &p : cells)
            left.insert({p.x(), p.y()});
        int count = 0;
        while (!left.isEmpty()) {
            ++count;
            QList<QPair<int, int>> todo{*left.begin()};
            left.erase(left.begin());
            while (!todo.isEmpty()) {
                const auto [x, y] = todo.takeLast();
                QList<QPair<int, int>> next{{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
                if (x == lastCol)
                    next.append({1, y + 1});
                if (x == 1)
                    next.append({lastCol, y - 1});
                for (const QPair<int, int> &n : std::as_const(next))
                    if (left.remove(n))
                        todo << n;
            }
        }
        return count;
    }

    // m_random is declared first, so it is seeded before the controls are built. The checker is
    // destroyed before m_control.
    std::mt19937 m_random;
    Lorvane m_control;
    ScriptedUserInteraction *m_ui = nullptr;
    Lorvane m_checker; ///< another program opening the case afresh
    ScriptedUserInteraction *m_checkerUi = nullptr;
    Shape m_shape;
    // Keys of rooms given a state in columns 0–3; check requires each of them to stay in the
    // registry.
    QStringList m_held;
};

REGISTRY_SUITE(ClerkDayProperty);

TEST_P(ClerkDayProperty, shouldKeepEveryRoomWithAStateAndShowEveryFiledRoomInItsOwnCell)
{
    // 200 days on Sqlite, 40 on other backends.
    const int days = backend() == registrytest::Backend::Sqlite ? 200 : 40;
    // A fixed generator makes every day's seed repeatable; a failure prints its seed so the day
    // can be replayed.
    std::mt19937 seeds(20261209);
    for (int day = 0; day < days; ++day) {
        const unsigned seed = seeds();
        // dir outlives the inner block, so both controls are destroyed before the scratch
        // registries are dropped and before dir removes the file.
        QTemporaryDir dir;
        const QString conn =
            backend() == registrytest::Backend::Sqlite
                ? QStringLiteral("Database=\"%1\";Create=yes").arg(dir.filePath(QStringLiteral("r.db")))
                : registrytest::freshRegistry();
        {
            Day d(seed, conn);
            // Twelve random steps per day, after the constructor's own generate and save.
            const QString broken = d.run(12);
            ASSERT_TRUE(broken.isEmpty()) << "seed " << seed << ": " << broken.toStdString();
        }
        registrytest::dropScratchRegistries();
    }
}

} // namespace
