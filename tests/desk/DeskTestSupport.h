#pragma once

#include "DeskWindow.h"
#include "SampleRegistry.h"

#include "control/Lorvane.h"
#include "grid/FlexGrid.h"
#include "store/BuildingStore.h"
#include "store/ConnectionString.h"
#include "ui/ScriptedUserInteraction.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace desktest {

/// The demo shown over a fresh sample registry in @p options' database path, its port scripted
/// through @p ui; null, with a test failure, when the window cannot be shown.
inline std::unique_ptr<DeskWindow> openDesk(const DeskWindow::Options &options,
                                            lorvane::ScriptedUserInteraction *&ui)
{
    {
        lorvane::BuildingStore store;
        store.open(lorvane::ConnectionString::forSqliteFile(options.databasePath, true));
        SampleRegistry::fill(store.database());
    }
    auto scripted = std::make_unique<lorvane::ScriptedUserInteraction>();
    ui = scripted.get();
    auto desk = std::make_unique<DeskWindow>(options, std::move(scripted));
    desk->resize(1280, 760);
    desk->show();
    if (!QTest::qWaitForWindowExposed(desk.get())) {
        ADD_FAILURE() << "the demo's window was not shown";
        return nullptr;
    }
    return desk;
}

/// The grid cell showing @p caption on the floor labelled @p floor; (-1, -1) when none does.
inline QPoint cellOf(lorvane::Lorvane &control, const QString &floor, const QString &caption)
{
    lorvane::FlexGridModel &grid = *control.grid()->model();
    for (int r = 2; r < grid.rows(); ++r)
        for (int c = 1; c < grid.cols(); ++c)
            if (grid.textMatrix(r, 0).trimmed() == floor && grid.textMatrix(r, c).trimmed() == caption)
                return {c, r};
    return {-1, -1};
}

} // namespace desktest
