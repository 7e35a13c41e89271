#pragma once

#include "lorvane_export.h"

#include "editing/GridRows.h"

#include <QString>

namespace lorvane {

class FlexGridModel;

/**
 * One in-place edit of a caption, without its editor widget: the cell it was opened on, the
 * text it opened with, and the block of cells the editor covers (a room drawn over several
 * cells is edited as one).
 */
class LORVANE_INTERNAL_EXPORT InPlaceEdit
{
public:
    /// The cells the editor covers, from the block's first cell, in twips.
    struct Area
    {
        int row = 0, col = 0;
        int width = 0, height = 0;
    };

    /// The area of the block of @p rows × @p cols of @p grid (EditCommands::editRange gives it).
    static Area areaOf(const FlexGridModel &grid, const GridRows::Run &rows, const GridRows::Run &cols);

    void open(int row, int col, const QString &text)
    {
        m_row = row;
        m_col = col;
        m_original = text;
    }
    void close() { m_row = m_col = -1; }
    bool isOpen() const { return m_row >= 0; }
    int row() const { return m_row; }
    int col() const { return m_col; }
    /// Whether @p text is other than what the edit opened with: only then is there a rename.
    bool changedBy(const QString &text) const { return text != m_original; }

private:
    int m_row = -1;
    int m_col = -1;
    QString m_original;
};

} // namespace lorvane
