#pragma once

#include "wendle_export.h"

#include "bag/PropertyBag.h"

class QSettings;

namespace Wendle {

/// A property bag over a QSettings object (kept by the caller, in its current group).
class WENDLE_EXPORT SettingsPropertyBag : public PropertyBag
{
public:
    explicit SettingsPropertyBag(QSettings &settings) : m_settings(settings) {}

protected:
    bool contains(const QString &name) const override;
    QVariant value(const QString &name) const override;
    void setValue(const QString &name, const QVariant &value) override;
    void remove(const QString &name) override;

private:
    QSettings &m_settings;
};

} // namespace Wendle

// Hosts name these as they did before the library had a namespace.
using Wendle::SettingsPropertyBag;
