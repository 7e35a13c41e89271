/*
 * Looks up which of a fixed list of CJK font families are installed and maps the office's font
 * names onto them through Qt's font substitution table. serifFamilies() builds its list once and
 * keeps it; cjkSerifFamily() returns that list's first entry, and registerCjkFontSubstitutions()
 * installs the substitutions once per process.
 */
#include "fonts/CjkFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace lorvanecommon {

namespace {

// Keeps the candidates' order, so an earlier candidate is preferred; a family missing from the
// font database is dropped.
QStringList installed(const QStringList &candidates)
{
    const QStringList families = QFontDatabase::families();
    QStringList found;
    for (const QString &candidate : candidates) {
        if (families.contains(candidate))
            found << candidate;
    }
    return found;
}

QStringList serifFamilies()
{
    // Built on the first call only, so a font installed later is not seen.
    static const QStringList families =
        installed({QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC"),
                   QStringLiteral("Noto Sans CJK SC")});
    return families;
}

} // namespace

QString cjkSerifFamily()
{
    const QStringList families = serifFamilies();
    return families.isEmpty() ? QString() : families.first();
}

namespace {

bool insertSubstitutions()
{
    const QStringList serif = serifFamilies();
    if (!serif.isEmpty()) {
        QFont::insertSubstitutions(QStringLiteral("宋体"), serif);
        QFont::insertSubstitutions(QStringLiteral("SimSun"), serif);
    }
    // Noto Sans comes first, and the serif faces follow, so "黑体" still resolves when only UMing is
    // installed.
    const QStringList sans = installed({QStringLiteral("Noto Sans CJK SC")}) + serif;
    if (!sans.isEmpty()) {
        QFont::insertSubstitutions(QStringLiteral("黑体"), sans);
        QFont::insertSubstitutions(QStringLiteral("SimHei"), sans);
    }
    return true;
}

} // namespace

void registerCjkFontSubstitutions()
{
    // A function-local static is set up once even when pages are painted on several threads.
    static const bool done = insertSubstitutions();
    Q_UNUSED(done);
}

} // namespace lorvanecommon
