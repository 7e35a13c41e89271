#pragma once

#include "control/Lorvane.h"
#include "registry/TestRegistry.h"
#include "store/BuildingStore.h"
#include "store/StoreTestSupport.h"
#include "ui/ScriptedUserInteraction.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <memory>

// The libraries' classes by their short names.
using namespace lorvane;

namespace controltest {

/**
 * A control as a host sets it up, on a fresh registry of the test's backend: scripted clerk,
 * connection, user "clerk", and case @p keycode filed for building 7 (no rooms yet).
 */
class ControlOnRegistry : public registrytest::RegistryFixture<>
{
protected:
    void openCase(const QString &keycode, QSize size)
    {
        RegistryFixture::SetUp();
        auto scripted = std::make_unique<ScriptedUserInteraction>();
        ui = scripted.get();
        control.setUserInteraction(std::move(scripted));
        control.resize(size);
        control.setConnString(registrytest::freshRegistry());
        control.InitDB();
        control.setUserID(QStringLiteral("clerk"));
        control.setKeycode(keycode);
        sql(QStringLiteral("insert into 房屋表(幢编号,幢号) values(7,'7')"));
        sql(QStringLiteral("insert into 房产项目备案表(受理编号,幢编号) values(?,7)"), {keycode});
    }

    /// Runs raw SQL beside the control (set-up and checks only); fails the test on error.
    QSqlQuery sql(const QString &text, const QVariantList &values = {})
    {
        return storetest::sql(*control.store(), text, values);
    }

    qlonglong count(const QString &text, const QVariantList &values = {})
    {
        QSqlQuery q = sql(text, values);
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    Lorvane control;
    ScriptedUserInteraction *ui = nullptr;
};

} // namespace controltest
