/*
 * Turns the raw text of the print settings file into typed LayoutSettings. A Reader looks up each
 * key in that text and converts it by the lenient number rules, and fromText copies every key into
 * its field. read fetches the file's current text first, so it may create the file from defaults
 * or throw when the file cannot be read. fromText works on any text and never touches the file.
 */
#include "settings/LayoutSettings.h"

#include "settings/LenientNumber.h"
#include "settings/PrintSettings.h"
#include "settings/SettingsText.h"

namespace pagemont {

namespace {

// Reader keeps only a reference to the text, so it must not outlive the string it was built on;
// the one in fromText lasts only for that call.
class Reader
{
public:
    explicit Reader(const QString &text) : m_text(text) {}

    QString text(const QString &key) const { return SettingsText::lookup(m_text, key); }
    double number(const QString &key) const { return LenientNumber::parse(text(key)); }
    // Any nonzero number counts: "0.5" and "-1" set the flag, while "0", an empty value or text
    // that does not start with a number clears it.
    bool flag(const QString &key) const { return number(key) != 0; }
    quint32 colour(const QString &key) const { return LenientNumber::toColour(text(key)); }
    // Rounded half to even, so "2.5" reads as 2 and "2.6" as 3.
    int integer(const QString &key) const { return LenientNumber::toInt(text(key)); }

    // The prefix goes before each key: an empty prefix reads "FontName" for the body, and "Header"
    // reads "HeaderFontName".
    FontSetting font(const QString &prefix) const
    {
        FontSetting font;
        font.name = text(prefix + QStringLiteral("FontName"));
        font.size = number(prefix + QStringLiteral("FontSize"));
        font.bold = flag(prefix + QStringLiteral("FontBold"));
        font.italic = flag(prefix + QStringLiteral("FontItalic"));
        font.strikethru = flag(prefix + QStringLiteral("FontStrikethru"));
        font.underline = flag(prefix + QStringLiteral("FontUnderline"));
        font.colour = colour(prefix + QStringLiteral("FontColor"));
        return font;
    }

private:
    const QString &m_text;
};

} // namespace

LayoutSettings LayoutSettings::fromText(const QString &fileText)
{
    const Reader r(fileText);
    LayoutSettings s;
    s.showHeaders = r.flag(QStringLiteral("ShowHeaders"));
    s.gridHor = r.flag(QStringLiteral("GridHor"));
    s.gridVer = r.flag(QStringLiteral("GridVer"));
    s.gridMerge = r.flag(QStringLiteral("GridMerge"));
    s.headerColor = r.colour(QStringLiteral("HeaderColor"));
    s.gridLineColor = r.colour(QStringLiteral("GridLineColor"));
    s.body = r.font(QString());
    s.header = r.font(QStringLiteral("Header"));
    s.footer = r.font(QStringLiteral("Footer"));
    s.pagerSize = r.text(QStringLiteral("PagerSize"));
    s.pagerOrientation = r.integer(QStringLiteral("PagerOrientation"));
    s.pagerSizeValue = r.integer(QStringLiteral("PagerSizeValue"));
    s.top = r.number(QStringLiteral("Top"));
    s.buttom = r.number(QStringLiteral("Buttom"));
    s.left = r.number(QStringLiteral("Left"));
    s.right = r.number(QStringLiteral("Right"));
    s.pagerWidth = r.number(QStringLiteral("PagerWidth"));
    s.pagerHeight = r.number(QStringLiteral("PagerHeight"));
    s.headerLeft = r.text(QStringLiteral("HeaderLeft"));
    s.headerCenter = r.text(QStringLiteral("HeaderCenter"));
    s.headerRight = r.text(QStringLiteral("HeaderRight"));
    s.footerLeft = r.text(QStringLiteral("FooterLeft"));
    s.footerCenter = r.text(QStringLiteral("FooterCenter"));
    s.footerRight = r.text(QStringLiteral("FooterRight"));
    return s;
}

LayoutSettings LayoutSettings::read(const PrintSettings &settings)
{
    return fromText(settings.fileText());
}

} // namespace pagemont
