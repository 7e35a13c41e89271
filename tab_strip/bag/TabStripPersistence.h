#pragma once

#include "wendle_export.h"

#include "tabmodel/TabStripModel.h"

#include <QPalette>
#include <QStringList>

namespace Wendle {

class PropertyBag;

/**
 * Saving and loading a tab strip through a host's property bag.
 *
 * Keys are the property names ("TabHeight", "BackColor", …) and, per tab i from 1,
 * "TabPicture"i, "AutoSize"i, "TabWidth"i, "TabText"i and "TabEnabled"i. Colours are stored as
 * 0x00BBGGRR numbers, the font as QFont::toString(), pictures as PNG bytes (empty for none).
 */
class WENDLE_INTERNAL_EXPORT TabStripPersistence
{
public:
    /// Writes every key without a default, in the order hosts have always received them.
    static void save(const TabStripModel &model, PropertyBag &bag);
    /**
     * Reads saved state over current: control-wide keys fall back to their defaults (or keep
     * current's value) when missing; a missing per-tab key throws WendleError and leaves the
     * caller's control as it was. palette resolves system colours and the button-text default.
     */
    static TabStripModel load(const PropertyBag &bag, const TabStripModel &current, const QPalette &palette);

    /// The keys save writes, in order, for a strip of numberOfTabs tabs.
    static QStringList saveOrder(int numberOfTabs);
    /// The keys load reads, in order, for a strip of numberOfTabs tabs.
    static QStringList loadOrder(int numberOfTabs);

    /// The tab records as one JSON text, the form in which form files keep them.
    static QString tabsToText(const QVector<cTabs> &tabs);
    /// Tab records from tabsToText; an empty list when the text is not such a list, WendleError
    /// when it holds more than TabStripModel::MaxTabs.
    static QVector<cTabs> tabsFromText(const QString &text);
};

} // namespace Wendle
