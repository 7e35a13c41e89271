#pragma once

#include "wendle_export.h"

#include <QString>
#include <stdexcept>

namespace Wendle {

/**
 * The one exception the tab strip throws to its host: an index outside 1…NumberOfTabs, or
 * saved state that cannot be loaded (a missing per-tab key). Never thrown through the Qt
 * event loop: input handlers only use indices they checked.
 */
class WENDLE_EXPORT WendleError : public std::runtime_error
{
public:
    explicit WendleError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}

    QString text() const { return m_text; }

private:
    QString m_text;
};

} // namespace Wendle

// Hosts name these as they did before the library had a namespace.
using Wendle::WendleError;
