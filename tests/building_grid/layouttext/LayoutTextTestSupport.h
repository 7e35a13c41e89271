/*
 * Shared helpers for the layout text tests. describe and describeAll turn Qt gadget records into
 * one line each by listing their meta-properties, and expectSameLayout compares two snapshots with
 * them so a mismatch names the differing field. GeneratedLayout joins a BuildingDocument, a
 * scripted user interaction and default room rules into a LayoutGenerator, exposes the document's
 * grid and collections by reference, and copies them into a LayoutSnapshot. DrawProgress records
 * the calls a LayoutProgress receives.
 */
#pragma once

#include "grid/FlexGridModel.h"
#include "layout/LayoutGenerator.h"
#include "layouttext/LayoutSnapshot.h"
#include "model/BuildingDocument.h"
#include "numbering/MapRoomRuleSource.h"
#include "ui/ScriptedUserInteraction.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <QMetaProperty>

// The libraries' classes by their short names.
using namespace lorvane;

// One line per object, every field named, so a failed comparison shows the field that differs.
template <typename T> QString describe(const T &item)
{
    QStringList fields;
    const QMetaObject &meta = T::staticMetaObject;
    // Starting at propertyOffset lists only T's own properties, not those of a base.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        fields << QStringLiteral("%1=%2").arg(QLatin1String(meta.property(i).name()),
                                              meta.property(i).readOnGadget(&item).toString());
    return fields.join(QLatin1Char(' '));
}

template <typename T> QStringList describeAll(const Collection<T> &items)
{
    QStringList out;
    for (const T &item : items)
        out << describe(item);
    return out;
}

inline void expectSameLayout(const LayoutSnapshot &actual, const LayoutSnapshot &expected)
{
    EXPECT_EQ(actual.rows, expected.rows);
    EXPECT_EQ(actual.cols, expected.cols);
    EXPECT_EQ(actual.handMade, expected.handMade);
    // Comparing lists lets gtest show which record and which field differ.
    EXPECT_EQ(describeAll(actual.floors), describeAll(expected.floors));
    EXPECT_EQ(describeAll(actual.headers), describeAll(expected.headers));
    EXPECT_EQ(describeAll(actual.cells), describeAll(expected.cells));
}

/// A grid with a generated layout and the generator's model of it.
struct GeneratedLayout
{
    // The grid is given a fixed width before any generation.
    GeneratedLayout() { grid.setWidth(14405); }

    bool building(int floors, int units, const QString &info, const QString &spe = QString(),
                  const QString &spes = QString())
    {
        // The final false asks for a building, not a project.
        return generator.createBuild(floors, units, info, spe, spes, false);
    }
    bool project(int buildings)
    {
        // A project takes no floors or units; the building count goes in the last text argument.
        return generator.createBuild(0, 0, QString(), QString(), QString::number(buildings), true);
    }

    LayoutSnapshot snapshot() const
    {
        LayoutSnapshot s;
        s.rows = grid.rows();
        s.cols = grid.cols();
        s.floors = floors;
        s.headers = headers;
        s.cells = cells;
        return s;
    }

    BuildingDocument document;
    // These references bind in declaration order, so document must be declared before them, and ui
    // and rules before generator, which takes all three.
    FlexGridModel &grid = document.grid();
    Collection<cHeader> &headers = document.headers();
    Collection<cFloor> &floors = document.floors();
    Collection<cCell> &cells = document.cells();
    ScriptedUserInteraction ui;
    MapRoomRuleSource rules = MapRoomRuleSource::withDefaults();
    LayoutGenerator generator{document, ui, rules};
};

// Counts begin and end calls and keeps every value set, in order.
struct DrawProgress : LayoutProgress
{
    void begin(int max) override
    {
        maximum = max;
        ++begins;
    }
    void setValue(int value) override { values.append(value); }
    void end() override { ++ends; }
    // Stays -1 if begin is never called.
    int maximum = -1;
    int begins = 0;
    int ends = 0;
    QList<int> values;
};
