/*
 * Paints a FlexGridModel inside a scroll area and turns mouse presses into current-cell moves and
 * click signals. Pixel positions come from a cached FlexGridGeometry that cellGeometry refreshes
 * on demand, and content coordinates become viewport ones by subtracting the scroll bar values. A
 * change signal from the model schedules a repaint and re-ranges the scroll bars only when the
 * geometry revision moved. A click is a left press that landed on a cell followed by a left
 * release, tracked in m_clickPending; a double click cancels the pending click.
 */
#include "grid/FlexGrid.h"

#include "grid/OleColor.h"

#include <QCoreApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace lorvane {

namespace {

constexpr int TextPadding = 2; // pixels between a cell's edge and its text
constexpr int GridLineColor = 0xC0C0C0;

// Any code without a case here, 0 and 9 included, falls back to left and vertically centred.
Qt::Alignment qtAlignment(int flexAlignment)
{
    switch (flexAlignment) {
    case FlexGridModel::AlignLeftCenter:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case FlexGridModel::AlignLeftBottom:
        return Qt::AlignLeft | Qt::AlignBottom;
    case FlexGridModel::AlignCenterTop:
        return Qt::AlignHCenter | Qt::AlignTop;
    case FlexGridModel::AlignCenterCenter:
        return Qt::AlignCenter;
    case FlexGridModel::AlignCenterBottom:
        return Qt::AlignHCenter | Qt::AlignBottom;
    case FlexGridModel::AlignRightTop:
        return Qt::AlignRight | Qt::AlignTop;
    case FlexGridModel::AlignRightCenter:
        return Qt::AlignRight | Qt::AlignVCenter;
    case FlexGridModel::AlignRightBottom:
        return Qt::AlignRight | Qt::AlignBottom;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter; // 0 and 9: general
    }
}

} // namespace

// The view's own model has the view as its QObject parent, so it is deleted with the widget.
FlexGrid::FlexGrid(QWidget *parent) : QAbstractScrollArea(parent), m_model(new FlexGridModel(this))
{
    init();
}

FlexGrid::FlexGrid(FlexGridModel *model, QWidget *parent) : QAbstractScrollArea(parent), m_model(model)
{
    init();
}

void FlexGrid::init()
{
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills every dirty pixel itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(16);
    connect(m_model, &FlexGridModel::changed, this, &FlexGrid::onModelChanged);
    // Gives the model its width in twips before any resize event arrives; resizeEvent keeps it
    // current afterwards.
    m_model->setWidth(pixelsToTwipsX(viewport()->width()));
    updateScrollBars();
}

const FlexGridGeometry &FlexGrid::cellGeometry() const
{
    // update returns at once when model, revision and both resolutions are unchanged, so calling
    // this for every hit test and paint only rebuilds after real size changes.
    m_geometry.update(*m_model, logicalDpiX(), logicalDpiY());
    return m_geometry;
}

QPoint FlexGrid::scrollOffset() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

int FlexGrid::twipsToPixelsX(int twips) const
{
    return FlexGridGeometry::twipsToPixels(twips, logicalDpiX());
}
int FlexGrid::twipsToPixelsY(int twips) const
{
    return FlexGridGeometry::twipsToPixels(twips, logicalDpiY());
}
int FlexGrid::pixelsToTwipsX(int pixels) const
{
    return FlexGridGeometry::pixelsToTwips(pixels, logicalDpiX());
}
int FlexGrid::pixelsToTwipsY(int pixels) const
{
    return FlexGridGeometry::pixelsToTwips(pixels, logicalDpiY());
}

int FlexGrid::rowAt(int y) const
{
    return cellGeometry().rowAt(y + scrollOffset().y());
}
int FlexGrid::colAt(int x) const
{
    return cellGeometry().colAt(x + scrollOffset().x());
}

QRect FlexGrid::contentRect(const FlexSpan &span) const
{
    const FlexGridGeometry &g = cellGeometry();
    // The right and bottom edges stop one pixel before the next boundary, so neighbouring spans'
    // rectangles do not overlap.
    return QRect(QPoint(g.colLeft(span.left), g.rowTop(span.top)),
                 QPoint(g.colLeft(span.right + 1) - 1, g.rowTop(span.bottom + 1) - 1));
}

QRect FlexGrid::cellRect(int row, int col) const
{
    if (row < 0 || row >= m_model->rows() || col < 0 || col >= m_model->cols())
        return {};
    return contentRect(FlexSpan{row, col, row, col}).translated(-scrollOffset());
}

QRect FlexGrid::spanRect(int row, int col) const
{
    if (row < 0 || row >= m_model->rows() || col < 0 || col >= m_model->cols())
        return {};
    return contentRect(m_model->mergedSpan(row, col)).translated(-scrollOffset());
}

int FlexGrid::cellLeft() const
{
    return pixelsToTwipsX(cellGeometry().colLeft(m_model->col()) - scrollOffset().x());
}

int FlexGrid::cellTop() const
{
    return pixelsToTwipsY(cellGeometry().rowTop(m_model->row()) - scrollOffset().y());
}

void FlexGrid::onModelChanged()
{
    // When the revision equals the one the scroll bars were last ranged for, only a repaint is
    // scheduled.
    if (m_model->geometryRevision() != m_scrollRevision)
        updateScrollBars();
    viewport()->update();
}

void FlexGrid::updateScrollBars()
{
    m_scrollRevision = m_model->geometryRevision();
    const FlexGridGeometry &g = cellGeometry();
    const QSize page = viewport()->size();
    // The range is content size minus page size, clamped at 0: 1200 content pixels in an 800-pixel
    // viewport scroll from 0 to 400, a grid smaller than the viewport does not scroll.
    horizontalScrollBar()->setRange(0, std::max(0, g.totalWidth() - page.width()));
    horizontalScrollBar()->setPageStep(page.width());
    verticalScrollBar()->setRange(0, std::max(0, g.totalHeight() - page.height()));
    verticalScrollBar()->setPageStep(page.height());
}

void FlexGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_model->setWidth(pixelsToTwipsX(viewport()->width()));
    updateScrollBars();
}

int FlexGrid::gridWidth()
{
    applyPendingResize();
    return m_model->width();
}

void FlexGrid::applyPendingResize()
{
    // The viewport comes last: a scroll area learns its new size from the viewport's event.
    QList<QWidget *> chain{viewport()};
    // Prepending each ancestor orders the list from the top-level window down to this grid, ending
    // with the viewport.
    for (QWidget *w = this; w; w = w->parentWidget())
        chain.prepend(w);
    for (QWidget *w : std::as_const(chain)) {
        if (w->layout())
            w->layout()->activate();
        // What show() would deliver: resize handlers lay out the children, this grid included.
        if (w->testAttribute(Qt::WA_PendingResizeEvent)) {
            w->setAttribute(Qt::WA_PendingResizeEvent, false);
            // An invalid old size, as for a first resize.
            QResizeEvent event(w->size(), QSize());
            QCoreApplication::sendEvent(w, &event);
        }
    }
}

void FlexGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    // The whole dirty area is first filled with the palette's Dark colour, which is what shows
    // beyond the last row or column.
    painter.fillRect(dirty, palette().color(QPalette::Dark));

    const FlexGridGeometry &g = cellGeometry();
    const QPoint offset = scrollOffset();
    const int firstRow = g.rowAt(dirty.top() + offset.y());
    const int firstCol = g.colAt(dirty.left() + offset.x());
    if (firstRow < 0 || firstCol < 0)
        return; // the dirty area lies beyond the last row or column
    // A bottom or right edge past the grid gives -1, so the last row or column is used instead.
    const int lastRow =
        g.rowAt(dirty.bottom() + offset.y()) < 0 ? g.rows() - 1 : g.rowAt(dirty.bottom() + offset.y());
    const int lastCol =
        g.colAt(dirty.right() + offset.x()) < 0 ? g.cols() - 1 : g.colAt(dirty.right() + offset.x());

    painter.translate(-offset);
    for (int r = firstRow; r <= lastRow; ++r) {
        // Hidden rows are skipped; blocks reaching into them are painted from another row.
        if (m_model->rowHeight(r) == 0)
            continue;
        for (int c = firstCol; c <= lastCol;) {
            const FlexSpan span = m_model->mergedSpan(r, c);
            // A block reaching above the dirty area is painted from its first dirty row.
            if (r == std::max(span.top, firstRow))
                paintSpan(painter, span);
            // Jumping past span.right draws a merged block once per row and skips the cells it
            // covers.
            c = span.right + 1;
        }
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // Pulled in from the right and bottom so the dotted mark lies inside the grid lines
        // paintSpan draws on those edges.
        painter.drawRect(contentRect({row(), col(), row(), col()}).adjusted(0, 0, -2, -2));
    }
}

void FlexGrid::paintSpan(QPainter &painter, const FlexSpan &span) const
{
    const QRect rect = contentRect(span);
    const FlexCell &cell = m_model->cell(span.top, span.left);
    painter.fillRect(rect, oleToColor(cell.backColor, palette()));
    painter.setPen(oleToColor(GridLineColor, palette()));
    // Only the right and bottom edges get a line; the left and top come from the neighbours'
    // lines.
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    if (!cell.text.isEmpty())
        paintText(painter, rect.adjusted(TextPadding, 0, -1 - TextPadding, -1), cell);
}

void FlexGrid::paintText(QPainter &painter, const QRect &rect, const FlexCell &cell) const
{
    QFont textFont = font();
    textFont.setBold(cell.bold);
    painter.setFont(textFont);
    const int flags = int(qtAlignment(cell.alignment));
    // drawText(QRect, …) clips to the rectangle, so long texts never spill into neighbours.
    if (cell.textStyle == FlexGridModel::TextRaised) {
        painter.setPen(palette().color(QPalette::Light));
        // Raised text is drawn first in the Light colour one pixel down and right, then in the
        // cell's colour over it.
        painter.drawText(rect.translated(1, 1), flags, cell.text);
    }
    painter.setPen(oleToColor(cell.foreColor, palette()));
    painter.drawText(rect, flags, cell.text);
}

bool FlexGrid::pressCell(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Emitted for every button before hit testing, even when the press lies outside the cells.
    emit mousePressed(event->button(), pos);
    if (event->button() != Qt::LeftButton)
        return false;
    const int r = rowAt(pos.y());
    const int c = colAt(pos.x());
    if (r < 0 || c < 0)
        return false;
    // Compared before the setters run, so enterCell fires only when the current cell really
    // changed.
    const bool moved = r != m_model->row() || c != m_model->col();
    // The clicked cell itself becomes current, even inside a merged block.
    m_model->beginUpdate();
    m_model->setRow(r);
    m_model->setCol(c);
    m_model->endUpdate();
    if (moved)
        emit enterCell(r, c);
    return true;
}

void FlexGrid::mousePressEvent(QMouseEvent *event)
{
    // True only when a left press hit a cell; the matching release then emits cellClicked for the
    // current cell.
    m_clickPending = pressCell(event);
    event->accept();
}

void FlexGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_clickPending) {
        m_clickPending = false;
        emit cellClicked(m_model->row(), m_model->col());
    }
    event->accept();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The release after a double click is not another click.
    m_clickPending = false;
    // A double click moves the current cell like a press and emits cellDoubleClicked only for a
    // left-button hit on a cell.
    if (pressCell(event))
        emit cellDoubleClicked(m_model->row(), m_model->col());
    event->accept();
}

// The current cell's focus mark follows the keyboard focus.
void FlexGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void FlexGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

} // namespace lorvane
