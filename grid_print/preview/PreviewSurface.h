#pragma once

#include "pagemont_export.h"

#include "preview/PreviewLayout.h"

#include <QPointer>
#include <QWidget>

class QScrollBar;

namespace pagemont {

class BuildAdmin;

/**
 * The surface that shows a BuildAdmin's pages: one page, a grid of 2, 4 or 6, as many as fit
 * across, or one whole page, at a zoom, scrolled by bars or dragged in pan mode. It replays the
 * engine's pages through the one page painter and never lays out. Geometry is PreviewLayout's;
 * this class turns events into calls on it and paints only the slots in sight.
 *
 * Zoom is the divisor k of PreviewLayout: DispScale reads k and is set as a magnification.
 */
class PAGEMONT_INTERNAL_EXPORT PreviewSurface : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double DispScale READ DispScale WRITE setDispScale)
    Q_PROPERTY(bool ReSetLeftTop READ ReSetLeftTop WRITE setReSetLeftTop)
public:
    /// admin is kept by the caller and outlives the surface.
    explicit PreviewSurface(BuildAdmin *admin, QWidget *parent = nullptr);

    BuildAdmin *admin() const { return m_admin; }
    const PreviewLayout &layout() const { return m_layout; }
    QScrollBar *Hbar() const { return m_hbar; }
    QScrollBar *Vbar() const { return m_vbar; }
    QWidget *Backscreen() const { return m_backscreen; }

    Q_INVOKABLE void showPage();
    Q_INVOKABLE void showWholePage();
    Q_INVOKABLE void showMuliPage(int nPages);
    Q_INVOKABLE void showAllPage();
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    double DispScale() const { return m_layout.k(); }
    /// Sets the magnification z: k becomes 1 / z.
    void setDispScale(double z);
    /// Column widths and body font × 0.9 (Minimum) or × 1.1 (Maximum), for the next ReDrawZoom.
    Q_INVOKABLE void Minimum();
    Q_INVOKABLE void Maximum();
    Q_INVOKABLE void Pan();
    Q_INVOKABLE void setMouse();
    bool panMode() const { return m_pan; }
    Q_INVOKABLE void OnDraw();
    Q_INVOKABLE void SetShowStyle(int nPages, int nStartPage, int nEndPage);
    Q_INVOKABLE int WindowPages() const { return m_layout.showStyle().nPages; }
    Q_INVOKABLE int WindowMinPage() const { return m_layout.showStyle().MinPage; }
    Q_INVOKABLE int WindowMaxPage() const { return m_layout.showStyle().MaxPage; }
    OrderStyle WindowOrderStyle() const { return m_layout.arrangement(); }
    bool ReSetLeftTop() const { return m_resetLeftTop; }
    void setReSetLeftTop(bool reset) { m_resetLeftTop = reset; }
    /// Turns the paper when the orientation differs from the one stored (portrait at first).
    Q_INVOKABLE void VerticalDir(bool portrait);

    /// Paints the viewport: the slots in sight of clip (pixels), each with its page.
    void paintViewport(QPainter &painter, const QRect &clip) const;

signals:
    /// The right button (2) went down on a page slot.
    void Click(int Button);
    /// The right button (2) came up.
    void MouseUp(int Button);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void syncPaper();
    void relayout();
    void arrangeAndFit(OrderStyle style, bool fit);
    void applyBars();
    void scaleBy(double factor);

    QPointer<BuildAdmin> m_admin;
    PreviewLayout m_layout;
    QWidget *m_backscreen;
    QScrollBar *m_hbar;
    QScrollBar *m_vbar;
    bool m_pan = false;
    bool m_resetLeftTop = false;
    bool m_portrait = true;
    bool m_applyingBars = false;
    QPointF m_downAt;
};

} // namespace pagemont
