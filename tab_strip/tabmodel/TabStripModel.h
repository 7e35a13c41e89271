#pragma once

#include "wendle_export.h"

#include "tabmodel/cTabs.h"
#include "tabmodel/eTabAlignment.h"

#include <QColor>
#include <QFont>
#include <QVector>

namespace Wendle {

/// The persisted properties of one control; colours are plain RGB (see TabColor).
struct WENDLE_EXPORT TabStripProperties
{
    int TabHeight = 22; ///< pixels, never under TabStripModel::minimumTabHeight
    QColor BackColor{240, 240, 224};
    QColor BackColorScroll{240, 240, 224};
    QColor ForeColor;
    QColor ForeColorActive{56, 80, 152};
    QColor ForeColorHot{0, 0, 255};
    QColor ForeColorDisabled{152, 160, 160};
    QColor FrameColor{152, 160, 160};
    QColor ScrollArrowColor{132, 140, 140};
    QColor MaskColor{255, 0, 255};
    QColor TabHotStripColor{232, 144, 40};
    Wendle::eTabAlignment Alignment = Wendle::tTop;
    int SelectedTab = 1; ///< 1-based; not checked against NumberOfTabs, callers check
    QFont Font;

    bool operator==(const TabStripProperties &other) const = default;
};

/**
 * The tab records and properties of one tab strip, without a widget.
 *
 * Tabs are numbered from 1 and there is always at least one. The access-key string holds one
 * character per tab, in tab order (a null character for a tab without a key); it is rebuilt
 * whenever a caption changes through this class.
 */
class WENDLE_EXPORT TabStripModel
{
public:
    static constexpr int minimumTabHeight = 22;
    /// The most tabs a strip holds, and so the most its saved state may name: far beyond any
    /// dialog, and small enough that a damaged count costs nothing.
    static constexpr int MaxTabs = 1000;

    /// A new control: one enabled automatic-width tab of width 60 captioned Tab1, colours
    /// derived from the container's background and the system button-text colour.
    TabStripModel(const QColor &containerBack, const QColor &buttonText, const QFont &containerFont);

    TabStripProperties &properties() { return m_props; }
    const TabStripProperties &properties() const { return m_props; }

    int NumberOfTabs() const { return int(m_tabs.size()); }
    /// The tab with a 1-based index; WendleError outside 1…NumberOfTabs.
    const cTabs &tab(int index) const;
    /// Writable record; change captions through setTabCaption so the access keys follow.
    cTabs &tab(int index);
    const QVector<cTabs> &tabs() const { return m_tabs; }
    /// Replaces every tab (at least one is kept: an empty list gives a new control's tab);
    /// WendleError beyond MaxTabs.
    void setTabs(const QVector<cTabs> &tabs);

    void setTabCaption(int index, const QString &caption);
    /// Appends a tab; an empty caption becomes "Tab" and the new index. Returns that index;
    /// WendleError when the strip already holds MaxTabs.
    int AddTab(int iTabWidth, const QString &sTabText, bool bTabEn, bool bAutoSize,
               const QImage &pTabPicture);
    /// Removes the last tab unless it is the only one; false when nothing was removed.
    bool DeleteTab();

    /// The first tab whose access key has the character code iKey, 0 when none.
    int GetTabAccessKey(int iKey) const;
    const QString &accessKeys() const { return m_accessKeys; }

    static int validTabHeight(int height) { return height < minimumTabHeight ? minimumTabHeight : height; }
    /// Throws WendleError unless index is in 1…NumberOfTabs.
    void checkIndex(int index) const;

private:
    void rebuildAccessKeys();
    static void checkCount(qsizetype count);

    TabStripProperties m_props;
    QVector<cTabs> m_tabs;
    QString m_accessKeys;
};

} // namespace Wendle

// Hosts name these as they did before the library had a namespace.
using Wendle::TabStripModel;
using Wendle::TabStripProperties;
