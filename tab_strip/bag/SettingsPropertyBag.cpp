/*
 * Forwards each bag hook to the same-named QSettings call on the caller's object, so keys are
 * relative to its current group.
 */
#include "bag/SettingsPropertyBag.h"

#include <QSettings>

namespace Wendle {

bool SettingsPropertyBag::contains(const QString &name) const
{
    return m_settings.contains(name);
}

QVariant SettingsPropertyBag::value(const QString &name) const
{
    return m_settings.value(name);
}

void SettingsPropertyBag::setValue(const QString &name, const QVariant &value)
{
    m_settings.setValue(name, value);
}

void SettingsPropertyBag::remove(const QString &name)
{
    m_settings.remove(name);
}

} // namespace Wendle
