#pragma once

#include "grid/FlexGridModel.h"
#include "layout/LayoutGenerator.h"
#include "model/BuildingDocument.h"
#include "model/Collection.h"
#include "numbering/MapRoomRuleSource.h"
#include "ui/ScriptedUserInteraction.h"

#include <QStringList>

// The libraries' classes by their short names.
using namespace lorvane;

namespace editingtest {

/**
 * A generated building on a bare grid with the default numbering rules: five floors of
 * 2 + 2 rooms; floor 1 holds 8 rooms over rows 6-7, then -1 (row 8) and 车库 (row 9).
 */
struct Building
{
    BuildingDocument document;
    FlexGridModel &grid = document.grid();
    Collection<cHeader> &headers = document.headers();
    Collection<cFloor> &floors = document.floors();
    Collection<cCell> &cells = document.cells();
    ScriptedUserInteraction ui;
    MapRoomRuleSource rules = MapRoomRuleSource::withDefaults();

    explicit Building(int nFloors = 5, const QString &spe = QStringLiteral("1,-1,车库"),
                      const QString &spes = QStringLiteral("8,4,4"))
    {
        grid.setWidth(9600);
        LayoutGenerator generator(document, ui, rules);
        generator.createBuild(nFloors, 2, QStringLiteral("2,2"), spe, spes, false);
    }

    QStringList row(int r) const
    {
        QStringList texts;
        for (int c = 0; c < grid.cols(); ++c)
            texts << grid.textMatrix(r, c).trimmed();
        return texts;
    }
    QStringList labels() const
    {
        QStringList texts;
        for (int r = 2; r < grid.rows(); ++r)
            texts << grid.textMatrix(r, 0).trimmed();
        return texts;
    }
};

} // namespace editingtest
