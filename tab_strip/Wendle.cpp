/*
 * Returns the library's version as a fixed string.
 */
#include "Wendle.h"

namespace Wendle {

QString version()
{
    return QStringLiteral("0.1.0");
}

} // namespace Wendle
