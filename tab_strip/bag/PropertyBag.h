#pragma once

#include "wendle_export.h"

#include <QString>
#include <QVariant>

namespace Wendle {

/**
 * The host's store of a control's saved state: named values read and written with or without
 * a default, as a form designer keeps them.
 *
 * Reading without a default treats a missing key as an error (WendleError naming the key);
 * writing with a default stores nothing when the value equals the default, so that reading
 * with the same default gives it back.
 */
class WENDLE_EXPORT PropertyBag
{
public:
    virtual ~PropertyBag() = default;

    QVariant ReadProperty(const QString &name) const;
    QVariant ReadProperty(const QString &name, const QVariant &defaultValue) const;
    void WriteProperty(const QString &name, const QVariant &value);
    void WriteProperty(const QString &name, const QVariant &value, const QVariant &defaultValue);

protected:
    virtual bool contains(const QString &name) const = 0;
    virtual QVariant value(const QString &name) const = 0;
    virtual void setValue(const QString &name, const QVariant &value) = 0;
    virtual void remove(const QString &name) = 0;
};

} // namespace Wendle

// Hosts name these as they did before the library had a namespace.
using Wendle::PropertyBag;
