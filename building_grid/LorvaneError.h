#pragma once

#include "lorvane_export.h"

#include <QString>
#include <stdexcept>

namespace lorvane {

/**
 * What the building table throws to a host that called one of its methods: the label of the
 * method, statement or step that failed, and the reason. Hosts catch this one type; the
 * subclasses tell database failures from work the control cannot do.
 */
class LORVANE_EXPORT LorvaneError : public std::runtime_error
{
public:
    LorvaneError(const QString &label, const QString &text)
        : std::runtime_error((label + QStringLiteral(": ") + text).toStdString()), m_label(label),
          m_text(text)
    {}

    QString label() const { return m_label; }
    QString text() const { return m_text; }

private:
    QString m_label;
    QString m_text;
};

/// A method the control does not offer yet; thrown instead of returning as if it had worked.
class LORVANE_EXPORT LorvaneNotAvailable : public LorvaneError
{
public:
    explicit LorvaneNotAvailable(const QString &method)
        : LorvaneError(method, QStringLiteral("not available yet"))
    {}
};

} // namespace lorvane

// Hosts name these as they did before the library had a namespace.
using lorvane::LorvaneError;
using lorvane::LorvaneNotAvailable;
