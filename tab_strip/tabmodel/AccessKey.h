#pragma once

#include "wendle_export.h"

#include <QChar>
#include <QString>

namespace Wendle {

namespace AccessKey {
/**
 * The access key of a caption, in lower case: the character after the first "&" that is
 * not doubled ("&&" is a literal ampersand and the search goes on after it). A caption with
 * no such "&", or ending in "&", has none (a null QChar).
 */
WENDLE_INTERNAL_EXPORT QChar of(const QString &caption);
/// The caption as it reads on screen: markers removed, "&&" shown as "&".
WENDLE_INTERNAL_EXPORT QString plainText(const QString &caption);
} // namespace AccessKey

} // namespace Wendle
