#pragma once

#include "pagemont_export.h"

#include <QSizeF>

namespace pagemont {

class PageSetupForm;

/**
 * The four margin guides on the page setup dialog's page picture, without widgets: where they
 * stand in pixels, which one is under the pointer, and the margin a dropped guide gives.
 * Guides 0 and 2 are the top and bottom margins (horizontal lines), 1 and 3 the left and
 * right (vertical lines). Margins are in the dialog's units (284 to 10 mm).
 */
class PAGEMONT_INTERNAL_EXPORT MarginGuides
{
public:
    /// The picture is pixels large and shows a paper widthMm wide.
    MarginGuides(QSizeF pixels, double widthMm);

    /// The guide's place: y for guides 0 and 2, x for 1 and 3.
    double position(int guide, const double margins[4]) const;
    /// The guide within 3 pixels of the point, or -1.
    int guideAt(double x, double y, const double margins[4]) const;
    static bool horizontal(int guide) { return guide % 2 == 0; }
    /// The margin of a guide dropped at the point: its distance from its page edge.
    double marginAt(int guide, double x, double y) const;
    /// The margin box's text after a drop: margin ÷ 284 as "0.00", times 10, then " mm".
    static QString boxText(double margin);
    /// Which margin of PageSetupForm (Top, Buttom, Left, Right) a guide moves.
    static int marginOf(int guide);

private:
    QSizeF m_pixels;
    double m_scale; ///< pixels per dialog unit
};

} // namespace pagemont
