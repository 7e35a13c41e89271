/*
 * Shows a BuildAdmin's pages in a child viewport with a horizontal and a vertical scroll bar,
 * while PreviewLayout holds all the geometry. Each change of view runs syncPaper, then layout,
 * then applyBars, then a repaint. Moving a bar by hand scrolls the layout. m_applyingBars keeps
 * the bar updates made by applyBars from feeding back into the layout. The viewport hands its
 * painting to paintViewport, which replays the page of each visible slot through the admin. Mouse
 * presses and releases reach the surface through an event filter on the viewport.
 */
#include "preview/PreviewSurface.h"

#include "preview/BuildAdmin.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace pagemont {

namespace {

// Converts a logical dpi into twips per pixel, for example 1440 / 96 = 15 at 96 dpi.
constexpr double TwipsPerInch = 1440.0;
const QColor DeskColour(0x80, 0x80, 0x80);

/// The viewport: all painting is the surface's, so that a grab of it shows what a user sees.
class BackscreenWidget : public QWidget
{
public:
    // The surface is the Qt parent, so the viewport is deleted with it; m_surface does not own the
    // surface.
    explicit BackscreenWidget(PreviewSurface *surface) : QWidget(surface), m_surface(surface)
    {
        setObjectName(QStringLiteral("Backscreen"));
        // Qt does not clear the background before painting, because paintViewport fills the whole
        // exposed rectangle with DeskColour first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(false);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        // Passes on only the exposed rectangle, so that slots outside it are skipped.
        m_surface->paintViewport(painter, event->rect());
    }

private:
    PreviewSurface *m_surface;
};

} // namespace

// syncPaper runs at the end so the layout knows the paper and page count before the first resize.
PreviewSurface::PreviewSurface(BuildAdmin *admin, QWidget *parent)
    : QWidget(parent), m_admin(admin), m_backscreen(new BackscreenWidget(this)),
      m_hbar(new QScrollBar(Qt::Horizontal, this)), m_vbar(new QScrollBar(Qt::Vertical, this))
{
    m_hbar->setObjectName(QStringLiteral("Hbar"));
    m_vbar->setObjectName(QStringLiteral("Vbar"));
    m_backscreen->installEventFilter(this);
    // applyBars calls setValue with m_applyingBars set, and this guard stops those values from
    // being sent back to scrollTo. Only a move made by the user scrolls the layout here.
    connect(m_hbar, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_applyingBars)
            return;
        m_layout.scrollTo(Qt::Horizontal, value);
        m_backscreen->update();
    });
    connect(m_vbar, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_applyingBars)
            return;
        m_layout.scrollTo(Qt::Vertical, value);
        m_backscreen->update();
    });
    // m_admin is a QPointer, and every use below checks it for null. Without an admin the surface
    // only paints the desk and an icon frame.
    if (m_admin)
        connect(m_admin, &BuildAdmin::pagesChanged, this, [this] { OnDraw(); });
    syncPaper();
}

// Sends the paper size and page count to the layout, then the viewport size in pixels with twips
// per pixel on each axis. qMax(1, …) avoids dividing by a zero dpi.
void PreviewSurface::syncPaper()
{
    if (m_admin) {
        m_layout.setPaper(m_admin->myWidth(), m_admin->myHeight());
        m_layout.setTotalPages(m_admin->Totalpages());
    }
    const double sx = TwipsPerInch / qMax(1, m_backscreen->logicalDpiX());
    const double sy = TwipsPerInch / qMax(1, m_backscreen->logicalDpiY());
    m_layout.setViewport(QSizeF(m_backscreen->size()), sx, sy);
}

// applyBars runs after layout so the bars show the new range and position before the repaint.
void PreviewSurface::relayout()
{
    syncPaper();
    m_layout.layout();
    applyBars();
    m_backscreen->update();
}

// The pan goes back to the top-left only when ReSetLeftTop is set. arrange picks the slot grid,
// and fit then picks the zoom for that grid. relayout syncs the paper again before laying out.
void PreviewSurface::arrangeAndFit(OrderStyle style, bool fit)
{
    syncPaper();
    if (m_resetLeftTop)
        m_layout.resetPan();
    m_layout.arrange(style);
    if (fit)
        m_layout.fit();
    relayout();
}

// The range is set before the value, so the new value is not clamped to the old range.
void PreviewSurface::applyBars()
{
    m_applyingBars = true;
    const auto apply = [](QScrollBar *qbar, const PreviewLayout::ScrollBar &bar) {
        qbar->setEnabled(bar.enabled);
        qbar->setRange(0, bar.maximum);
        qbar->setPageStep(bar.largeChange);
        qbar->setSingleStep(bar.smallChange);
        qbar->setValue(bar.value);
    };
    apply(m_hbar, m_layout.hbar());
    apply(m_vbar, m_layout.vbar());
    m_applyingBars = false;
}

void PreviewSurface::showPage()
{
    arrangeAndFit(OrderStyle::One, false);
}

void PreviewSurface::showWholePage()
{
    arrangeAndFit(OrderStyle::Whole, true);
}

// Only 2, 4 and 6 change the arrangement. Any other count, such as 3, keeps the current one but
// still refits the zoom.
void PreviewSurface::showMuliPage(int nPages)
{
    OrderStyle style = m_layout.arrangement();
    if (nPages == 2)
        style = OrderStyle::Two;
    else if (nPages == 4)
        style = OrderStyle::Four;
    else if (nPages == 6)
        style = OrderStyle::Six;
    arrangeAndFit(style, true);
}

void PreviewSurface::showAllPage()
{
    // Columns are counted at the present zoom; the zoom then fits that grid.
    arrangeAndFit(OrderStyle::Multiple, true);
}

void PreviewSurface::zoomIn()
{
    m_layout.setK(m_layout.k() * 2);
    relayout();
}

void PreviewSurface::zoomOut()
{
    m_layout.setK(m_layout.k() / 2);
    relayout();
}

// A z of zero or below is ignored. For example, z = 2 makes k = 0.5, and at 96 dpi paintViewport
// then draws 1 / (0.5 × 15) ≈ 0.133 pixels per twip.
void PreviewSurface::setDispScale(double z)
{
    if (z > 0) {
        m_layout.setK(1.0 / z);
        relayout();
    }
}

void PreviewSurface::Minimum()
{
    scaleBy(0.9);
}

void PreviewSurface::Maximum()
{
    scaleBy(1.1);
}

// Only the admin's table is rescaled here; the surface does not lay out again by itself.
void PreviewSurface::scaleBy(double factor)
{
    if (m_admin)
        m_admin->scaleTable(factor);
}

// In pan mode a drag moves the view when the button is released; eventFilter handles this.
void PreviewSurface::Pan()
{
    m_pan = true;
    m_backscreen->setCursor(Qt::OpenHandCursor);
}

void PreviewSurface::setMouse()
{
    m_pan = false;
    m_backscreen->setCursor(Qt::ArrowCursor);
}

void PreviewSurface::OnDraw()
{
    relayout();
}

// Only stores the style in the layout. It takes effect at the next relayout, for example through
// OnDraw.
void PreviewSurface::SetShowStyle(int nPages, int nStartPage, int nEndPage)
{
    m_layout.setShowStyle(nPages, nStartPage, nEndPage);
}

// Width and height are swapped only when the orientation really changes and an admin exists. For
// example, 12240 × 15840 becomes 15840 × 12240 when switching to landscape.
void PreviewSurface::VerticalDir(bool portrait)
{
    if (portrait != m_portrait && m_admin) {
        const int width = m_admin->myWidth();
        m_admin->setMyWidth(m_admin->myHeight());
        m_admin->setMyHeight(width);
    }
    m_portrait = portrait;
    OnDraw();
}

void PreviewSurface::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // In "small" mode the bars are hidden and the viewport takes the whole widget. The bars are
    // still given their geometry.
    const bool small = m_admin && m_admin->property("strSCliectRect").toString() == QLatin1String("small");
    m_hbar->setVisible(!small);
    m_vbar->setVisible(!small);
    m_backscreen->setGeometry(0, 0, qMax(1, width() - (small ? 0 : bar)),
                              qMax(1, height() - (small ? 0 : bar)));
    // Each bar stops one bar width short of the other, which leaves a square of bar × bar at the
    // bottom-right corner uncovered.
    m_hbar->setGeometry(0, height() - bar, qMax(1, width() - bar), bar);
    m_vbar->setGeometry(width() - bar, 0, bar, qMax(1, height() - bar));
    OnDraw();
}

// The desk is filled first. Without an admin, or in "small" mode, only an icon frame is drawn.
void PreviewSurface::paintViewport(QPainter &painter, const QRect &clip) const
{
    painter.fillRect(clip, DeskColour);
    if (!m_admin || m_admin->property("strSCliectRect").toString() == QLatin1String("small")) {
        painter.setPen(Qt::black);
        painter.drawRect(QRect(2, 2, 32, 32)); // the icon frame
        return;
    }
    // Pixels per twip at this zoom, the inverse of k × twips per pixel. Page painting works in
    // twips, so this scale maps them onto the screen.
    const double scaleX = 1.0 / (m_layout.k() * TwipsPerInch / qMax(1, m_backscreen->logicalDpiX()));
    const double scaleY = 1.0 / (m_layout.k() * TwipsPerInch / qMax(1, m_backscreen->logicalDpiY()));
    for (int slot = 0; slot < m_layout.slotCount(); ++slot) {
        const QRect r = m_layout.slotPixels(slot).toRect();
        if (!r.intersects(clip))
            continue;
        painter.fillRect(r, Qt::white);
        painter.setPen(Qt::black);
        painter.drawRect(r.adjusted(-1, -1, 0, 0));
        // A page of 0 means the slot has no page, so it stays blank white paper with its frame.
        const int page = m_layout.pageOfSlot(slot, m_admin->Currentpage());
        if (page == 0)
            continue;
        // save and restore keep one slot's clip and transform from carrying over into the next
        // slot.
        painter.save();
        painter.setClipRect(r);
        painter.translate(r.topLeft());
        painter.scale(scaleX, scaleY);
        m_admin->paintPage(page, painter);
        painter.restore();
    }
}

// Only the viewport's events are handled here, and every event is still passed on to the base
// filter. The press point is kept in pixels for the pan. Click(2) is sent only when a right press
// lands on a slot, while MouseUp(2) is sent for every right release.
bool PreviewSurface::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_backscreen)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_downAt = mouse->position();
        if (mouse->button() == Qt::RightButton && m_layout.slotAt(mouse->position()) >= 0)
            emit Click(2);
        if (m_pan)
            m_backscreen->setCursor(Qt::ClosedHandCursor);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_pan) {
            // Both points are converted to logical units and the view is panned once by their
            // difference. The view does not follow the mouse during the drag.
            const QPointF from = m_layout.toLogical(m_downAt);
            const QPointF to = m_layout.toLogical(mouse->position());
            m_layout.panBy(to.x() - from.x(), to.y() - from.y());
            m_backscreen->setCursor(Qt::OpenHandCursor);
            m_backscreen->update();
        }
        if (mouse->button() == Qt::RightButton)
            emit MouseUp(2);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pagemont
