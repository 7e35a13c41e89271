/*
 * Rebuilds headers, floors and cells from a grid's current text and sizes, so an edited grid can
 * be written out as layout text. The static scan builds a Scanner over the grid and the previous
 * floors and cells. At construction the Scanner records the previous special labels and the first
 * previous cell index at each position. Then building() or project() walks the body rows once and
 * moves its result out, so each Scanner serves a single scan. snapshot adds the document's
 * hand-made flag to the result.
 */
#include "GridRescan.h"

#include "model/BuildingDocument.h"

#include "LayoutTextSyntax.h"
#include "grid/FlexGridModel.h"
#include "model/ListHelpers.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace lorvane {

using LayoutTextSyntax::trimBlanks;

namespace {

const QString kProjectCellFloor = QStringLiteral("1");

// Puts the row in the high 32 bits and the column in the low 32 bits, so every row and column pair
// gets its own key; row 2, col 3 gives 0x200000003. The quint32 cast stops a negative column from
// sign-extending over the row bits.
qint64 positionKey(int row, int col)
{
    return (qint64(row) << 32) | quint32(col);
}

/// The leading number of text before suffix (the whole text when it has none).
qint32 numberBefore(const QString &text, const QString &suffix)
{
    const qsizetype at = text.indexOf(suffix);
    // For "12单元" the suffix sits at index 2, so left(2) gives "12" and the result is 12; a
    // fractional value is rounded to the nearest whole number.
    const double value = std::nearbyint(leadingNumber(at < 0 ? text : text.left(at)));
    // A value outside the qint32 range becomes 0 instead of going through an overflowing cast.
    return std::fabs(value) <= 2147483647.0 ? qint32(value) : 0;
}

class Scanner
{
public:
    Scanner(const FlexGridModel &grid, const Collection<cFloor> &previousFloors,
            const Collection<cCell> &previousCells)
        : m_grid(grid), m_previousCells(previousCells)
    {
        // Only labels the previous model marked special are kept, so a one-row band can stay
        // special.
        for (const cFloor &f : previousFloors) {
            if (f.bSpecial)
                m_specialLabels.insert(f.Floor);
        }
        for (qsizetype i = 0; i < previousCells.count(); ++i) {
            const qint64 key = positionKey(previousCells[i].row, previousCells[i].col);
            // When positions repeat, the first previous cell at that position wins.
            if (!m_previousAt.contains(key))
                m_previousAt.insert(key, i);
        }
        m_out.rows = grid.rows();
        m_out.cols = grid.cols();
    }

    LayoutSnapshot building()
    {
        scanHeaders();
        // Rows 0 and 1 are the header rows, so bands start at row 2. Only adjacent rows are
        // grouped: labels "-1","-1","1" on rows 2–4 give band 2..3 (special) and band 4..4. A
        // label that comes back after other rows starts a new band.
        for (int r = 2; r < m_grid.rows();) {
            const QString label = trimBlanks(m_grid.textMatrix(r, 0));
            int last = r;
            while (last + 1 < m_grid.rows() && trimBlanks(m_grid.textMatrix(last + 1, 0)) == label)
                ++last;
            addBand(label, r, last);
            r = last + 1;
        }
        return std::move(m_out);
    }

    LayoutSnapshot project()
    {
        // A row without the marker adds no floor and no cells, so rows are not renumbered and cell
        // rows still match the grid.
        for (int r = 2; r < m_grid.rows(); ++r) {
            if (trimBlanks(m_grid.textMatrix(r, 0)) != LayoutSnapshot::ProjectMarker)
                continue;
            addFloor(r, LayoutSnapshot::ProjectMarker, false, r, 0);
            addCells(r, kProjectCellFloor);
        }
        return std::move(m_out);
    }

private:
    void scanHeaders()
    {
        for (int c = 1; c < m_grid.cols(); ++c) {
            cHeader h;
            h.row = 1;
            h.col = c;
            h.DanYuan = numberBefore(m_grid.textMatrix(0, c), QStringLiteral("单元"));
            h.No = numberBefore(m_grid.textMatrix(1, c), QStringLiteral("号"));
            // The header key is its column, as in a generated layout.
            h.ID = c;
            h.Width = float(m_grid.colWidth(c));
            h.Height = float(m_grid.rowHeight(1));
            m_out.headers.add(h, QString::number(h.ID));
        }
    }

    void addBand(const QString &label, int first, int last)
    {
        // A multi-row band is special even if its label is new. Its floors all share BeginRow
        // first and EndRow last.
        const bool special = last > first || m_specialLabels.contains(label);
        for (int r = first; r <= last; ++r) {
            addFloor(r, label, special, special ? first : r, special ? last : 0);
            addCells(r, label);
        }
    }

    void addFloor(int row, const QString &label, bool special, int beginRow, int endRow)
    {
        cFloor f;
        f.row = row;
        f.Floor = label;
        f.bSpecial = special;
        f.BeginRow = beginRow;
        f.EndRow = endRow;
        f.Width = float(m_grid.colWidth(0));
        f.Height = float(m_grid.rowHeight(row));
        m_out.floors.add(f);
    }

    void addCells(int row, const QString &floorLabel)
    {
        for (int c = 1; c < m_grid.cols(); ++c) {
            const FlexCell &source = m_grid.cell(row, c);
            cCell cell;
            cell.row = row;
            cell.col = c;
            cell.Caption = source.text;
            cell.Width = float(m_grid.colWidth(c));
            cell.Height = float(m_grid.rowHeight(row));
            cell.BackColor = qint32(source.backColor);
            cell.TextColor = qint32(source.foreColor);
            cell.Floor = floorLabel;
            keepKeys(cell);
            // The key is the cell's running number from 1 (count before adding, plus 1).
            m_out.cells.add(cell, QString::number(m_out.cells.count() + 1));
        }
    }

    void keepKeys(cCell &cell) const
    {
        const auto it = m_previousAt.constFind(positionKey(cell.row, cell.col));
        if (it == m_previousAt.cend())
            return;
        const cCell &before = m_previousCells[*it];
        // A caption that differs after trimming blanks means the room changed, so RoomId and
        // BuildID keep the new cell's defaults.
        if (trimBlanks(before.Caption) != trimBlanks(cell.Caption))
            return;
        cell.RoomId = before.RoomId;
        cell.BuildID = before.BuildID;
    }

    const FlexGridModel &m_grid;
    const Collection<cCell> &m_previousCells;
    QSet<QString> m_specialLabels;
    QHash<qint64, qsizetype> m_previousAt; // first previous cell at each position
    LayoutSnapshot m_out;
};

} // namespace

LayoutSnapshot GridRescan::snapshot(const BuildingDocument &document)
{
    LayoutSnapshot layout = scan(document.grid(), document.isProject(), document.floors(), document.cells());
    layout.handMade = document.isHandMade();
    return layout;
}

LayoutSnapshot GridRescan::scan(const FlexGridModel &grid, bool project,
                                const Collection<cFloor> &previousFloors,
                                const Collection<cCell> &previousCells)
{
    Scanner scanner(grid, previousFloors, previousCells);
    // The project flag alone chooses the variant; the grid's contents are not checked for it.
    return project ? scanner.project() : scanner.building();
}

} // namespace lorvane
