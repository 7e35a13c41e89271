/*
 * Paints a whole tab strip from a model, a computed geometry and the run-time state, in an order
 * where each step may cover the last: background, body frame, unselected tabs with their captions,
 * the selected tab with its caption, then the scroll panel and buttons. Outlines come from
 * TabOutline as pixel runs, button faces from GradientFill bands and pictures from
 * cImageManipulation keyed on MaskColor.
 */
#include "drawing/TabStripPainter.h"

#include "drawing/GradientFill.h"
#include "drawing/TabGeometry.h"
#include "drawing/TabOutline.h"
#include "drawing/cImageManipulation.h"
#include "tabmodel/TabColor.h"
#include "tabmodel/TabStripModel.h"

#include <QPainter>
#include <QPolygon>

namespace Wendle {

namespace {

// Runs are filled in order, so a later run such as the hot strip covers an earlier frame line.
void fillRuns(QPainter &painter, const QVector<PixelRun> &runs)
{
    for (const PixelRun &run : runs)
        painter.fillRect(run.rect, run.color);
}

void frameRect(QPainter &painter, const QRect &rect, const QColor &color)
{
    // Filling the four one-pixel edges colours exactly the rectangle's inclusive border pixels,
    // independent of the painter's pen.
    painter.fillRect(QRect(rect.topLeft(), rect.topRight()), color);
    painter.fillRect(QRect(rect.bottomLeft(), rect.bottomRight()), color);
    painter.fillRect(QRect(rect.topLeft(), rect.bottomLeft()), color);
    painter.fillRect(QRect(rect.topRight(), rect.bottomRight()), color);
}

TabOutline::Colors outlineColors(const TabStripProperties &props)
{
    return {props.FrameColor, props.TabHotStripColor, props.BackColor};
}

QColor captionColor(const TabStripModel &model, const TabPaintState &state, int index)
{
    const TabStripProperties &props = model.properties();
    // Disabled wins over hot, and hot over selected: the selected tab under the mouse shows
    // ForeColorHot.
    if (!model.tab(index).TabEn)
        return props.ForeColorDisabled;
    if (index == state.hotTab)
        return props.ForeColorHot;
    return index == props.SelectedTab ? props.ForeColorActive : props.ForeColor;
}

/// A filled triangle pointing away from the button's centre in the given direction.
QPolygon arrow(const QRect &button, Qt::ArrowType direction)
{
    const QPoint c = button.center();
    // The arrow scales with the button: an 18×18 button gives r = 4, so a left arrow's tip is at
    // c.x − 2 and its base spans c.y − 4 to c.y + 4 at c.x + 2.
    const int r = qMax(2, qMin(button.width(), button.height()) / 4);
    switch (direction) {
    case Qt::LeftArrow:
        return QPolygon({QPoint(c.x() - r / 2, c.y()), QPoint(c.x() + r / 2, c.y() - r),
                         QPoint(c.x() + r / 2, c.y() + r)});
    case Qt::RightArrow:
        return QPolygon({QPoint(c.x() + r / 2, c.y()), QPoint(c.x() - r / 2, c.y() - r),
                         QPoint(c.x() - r / 2, c.y() + r)});
    case Qt::UpArrow:
        return QPolygon({QPoint(c.x(), c.y() - r / 2), QPoint(c.x() - r, c.y() + r / 2),
                         QPoint(c.x() + r, c.y() + r / 2)});
    default:
        return QPolygon({QPoint(c.x(), c.y() + r / 2), QPoint(c.x() - r, c.y() - r / 2),
                         QPoint(c.x() + r, c.y() - r / 2)});
    }
}

void drawScrollButton(QPainter &painter, const TabStripProperties &props, const QRect &button, bool pressed,
                      bool enabled, Qt::ArrowType direction)
{
    const bool row = direction == Qt::LeftArrow || direction == Qt::RightArrow;
    // Buttons in a row shade across their height, stacked ones across their width.
    const Qt::Orientation gradient = row ? Qt::Vertical : Qt::Horizontal;
    // Darker at the far edge looks raised; a pressed button turns the gradient round.
    QColor far = TabColor::darken(props.BackColorScroll, 30);
    QColor nearEdge = TabColor::lighten(props.BackColorScroll, 30);
    if (pressed)
        std::swap(far, nearEdge);
    // Bands start at the bottom or right edge with far, and the extent is the button's own size,
    // so the colour reaches about nearEdge at the opposite edge.
    fillRuns(painter,
             GradientFill::bands(far, nearEdge, button, row ? button.height() : button.width(), gradient));
    frameRect(painter, button, props.FrameColor);
    // A disabled button keeps its arrow, drawn in a lightened frame colour.
    const QColor arrowColor = enabled ? props.ScrollArrowColor : TabColor::lighten(props.FrameColor, 40);
    painter.setPen(arrowColor);
    painter.setBrush(arrowColor);
    painter.drawPolygon(arrow(button, direction));
}

} // namespace

void TabStripPainter::paint(QPainter &painter, const TabStripModel &model, const TabGeometry &geometry,
                            const TabPaintState &state)
{
    const TabStripProperties &props = model.properties();
    painter.fillRect(geometry.clientRect(), props.BackColor);
    frameRect(painter, geometry.body(), props.FrameColor);
    const int selected = props.SelectedTab;
    for (int i = geometry.firstShown(); i <= geometry.lastShown(); ++i) {
        if (i == selected)
            continue;
        drawUnSelectedTab(painter, model, geometry, state, i);
        drawCaption(painter, model, geometry, state, i);
    }
    // The selected tab comes last: its grown outline overlaps its neighbours' edges.
    if (geometry.isShown(selected)) {
        drawSelectedTab(painter, model, geometry, state, selected);
        drawCaption(painter, model, geometry, state, selected);
    }
    if (geometry.scrollButtons())
        drawScrollButtons(painter, model, geometry, state);
}

void TabStripPainter::drawUnSelectedTab(QPainter &painter, const TabStripModel &model,
                                        const TabGeometry &geometry, const TabPaintState &state, int index)
{
    // hotTab is 0 when the mouse is over no enabled tab, which matches no 1-based index.
    const bool strip = index == state.hotTab;
    fillRuns(painter, TabOutline::unselected(geometry.tabArea(index), geometry.alignment(), strip,
                                             outlineColors(model.properties())));
}

void TabStripPainter::drawSelectedTab(QPainter &painter, const TabStripModel &model,
                                      const TabGeometry &geometry, const TabPaintState &state, int index)
{
    // The selected tab's hot strip follows the focus, not the mouse.
    fillRuns(painter, TabOutline::selected(geometry.tabArea(index), geometry.alignment(), state.hasFocus,
                                           outlineColors(model.properties())));
}

void TabStripPainter::drawCaption(QPainter &painter, const TabStripModel &model, const TabGeometry &geometry,
                                  const TabPaintState &state, int index)
{
    const cTabs &tab = model.tab(index);
    const QImage &picture = tab.TabIcon;
    // Only a picture taller than 1 pixel is drawn, the same test tabWidth uses when it makes room
    // for one.
    const bool hasPicture = picture.height() > 1;
    if (hasPicture) {
        const QPoint at = geometry.picturePos(index, picture.size());
        // The whole picture is drawn from its corner; MaskColor pixels leave the tab behind them
        // visible.
        cImageManipulation::PaintTransparentPicture(painter, picture, at.x(), at.y(), picture.width(),
                                                    picture.height(), 0, 0, model.properties().MaskColor);
    }
    painter.setFont(model.properties().Font);
    painter.setPen(captionColor(model, state, index));
    // The caption rectangle already leaves room for the picture; mnemonic markers show as
    // underlines.
    painter.drawText(geometry.captionRect(index, hasPicture ? picture.width() : 0),
                     Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, tab.TabCaption);
}

void TabStripPainter::drawScrollButtons(QPainter &painter, const TabStripModel &model,
                                        const TabGeometry &geometry, const TabPaintState &state)
{
    const TabStripProperties &props = model.properties();
    const bool row = Wendle::isHorizontal(geometry.alignment());
    // Clearing the panel first hides the part of any tab reaching under the buttons.
    painter.fillRect(geometry.picBlank(), props.BackColor);
    // Left or up is enabled once the strip has scrolled past tab 1.
    drawScrollButton(painter, props, geometry.pLeftUp(), state.leftPressed, geometry.firstShown() > 1,
                     row ? Qt::LeftArrow : Qt::UpArrow);
    drawScrollButton(painter, props, geometry.pRightDown(), state.rightPressed, geometry.rightButtonEnabled(),
                     row ? Qt::RightArrow : Qt::DownArrow);
}

} // namespace Wendle
