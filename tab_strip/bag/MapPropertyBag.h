#pragma once

#include "wendle_export.h"

#include "bag/PropertyBag.h"

#include <QVariantMap>

namespace Wendle {

/// A property bag held in memory as a QVariantMap, for hosts that keep state their own way.
class WENDLE_EXPORT MapPropertyBag : public PropertyBag
{
public:
    MapPropertyBag() = default;
    explicit MapPropertyBag(const QVariantMap &values) : m_values(values) {}

    const QVariantMap &values() const { return m_values; }

protected:
    bool contains(const QString &name) const override { return m_values.contains(name); }
    QVariant value(const QString &name) const override { return m_values.value(name); }
    void setValue(const QString &name, const QVariant &value) override { m_values.insert(name, value); }
    void remove(const QString &name) override { m_values.remove(name); }

private:
    QVariantMap m_values;
};

} // namespace Wendle

// Hosts name these as they did before the library had a namespace.
using Wendle::MapPropertyBag;
