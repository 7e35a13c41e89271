/*
 * Builds the default key and value pairs of the print settings file once per process and turns
 * them into the default file text. The list is made of fixed general entries, then three runs of
 * font keys from one helper with different prefixes, then page, margin and free header and footer
 * entries. The list keeps the order it was built in, because lookup takes the first line that
 * contains a key. keys() and fileText() both walk entries(), so a change to buildEntries changes
 * the key list and the created default file together.
 */
#include "settings/SettingsDefaults.h"

#include "settings/SettingsText.h"

#include <QStringList>

namespace pagemont {

namespace {

// Makes the seven font keys of one text kind by putting prefix in front of each fixed suffix. An
// empty prefix gives the plain body keys "FontName", "FontSize" and so on.
QList<SettingsDefaults::Entry> fontEntries(const QString &prefix, const QString &size, bool bold)
{
    return {{prefix + QStringLiteral("FontName"), QStringLiteral("宋体")},
            {prefix + QStringLiteral("FontSize"), size},
            {prefix + QStringLiteral("FontBold"), bold ? QStringLiteral("1") : QStringLiteral("0")},
            {prefix + QStringLiteral("FontItalic"), QStringLiteral("0")},
            {prefix + QStringLiteral("FontStrikethru"), QStringLiteral("0")},
            {prefix + QStringLiteral("FontUnderline"), QStringLiteral("0")},
            {prefix + QStringLiteral("FontColor"), QStringLiteral("0")}};
}

QList<SettingsDefaults::Entry> buildEntries()
{
    QList<SettingsDefaults::Entry> entries = {
        {QStringLiteral("ShowHeaders"), QStringLiteral("1")},
        {QStringLiteral("GridHor"), QStringLiteral("1")},
        {QStringLiteral("GridVer"), QStringLiteral("1")},
        {QStringLiteral("GridMerge"), QStringLiteral("0")},
        {QStringLiteral("HeaderColor"), QStringLiteral("14737632")}, // RGB 224, 224, 224
        {QStringLiteral("GridLineColor"), QStringLiteral("0")},
    };
    // The unprefixed body run has to come before the Header and Footer runs, so that a lookup of
    // "FontSize" meets its own line before "HeaderFontSize" or "FooterFontSize", which also
    // contain it.
    entries += fontEntries(QString(), QStringLiteral("10.5"), false);
    entries += fontEntries(QStringLiteral("Header"), QStringLiteral("14"), true);
    entries += fontEntries(QStringLiteral("Footer"), QStringLiteral("9"), false);
    // The same first-match rule sets this run's order: PagerSize precedes PagerSizeValue, Left and
    // Right precede HeaderLeft, FooterRight and the rest, and the free texts come last.
    entries += {
        {QStringLiteral("PagerSize"), QStringLiteral("A4")},
        {QStringLiteral("PagerWidth"), QStringLiteral("210")},
        {QStringLiteral("PagerHeight"), QStringLiteral("297")},
        {QStringLiteral("PagerOrientation"), QStringLiteral("1")},
        {QStringLiteral("PagerSizeValue"), QStringLiteral("9")},
        // 10 mm each, what the page setup dialog restores.
        {QStringLiteral("Top"), QStringLiteral("10")},
        {QStringLiteral("Buttom"), QStringLiteral("10")},
        {QStringLiteral("Left"), QStringLiteral("10")},
        {QStringLiteral("Right"), QStringLiteral("10")},
        {QStringLiteral("HeaderLeft"), QString()},
        {QStringLiteral("HeaderCenter"), QString()},
        {QStringLiteral("HeaderRight"), QString()},
        {QStringLiteral("FooterLeft"), QString()},
        {QStringLiteral("FooterCenter"), QStringLiteral("第 [Page #] 页")},
        {QStringLiteral("FooterRight"), QString()},
    };
    return entries;
}

} // namespace

// A function-local static, which C++ initialises once even when the first calls come from several
// threads; every caller gets a reference to the same list.
const QList<SettingsDefaults::Entry> &SettingsDefaults::entries()
{
    static const QList<Entry> entries = buildEntries();
    return entries;
}

QStringList SettingsDefaults::keys()
{
    QStringList keys;
    for (const Entry &entry : entries())
        keys << entry.first;
    return keys;
}

// Each entry becomes "key= value" plus CR LF, after one leading CR LF, which is the shape
// SettingsText::normalise produces; SettingsText::fileText then wraps that text in double quotes.
// For example, the first entry gives "ShowHeaders= 1", and HeaderLeft gives "HeaderLeft= " with a
// trailing blank.
QString SettingsDefaults::fileText()
{
    QString text = QStringLiteral("\r\n");
    for (const Entry &entry : entries())
        text += entry.first + QStringLiteral("= ") + entry.second + QStringLiteral("\r\n");
    return SettingsText::fileText(text);
}

} // namespace pagemont
