/*
 * Computes the preview's geometry without a widget. Paper, viewport and page total feed arrange,
 * which chooses columns and rows; fit or setK sets the zoom divisor k. layout then derives the
 * scroll bars from both. slotRect, slotPixels and slotAt map between slots, logical twips and
 * pixels, shifted by the pan that scrollTo and panBy change. Multiple counts columns at the
 * current k, so arrange and layout must be called again after a zoom change.
 */
#include "preview/PreviewLayout.h"

#include <cmath>

namespace pagemont {

void PreviewLayout::setPaper(int myWidth, int myHeight)
{
    // Clamped to at least 1, so arrange and fit never divide by zero.
    m_width = qMax(1, myWidth);
    m_height = qMax(1, myHeight);
}

void PreviewLayout::setViewport(QSizeF pixels, double twipsPerPixelX, double twipsPerPixelY)
{
    m_pixels = pixels;
    m_tppX = twipsPerPixelX;
    m_tppY = twipsPerPixelY;
}

QSizeF PreviewLayout::viewportLogical() const
{
    return QSizeF(m_pixels.width() * m_tppX * m_k, m_pixels.height() * m_tppY * m_k);
}

void PreviewLayout::arrange(OrderStyle style)
{
    m_style = style;
    switch (style) {
    case OrderStyle::Two:
        // Portrait or square paper goes side by side; landscape paper is stacked.
        m_columns = m_width <= m_height ? 2 : 1;
        m_rows = m_width <= m_height ? 1 : 2;
        break;
    case OrderStyle::Four:
        m_columns = 2;
        m_rows = 2;
        break;
    case OrderStyle::Six:
        m_columns = 3;
        m_rows = 2;
        break;
    case OrderStyle::Multiple:
        // For example, 800 px at 15 twips per pixel and k 2 gives 24000 logical twips: 11907-wide
        // paper gives 2 columns, and 5 pages give (5-1)/2+1 = 3 rows.
        m_columns = qMax(1, int(viewportLogical().width()) / m_width);
        m_rows = qMax(1, (m_total - 1) / m_columns + 1);
        break;
    default:
        m_columns = 1;
        m_rows = 1;
        break;
    }
}

void PreviewLayout::fit()
{
    // For example, 800 px × 15 − 200 = 11800 over one 11907-wide column gives zx ≈ 0.991. The
    // smaller of zx and zy becomes 1/k; a non-positive scale, from a tiny viewport, keeps k.
    const double zx = (m_pixels.width() * m_tppX - SlotGap) / (double(m_columns) * m_width);
    const double zy = (m_pixels.height() * m_tppY - SlotGap) / (double(m_rows) * m_height);
    const double scale = std::min(zx, zy);
    if (scale > 0)
        m_k = 1.0 / scale;
}

void PreviewLayout::setK(double k)
{
    if (k > 0 && std::isfinite(k))
        m_k = k;
}

namespace {

PreviewLayout::ScrollBar bar(double viewport, int paper, int count, int previous)
{
    PreviewLayout::ScrollBar b;
    // Content allows an extra 400 twips per page, but the bar is enabled only when the bare pages
    // overflow. One bar unit stands for 100 twips, and the old value is clamped into the new
    // range.
    const double content = double(paper + 400) * count;
    if (viewport >= double(paper) * count)
        return b; // disabled, at 0
    b.enabled = true;
    b.maximum = qMax(0, int((content - viewport) / 100));
    b.value = qBound(0, previous, b.maximum);
    b.largeChange = qMax(1, int(viewport * b.maximum / content));
    b.smallChange = qMax(1, b.largeChange / 10);
    return b;
}

} // namespace

void PreviewLayout::layout()
{
    const QSizeF view = viewportLogical();
    m_vbar = bar(view.height(), m_height, m_rows, m_vbar.value);
    m_hbar = bar(view.width(), m_width, m_columns, m_hbar.value);
}

void PreviewLayout::scrollTo(Qt::Orientation orientation, int value)
{
    ScrollBar &b = orientation == Qt::Horizontal ? m_hbar : m_vbar;
    // The pan moves by the difference from the previous value, so pans from dragging and from the
    // bar add up.
    const int d = value - b.value;
    b.value = value;
    if (orientation == Qt::Horizontal)
        m_panX -= d * 100.0;
    else
        m_panY -= d * 100.0;
}

void PreviewLayout::panBy(double dx, double dy)
{
    m_panX += dx;
    m_panY += dy;
}

void PreviewLayout::resetPan()
{
    m_panX = m_panY = 0;
    m_hbar.value = m_vbar.value = 0;
}

QRectF PreviewLayout::slotRect(int slot) const
{
    const int col = slot % m_columns;
    const int row = slot / m_columns;
    return QRectF(col * double(m_width + SlotGap) + m_panX, row * double(m_height + SlotGap) + m_panY,
                  m_width, m_height);
}

QRectF PreviewLayout::slotPixels(int slot) const
{
    const QRectF r = slotRect(slot);
    const double sx = 1.0 / (m_k * m_tppX);
    const double sy = 1.0 / (m_k * m_tppY);
    return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy);
}

QPointF PreviewLayout::toLogical(QPointF pixels) const
{
    return QPointF(pixels.x() * m_tppX * m_k, pixels.y() * m_tppY * m_k);
}

int PreviewLayout::slotAt(QPointF pixels) const
{
    const QPointF p = toLogical(pixels);
    for (int i = 0; i < slotCount(); ++i) {
        if (slotRect(i).contains(p))
            return i;
    }
    return -1;
}

void PreviewLayout::setShowStyle(int nPages, int nStartPage, int nEndPage)
{
    m_show.nPages = qint16(nPages);
    m_show.MinPage = qint16(nStartPage);
    m_show.MaxPage = qint16(nEndPage);
}

int PreviewLayout::pageOfSlot(int slot, int currentPage) const
{
    int page = 0;
    // A one-slot arrangement shows the current page. A stored window's MinPage is 0-based, hence
    // +1. Any page outside 1..m_total gives a blank slot.
    if (slotCount() == 1 && m_style != OrderStyle::Multiple)
        page = currentPage;
    else if (m_show.nPages != 0)
        page = m_show.MinPage + slot + 1;
    else
        page = slot + 1;
    return page >= 1 && page <= m_total ? page : 0;
}

} // namespace pagemont
