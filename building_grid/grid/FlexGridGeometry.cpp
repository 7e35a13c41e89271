/*
 * Keeps cumulative pixel boundaries for a model's rows and columns and answers hit tests by binary
 * search over them; update rebuilds both tables only when the model, its geometry revision or a
 * resolution changed.
 */
#include "grid/FlexGridGeometry.h"

#include "grid/FlexGridModel.h"

#include <algorithm>
#include <cmath>

namespace lorvane {

void FlexGridGeometry::update(const FlexGridModel &model, int dpiX, int dpiY)
{
    if (m_model == &model && m_revision == model.geometryRevision() && m_dpiX == dpiX && m_dpiY == dpiY)
        return;
    build(m_colPos, model.cols(), dpiX, &FlexGridModel::colWidth, model);
    build(m_rowPos, model.rows(), dpiY, &FlexGridModel::rowHeight, model);
    m_model = &model;
    m_revision = model.geometryRevision();
    m_dpiX = dpiX;
    m_dpiY = dpiY;
}

void FlexGridGeometry::build(QVector<int> &positions, int count, int dpi,
                             int (FlexGridModel::*size)(int) const, const FlexGridModel &model)
{
    positions.resize(count + 1);
    // Sizes are summed in twips and each boundary converted alone, so rounding never accumulates:
    // at 96 dpi three 10-twip columns give boundaries 0, 1, 1, 2 rather than three one-pixel
    // columns.
    qint64 twips = 0;
    positions[0] = 0;
    for (int i = 0; i < count; ++i) {
        twips += (model.*size)(i);
        positions[i + 1] = twipsToPixels(twips, dpi);
    }
}

int FlexGridGeometry::indexAt(const QVector<int> &positions, int pixel)
{
    // Pixels left of 0 or at or past the final boundary lie outside every row or column.
    if (pixel < 0 || pixel >= positions.back())
        return -1;
    // The last boundary at or before the pixel; equal boundaries (zero sizes) resolve to the
    // last of them, which is the one with a real extent.
    const auto it = std::upper_bound(positions.begin(), positions.end(), pixel);
    return int(it - positions.begin()) - 1;
}

int FlexGridGeometry::twipsToPixels(qint64 twips, int dpi)
{
    // 1440 twips make an inch, so 1440 twips at 96 dpi round to 96 pixels.
    return int(std::llround(double(twips) * dpi / 1440.0));
}

int FlexGridGeometry::pixelsToTwips(int pixels, int dpi)
{
    // A zero resolution gives 0 instead of dividing by zero.
    return dpi > 0 ? int(std::llround(double(pixels) * 1440.0 / dpi)) : 0;
}

} // namespace lorvane
