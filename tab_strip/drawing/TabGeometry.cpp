/*
 * Lays out a tab strip for one paint from an Input, with no widget. compute works in a fixed
 * order: it sums the tabs' extents to decide on scroll buttons, places the button panel, takes the
 * last shown tab as the first one reaching that panel, then derives the body and each shown tab's
 * area from the band depth. The query methods afterwards only read these stored rectangles.
 */
#include "drawing/TabGeometry.h"

#include "tabmodel/cTabs.h"

#include <QFontMetrics>

namespace Wendle {

namespace {

/// The panel behind the buttons of a stacked (left or right) strip is this high.
constexpr int stackedPanelHeight = 46;
// Each of the two stacked buttons is this high; together they sit 4 pixels below the panel's top.
constexpr int stackedButtonHeight = 20;
constexpr int minimumColumnWidth = 20;

} // namespace

int TabGeometry::tabWidth(const cTabs &tab, const QFontMetrics &metrics)
{
    if (!tab.TabAutoSize)
        return tab.TabWidth;
    // A picture counts only when taller than 1 pixel, the same test the painter uses before
    // drawing it; caption 60 plus picture 16 gives 86.
    const int picture = tab.TabIcon.height() > 1 ? tab.TabIcon.width() : 0;
    return metrics.size(Qt::TextShowMnemonic, tab.TabCaption).width() + picture + 10;
}

TabGeometry TabGeometry::compute(const Input &input)
{
    TabGeometry g;
    const int count = int(input.widths.size());
    const bool row = Wendle::isHorizontal(input.alignment);
    g.m_alignment = input.alignment;
    g.m_client = QRect(QPoint(0, 0), input.client);
    g.m_areas.fill(QRect(), count);
    g.m_enabled = input.enabled;
    // Missing enabled flags default to true and extra ones are dropped, so every tab has exactly
    // one.
    g.m_enabled.resize(count, true);
    g.m_selected = input.selectedTab;

    // Needed length is a 2-pixel margin plus each tab and its gap: row widths 50 and 60 need 2 +
    // 52 + 62 = 116, so a client 100 wide scrolls.
    int needed = 2;
    int column = minimumColumnWidth;
    for (const int width : input.widths) {
        needed += row ? width + 2 : input.tabHeight + 1;
        column = qMax(column, width);
    }
    g.m_depth = row ? input.tabHeight : column;
    g.m_scroll = needed > (row ? input.client.width() : input.client.height());
    // Once everything fits there are no buttons to scroll back with, so the row starts at tab 1.
    g.m_first = g.m_scroll ? qBound(1, input.firstShown, qMax(count, 1)) : 1;
    g.m_last = count;
    if (g.m_scroll) {
        g.placeScrollButtons(input.client, input.tabHeight);
        const int nearEdge = row ? g.m_panel.left() : g.m_panel.top();
        // The last shown tab is the first, from firstShown on, whose far end reaches the panel; it
        // is drawn partly under the panel, and if none reaches it every tab up to count stays
        // shown.
        for (int i = g.m_first, along = 2; i <= count; along += g.alongExtent(i, input) + 1, ++i) {
            if (along + g.alongExtent(i, input) - 1 >= nearEdge) {
                g.m_last = i;
                break;
            }
        }
        g.m_rightEnabled = g.m_last < count;
    }
    g.m_body = g.bodyFor(input.client);
    g.placeTabs(input);
    return g;
}

int TabGeometry::alongExtent(int index, const Input &input) const
{
    // In a row the area spans the width plus one pixel, so a tab of width 50 covers 51 pixels.
    return Wendle::isHorizontal(m_alignment) ? input.widths[index - 1] + 1 : input.tabHeight;
}

QRect TabGeometry::areaAt(int along, int index, const Input &input) const
{
    const QSize client = input.client;
    const int extent = alongExtent(index, input);
    switch (m_alignment) {
    case Wendle::tBottom:
        return QRect(along, client.height() - 2 - m_depth, extent, m_depth);
    case Wendle::tLeft:
        return QRect(2, along, m_depth, extent);
    case Wendle::tRight:
        return QRect(client.width() - 2 - m_depth, along, m_depth, extent);
    case Wendle::tTop:
    default:
        return QRect(along, 2, extent, m_depth);
    }
}

void TabGeometry::placeTabs(const Input &input)
{
    // Tabs start 2 pixels in and leave a 1-pixel gap: width 50 covers 2…52 and the next tab starts
    // at 54.
    for (int i = m_first, along = 2; i <= m_last; along += alongExtent(i, input) + 1, ++i)
        m_areas[i - 1] = areaAt(along, i, input);
}

QRect TabGeometry::bodyFor(const QSize &client) const
{
    // The body gives up the tab band and its 2-pixel margin on the alignment side; a top strip of
    // depth 22 has its body from y = 24.
    const int right = client.width() - 1;
    const int bottom = client.height() - 1;
    switch (m_alignment) {
    case Wendle::tBottom:
        return QRect(QPoint(0, 0), QPoint(right, bottom - 2 - m_depth));
    case Wendle::tLeft:
        return QRect(QPoint(2 + m_depth, 0), QPoint(right, bottom));
    case Wendle::tRight:
        return QRect(QPoint(0, 0), QPoint(right - 2 - m_depth, bottom));
    case Wendle::tTop:
    default:
        return QRect(QPoint(0, 2 + m_depth), QPoint(right, bottom));
    }
}

void TabGeometry::placeScrollButtons(const QSize &client, int tabHeight)
{
    // The panel covers the whole tab band at the far end so that a tab running under it is hidden;
    // the buttons sit 2 pixels inside the band, like the tabs.
    if (Wendle::isHorizontal(m_alignment)) {
        // For a client 300 wide with TabHeight 22: side 18, a panel 40 wide from x = 256 to 295, 4
        // pixels in from the right edge.
        const int side = tabHeight - 4;
        const int width = 2 * side + 4;
        const int top = m_alignment == Wendle::tTop ? 0 : client.height() - 2 - tabHeight;
        m_panel = QRect(client.width() - 4 - width, top, width, tabHeight + 2);
        const int buttonTop = m_alignment == Wendle::tTop ? 4 : client.height() - tabHeight;
        m_leftButton = QRect(m_panel.left() + 2, buttonTop, side, side);
        m_rightButton = m_leftButton.translated(side, 0);
        return;
    }
    const int left = m_alignment == Wendle::tLeft ? 0 : client.width() - 2 - m_depth;
    m_panel = QRect(left, client.height() - 4 - stackedPanelHeight, m_depth + 2, stackedPanelHeight);
    const int buttonLeft = m_alignment == Wendle::tLeft ? 4 : client.width() - m_depth;
    m_leftButton = QRect(buttonLeft, m_panel.top() + 4, m_depth - 4, stackedButtonHeight);
    m_rightButton = m_leftButton.translated(0, stackedButtonHeight);
}

QRect TabGeometry::tabArea(int index) const
{
    return isShown(index) ? m_areas.value(index - 1) : QRect();
}

QRect TabGeometry::outlineArea(int index) const
{
    const QRect area = tabArea(index);
    // Only the selected tab grows; a top tab at (10, 2) sized 50×22 draws at (8, 0) sized 54×24,
    // its body side unchanged.
    if (area.isEmpty() || index != m_selected)
        return area;
    switch (m_alignment) {
    case Wendle::tBottom:
        return area.adjusted(-2, 0, 2, 2);
    case Wendle::tLeft:
        return area.adjusted(-2, -2, 0, 2);
    case Wendle::tRight:
        return area.adjusted(0, -2, 2, 2);
    case Wendle::tTop:
    default:
        return area.adjusted(-2, -2, 2, 0);
    }
}

bool TabGeometry::reachesUnderButtons(int index) const
{
    const QRect area = tabArea(index);
    if (!m_scroll || area.isEmpty())
        return false;
    return Wendle::isHorizontal(m_alignment) ? area.right() >= m_panel.left()
                                             : area.bottom() >= m_panel.top();
}

int TabGeometry::enabledTabAt(const QPoint &pos) const
{
    // A point on the panel never hits a tab, though a tab may run under it.
    if (m_scroll && m_panel.contains(pos))
        return 0;
    for (int i = m_first; i <= m_last; ++i) {
        // Testing the outline lets the selected tab's grown edge count; where outlines overlap the
        // lowest index wins.
        if (m_enabled.value(i - 1) && outlineArea(i).contains(pos))
            return i;
    }
    return 0;
}

QRect TabGeometry::captionRect(int index, int pictureWidth) const
{
    const bool selected = index == m_selected;
    QPoint offset;
    switch (m_alignment) {
    case Wendle::tLeft:
        offset = QPoint(selected ? 2 : 4, 0);
        break;
    case Wendle::tRight:
        offset = QPoint(selected ? 4 : 2, 0);
        break;
    case Wendle::tBottom:
        offset = QPoint(4, selected ? -2 : 0);
        break;
    case Wendle::tTop:
    default:
        offset = QPoint(0, selected ? -1 : 0);
        break;
    }
    QRect rect = tabArea(index).translated(offset);
    // The picture and a 4-pixel gap come off the caption's left side.
    if (pictureWidth > 0)
        rect.setLeft(rect.left() + pictureWidth + 4);
    return rect;
}

QPoint TabGeometry::picturePos(int index, const QSize &picture) const
{
    const QRect caption = captionRect(index, 0);
    return QPoint(caption.left() + 4, caption.top() + (caption.height() - picture.height()) / 2);
}

} // namespace Wendle
