#pragma once

#include "lorvane_export.h"

#include "LorvaneError.h"

namespace lorvane {

/**
 * The one exception the building table throws to its host for database failures:
 * the driver's text and the label of the statement (or step) that failed.
 * Never thrown through the Qt event loop: menu, button and key commands catch it at their edge.
 */
class LORVANE_EXPORT LorvaneDbError : public LorvaneError
{
public:
    LorvaneDbError(const QString &label, const QString &driverText) : LorvaneError(label, driverText) {}

    QString driverText() const { return text(); }
};

} // namespace lorvane

// Hosts name these as they did before the library had a namespace.
using lorvane::LorvaneDbError;
