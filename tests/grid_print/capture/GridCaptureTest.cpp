/*
 * Checks how GridCapture and SourceCapture turn grids, list views and table views into a
 * CapturedTable. It covers which columns print by their width, where titles and records come from,
 * and how default or narrow widths are widened in the source itself. A source is reached by its
 * kind, by the names of its operations, or only after registration. Small local classes cover each
 * route: PlainGrid through GridOperationsSource, NamedGrid through invokable names and a Rows
 * property, RegisteredGrid through registerGridSource, and ListOfHeaders through ListSource.
 * CsvReader's quoting, line breaks and encodings are checked at the end.
 */
#include "capture/GridCapture.h"
#include "GridOperationsSource.h"
#include "capture/CsvReader.h"
#include "capture/GridSourceRegistry.h"
#include "capture/SourceCapture.h"
#include "capture/TextGrid.h"
#include "capture/WidgetSources.h"
#include "encoding/TextFileCodec.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace pagemont;
using namespace lorvanecommon;

namespace {

/// A grid with the building table's grid operations as plain members, like FlexGrid.
class PlainGrid
{
public:
    // Cells are stored flat in row-major order and every column starts at 960 twips; rows() is
    // derived from the cell count, so cols must not be 0.
    PlainGrid(int rows, int cols) : m_cells(rows * cols), m_widths(cols, 960), m_cols(cols) {}
    int rows() const { return int(m_cells.size() / m_cols); }
    int cols() const { return m_cols; }
    int colWidth(int col) const { return m_widths.value(col); }
    void setColWidth(int col, int twips) { m_widths[col] = twips; }
    // value() gives an empty string for an index outside the cells.
    QString textMatrix(int row, int col) const { return m_cells.value(row * m_cols + col); }
    void setTextMatrix(int row, int col, const QString &text) { m_cells[row * m_cols + col] = text; }

private:
    QVector<QString> m_cells;
    QVector<int> m_widths;
    int m_cols;
};

/// A grid offering its operations only by name, as a late-bound host's grid does.
class NamedGrid : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Rows READ Rows)
public:
    // Rows is reached as a property rather than an invokable, so the by-name reader must accept
    // either.
    int Rows() const { return m_grid.rows(); }
    Q_INVOKABLE int Cols() const { return m_grid.cols(); }
    Q_INVOKABLE int ColWidth(int col) const { return m_grid.colWidth(col); }
    Q_INVOKABLE void setColWidth(int col, int twips) { m_grid.setColWidth(col, twips); }
    Q_INVOKABLE QString TextMatrix(int row, int col) const { return m_grid.textMatrix(row, col); }
    TextGrid m_grid{3, 2, 1000};
};

/// A QObject grid with plain members only: readable once registered.
class RegisteredGrid : public QObject
{
    Q_OBJECT
public:
    // Plain non-invokable members, so a lookup by name finds nothing until the class is
    // registered.
    int rows() const { return 2; }
    int cols() const { return 1; }
    int colWidth(int) const { return 1500; }
    void setColWidth(int, int) {}
    QString textMatrix(int row, int) const
    {
        return row == 0 ? QStringLiteral("房号") : QStringLiteral("101");
    }
};

class ListOfHeaders : public ListSource
{
public:
    QVector<int> widths;
    int columnCount() const override { return int(widths.size()); }
    int columnWidth(int column) const override { return widths.value(column); }
    QString columnText(int column) const override { return QStringLiteral("H%1").arg(column); }
    int itemCount() const override { return 1; }
    // Padded with spaces so the test can see that item text is trimmed.
    QString itemText(int) const override { return QStringLiteral("  item  "); }
    QString subItem(int, int column) const override { return QStringLiteral("s%1").arg(column); }
};

} // namespace

TEST(FlexGridCapture, shouldPrintDefaultWidthColumnsAt2000AndWidenTheSource)
{
    // Every column has width -1. The capture prints each at 2000 twips and writes 2000 back into
    // the grid.
    TextGrid grid(2, 3, -1);
    const CapturedTable table = GridCapture::captureFlexGrid(grid, 1);
    EXPECT_EQ(table.widths(), (QVector<int>{2000, 2000, 2000}));
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(grid.colWidth(c), 2000);
}

TEST(FlexGridCapture, shouldPrintOnlyColumnsWiderThan144)
{
    // 144 is dropped and 145 kept, so only column 1 prints. Row 1 is the start row, which makes
    // "kept" record 0, column 0.
    TextGrid grid(2, 3, 144);
    grid.setColWidth(1, 145);
    grid.setTextMatrix(1, 1, QStringLiteral("kept"));
    const CapturedTable table = GridCapture::captureFlexGrid(grid, 1);
    ASSERT_EQ(table.columnCount(), 1);
    EXPECT_EQ(table.widths().first(), 145);
    EXPECT_EQ(table.value(0, 0), QStringLiteral("kept"));
}

TEST(FlexGridCapture, shouldTakeTitlesFromRow0AndRecordsFromTheStartRow)
{
    PlainGrid plain(6, 8);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 8; ++c)
            plain.setTextMatrix(
                r, c, r == 0 ? QStringLiteral("T%1").arg(c) : QStringLiteral("v%1.%2").arg(r).arg(c));
    // An empty title becomes "NULL" plus its index. A repeated "T2" at column 7 gets its index
    // appended, giving "T27".
    plain.setTextMatrix(0, 4, QString());
    plain.setTextMatrix(0, 7, QStringLiteral("T2"));
    GridOperationsSource<PlainGrid> source(plain);

    // Start row 3 of 6 takes rows 3 to 5 as records 0 to 2, so record 2, column 6 is "v5.6".
    const CapturedTable table = GridCapture::captureFlexGrid(source, 3);
    EXPECT_EQ(table.title(4), QStringLiteral("NULL4"));
    EXPECT_EQ(table.title(7), QStringLiteral("T27"));
    ASSERT_EQ(table.recordCount(), 3);
    EXPECT_EQ(table.value(0, 1), QStringLiteral("v3.1"));
    EXPECT_EQ(table.value(2, 6), QStringLiteral("v5.6"));

    // Start row 0, as the building table sets it: row 0 is both the titles and a record.
    EXPECT_EQ(GridCapture::captureFlexGrid(source, 0).value(0, 0), QStringLiteral("T0"));
}

TEST(FlexGridCapture, shouldYieldNothingWithoutAPrintableColumn)
{
    // Every column is 100 twips, at or below 144, so nothing prints.
    TextGrid grid(4, 2, 100);
    EXPECT_TRUE(GridCapture::captureFlexGrid(grid, 1).isEmpty());
}

TEST(ListViewCapture, shouldPrintHeadersOf144AndWiderAndTrimTheItemText)
{
    ListOfHeaders list;
    // For list views 144 is kept and 143 dropped, unlike flex grids, where 144 is dropped.
    list.widths = {144, 143, 900};
    const CapturedTable table = GridCapture::captureListView(list);
    EXPECT_EQ(table.titles(), (QStringList{QStringLiteral("H0"), QStringLiteral("H2")}));
    ASSERT_EQ(table.recordCount(), 1);
    EXPECT_EQ(table.value(0, 0), QStringLiteral("item"));
    EXPECT_EQ(table.value(0, 1), QStringLiteral("s2"));
}

TEST(DataGridCapture, shouldWidenNarrowColumnsTo216AndPrintEveryField)
{
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("坐落"), QStringLiteral("面积"), QStringLiteral("用途")});
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            model.setItem(r, c, new QStandardItem(QStringLiteral("%1,%2").arg(r).arg(c)));
    QTableView view;
    // A minimum section size of 1 lets the columns be set below the header's default minimum.
    view.horizontalHeader()->setMinimumSectionSize(1);
    view.setModel(&model);
    view.setColumnWidth(0, 100);
    // One pixel under 144 twips; the assertion confirms the rounding leaves it at or below 144.
    view.setColumnWidth(1, twipsToPixels(view, 144) - 1);
    view.setColumnWidth(2, twipsToPixels(view, 100));
    ASSERT_LE(pixelsToTwips(view, view.columnWidth(1)), 144);

    const CapturedTable table = SourceCapture::capture(&view, SourceCapture::kindOf(&view), 1);
    ASSERT_EQ(table.columnCount(), 3);
    EXPECT_EQ(table.title(1), QStringLiteral("面积"));
    // Narrow columns are widened to 216 twips in the view itself, and the capture reads the
    // widened width. The 100-pixel column 0 is left as it was.
    EXPECT_EQ(view.columnWidth(1), twipsToPixels(view, 216));
    EXPECT_GT(table.widths().at(1), 144);
    EXPECT_EQ(table.widths().at(0), pixelsToTwips(view, 100));
    EXPECT_EQ(table.widths().at(2), pixelsToTwips(view, twipsToPixels(view, 216)));
    EXPECT_EQ(table.value(1, 2), QStringLiteral("1,2"));
    EXPECT_EQ(table.recordCount(), 2);
}

TEST(ListViewCapture, shouldReadATreeWidgetsHeaderAndTopLevelItems)
{
    QTreeWidget tree;
    tree.setColumnCount(3);
    tree.setHeaderLabels({QStringLiteral("房号"), QStringLiteral("面积"), QStringLiteral("状态")});
    tree.setColumnWidth(0, 80);
    tree.setColumnWidth(1, 80);
    // Hidden columns are not captured, and the child item below is not a record, since only
    // top-level items are read.
    tree.setColumnHidden(2, true);
    auto *item =
        new QTreeWidgetItem(&tree, {QStringLiteral(" 101 "), QStringLiteral("88.5"), QStringLiteral("x")});
    new QTreeWidgetItem(item, {QStringLiteral("child")});

    ASSERT_EQ(SourceCapture::kindOf(&tree), PrintObjKind::ListView);
    const CapturedTable table = SourceCapture::capture(&tree, PrintObjKind::ListView, 1);
    EXPECT_EQ(table.titles(), (QStringList{QStringLiteral("房号"), QStringLiteral("面积")}));
    EXPECT_EQ(table.widths().first(), pixelsToTwips(tree, 80));
    ASSERT_EQ(table.recordCount(), 1);
    EXPECT_EQ(table.value(0, 0), QStringLiteral("101"));
    EXPECT_EQ(table.value(0, 1), QStringLiteral("88.5"));
}

TEST(SourceCapture, shouldReadAGridByTheNamesOfItsOperations)
{
    NamedGrid grid;
    grid.m_grid.setTextMatrix(0, 0, QStringLiteral("楼层"));
    grid.m_grid.setTextMatrix(2, 1, QStringLiteral("302"));
    // The -1 width is widened to 2000 through the invokable setColWidth.
    grid.m_grid.setColWidth(1, -1);
    const CapturedTable table = SourceCapture::capture(&grid, SourceCapture::kindOf(&grid), 1);
    EXPECT_EQ(table.title(0), QStringLiteral("楼层"));
    EXPECT_EQ(table.value(1, 1), QStringLiteral("302"));
    EXPECT_EQ(grid.m_grid.colWidth(1), 2000);
}

TEST(SourceCapture, shouldReadARegisteredGridClassAndNothingOfTheWrongKind)
{
    RegisteredGrid grid;
    // Unregistered, the class yields an empty table; after registration it is read as an
    // MSFlexGrid. A tree captured as a datagrid and a null source both yield nothing.
    EXPECT_TRUE(SourceCapture::capture(&grid, PrintObjKind::MSHFlexGrid, 1).isEmpty());
    registerGridSource<RegisteredGrid>();
    const CapturedTable table = SourceCapture::capture(&grid, PrintObjKind::MSFlexGrid, 1);
    EXPECT_EQ(table.title(0), QStringLiteral("房号"));
    EXPECT_EQ(table.value(0, 0), QStringLiteral("101"));

    QTreeWidget tree;
    EXPECT_TRUE(SourceCapture::capture(&tree, PrintObjKind::datagrid, 1).isEmpty());
    EXPECT_TRUE(SourceCapture::capture(nullptr, PrintObjKind::MSHFlexGrid, 1).isEmpty());
}

TEST(CsvReader, shouldReadQuotedFieldsLineBreaksAndBothEncodings)
{
    // Covers CRLF, a quoted comma, doubled quotes, a blank line, a quoted line break and a short
    // last line with no terminator. It is read as plain UTF-8, as UTF-8 with a BOM, and in
    // TextFileCodec's encoding.
    const QString csv =
        QStringLiteral("房号,面积,备注\r\n101,\"1,5\",\"say \"\"hi\"\"\"\r\n\r\n102,,\"two\nlines\"\n103");
    for (const QByteArray &bytes :
         {csv.toUtf8(), QByteArray("\xEF\xBB\xBF") + csv.toUtf8(), TextFileCodec::encode(csv)}) {
        const TextGrid grid = CsvReader::parse(bytes);
        // The blank line makes no row: the header, 101, 102 and 103 give 4.
        ASSERT_EQ(grid.rows(), 4);
        EXPECT_EQ(grid.cols(), 3);
        EXPECT_EQ(grid.textMatrix(0, 0), QStringLiteral("房号"));
        EXPECT_EQ(grid.textMatrix(1, 1), QStringLiteral("1,5"));
        EXPECT_EQ(grid.textMatrix(1, 2), QStringLiteral("say \"hi\""));
        EXPECT_EQ(grid.textMatrix(2, 2), QStringLiteral("two\nlines"));
        EXPECT_EQ(grid.textMatrix(3, 0), QStringLiteral("103"));
        EXPECT_EQ(grid.textMatrix(3, 2), QString());
    }
}

#include "GridCaptureTest.moc"
