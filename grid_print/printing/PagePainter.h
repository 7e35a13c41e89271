#pragma once

#include "pagemont_export.h"

#include <QtGlobal>

class QBrush;
class QColor;
class QPainter;
class QPen;

namespace pagemont {

class PageStore;
struct Lineobj;

/**
 * The one way a stored page reaches any surface: the preview, the printer, PDF export and the
 * tests all paint through paintPage.
 *
 * The painter's coordinates must be page twips from the top-left corner of the paper; the
 * caller sets the transform (zoom, device resolution, slot position). Fonts are sized in those
 * twips, so text scales with the transform like every other item.
 */
class PAGEMONT_INTERNAL_EXPORT PagePainter
{
public:
    /// Paints page (1-based, within 1 … Totalpages) of store; "[Pages]" shows Totalpages.
    static void paintPage(const PageStore &store, int page, QPainter &painter);

    /// 0x00BBGGRR as a colour.
    static QColor colour(quint32 bgr);
    static QPen pen(const Lineobj &line);
    static QBrush brush(const Lineobj &line);

    /// Twips per pixel of a line width: the older printouts' pixels were those of a 96 dpi screen.
    static constexpr double TwipsPerPixel = 15.0;
};

} // namespace pagemont
