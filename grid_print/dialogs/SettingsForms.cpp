/*
 * Maps layout settings to the page setup and appearance forms, and back to ordered key/value
 * changes. Margins are held as dialog units (284 per 10 mm) and converted to and from millimetres
 * on every read, write, typed entry and spin step. Size boxes hold text such as "210 mm" and are
 * parsed by cutting at "mm".
 */
#include "dialogs/SettingsForms.h"

namespace pagemont {

namespace {

QString number(double value)
{
    // Uses up to ten significant digits with trailing zeros dropped: 12 gives "12" and 10.5 gives
    // "10.5".
    return QString::number(value, 'g', 10);
}

QString frontOfMm(const QString &box)
{
    const int mm = box.indexOf(QLatin1String("mm"));
    // "210 mm" gives "210"; a text without "mm" is kept whole, then trimmed.
    return (mm >= 0 ? box.left(mm) : box).trimmed();
}

QString digitsAndPoints(const QString &typed)
{
    QString kept;
    for (QChar c : typed) {
        // Signs and all other characters are dropped, so "1a2.5" keeps "12.5".
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'))
            kept += c;
    }
    return kept;
}

const char *const MarginKeys[] = {"Top", "Buttom", "Left", "Right"};
const char *const TextKeys[] = {"HeaderLeft", "HeaderCenter", "HeaderRight",
                                "FooterLeft", "FooterCenter", "FooterRight"};

} // namespace

QString fontSummary(const FontSetting &font)
{
    // The seven names must match FontSetting's members in declaration order; a different member
    // count does not compile.
    const auto &[name, size, bold, italic, strikethru, underline, colour] = font;
    Q_UNUSED(colour)
    QString text = number(size) + QStringLiteral(" pt. ") + name;
    if (bold || italic || strikethru || underline) {
        text += QStringLiteral(" [ ");
        if (bold)
            text += QStringLiteral("Bold ");
        if (italic)
            text += QStringLiteral("Italic ");
        if (strikethru)
            text += QStringLiteral("StrikeOut ");
        if (underline)
            text += QStringLiteral("Underline ");
        text += QLatin1Char(']');
    }
    return text;
}

void appendFontChanges(const FontSetting &font, QList<PrintSettings::Change> &changes, const QString &prefix)
{
    const auto &[name, size, bold, italic, strikethru, underline, colour] = font;
    changes.append({prefix + QStringLiteral("Name"), name.isEmpty() ? QStringLiteral("宋体") : name});
    changes.append({prefix + QStringLiteral("Size"), number(size)});
    changes.append({prefix + QStringLiteral("Bold"), PrintSettings::flag(bold)});
    changes.append({prefix + QStringLiteral("Italic"), PrintSettings::flag(italic)});
    changes.append({prefix + QStringLiteral("Strikethru"), PrintSettings::flag(strikethru)});
    changes.append({prefix + QStringLiteral("Underline"), PrintSettings::flag(underline)});
    changes.append({prefix + QStringLiteral("Color"), QString::number(colour)});
}

FaceDesignForm FaceDesignForm::from(const LayoutSettings &s)
{
    // The brace order follows FaceDesignForm's field order.
    return {s.showHeaders,   s.gridHor, s.gridVer, s.gridMerge, s.headerColor,
            s.gridLineColor, s.body,    s.header,  s.footer};
}

QList<PrintSettings::Change> FaceDesignForm::changes() const
{
    QList<PrintSettings::Change> c{{QStringLiteral("ShowHeaders"), PrintSettings::flag(showHeaders)},
                                   {QStringLiteral("GridHor"), PrintSettings::flag(gridHor)},
                                   {QStringLiteral("GridVer"), PrintSettings::flag(gridVer)},
                                   {QStringLiteral("GridMerge"), PrintSettings::flag(gridMerge)},
                                   {QStringLiteral("HeaderColor"), QString::number(headerColor)},
                                   {QStringLiteral("GridLineColor"), QString::number(gridLineColor)}};
    // Body, header and footer fonts follow the four flags and two colours, each font as seven
    // keys.
    appendFontChanges(body, c, QStringLiteral("Font"));
    appendFontChanges(header, c, QStringLiteral("HeaderFont"));
    appendFontChanges(footer, c, QStringLiteral("FooterFont"));
    return c;
}

PageSetupForm PageSetupForm::from(const LayoutSettings &s)
{
    PageSetupForm f;
    f.pagerSize = s.pagerSize;
    f.widthBox = mmText(s.pagerWidth);
    f.heightBox = mmText(s.pagerHeight);
    f.orientation = s.pagerOrientation;
    f.sizeValue = s.pagerSizeValue;
    const double mm[4] = {s.top, s.buttom, s.left, s.right};
    for (int i = 0; i < 4; ++i)
        f.margins[i] = mm[i] / 10 * 284;
    f.header = s.header;
    f.footer = s.footer;
    const QString texts[6] = {s.headerLeft, s.headerCenter, s.headerRight,
                              s.footerLeft, s.footerCenter, s.footerRight};
    for (int i = 0; i < 6; ++i)
        f.texts[i] = texts[i];
    return f;
}

QList<PrintSettings::Change> PageSetupForm::changes() const
{
    QList<PrintSettings::Change> c{{QStringLiteral("PagerSize"), pagerSize}};
    // Blank size boxes write no PagerWidth or PagerHeight key at all.
    if (!widthBox.trimmed().isEmpty())
        c.append({QStringLiteral("PagerWidth"), frontOfMm(widthBox)});
    if (!heightBox.trimmed().isEmpty())
        c.append({QStringLiteral("PagerHeight"), frontOfMm(heightBox)});
    c.append({QStringLiteral("PagerOrientation"), QString::number(orientation)});
    c.append({QStringLiteral("PagerSizeValue"), QString::number(sizeValue)});
    for (int i = 0; i < 4; ++i)
        c.append({QString::fromLatin1(MarginKeys[i]), number(margins[i] / 284 * 10)});
    // Each font precedes its own three texts, which are written trimmed.
    appendFontChanges(header, c, QStringLiteral("HeaderFont"));
    for (int i = 0; i < 3; ++i)
        c.append({QString::fromLatin1(TextKeys[i]), texts[i].trimmed()});
    appendFontChanges(footer, c, QStringLiteral("FooterFont"));
    for (int i = 3; i < 6; ++i)
        c.append({QString::fromLatin1(TextKeys[i]), texts[i].trimmed()});
    return c;
}

double PageSetupForm::millimetres(const QString &box)
{
    return frontOfMm(box).toDouble();
}

QString PageSetupForm::mmText(double mm)
{
    return number(mm) + QStringLiteral(" mm");
}

QString PageSetupForm::typeMargin(Margin margin, const QString &typed)
{
    const QString kept = digitsAndPoints(frontOfMm(typed));
    // "12.5 mm" gives a margin of 355 and the text "12.5 mm". An empty entry gives a margin of 0
    // and the text " mm".
    margins[margin] = kept.toDouble() / 10 * 284;
    return kept + QStringLiteral(" mm");
}

QString PageSetupForm::marginBox(Margin margin) const
{
    return mmText(margins[margin] / 284 * 10);
}

void PageSetupForm::stepMargin(Margin margin, bool up)
{
    // Stepping works in millimetres and converts back, so 426 units step up to 16 mm, which is
    // 454.4 units.
    const double mm = margins[margin] / 284 * 10;
    if (up)
        margins[margin] = (mm + 1) / 10 * 284;
    else if (mm > 0)
        margins[margin] = (mm - 1) / 10 * 284;
}

void PageSetupForm::restore()
{
    for (double &m : margins)
        m = DefaultMargin;
}

void PageSetupForm::chooseForm(const QString &name, int value, double widthMm, double heightMm)
{
    pagerSize = name;
    sizeValue = value;
    // Any orientation other than 1 counts as landscape.
    const bool landscape = orientation != 1;
    // Unlike mmText, this uses two decimals: A4 at 210 by 297 in landscape shows "297.00 mm" wide
    // and "210.00 mm" high.
    widthBox = QString::number(landscape ? heightMm : widthMm, 'f', 2) + QStringLiteral(" mm");
    heightBox = QString::number(landscape ? widthMm : heightMm, 'f', 2) + QStringLiteral(" mm");
}

void PageSetupForm::setOrientation(int value)
{
    orientation = value;
    const double w = millimetres(widthBox);
    const double h = millimetres(heightBox);
    // Equal sides never swap, and a portrait form that is already taller than wide stays as it is.
    if ((value != 1 && h > w) || (value == 1 && w > h))
        std::swap(widthBox, heightBox);
}

} // namespace pagemont
