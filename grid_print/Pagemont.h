#pragma once

#include "pagemont_export.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

namespace pagemont {

class BuildAdmin;
class GridSource;

/**
 * The grid-printing control's front end as hosts drive it, by name or by dispatch identifier:
 * header and footer texts, the switches of every later layout, and the preview of a source
 * control (a flex grid, a QTreeWidget list view or a QTableView data grid).
 *
 * AddHeader, AddFooter, ShowHeader and MergeGrid write the print settings file at once, so
 * they hold for every later layout in every program, not only the next one. Location values
 * are AlignmentType: 0 left, 1 centre, anything else right. PrnGridStartRow is one value for
 * the whole process, set back to 1 whenever a Pagemont is created.
 */
class PAGEMONT_EXPORT Pagemont : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool ShowHeader READ ShowHeader WRITE setShowHeader)
    Q_PROPERTY(int PrnGridStartRow READ PrnGridStartRow WRITE setPrnGridStartRow)
    Q_PROPERTY(bool MergeGrid READ MergeGrid WRITE setMergeGrid)
public:
    /// The dispatch identifiers hosts that call by number use.
    enum DispatchId : quint32 {
        DispIdMergeGrid = 0x68030000,
        DispIdPrnGridStartRow = 0x68030001,
        DispIdShowHeader = 0x68030002,
        DispIdDoPreview = 0x60030005,
        DispIdAddHeader = 0x60030006,
        DispIdAddFooter = 0x60030007,
    };

    explicit Pagemont(QWidget *parent = nullptr);

    bool ShowHeader() const { return m_showHeader; }
    void setShowHeader(bool show);
    static int PrnGridStartRow();
    static void setPrnGridStartRow(int row);
    bool MergeGrid() const { return m_mergeGrid; }
    void setMergeGrid(bool merge);

    /// A header or footer line handed over, and where it stands on the page.
    struct Line
    {
        QString text;
        int alignment = 0;
    };

    /**
     * Opens the preview window (modeless, one per process) over the process's one printing
     * engine, lets pending events run, and hands it PrintObj to capture, lay out with the
     * current settings and show from page 1. Without a widget application (tools) only the
     * engine lays out.
     */
    Q_INVOKABLE void doPreview(QObject *PrintObj);
    Q_INVOKABLE void AddHeader(const QString &strHeader, int Location);
    Q_INVOKABLE void AddFooter(const QString &strFooter, int Location);

    /// The member a dispatch identifier stands for; empty when unknown.
    static QByteArray memberName(quint32 dispId);
    /**
     * Calls a member by dispatch identifier: a method with its arguments, a property with no
     * argument (get, the value is returned) or one (let). False in ok for an unknown identifier.
     */
    Q_INVOKABLE QVariant invoke(quint32 dispId, const QVariantList &args = {}, bool *ok = nullptr);

    /// The lines handed over since creation, in order.
    QList<Line> headers() const { return m_headers; }
    QList<Line> footers() const { return m_footers; }

    /// Reads one grid object for capture; see GridOperationsSource.h for an adapter.
    using GridReader = std::function<std::unique_ptr<GridSource>(QObject *grid)>;
    /**
     * Lets capture read grids of @p type, and of classes derived from it, through @p reader rather
     * than through operations found by name: for grid classes whose operations are plain C++
     * members. Call once at start-up.
     */
    static void registerGridReader(const QMetaObject &type, GridReader reader);

    /// The process's printing engine, created on first use and owned by the application.
    static BuildAdmin &engine();

private:
    QList<Line> m_headers;
    QList<Line> m_footers;
    bool m_showHeader = false;
    bool m_mergeGrid = false;
};

} // namespace pagemont

// Hosts name these as they did before the library had a namespace.
using pagemont::Pagemont;
