#pragma once

#include "lorvane_export.h"

#include <QVector>
#include <QtGlobal>

namespace lorvane {

class FlexGridModel;

/**
 * Pixel offsets of every row and column boundary of a FlexGridModel, for painting and
 * hit-testing without walking the grid.
 *
 * Boundaries are prefix sums of the twip sizes converted at the given dots per inch
 * (1440 twips per inch), rounded per boundary so that neighbouring cells never overlap
 * or leave gaps. Positions are content pixels: (0, 0) is the grid's top-left corner,
 * before any scrolling. Hidden rows (height 0) have zero extent and are never hit.
 * The offsets are rebuilt only when the model's geometry revision or the resolution changes.
 */
class LORVANE_EXPORT FlexGridGeometry
{
public:
    /// Rebuilds the offsets when the model's sizes or the resolution changed since the last call.
    void update(const FlexGridModel &model, int dpiX, int dpiY);

    int rows() const { return int(m_rowPos.size()) - 1; }
    int cols() const { return int(m_colPos.size()) - 1; }
    int rowTop(int row) const { return m_rowPos[row]; }  ///< row in [0, rows()]
    int colLeft(int col) const { return m_colPos[col]; } ///< col in [0, cols()]
    int totalWidth() const { return m_colPos.back(); }
    int totalHeight() const { return m_rowPos.back(); }

    /// The row whose extent holds content pixel y, -1 outside; O(log rows).
    int rowAt(int y) const { return indexAt(m_rowPos, y); }
    /// The column whose extent holds content pixel x, -1 outside; O(log cols).
    int colAt(int x) const { return indexAt(m_colPos, x); }

    static int twipsToPixels(qint64 twips, int dpi);
    static int pixelsToTwips(int pixels, int dpi);

private:
    static int indexAt(const QVector<int> &positions, int pixel);
    static void build(QVector<int> &positions, int count, int dpi, int (FlexGridModel::*size)(int) const,
                      const FlexGridModel &model);

    QVector<int> m_rowPos{0};
    QVector<int> m_colPos{0};
    const FlexGridModel *m_model = nullptr;
    quint64 m_revision = 0;
    int m_dpiX = 0;
    int m_dpiY = 0;
};

} // namespace lorvane

// Hosts name these as they did before the library had a namespace.
using lorvane::FlexGridGeometry;
