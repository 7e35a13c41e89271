/*
 * Holds the tab records and properties of one strip without a widget. Every change to the tab list
 * or to a caption goes through rebuildAccessKeys, so m_accessKeys keeps one character per tab in
 * tab order. tab and checkIndex guard the 1-based indices, checkCount guards the MaxTabs limit,
 * and both throw WendleError.
 */
#include "tabmodel/TabStripModel.h"

#include "tabmodel/AccessKey.h"
#include "tabmodel/TabColor.h"
#include "tabmodel/WendleError.h"

namespace Wendle {

TabStripModel::TabStripModel(const QColor &containerBack, const QColor &buttonText,
                             const QFont &containerFont)
{
    m_props.BackColor = TabColor::plain(containerBack);
    m_props.BackColorScroll = m_props.BackColor;
    m_props.ForeColor = TabColor::plain(buttonText);
    // For example, a container back of (240,240,224) gives a frame of (200,200,184), disabled text
    // of the same colour, and arrows of (180,180,164).
    m_props.FrameColor = TabColor::darken(m_props.BackColor, 40);
    m_props.ForeColorDisabled = m_props.FrameColor;
    m_props.ScrollArrowColor = TabColor::darken(m_props.FrameColor, 20);
    m_props.Font = containerFont;
    // This tab is the one that every strip keeps.
    AddTab(60, QString(), true, true, QImage());
}

const cTabs &TabStripModel::tab(int index) const
{
    checkIndex(index);
    return m_tabs[index - 1];
}

cTabs &TabStripModel::tab(int index)
{
    checkIndex(index);
    return m_tabs[index - 1];
}

void TabStripModel::setTabs(const QVector<cTabs> &tabs)
{
    // The count is checked before anything is replaced, so a list over MaxTabs leaves the tabs as
    // they were.
    checkCount(tabs.size());
    m_tabs = tabs;
    if (m_tabs.isEmpty())
        AddTab(60, QString(), true, true, QImage());
    rebuildAccessKeys();
}

void TabStripModel::setTabCaption(int index, const QString &caption)
{
    tab(index).TabCaption = caption;
    rebuildAccessKeys();
}

int TabStripModel::AddTab(int iTabWidth, const QString &sTabText, bool bTabEn, bool bAutoSize,
                          const QImage &pTabPicture)
{
    const int index = NumberOfTabs() + 1;
    checkCount(index);
    cTabs added;
    // For example, with two tabs an empty caption becomes Tab3.
    added.TabCaption = sTabText.isEmpty() ? QStringLiteral("Tab%1").arg(index) : sTabText;
    added.TabWidth = iTabWidth;
    added.TabEn = bTabEn;
    added.TabAutoSize = bAutoSize;
    added.TabIcon = pTabPicture;
    m_tabs.append(added);
    rebuildAccessKeys();
    return index;
}

bool TabStripModel::DeleteTab()
{
    if (m_tabs.size() <= 1)
        return false;
    m_tabs.removeLast();
    rebuildAccessKeys();
    return true;
}

int TabStripModel::GetTabAccessKey(int iKey) const
{
    if (iKey <= 0)
        return 0;
    for (qsizetype i = 0; i < m_accessKeys.size(); ++i) {
        // Keys are stored in lower case, so iKey must be lower case too: for "&File", 102 finds
        // the tab and 70 does not.
        if (m_accessKeys.at(i).unicode() == iKey)
            return int(i) + 1;
    }
    return 0;
}

void TabStripModel::rebuildAccessKeys()
{
    m_accessKeys.clear();
    for (const cTabs &each : std::as_const(m_tabs))
        m_accessKeys.append(AccessKey::of(each.TabCaption));
}

void TabStripModel::checkCount(qsizetype count)
{
    if (count > MaxTabs)
        throw WendleError(QStringLiteral("A tab strip holds at most %1 tabs").arg(MaxTabs));
}

void TabStripModel::checkIndex(int index) const
{
    if (index < 1 || index > NumberOfTabs())
        throw WendleError(QStringLiteral("Tab index %1 is outside 1…%2").arg(index).arg(NumberOfTabs()));
}

} // namespace Wendle
