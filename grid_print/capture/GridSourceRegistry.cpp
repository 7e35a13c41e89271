/*
 * Keeps one process-wide list of type-to-factory registrations, built on first use, and picks a
 * reader for an object from it before falling back to lookup by name.
 */
#include "capture/GridSourceRegistry.h"

#include "capture/MetaGridSource.h"

#include <QList>

#include <utility>

namespace pagemont {

namespace {

struct Registration
{
    const QMetaObject *type;
    GridSourceRegistry::Factory factory;
};

QList<Registration> &registrations()
{
    static QList<Registration> list;
    return list;
}

} // namespace

void GridSourceRegistry::add(const QMetaObject &type, Factory factory)
{
    for (Registration &registration : registrations()) {
        // Registering a type again replaces its factory and keeps its place in the list.
        if (registration.type == &type) {
            registration.factory = std::move(factory);
            return;
        }
    }
    registrations().append({&type, std::move(factory)});
}

std::unique_ptr<GridSource> GridSourceRegistry::sourceFor(QObject *object)
{
    if (!object)
        return nullptr;
    for (const Registration &registration : registrations()) {
        // The first registration whose type the object's class inherits wins, in registration
        // order.
        if (object->metaObject()->inherits(registration.type))
            return registration.factory(object);
    }
    if (MetaGridSource::offers(object))
        return std::make_unique<MetaGridSource>(object);
    return nullptr;
}

} // namespace pagemont
