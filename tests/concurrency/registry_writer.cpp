// registry-writer CONNSTRING PREFIX COUNT FLOORS
//
// One clerk's desk in the concurrency test: writes COUNT new buildings (cases PREFIX-1 ...),
// each in its own transaction with keys from the registry, lists them in project case "P", and
// after each one saves the shared case "SHARED" again with FLOORS floors, so that two writers
// contend for one building all the time. With PREFIX "setup" it makes the shared case and
// saves it once instead. Exits non-zero with the error on any failure.

#include "grid/FlexGridModel.h"
#include "layout/LayoutGenerator.h"
#include "model/BuildingShape.h"
#include "model/Collection.h"
#include "numbering/MapRoomRuleSource.h"
#include "saving/BuildingSaver.h"
#include "store/BuildingStore.h"
#include "store/LorvaneDbError.h"
#include "ui/ScriptedUserInteraction.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

void save(BuildingStore &store, const QString &keycode, const BuildingShape &shape)
{
    BuildingDocument document;
    ScriptedUserInteraction ui;
    MapRoomRuleSource rules = MapRoomRuleSource::withDefaults();
    document.grid().setWidth(9600);
    LayoutGenerator(document, ui, rules)
        .createBuild(shape.floors, shape.units, shape.cellInfo, shape.specialFloors, shape.specialCounts,
                     false);
    BuildingSaver(store, document).saveBuilding(keycode, shape);
}

void exec(BuildingStore &store, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(store.database());
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw LorvaneDbError(QStringLiteral("writer"), q.lastError().text());
}

/// A new building with its filing case, listed in the project: all of it or nothing.
void newBuilding(BuildingStore &store, const QString &keycode, const BuildingShape &shape)
{
    BuildingStore::Transaction t(store);
    const QString key = store.keys().GetMaxHouse();
    exec(store, QStringLiteral("insert into 房产项目备案表(受理编号,幢编号) values(?,?)"),
         {keycode, key.toLongLong()});
    exec(store,
         QStringLiteral("insert into 商品房项目总备案明细表(受理编号,幢编号,幢号标识) values('P',?,?)"),
         {key.toLongLong(), keycode});
    save(store, keycode, shape);
    t.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: registry-writer CONNSTRING PREFIX COUNT FLOORS\n");
        return 2;
    }
    const QString prefix = args.at(2);
    const int count = args.at(3).toInt();
    const BuildingShape shared{args.at(4).toInt(), 2, QStringLiteral("2,2"), QStringLiteral("-1"),
                               QStringLiteral("2")};
    const BuildingShape own{3, 2, QStringLiteral("1,2"), QString(), QString()};
    try {
        BuildingStore store;
        store.open(args.at(1));
        if (prefix == QStringLiteral("setup")) {
            newBuilding(store, QStringLiteral("SHARED"), shared);
            return 0;
        }
        for (int n = 1; n <= count; ++n) {
            newBuilding(store, QStringLiteral("%1-%2").arg(prefix).arg(n), own);
            save(store, QStringLiteral("SHARED"), shared);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(prefix), e.what());
        return 1;
    }
    return 0;
}
