#pragma once

#include <QString>

/// The tab-strip library. Its control arrives with the dialogs that host it.
namespace Wendle {
/// Version of the library, for hosts that check what they loaded.
QString version();
} // namespace Wendle
