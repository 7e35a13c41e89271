// Random edits and saves on generated buildings whose rooms carry random legal states: no
// room with a state is ever deleted, and no room is left without its building or floor record.

#include "EditingTestSupport.h"

#include "editing/EditCommands.h"
#include "model/BuildingShape.h"
#include "saving/BuildingSaver.h"
#include "store/BuildingStore.h"
#include "store/LorvaneDbError.h"

#include <QSqlError>
#include <QSqlQuery>

#include "registry/TestRegistry.h"

#include <gtest/gtest.h>

#include <random>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

// Case key under which the building is filed and saved.
const QString K = QStringLiteral("K-PROP");
// State columns. markStates writes one of them for each chosen room.
const QString kStateColumns[] = {QStringLiteral("登记状态"), QStringLiteral("抵押状态"),
                                 QStringLiteral("查封状态"), QStringLiteral("备案状态")};

// One random edit sequence on a registry of its own. The building must be saved before states can
// be marked, because markStates reads the saved rooms.
class Sequence
{
public:
    // All randomness comes from m_random, so one seed always rebuilds the same building, the same
    // states and the same steps.
    explicit Sequence(unsigned seed) : m_random(seed)
    {
        m_store.open(registrytest::freshRegistry());
        exec(QStringLiteral("insert into 房屋表(幢编号,幢号) values(7,'7')"));
        exec(QStringLiteral("insert into 房产项目备案表(受理编号,幢编号) values(?,7)"), {K});
        // The floor count (2-4) and the two special-floor counts (1-4 and 1-3) are drawn from the
        // seed.
        m_shape = {pick(2, 4), 2, QStringLiteral("1,2"), QStringLiteral("-1,车库"),
                   QStringLiteral("%1,%2").arg(pick(1, 4)).arg(pick(1, 3))};
        m_building.emplace(m_shape.floors, m_shape.specialFloors, m_shape.specialCounts);
        save();
        markStates();
    }

    /// Runs @p steps random commands; returns a description of the first broken rule, if any.
    QString run(int steps)
    {
        // The rules are checked after every step, so the returned text names the first step that
        // broke one.
        for (int i = 0; i < steps; ++i) {
            const QString step = randomStep();
            const QString broken = check();
            if (!broken.isEmpty())
                return step + QStringLiteral(": ") + broken;
        }
        return QString();
    }

private:
    // uniform_int_distribution includes both ends, so pick(0, 2) returns one of three values.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // Binds the values in order. A failed statement records a non-fatal failure and still returns
    // the query, so the caller carries on.
    QSqlQuery exec(const QString &text, const QVariantList &values = {})
    {
        QSqlQuery q(m_store.database());
        q.prepare(text);
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec())
            ADD_FAILURE() << text.toStdString() << ": " << q.lastError().text().toStdString();
        return q;
    }

    // Commands over the in-memory building, bound to this sequence's own store.
    EditCommands edit()
    {
        EditCommands commands(m_building->document, m_building->ui);
        commands.setStore(&m_store, K);
        return commands;
    }

    /// Writes the layout; a layout that would hide a room with a state is refused, writing nothing.
    void save()
    {
        // A layout that would hide a room with a state is refused with a message containing 楼盘未写入.
        // Only that refusal is swallowed.
        try {
            BuildingSaver(m_store, m_building->document).saveBuilding(K, m_shape);
        } catch (const LorvaneDbError &) {
            throw;
        } catch (const LorvaneError &refused) {
            if (!refused.text().contains(QStringLiteral("楼盘未写入")))
                throw;
        }
    }

    // Each room has a one-in-three chance of getting one random state. Every chosen key is
    // remembered for check().
    void markStates()
    {
        QSqlQuery q = exec(QStringLiteral("select 房间编号 from 房间表 order by 房间编号"));
        QStringList keys;
        while (q.next())
            keys << q.value(0).toString();
        for (const QString &key : keys) {
            if (pick(0, 2) != 0)
                continue;
            exec(QStringLiteral("update 房间表 set %1='有' where 房间编号=?").arg(kStateColumns[pick(0, 3)]),
                 {key});
            m_stated << key;
        }
    }

    // Rows 0-1 are headers and column 0 holds the floor labels, so random targets start below and
    // to the right of them.
    int bodyRow() { return pick(2, m_building->grid.rows() - 1); }
    int roomCol() { return pick(1, m_building->grid.cols() - 1); }

    QString randomStep()
    {
        EditCommands commands = edit();
        const int row = bodyRow();
        const int col = roomCol();
        // Seven equally likely choices: delete floor, insert floor, divide, unite, rename a room,
        // rename a floor, or save.
        switch (pick(0, 6)) {
        case 0:
            m_building->ui.answerQuestion(true);
            commands.deleteFloor(row);
            return QStringLiteral("delete floor at %1").arg(row);
        case 1:
            m_building->ui.answerAddFloor(
                {QStringLiteral("N%1").arg(pick(0, 9)), pick(0, 1) == 0, double(pick(1, 2)), pick(1, 6)});
            commands.insertFloor(row, m_building->rules);
            return QStringLiteral("insert floor at %1").arg(row);
        case 2:
            m_building->ui.answerInput(QString::number(pick(1, 3)));
            commands.divide(row, col);
            return QStringLiteral("divide %1,%2").arg(row).arg(col);
        case 3: {
            RoomSelection selection;
            commands.selectRoom(row, col, selection);
            // A neighbour is selected only when the grid has a column to the right of the first
            // cell.
            if (col + 1 < m_building->grid.cols())
                commands.selectRoom(row, col + 1, selection);
            // The merge is confirmed three times out of four.
            m_building->ui.answerQuestion(pick(0, 3) > 0); // now and then the clerk cancels
            commands.unite(selection);
            return QStringLiteral("unite %1,%2").arg(row).arg(col);
        }
        case 4: {
            // One time in four the room number is cleared, which may delete the room.
            const QString text = pick(0, 3) == 0 ? QString() : QStringLiteral("R%1").arg(pick(0, 30));
            commands.commitEdit(row, col, text);
            return QStringLiteral("edit room %1,%2 to '%3'").arg(row).arg(col).arg(text);
        }
        case 5: {
            const QString text = QStringLiteral("F%1").arg(pick(0, 5));
            commands.commitEdit(row, 0, text);
            return QStringLiteral("edit floor %1 to %2").arg(row).arg(text);
        }
        default:
            save();
            return QStringLiteral("save");
        }
    }

    // Every room marked with a state must still exist exactly once. A room counts as orphaned when
    // its building row is absent, or when no floor record of its building matches it either by key
    // or by floor name.
    QString check()
    {
        for (const QString &key : std::as_const(m_stated)) {
            QSqlQuery q = exec(QStringLiteral("select count(*) from 房间表 where 房间编号=?"), {key});
            if (!q.next() || q.value(0).toInt() != 1)
                return QStringLiteral("room %1 with a state was deleted").arg(key);
        }
        QSqlQuery orphans = exec(QStringLiteral(
            "select 房间编号 from 房间表 r where not exists (select 1 from 房屋表 h where h.幢编号=r.幢编号) "
            "or not exists (select 1 from 房屋层表 l where l.幢编号=r.幢编号 and (l.层编号=r.层编号 or "
            "l.层名=r.层次))"));
        if (orphans.next())
            return QStringLiteral("room %1 lost its building or floor record")
                .arg(orphans.value(0).toString());
        return QString();
    }

    std::mt19937 m_random;
    BuildingStore m_store;
    BuildingShape m_shape;
    std::optional<editingtest::Building> m_building;
    QStringList m_stated;
};

} // namespace

REGISTRY_SUITE(EditSequenceProperty);

TEST_P(EditSequenceProperty, shouldNeverDeleteOrOrphanARoomWithAState)
{
    // Each sequence needs a registry of its own; a server's take longer to make than a file's.
    const int sequences = backend() == registrytest::Backend::Sqlite ? 200 : 40;
    // A fixed seed for the seed generator makes the whole run repeatable, and a failure prints the
    // seed of its sequence.
    std::mt19937 seeds(20261208);
    for (int sequence = 0; sequence < sequences; ++sequence) {
        const unsigned seed = seeds();
        {
            // The inner scope destroys the Sequence and its store before the scratch registries
            // are dropped.
            Sequence s(seed);
            const QString broken = s.run(12);
            ASSERT_TRUE(broken.isEmpty()) << "seed " << seed << ", " << broken.toStdString();
        }
        // Scratch registries are dropped after every sequence, so each sequence starts from a
        // fresh registry.
        registrytest::dropScratchRegistries();
    }
}
