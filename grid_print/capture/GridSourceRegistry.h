#pragma once

#include "pagemont_export.h"

#include "GridOperationsSource.h"
#include "GridSource.h"

#include <QObject>

#include <functional>
#include <memory>

namespace pagemont {

/**
 * How capture reads a flex grid it is handed as a plain QObject: through an adapter registered
 * for the object's class (for grids whose operations are ordinary C++ members, such as the
 * building table's FlexGrid), otherwise through the operations the object offers by name.
 */
class PAGEMONT_INTERNAL_EXPORT GridSourceRegistry
{
public:
    using Factory = std::function<std::unique_ptr<GridSource>(QObject *)>;

    /// Objects of type, or of a class derived from it, are read through factory.
    static void add(const QMetaObject &type, Factory factory);
    /// A source reading object; null when object is neither registered nor offers the
    /// operations by name.
    static std::unique_ptr<GridSource> sourceFor(QObject *object);
};

/// Registers Grid (a QObject with the GridOperationsSource members); call once at start-up.
template <typename Grid> void registerGridSource()
{
    GridSourceRegistry::add(Grid::staticMetaObject, [](QObject *object) -> std::unique_ptr<GridSource> {
        return std::make_unique<GridOperationsSource<Grid>>(*static_cast<Grid *>(object));
    });
}

} // namespace pagemont
