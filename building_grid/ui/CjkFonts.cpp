/*
 * Picks installed CJK font families from fixed candidate lists and registers them as substitutes
 * for the SimSun and SimHei family names, so text asking for those faces still renders. Both the
 * serif choice and the registration are worked out once per process.
 */
#include "CjkFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace {
QString firstInstalled(const QStringList &candidates)
{
    // Candidates are tried in list order; the first one installed wins, and the result is empty
    // when none is installed.
    const QStringList families = QFontDatabase::families();
    for (const QString &candidate : candidates) {
        if (families.contains(candidate))
            return candidate;
    }
    return QString();
}
} // namespace

QString cjkSerifFamily()
{
    // Computed on the first call only; fonts installed later are not seen.
    static const QString family =
        firstInstalled({QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC"),
                        QStringLiteral("AR PL UMing CN")});
    return family;
}

void registerCjkFontSubstitutions()
{
    static bool done = false;
    // Repeat calls do nothing.
    if (done)
        return;
    done = true;
    const QString serif = cjkSerifFamily();
    // The sans choice falls back to the serif one when Noto Sans is missing. If both are empty, no
    // substitution is made.
    const QString sans = firstInstalled({QStringLiteral("Noto Sans CJK SC"), serif});
    if (!serif.isEmpty()) {
        QFont::insertSubstitution(QStringLiteral("宋体"), serif);
        QFont::insertSubstitution(QStringLiteral("SimSun"), serif);
    }
    if (!sans.isEmpty()) {
        QFont::insertSubstitution(QStringLiteral("黑体"), sans);
        QFont::insertSubstitution(QStringLiteral("SimHei"), sans);
    }
}
