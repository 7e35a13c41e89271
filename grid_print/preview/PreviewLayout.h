#pragma once

#include "pagemont_export.h"

#include "types/PrintTypes.h"

#include <QRectF>
#include <QSizeF>

namespace pagemont {

/**
 * Where the preview puts its page slots, at what zoom, and what its scroll bars say; no widget.
 *
 * Units: logical twips of the viewport unless a name says pixels. The viewport's logical size is
 * its physical size (pixels × twips per pixel) times the zoom divisor k, so one logical unit is
 * one page twip and the view scale is 1/k. Slots count from 0; pages from 1.
 */
class PAGEMONT_INTERNAL_EXPORT PreviewLayout
{
public:
    /// Gap between slots, and the fit rule's border, twips.
    static constexpr int SlotGap = 200;

    struct ScrollBar
    {
        bool enabled = false;
        int maximum = 0;
        int value = 0;
        int largeChange = 1;
        int smallChange = 1;
        bool operator==(const ScrollBar &) const = default;
    };

    void setPaper(int myWidth, int myHeight);
    int paperWidth() const { return m_width; }
    int paperHeight() const { return m_height; }
    /// The viewport in pixels and the twips one pixel stands for (1440 / dpi).
    void setViewport(QSizeF pixels, double twipsPerPixelX = 15, double twipsPerPixelY = 15);
    void setTotalPages(int total) { m_total = qMax(1, total); }

    /// Columns and rows of the arrangement (Multiple counts what fits at the present zoom).
    void arrange(OrderStyle style);
    OrderStyle arrangement() const { return m_style; }
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    int slotCount() const { return m_columns * m_rows; }

    /// The fit rule: the zoom at which the whole arrangement fits with 200 twips to spare.
    void fit();
    double k() const { return m_k; }
    void setK(double k);

    /// Recomputes the scroll bars (after a change of zoom, arrangement or size).
    void layout();
    const ScrollBar &hbar() const { return m_hbar; }
    const ScrollBar &vbar() const { return m_vbar; }
    /// A scroll bar moved to value: the pages move the other way by 100 twips per unit.
    void scrollTo(Qt::Orientation orientation, int value);

    double panX() const { return m_panX; }
    double panY() const { return m_panY; }
    void panBy(double dx, double dy);
    void resetPan();

    /// The slot's place in the viewport, logical twips.
    QRectF slotRect(int slot) const;
    /// The slot's place in pixels.
    QRectF slotPixels(int slot) const;
    /// A pixel position as logical twips.
    QPointF toLogical(QPointF pixels) const;
    /// The slot under a pixel position, or -1.
    int slotAt(QPointF pixels) const;

    /// The window of pages stored by the preview window (nPages, nStartPage, nEndPage).
    void setShowStyle(int nPages, int nStartPage, int nEndPage);
    const MuliPageType &showStyle() const { return m_show; }
    /**
     * The page (1-based) slot shows, or 0 for a blank slot. One page: the current page. Several:
     * the stored window from nStartPage (0-based) on, or page slot + 1 when no window is stored.
     */
    int pageOfSlot(int slot, int currentPage) const;

    QSizeF viewportLogical() const;

private:
    int m_width = 11907;
    int m_height = 16840;
    QSizeF m_pixels{1, 1};
    double m_tppX = 15;
    double m_tppY = 15;
    int m_total = 1;
    OrderStyle m_style = OrderStyle::One;
    int m_columns = 1;
    int m_rows = 1;
    double m_k = 1.0;
    double m_panX = 0;
    double m_panY = 0;
    ScrollBar m_hbar;
    ScrollBar m_vbar;
    MuliPageType m_show;
};

} // namespace pagemont
