#pragma once

#include "lorvane_export.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <utility>

namespace lorvane {

/// One cell's content and formatting as the grid holds it.
struct LORVANE_EXPORT FlexCell
{
    QString text;
    quint32 foreColor = 0x000000; ///< OLE colour 0x00BBGGRR
    quint32 backColor = 0xFFFFFF; ///< OLE colour 0x00BBGGRR
    int alignment = 0;            ///< 0 = general (left, centred vertically), 4 = centred both ways
    int textStyle = 0;            ///< 0 = flat, 1 = raised
    bool bold = false;
};

/// A rectangle of cells shown as one merged cell (inclusive bounds).
struct LORVANE_EXPORT FlexSpan
{
    int top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const FlexSpan &) const = default;
};

/**
 * The flex-grid surface without any widget: rows, columns, the current cell, texts,
 * colours, alignment, merge flags, widths and heights.
 *
 * Sizes are twips (1/1440 inch); colours are OLE colours 0x00BBGGRR; rows and columns
 * count from 0. Every Cell… accessor acts on the current cell (row(), col()).
 *
 * Changes emit changed() at most once per outermost beginUpdate()/endUpdate() pair, so
 * bulk work (layout generation, loading) never triggers a repaint per cell.
 */
class LORVANE_EXPORT FlexGridModel : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultColWidth = 960;  ///< twips
    static constexpr int DefaultRowHeight = 240; ///< twips

    /// Cell alignments (cellAlignment) as the flex grid numbers them for its hosts.
    enum Alignment : int {
        AlignGeneral = 0, ///< left, centred vertically; 9 means the same
        AlignLeftCenter = 1,
        AlignLeftBottom = 2,
        AlignCenterTop = 3,
        AlignCenterCenter = 4,
        AlignCenterBottom = 5,
        AlignRightTop = 6,
        AlignRightCenter = 7,
        AlignRightBottom = 8,
    };
    /// Cell text styles (cellTextStyle).
    enum TextStyle : int { TextFlat = 0, TextRaised = 1 };
    /// Merge modes (mergeCells): never, freely, or within rows only.
    enum MergeMode : int { MergeNever = 0, MergeFree = 1, MergeRestrictRows = 2 };

    explicit FlexGridModel(QObject *parent = nullptr);

    int rows() const;
    void setRows(int rows); ///< keeps texts inside the new size; drops rows beyond it
    int cols() const;
    void setCols(int cols);

    int row() const; ///< current cell row
    void setRow(int row);
    int col() const; ///< current cell column
    void setCol(int col);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    QString text() const; ///< text of the current cell
    void setText(const QString &text);

    int colWidth(int col) const; ///< twips
    void setColWidth(int col, int twips);
    int rowHeight(int row) const; ///< twips; 0 hides the row
    void setRowHeight(int row, int twips);

    int mergeCells() const; ///< 0 never, 1 free, 2 restrict rows (within rows only)
    void setMergeCells(int mode);
    bool mergeRow(int row) const;
    void setMergeRow(int row, bool merge);
    bool mergeCol(int col) const;
    void setMergeCol(int col, bool merge);

    int cellAlignment() const;
    void setCellAlignment(int alignment);
    quint32 cellForeColor() const;
    void setCellForeColor(quint32 ole);
    quint32 cellBackColor() const;
    void setCellBackColor(quint32 ole);
    int cellTextStyle() const;
    void setCellTextStyle(int style);
    bool cellFontBold() const;
    void setCellFontBold(bool bold);

    int cellLeft() const; ///< twips from the grid's left edge to the current cell
    int cellTop() const;  ///< twips from the grid's top edge to the current cell

    int width() const; ///< the grid's width in twips (the view keeps it up to date)
    void setWidth(int twips);

    /// Erases every cell text; formatting and structure stay.
    void clear();
    /// Drops texts, formatting, merge flags, widths and heights: a second clearing request.
    void clearStructure();

    const FlexCell &cell(int row, int col) const;
    /// The merged block that contains (row, col), following the merge flags; a 1×1 span when unmerged.
    FlexSpan mergedSpan(int row, int col) const;

    /// Bumped whenever row or column count, a width or a height changes (not texts or colours),
    /// so a view can rebuild its cached offsets only when the geometry really moved.
    quint64 geometryRevision() const;

    void beginUpdate();
    void endUpdate();
    /// Asks the view to repaint now, whatever the pending updates.
    void refresh();

signals:
    /// Structure, contents or formatting changed; emitted once per outermost update batch.
    void changed();

private:
    void touch();
    void touchGeometry();
    bool contains(int row, int col) const;
    FlexCell &cellRef(int row, int col);
    template <typename T> void setCurrent(T FlexCell::*member, const T &value);
    void resize(int rows, int cols);
    bool isHidden(int row) const;
    /// Columns [left, right] of the run of equal texts around (row, col) that may merge.
    std::pair<int, int> horizontalRun(int row, int col) const;
    /// True when row shows exactly the run [left, right] of text and may join it vertically.
    bool joinsVertically(int row, int from, int left, int right, const QString &text) const;
    int nextVisibleRow(int row, int step) const;

    int m_rows = 0;
    int m_cols = 0;
    int m_row = 0;
    int m_col = 0;
    int m_width = 0;
    int m_mergeCells = 0;
    int m_updateDepth = 0;
    quint64 m_geometryRevision = 0;
    bool m_dirty = false;
    QVector<FlexCell> m_cells; // row-major, m_rows * m_cols
    QVector<int> m_colWidths;
    QVector<int> m_rowHeights;
    QVector<bool> m_mergeRows;
    QVector<bool> m_mergeCols;
};

/// One update batch for a scope: a view repaints once when it ends, even when the scope throws.
class LORVANE_EXPORT FlexGridUpdate
{
public:
    explicit FlexGridUpdate(FlexGridModel &grid) : m_grid(grid) { m_grid.beginUpdate(); }
    ~FlexGridUpdate() { m_grid.endUpdate(); }
    FlexGridUpdate(const FlexGridUpdate &) = delete;
    FlexGridUpdate &operator=(const FlexGridUpdate &) = delete;

private:
    FlexGridModel &m_grid;
};

} // namespace lorvane

// Hosts name these as they did before the library had a namespace.
using lorvane::FlexCell;
using lorvane::FlexGridModel;
using lorvane::FlexGridUpdate;
using lorvane::FlexSpan;
