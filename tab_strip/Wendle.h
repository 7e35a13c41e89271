#pragma once

#include "wendle_export.h"

#include <QString>

namespace Wendle {

/// The tab-strip library: the xpCarrowTab control, its property bags, its Tabs page and,
/// beside it, its Qt Designer plugin.
/// Version of the library, for hosts that check what they loaded.
WENDLE_EXPORT QString version();

} // namespace Wendle
