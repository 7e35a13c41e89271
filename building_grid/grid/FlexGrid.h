#pragma once

#include "lorvane_export.h"

#include "grid/FlexGridGeometry.h"
#include "grid/FlexGridModel.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QRect>

class QPainter;

namespace lorvane {

/**
 * The scrolling view of a FlexGridModel: paints the visible cells, merged blocks once,
 * and turns mouse input into current-cell changes and click signals.
 *
 * The view converts twips to pixels with the widget's logical resolution and keeps the
 * model's width() equal to the viewport width in twips. Pixel coordinates of rowAt(),
 * colAt(), cellRect() and of the mouse signals are viewport pixels (scrolling applied).
 * Model changes only schedule a repaint (QWidget::update), so bulk changes coalesce.
 *
 * The grid operations callers use are forwarded to the model, so callers may hold either.
 * The grid's width in twips is gridWidth(): QWidget::width() keeps its pixel meaning.
 */
class LORVANE_EXPORT FlexGrid : public QAbstractScrollArea
{
    Q_OBJECT
public:
    /// A view with a model of its own.
    explicit FlexGrid(QWidget *parent = nullptr);
    /// A view of model, which the caller keeps alive for the view's lifetime.
    explicit FlexGrid(FlexGridModel *model, QWidget *parent = nullptr);

    FlexGridModel *model() const { return m_model; }

    int rows() const { return m_model->rows(); }
    void setRows(int rows) { m_model->setRows(rows); }
    int cols() const { return m_model->cols(); }
    void setCols(int cols) { m_model->setCols(cols); }
    int row() const { return m_model->row(); }
    void setRow(int row) { m_model->setRow(row); }
    int col() const { return m_model->col(); }
    void setCol(int col) { m_model->setCol(col); }
    QString textMatrix(int row, int col) const { return m_model->textMatrix(row, col); }
    void setTextMatrix(int row, int col, const QString &text) { m_model->setTextMatrix(row, col, text); }
    int colWidth(int col) const { return m_model->colWidth(col); } ///< twips
    void setColWidth(int col, int twips) { m_model->setColWidth(col, twips); }
    int rowHeight(int row) const { return m_model->rowHeight(row); } ///< twips
    void setRowHeight(int row, int twips) { m_model->setRowHeight(row, twips); }
    /// The grid's width in twips, as sized by its parent even when never shown.
    int gridWidth();
    /**
     * Brings the grid's geometry up to date with sizes set while it (or an ancestor) was hidden.
     * Qt holds resize events back until a widget is shown, so a host that sizes the control and
     * lays out a building before showing it would otherwise lay out at the initial width.
     * Activates the ancestors' layouts and delivers the held-back resize events, top down.
     */
    void applyPendingResize();
    int mergeCells() const { return m_model->mergeCells(); }
    bool mergeRow(int row) const { return m_model->mergeRow(row); }
    bool mergeCol(int col) const { return m_model->mergeCol(col); }
    void clear() { m_model->clear(); }
    void refresh() { m_model->refresh(); }

    /// The row under viewport pixel y, -1 outside the cells.
    int rowAt(int y) const;
    /// The column under viewport pixel x, -1 outside the cells.
    int colAt(int x) const;
    /// The cell's own rectangle in viewport pixels; empty when out of range.
    QRect cellRect(int row, int col) const;
    /// The rectangle of the merged block holding the cell, in viewport pixels.
    QRect spanRect(int row, int col) const;
    /// Twips from the visible area's left edge to the current cell: scrolled-off columns do not count.
    int cellLeft() const;
    /// Twips from the visible area's top edge to the current cell: scrolled-off rows do not count.
    int cellTop() const;

    int twipsToPixelsX(int twips) const;
    int twipsToPixelsY(int twips) const;
    int pixelsToTwipsX(int pixels) const;
    int pixelsToTwipsY(int pixels) const;

signals:
    /// Left button pressed and released over a cell (the current cell).
    void cellClicked(int row, int col);
    void cellDoubleClicked(int row, int col);
    /// Every button press, before any other handling; pos in viewport pixels.
    void mousePressed(Qt::MouseButton button, QPoint pos);
    /// The current cell changed by mouse.
    void enterCell(int row, int col);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void init();
    const FlexGridGeometry &cellGeometry() const;
    QPoint scrollOffset() const;
    QRect contentRect(const FlexSpan &span) const;
    bool pressCell(QMouseEvent *event);
    void onModelChanged();
    void updateScrollBars();
    void paintSpan(QPainter &painter, const FlexSpan &span) const;
    void paintText(QPainter &painter, const QRect &rect, const FlexCell &cell) const;

    FlexGridModel *m_model = nullptr;
    mutable FlexGridGeometry m_geometry;
    quint64 m_scrollRevision = ~quint64(0);
    bool m_clickPending = false;
};

} // namespace lorvane

// Hosts name these as they did before the library had a namespace.
using lorvane::FlexGrid;
