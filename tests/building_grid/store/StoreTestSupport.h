/*
 * Helpers shared by the store tests. freshStore opens a BuildingStore on a new registry of the
 * current backend. sql and count run raw statements on the store's own QSqlDatabase. The add
 * helpers insert single rows with bound values, and the exists helpers count rows by key. An SQL
 * error is recorded as a test failure instead of thrown, so set-up carries on and later checks
 * report what followed.
 */
#pragma once

#include "registry/TestRegistry.h"
#include "store/BuildingStore.h"
#include "store/LorvaneDbError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

// The libraries' classes by their short names.
using namespace lorvane;

namespace storetest {

/// A store on a fresh registry of the running test's backend, with the schema.
inline std::unique_ptr<BuildingStore> freshStore()
{
    auto store = std::make_unique<BuildingStore>();
    store->open(registrytest::freshRegistry());
    return store;
}

/// Runs raw SQL beside the store (test set-up and checks only); fails the test on error.
/// Statements without values run unprepared, since some servers prepare no DDL.
inline QSqlQuery sql(BuildingStore &store, const QString &text, const QVariantList &values = {})
{
    QSqlQuery q(store.database());
    bool ok = false;
    // Without values the text runs unprepared; with values it is prepared, and the values are
    // bound in order to its ? marks.
    if (values.isEmpty()) {
        ok = q.exec(text);
    } else {
        q.prepare(text);
        for (const QVariant &v : values)
            q.addBindValue(v);
        ok = q.exec();
    }
    // The failure is recorded and the query is still returned, so callers get an inactive query
    // rather than an exception.
    if (!ok)
        ADD_FAILURE() << text.toStdString() << ": " << q.lastError().text().toStdString();
    return q;
}

inline qlonglong count(BuildingStore &store, const QString &text, const QVariantList &values = {})
{
    QSqlQuery q = sql(store, text, values);
    // Returns the first column of the first row, or -1 when there is no row, as after a failed
    // statement.
    return q.next() ? q.value(0).toLongLong() : -1;
}

inline void addBuilding(BuildingStore &s, int b, const QString &number = QString())
{
    sql(s, QStringLiteral("insert into 房屋表(幢编号,幢号) values(?,?)"), {b, number});
}

inline void addFloor(BuildingStore &s, int l, int b, const QString &name)
{
    sql(s, QStringLiteral("insert into 房屋层表(层编号,幢编号,层名) values(?,?,?)"), {l, b, name});
}

/// The four protecting states of a room; a null QVariant stores NULL.
struct States
{
    // In order: registration, mortgage, seal and filing states, each stored as given.
    QVariant reg, mortgage, seal, filed;
};

// kEmptyStates, which addRoom uses by default, stores empty texts in all four states; kNullStates
// stores NULL in all four.
inline const States kEmptyStates{QStringLiteral(""), QStringLiteral(""), QStringLiteral(""),
                                 QStringLiteral("")};
inline const States kNullStates{QVariant(), QVariant(), QVariant(), QVariant()};

inline void addRoom(BuildingStore &s, int key, int b, int l, const QString &floor, const QString &number,
                    const QVariant &identifier, const States &st = kEmptyStates)
{
    sql(s,
        QStringLiteral(
            "insert into "
            "房间表(房间编号,幢编号,层编号,层次,房号,房号标识,登记状态,抵押状态,查封状态,备案状态) "
            "values(?,?,?,?,?,?,?,?,?,?)"),
        {key, b, l, floor, number, identifier, st.reg, st.mortgage, st.seal, st.filed});
}

inline void addCase(BuildingStore &s, const QString &K, int b)
{
    sql(s, QStringLiteral("insert into 房产项目备案表(受理编号,幢编号) values(?,?)"), {K, b});
}

inline void addCaseRoom(BuildingStore &s, const QString &K, int key, const QString &identifier)
{
    sql(s, QStringLiteral("insert into 房产项目备案明细表(受理编号,房间编号,房号标识) values(?,?,?)"),
        {K, key, identifier});
}

// roomExists, floorExists and buildingExists need exactly one matching row; caseRoomExists accepts
// any number above zero.
inline bool roomExists(BuildingStore &s, int key)
{
    return count(s, QStringLiteral("select count(*) from 房间表 where 房间编号=?"), {key}) == 1;
}

inline bool caseRoomExists(BuildingStore &s, int key)
{
    return count(s, QStringLiteral("select count(*) from 房产项目备案明细表 where 房间编号=?"), {key}) > 0;
}

inline bool floorExists(BuildingStore &s, int l)
{
    return count(s, QStringLiteral("select count(*) from 房屋层表 where 层编号=?"), {l}) == 1;
}

inline bool buildingExists(BuildingStore &s, int b)
{
    return count(s, QStringLiteral("select count(*) from 房屋表 where 幢编号=?"), {b}) == 1;
}

} // namespace storetest
