#pragma once

#include <QString>

/// The tab-strip library: the xpCarrowTab control, its property bags, its Tabs page and,
/// beside it, its Qt Designer plugin.
namespace Wendle {
/// Version of the library, for hosts that check what they loaded.
QString version();
} // namespace Wendle
