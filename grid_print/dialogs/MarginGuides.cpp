/*
 * Converts between the page picture's pixels and margin units, using one scale fixed at
 * construction. position places a guide from a margin, guideAt hit-tests the pointer against the
 * guides, and marginAt turns a drop point back into a margin.
 */
#include "dialogs/MarginGuides.h"

#include "dialogs/SettingsForms.h"

#include <QString>

#include <cmath>

namespace pagemont {

// A 400-pixel picture of 210 mm paper gives 400 / 5964 ≈ 0.067 pixels per unit, so a 284-unit
// margin lies about 19 pixels in. A width of 0 or less gives scale 0, and marginAt then returns 0.
MarginGuides::MarginGuides(QSizeF pixels, double widthMm)
    : m_pixels(pixels), m_scale(widthMm > 0 ? pixels.width() / (widthMm * PageSetupForm::UnitsPerMm) : 0)
{}

int MarginGuides::marginOf(int guide)
{
    // The guide order top, left, bottom, right differs from the enum's order Top, Buttom, Left,
    // Right.
    static const int margins[4] = {PageSetupForm::Top, PageSetupForm::Left, PageSetupForm::Buttom,
                                   PageSetupForm::Right};
    return margins[guide & 3];
}

double MarginGuides::position(int guide, const double margins[4]) const
{
    const double m = margins[marginOf(guide)] * m_scale;
    switch (guide) {
    case 0:
        return m;
    case 1:
        return m;
    case 2:
        return m_pixels.height() - m;
    default:
        return m_pixels.width() - m;
    }
}

int MarginGuides::guideAt(double x, double y, const double margins[4]) const
{
    for (int g = 0; g < 4; ++g) {
        const double along = horizontal(g) ? y : x;
        // Guides are tried in index order, so where two lie within reach, the lower index wins.
        if (std::abs(along - position(g, margins)) <= 3)
            return g;
    }
    return -1;
}

double MarginGuides::marginAt(int guide, double x, double y) const
{
    if (m_scale <= 0)
        return 0;
    switch (guide) {
    case 0:
        return y / m_scale;
    case 1:
        return x / m_scale;
    case 2:
        return (m_pixels.height() - y) / m_scale;
    default:
        return (m_pixels.width() - x) / m_scale;
    }
}

QString MarginGuides::boxText(double margin)
{
    const double rounded = QString::number(margin / 284, 'f', 2).toDouble();
    return QString::number(rounded * 10, 'g', 10) + QStringLiteral(" mm");
}

} // namespace pagemont
