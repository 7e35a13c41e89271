#include "drawing/TabOutline.h"

#include "tabmodel/TabColor.h"

namespace Wendle {

namespace {

/**
 * Local coordinates of a tab: a runs along the strip from the tab's start, k runs across it
 * from the outer edge (0) towards the body (the open side is at k = depth).
 */
class LocalFrame
{
public:
    LocalFrame(const QRect &area, Wendle::eTabAlignment alignment) : m_area(area), m_alignment(alignment) {}

    int length() const { return (Wendle::isHorizontal(m_alignment) ? m_area.width() : m_area.height()) - 1; }
    int depth() const { return Wendle::isHorizontal(m_alignment) ? m_area.height() : m_area.width(); }

    QPoint map(int a, int k) const
    {
        switch (m_alignment) {
        case Wendle::tBottom:
            return {m_area.left() + a, m_area.bottom() - k};
        case Wendle::tLeft:
            return {m_area.left() + k, m_area.top() + a};
        case Wendle::tRight:
            return {m_area.right() - k, m_area.top() + a};
        case Wendle::tTop:
        default:
            return {m_area.left() + a, m_area.top() + k};
        }
    }

    /// Pixels a0…a1 (inclusive) at depth k.
    PixelRun along(int k, int a0, int a1, const QColor &color) const
    {
        return run(map(a0, k), map(a1, k), color);
    }
    /// Pixels k0…k1 (inclusive) at position a.
    PixelRun across(int a, int k0, int k1, const QColor &color) const
    {
        return run(map(a, k0), map(a, k1), color);
    }

private:
    // QRect::normalized() treats the corners as edges and would drop the end pixels of a run.
    static PixelRun run(const QPoint &p, const QPoint &q, const QColor &color)
    {
        return {QRect(QPoint(qMin(p.x(), q.x()), qMin(p.y(), q.y())),
                      QPoint(qMax(p.x(), q.x()), qMax(p.y(), q.y()))),
                color};
    }

    QRect m_area;
    Wendle::eTabAlignment m_alignment;
};

/// The rounded three-sided outline whose outer edge is at (a0, k0), w long, reaching k0 + h - 1.
void addShape(QVector<PixelRun> &runs, const LocalFrame &frame, int a0, int k0, int w, int h, bool strip,
              const TabOutline::Colors &colors)
{
    runs << frame.across(a0, k0 + 2, k0 + h - 1, colors.frame)
         << frame.along(k0, a0 + 2, a0 + w - 2, colors.frame)
         << frame.across(a0 + w, k0 + 2, k0 + h - 1, colors.frame)
         << frame.along(k0 + 1, a0 + 1, a0 + 1, colors.frame)
         << frame.along(k0 + 1, a0 + w - 1, a0 + w - 1, colors.frame);
    if (!strip)
        return;
    runs << frame.along(k0, a0 + 2, a0 + w - 2, colors.hotStrip)
         << frame.along(k0 + 1, a0 + 1, a0 + w - 1, TabColor::lighten(colors.hotStrip, 20))
         << frame.along(k0 + 2, a0 + 1, a0 + w - 1, TabColor::lighten(colors.hotStrip, 40));
}

} // namespace

QVector<PixelRun> TabOutline::unselected(const QRect &area, Wendle::eTabAlignment alignment, bool strip,
                                         const Colors &colors)
{
    const LocalFrame frame(area, alignment);
    QVector<PixelRun> runs;
    addShape(runs, frame, 0, 0, frame.length(), frame.depth(), strip, colors);
    return runs;
}

QVector<PixelRun> TabOutline::selected(const QRect &area, Wendle::eTabAlignment alignment, bool strip,
                                       const Colors &colors)
{
    const LocalFrame frame(area, alignment);
    QVector<PixelRun> runs;
    addShape(runs, frame, -2, -2, frame.length() + 4, frame.depth() + 2, strip, colors);
    // Clearing the body's frame line under the tab makes the tab open into the body.
    runs << frame.along(frame.depth(), -1, frame.length() + 1, colors.back);
    return runs;
}

} // namespace Wendle
