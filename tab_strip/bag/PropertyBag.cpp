/*
 * Implements the bag's read and write rules once, over the four storage hooks each subclass
 * supplies.
 */
#include "bag/PropertyBag.h"

#include "tabmodel/WendleError.h"

namespace Wendle {

QVariant PropertyBag::ReadProperty(const QString &name) const
{
    // contains is checked first, so a missing key throws rather than yielding an empty QVariant.
    if (!contains(name))
        throw WendleError(QStringLiteral("The saved state has no value for \"%1\"").arg(name));
    return value(name);
}

QVariant PropertyBag::ReadProperty(const QString &name, const QVariant &defaultValue) const
{
    return contains(name) ? value(name) : defaultValue;
}

void PropertyBag::WriteProperty(const QString &name, const QVariant &value)
{
    setValue(name, value);
}

void PropertyBag::WriteProperty(const QString &name, const QVariant &value, const QVariant &defaultValue)
{
    // A value equal to the default also erases any value stored earlier, rather than only skipping
    // the write.
    if (value == defaultValue)
        remove(name);
    else
        setValue(name, value);
}

} // namespace Wendle
