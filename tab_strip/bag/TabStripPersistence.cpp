/*
 * Moves a tab strip's properties and tabs between a TabStripModel and a PropertyBag, and its tab
 * list to and from compact JSON. A list of colour keys and a matching array of member pointers let
 * save and load handle all ten colours in one loop each. save writes the keys in one order and
 * load reads them in another, with the font first; saveOrder and loadOrder spell out those two
 * orders. load works on a copy of current and returns it, so a throw leaves the caller's model
 * untouched.
 */
#include "bag/TabStripPersistence.h"

#include "bag/PropertyBag.h"
#include "tabmodel/TabColor.h"
#include "tabmodel/WendleError.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Wendle {

namespace {

// This list has to stay index-aligned with colourMembers and colourDefaults; all three grow
// together.
const QStringList colourKeys = {QStringLiteral("BackColor"),    QStringLiteral("BackColorScroll"),
                                QStringLiteral("ForeColor"),    QStringLiteral("ForeColorActive"),
                                QStringLiteral("ForeColorHot"), QStringLiteral("ForeColorDisabled"),
                                QStringLiteral("FrameColor"),   QStringLiteral("ScrollArrowColor"),
                                QStringLiteral("MaskColor"),    QStringLiteral("TabHotStripColor")};

/// The members behind colourKeys, in the same order.
QColor TabStripProperties::*const colourMembers[] = {
    &TabStripProperties::BackColor,    &TabStripProperties::BackColorScroll,
    &TabStripProperties::ForeColor,    &TabStripProperties::ForeColorActive,
    &TabStripProperties::ForeColorHot, &TabStripProperties::ForeColorDisabled,
    &TabStripProperties::FrameColor,   &TabStripProperties::ScrollArrowColor,
    &TabStripProperties::MaskColor,    &TabStripProperties::TabHotStripColor};

// A per-tab key is the name followed by the 1-based index with no separator, for example
// key("TabText", 3) gives "TabText3".
QString key(const char *name, int index)
{
    return QLatin1String(name) + QString::number(index);
}

QStringList tabSaveKeys(int index)
{
    return {key("TabPicture", index), key("AutoSize", index), key("TabWidth", index), key("TabText", index),
            key("TabEnabled", index)};
}

// Holds the same five keys as tabSaveKeys in another order; readTab reads them by position, with
// the picture last.
QStringList tabLoadKeys(int index)
{
    return {key("AutoSize", index), key("TabWidth", index), key("TabText", index), key("TabEnabled", index),
            key("TabPicture", index)};
}

// An image without data gives empty bytes, which is the stored form of "no picture". The QBuffer
// writes straight into bytes.
QByteArray pictureBytes(const QImage &picture)
{
    QByteArray bytes;
    if (!picture.isNull()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    return bytes;
}

// Accepts an image stored as an image by an in-memory bag as well as PNG bytes; empty bytes give a
// null image.
QImage pictureFrom(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QImage)
        return value.value<QImage>();
    return QImage::fromData(value.toByteArray());
}

// Accepts three stored forms: a QColor, "#" text, or the 0x00BBGGRR number that save writes, which
// TabColor::fromOle resolves with palette.
QColor colourFrom(const QVariant &value, const QPalette &palette)
{
    if (value.metaType().id() == QMetaType::QColor)
        return TabColor::plain(value.value<QColor>());
    const QString text = value.toString();
    if (text.startsWith(u'#'))
        return TabColor::plain(QColor(text));
    return TabColor::fromOle(value.toUInt(), palette);
}

// A stored font string is applied over a copy of fallback, which is the current font.
QFont fontFrom(const QVariant &value, const QFont &fallback)
{
    if (value.metaType().id() == QMetaType::QFont)
        return value.value<QFont>();
    QFont font = fallback;
    font.fromString(value.toString());
    return font;
}

/// Missing-key defaults of the colours; an invalid colour means "keep the current value".
QVector<QColor> colourDefaults(const QPalette &palette)
{
    // The indexes match colourKeys. Index 2, ForeColor, defaults to the palette's button text; the
    // invalid entries at 1, 5 and 7 (BackColorScroll, ForeColorDisabled, ScrollArrowColor) keep
    // the current colour.
    return {QColor(240, 240, 224), QColor(),          palette.color(QPalette::ButtonText),
            QColor(56, 80, 152),   QColor(0, 0, 255), QColor(),
            QColor(152, 160, 160), QColor(),          QColor(255, 0, 255),
            QColor(232, 144, 40)};
}

// Uses the ReadProperty without a default, so any missing key of tab index aborts the whole load
// with WendleError.
cTabs readTab(const PropertyBag &bag, int index)
{
    cTabs tab;
    const QStringList keys = tabLoadKeys(index);
    tab.TabAutoSize = bag.ReadProperty(keys[0]).toBool();
    tab.TabWidth = bag.ReadProperty(keys[1]).toInt();
    tab.TabCaption = bag.ReadProperty(keys[2]).toString();
    tab.TabEn = bag.ReadProperty(keys[3]).toBool();
    tab.TabIcon = pictureFrom(bag.ReadProperty(keys[4]));
    return tab;
}

} // namespace

// For 2 tabs this gives 15 control-wide keys (Alignment, TabHeight, ten colours, SelectedTab,
// Font, NumberOfTabs), then 5 keys per tab, 25 in all.
QStringList TabStripPersistence::saveOrder(int numberOfTabs)
{
    QStringList keys{QStringLiteral("Alignment"), QStringLiteral("TabHeight")};
    keys << colourKeys << QStringLiteral("SelectedTab") << QStringLiteral("Font")
         << QStringLiteral("NumberOfTabs");
    for (int i = 1; i <= numberOfTabs; ++i)
        keys << tabSaveKeys(i);
    return keys;
}

// Holds the same keys as saveOrder, in the order load reads them: Font first, and the per-tab keys
// in tabLoadKeys order.
QStringList TabStripPersistence::loadOrder(int numberOfTabs)
{
    QStringList keys{QStringLiteral("Font"), QStringLiteral("Alignment"), QStringLiteral("TabHeight")};
    keys << colourKeys << QStringLiteral("SelectedTab") << QStringLiteral("NumberOfTabs");
    for (int i = 1; i <= numberOfTabs; ++i)
        keys << tabLoadKeys(i);
    return keys;
}

// Colours go out as numbers through TabColor::toOle and the alignment as its integer, so a bag
// that stores plain variants can hold them. NumberOfTabs is written before the tabs it counts.
void TabStripPersistence::save(const TabStripModel &model, PropertyBag &bag)
{
    const TabStripProperties &props = model.properties();
    bag.WriteProperty(QStringLiteral("Alignment"), int(props.Alignment));
    bag.WriteProperty(QStringLiteral("TabHeight"), props.TabHeight);
    for (qsizetype c = 0; c < colourKeys.size(); ++c)
        bag.WriteProperty(colourKeys[c], TabColor::toOle(props.*colourMembers[c]));
    bag.WriteProperty(QStringLiteral("SelectedTab"), props.SelectedTab);
    bag.WriteProperty(QStringLiteral("Font"), props.Font.toString());
    bag.WriteProperty(QStringLiteral("NumberOfTabs"), model.NumberOfTabs());
    for (int i = 1; i <= model.NumberOfTabs(); ++i) {
        // Tabs are addressed from 1, matching the key suffixes.
        const cTabs &tab = model.tab(i);
        const QStringList keys = tabSaveKeys(i);
        bag.WriteProperty(keys[0], pictureBytes(tab.TabIcon));
        bag.WriteProperty(keys[1], tab.TabAutoSize);
        bag.WriteProperty(keys[2], tab.TabWidth);
        bag.WriteProperty(keys[3], tab.TabCaption);
        bag.WriteProperty(keys[4], tab.TabEn);
    }
}

TabStripModel TabStripPersistence::load(const PropertyBag &bag, const TabStripModel &current,
                                        const QPalette &palette)
{
    TabStripModel loaded = current;
    TabStripProperties &props = loaded.properties();
    // The current font serves as both default and fallback, so a missing Font key keeps it.
    props.Font = fontFrom(bag.ReadProperty(QStringLiteral("Font"), props.Font), props.Font);
    // A number that names no edge keeps the current one: as an enumeration it would be undefined.
    const int alignment = bag.ReadProperty(QStringLiteral("Alignment"), int(props.Alignment)).toInt();
    if (alignment >= tTop && alignment <= tBottom)
        props.Alignment = Wendle::eTabAlignment(alignment);
    // A missing height reads as 22, and every height passes through validTabHeight before it is
    // kept.
    props.TabHeight =
        TabStripModel::validTabHeight(bag.ReadProperty(QStringLiteral("TabHeight"), 22).toInt());
    const QVector<QColor> defaults = colourDefaults(palette);
    for (qsizetype c = 0; c < colourKeys.size(); ++c) {
        QColor &member = props.*colourMembers[c];
        // When the default is invalid, the member's current colour is the default, so a missing
        // key leaves it unchanged; either way the value goes through colourFrom.
        member = colourFrom(bag.ReadProperty(colourKeys[c], defaults[c].isValid() ? defaults[c] : member),
                            palette);
    }
    props.SelectedTab = bag.ReadProperty(QStringLiteral("SelectedTab"), 1).toInt();
    // A count below 1, including a non-numeric value that toInt turns into 0, is raised to 1, so a
    // loaded strip has at least one tab.
    const int count = qMax(1, bag.ReadProperty(QStringLiteral("NumberOfTabs"), 1).toInt());
    // The count is only a claim of the saved state: it is checked against the limit before
    // anything is kept for it, and every tab it names must have its keys (readTab throws).
    if (count > TabStripModel::MaxTabs)
        throw WendleError(QStringLiteral("The saved state names %1 tabs; a tab strip holds at most %2")
                              .arg(count)
                              .arg(TabStripModel::MaxTabs));
    // Tabs are collected first and set in one call, so loaded gets no tabs until every tab has
    // been read.
    QVector<cTabs> tabs;
    for (int i = 1; i <= count; ++i)
        tabs.append(readTab(bag, i));
    loaded.setTabs(tabs);
    return loaded;
}

// Each tab becomes one JSON object. TabPicture is added only for a non-null icon, as base64 of its
// PNG bytes, so a tab without an icon has four fields.
QString TabStripPersistence::tabsToText(const QVector<cTabs> &tabs)
{
    QJsonArray list;
    for (const cTabs &tab : tabs) {
        QJsonObject record{{QStringLiteral("TabText"), tab.TabCaption},
                           {QStringLiteral("TabWidth"), tab.TabWidth},
                           {QStringLiteral("AutoSize"), tab.TabAutoSize},
                           {QStringLiteral("TabEnabled"), tab.TabEn}};
        if (!tab.TabIcon.isNull())
            record.insert(QStringLiteral("TabPicture"),
                          QString::fromLatin1(pictureBytes(tab.TabIcon).toBase64()));
        list.append(record);
    }
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

QVector<cTabs> TabStripPersistence::tabsFromText(const QString &text)
{
    QVector<cTabs> tabs;
    // Text that is not JSON, or not a JSON array, yields an empty array and so an empty list; the
    // size limit is checked before any record is built.
    const QJsonArray records = QJsonDocument::fromJson(text.toUtf8()).array();
    if (records.size() > TabStripModel::MaxTabs)
        throw WendleError(QStringLiteral("The text names %1 tabs; a tab strip holds at most %2")
                              .arg(records.size())
                              .arg(TabStripModel::MaxTabs));
    for (const QJsonValue &value : records) {
        const QJsonObject record = value.toObject();
        cTabs tab;
        tab.TabCaption = record.value(QStringLiteral("TabText")).toString();
        // Missing fields take these defaults: width 60, auto-size and enabled true, an empty
        // caption, and a null image for a missing picture.
        tab.TabWidth = record.value(QStringLiteral("TabWidth")).toInt(60);
        tab.TabAutoSize = record.value(QStringLiteral("AutoSize")).toBool(true);
        tab.TabEn = record.value(QStringLiteral("TabEnabled")).toBool(true);
        tab.TabIcon = QImage::fromData(
            QByteArray::fromBase64(record.value(QStringLiteral("TabPicture")).toString().toLatin1()));
        tabs.append(tab);
    }
    return tabs;
}

} // namespace Wendle
