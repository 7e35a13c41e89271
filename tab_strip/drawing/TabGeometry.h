#pragma once

#include "wendle_export.h"

#include "tabmodel/eTabAlignment.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

class QFontMetrics;

namespace Wendle {

struct cTabs;

/**
 * Where everything of a tab strip goes for one paint, computed without a widget.
 *
 * All rectangles are client pixels and hold exactly the pixels drawn (QRect's inclusive
 * right() and bottom()). A tab's area is its unselected outline: along the row it covers its
 * width plus one pixel (both side edges), across it TabHeight pixels (top and bottom strips)
 * or the column width (left and right strips). The selected tab's outline grows by 2 on the
 * side away from the body and on both ends. Tab indices are 1-based.
 */
class WENDLE_EXPORT TabGeometry
{
public:
    struct Input
    {
        QSize client;
        Wendle::eTabAlignment alignment = Wendle::tTop;
        int tabHeight = 22;
        QVector<int> widths;   ///< each tab's width, automatic widths already resolved
        QVector<bool> enabled; ///< each tab's enabled flag
        int firstShown = 1;    ///< the scroll position
        int selectedTab = 1;
    };

    static TabGeometry compute(const Input &input);
    /// A tab's width: caption (markers as drawn) plus picture plus 10 when sized automatically.
    static int tabWidth(const cTabs &tab, const QFontMetrics &metrics);

    Wendle::eTabAlignment alignment() const { return m_alignment; }
    QRect clientRect() const { return m_client; }
    int numberOfTabs() const { return int(m_areas.size()); }
    int firstShown() const { return m_first; }
    int lastShown() const { return m_last; }
    bool isShown(int index) const { return index >= m_first && index <= m_last; }
    bool scrollButtons() const { return m_scroll; }
    bool rightButtonEnabled() const { return m_rightEnabled; }
    /// Depth of the tab band across the alignment edge: TabHeight, or the column width.
    int tabDepth() const { return m_depth; }

    /// The unselected outline's pixels of a shown tab; an empty rectangle otherwise.
    QRect tabArea(int index) const;
    /// The outline actually drawn: the area, grown when the tab is the selected one.
    QRect outlineArea(int index) const;
    /// Whether a shown tab reaches under the scroll buttons.
    bool reachesUnderButtons(int index) const;
    /// The first shown enabled tab whose outline holds pos (never through the buttons), 0 for none.
    int enabledTabAt(const QPoint &pos) const;

    /// The area framed in FrameColor where the host's page goes.
    QRect body() const { return m_body; }
    /// The panel behind the scroll buttons and the two buttons; empty without scrolling.
    QRect picBlank() const { return m_scroll ? m_panel : QRect(); }
    QRect pLeftUp() const { return m_scroll ? m_leftButton : QRect(); }
    QRect pRightDown() const { return m_scroll ? m_rightButton : QRect(); }

    /// The caption's rectangle: the tab's area moved by the alignment's offset, less the picture.
    QRect captionRect(int index, int pictureWidth) const;
    /// Top-left corner of a picture of the given size inside a shown tab.
    QPoint picturePos(int index, const QSize &picture) const;

private:
    void placeScrollButtons(const QSize &client, int tabHeight);
    void placeTabs(const Input &input);
    int alongExtent(int index, const Input &input) const;
    QRect areaAt(int along, int index, const Input &input) const;
    QRect bodyFor(const QSize &client) const;

    Wendle::eTabAlignment m_alignment = Wendle::tTop;
    QRect m_client;
    QVector<QRect> m_areas;
    QVector<bool> m_enabled;
    int m_first = 1;
    int m_last = 1;
    int m_selected = 1;
    int m_depth = 22;
    bool m_scroll = false;
    bool m_rightEnabled = false;
    QRect m_body;
    QRect m_panel;
    QRect m_leftButton;
    QRect m_rightButton;
};

} // namespace Wendle

// Hosts name these as they did before the library had a namespace.
using Wendle::TabGeometry;
