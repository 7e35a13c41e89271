#pragma once

#include "pagemont_export.h"

#include "capture/CapturedTable.h"
#include "pages/PageGeometry.h"
#include "settings/LayoutSettings.h"
#include "types/PrintTypes.h"

#include <QDateTime>
#include <QStringList>
#include <QVector>

#include <functional>

namespace pagemont {

class PageStore;

/**
 * Lays a captured table out onto the pages of a PageStore: page header, column-header row,
 * record rows with centring, wrapping, merging and grid lines, page footer, page breaks by
 * height, and one block of records per column range when the table is wider than the paper.
 *
 * All coordinates are twips. The store is cleared first; afterwards its current page is 1.
 * Texts naming the page count keep the placeholder "[Pages]".
 *
 * Two faults of the older layout are mended here. A block of records is fixed by the first
 * column range's page; the other ranges print exactly that block (continuing on a further
 * page if their rows are taller) instead of breaking on their own heights, which could drop or
 * repeat records in some ranges. And a layout whose last row fills the page exactly ends
 * there instead of adding a page with nothing but headers.
 */
class PAGEMONT_INTERNAL_EXPORT Paginator
{
public:
    /// Called once per record row laid out; value counts from 1 to maximum.
    using Progress = std::function<void(int value, int maximum)>;

    Paginator(PageStore &store, const LayoutSettings &settings, const PageGeometry &geometry);

    void setProgress(Progress progress) { m_progress = std::move(progress); }
    /// The date and time the date codes show; the current time when not set.
    void setPrintTime(const QDateTime &now) { m_now = now; }

    /// Lays out table in the column ranges (1-based, from ColumnRanges).
    void run(const CapturedTable &table, const QVector<ColPos> &ranges);

private:
    struct Range
    {
        int first = 0; ///< 0-based, inclusive
        int last = 0;
        double x0 = 0; ///< left edge of the table on the paper
        double right = 0;
    };
    struct CellLine
    {
        QString text;
        double x = 0;
    };

    Range makeRange(const ColPos &pos) const;
    void applyFont(const FontSetting &font);
    void setBodyFont();
    QString fieldText(const QString &text) const;
    void placePageHeader();
    void placePageFooter(double y);
    /// Places the non-empty texts flush left, centred and at the right-hand tenth, at y, with
    /// their field codes expanded; true when any was placed.
    bool placeTextLine(const QString &left, const QString &centre, const QString &right, double y);
    void placeColumnHeader(const Range &range);
    /// Places record's row and returns its bottom; endsBlock says no further row of this range
    /// follows on the page whatever the height.
    double placeRecordRow(int record, const Range &range, bool endsBlock);
    void breakPage(double footerY, const Range &range);
    /// The lines text takes in a cell, with their x positions (centred or wrapped).
    /**
     * Wraps text into lines of the cell and returns how many there are; only those that start
     * on the paper below top are kept in lines, so that a text of millions of lines costs its
     * measuring and not a drawing item per line nobody can see.
     */
    int cellLines(const QString &text, double cellLeft, int cellWidth, double top,
                  QVector<CellLine> &lines) const;
    void putLines(const QVector<CellLine> &lines, double top);
    void line(double x1, double y1, double x2, double y2);

    PageStore &m_store;
    LayoutSettings m_settings;
    PageGeometry m_geometry;
    const CapturedTable *m_table = nullptr;
    Progress m_progress;
    QDateTime m_now;
    double m_lineHeight = 0;
    QVector<CellLine> m_scratch;
};

} // namespace pagemont
