#pragma once

#include "lorvane_common_export.h"

#include <QLocale>

class QTranslator;

namespace lorvanecommon {

/**
 * Loads Qt's own texts (the standard buttons, the file, font and colour choosers, the input
 * boxes) in @p locale's language into the running application, so that they speak the
 * clerk's language beside the controls' Chinese. Returns the translator, owned by the
 * application, or nullptr when Qt has no translation installed for the locale (Debian:
 * qt6-translations-l10n). Needs a QCoreApplication.
 */
LORVANE_COMMON_INTERNAL_EXPORT QTranslator *installQtTranslations(const QLocale &locale = QLocale::system());

} // namespace lorvanecommon
