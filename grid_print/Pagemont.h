#pragma once

#include <QStringList>
#include <QWidget>

/**
 * The grid-printing control's front end as the building table drives it by name:
 * header and footer texts with their alignment, and the switches of the next preview.
 * Alignment values: 0 left, 1 centre, 2 right.
 */
class Pagemont : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool ShowHeader READ ShowHeader WRITE setShowHeader)
    Q_PROPERTY(int PrnGridStartRow READ PrnGridStartRow WRITE setPrnGridStartRow)
    Q_PROPERTY(bool MergeGrid READ MergeGrid WRITE setMergeGrid)
public:
    explicit Pagemont(QWidget *parent = nullptr);

    bool ShowHeader() const { return m_showHeader; }
    void setShowHeader(bool show) { m_showHeader = show; }
    int PrnGridStartRow() const { return m_startRow; }
    void setPrnGridStartRow(int row) { m_startRow = row; }
    bool MergeGrid() const { return m_mergeGrid; }
    void setMergeGrid(bool merge) { m_mergeGrid = merge; }

    /// A header or footer line and where it stands on the page.
    struct Line
    {
        QString text;
        int alignment = 0;
    };

    Q_INVOKABLE void AddHeader(const QString &text, int alignment);
    Q_INVOKABLE void AddFooter(const QString &text, int alignment);

    QList<Line> headers() const { return m_headers; }
    QList<Line> footers() const { return m_footers; }

private:
    QList<Line> m_headers;
    QList<Line> m_footers;
    bool m_showHeader = true;
    int m_startRow = 0;
    bool m_mergeGrid = false;
};
