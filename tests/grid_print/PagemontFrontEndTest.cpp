/*
 * Checks Pagemont, the printing control's front end, the three ways it is reached: by member name
 * through Qt's meta-object system, by numeric dispatch identifier through invoke(), and through
 * its C++ accessors. Header, footer and switch changes are verified in the settings file inside a
 * ScopedSettingsDir, read back without any save call. Previews are verified through the
 * process-wide BuildAdmin from Pagemont::engine(). Its interaction is set before a preview and
 * reset to nullptr afterwards, because the scripted interaction is local to the test.
 * NamedGridForPreview exposes a TextGrid only through invokable methods, so doPreview must read it
 * by name.
 */
#include "Pagemont.h"

#include "PrintTestSupport.h"

#include "capture/TextGrid.h"
#include "interaction/ScriptedPrintInteraction.h"
#include "preview/BuildAdmin.h"
#include "settings/PrintSettings.h"
#include "types/PrintTypes.h"

#include <QMetaMethod>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

// The libraries' classes by their short names.
using namespace pagemont;

namespace {

/// A grid offering the four operations by name, around a grid held in memory.
class NamedGridForPreview : public QObject
{
    Q_OBJECT
public:
    // Holds a reference, so the TextGrid must outlive this wrapper.
    explicit NamedGridForPreview(TextGrid &grid) : m_grid(grid) {}
    // The exact capitalised names are what doPreview looks up; renaming any of the four breaks the
    // capture.
    Q_INVOKABLE int Rows() const { return m_grid.rows(); }
    Q_INVOKABLE int Cols() const { return m_grid.cols(); }
    Q_INVOKABLE int ColWidth(int col) const { return m_grid.colWidth(col); }
    Q_INVOKABLE QString TextMatrix(int row, int col) const { return m_grid.textMatrix(row, col); }

private:
    TextGrid &m_grid;
};

} // namespace

// The building table drives the printing control only by name, so the names are the contract.
TEST(PagemontFrontEnd, shouldTakeHeadersAndSwitchesByName)
{
    Pagemont printer;
    // invokeMethod returns false when no invokable member of that name and argument types exists.
    // The assertion therefore pins both the name and the signature.
    ASSERT_TRUE(QMetaObject::invokeMethod(&printer, "AddHeader", Q_ARG(QString, QString()), Q_ARG(int, 0)));
    ASSERT_TRUE(QMetaObject::invokeMethod(&printer, "AddHeader", Q_ARG(QString, QStringLiteral("楼盘展示")),
                                          Q_ARG(int, 1)));
    // setProperty returns true only for a declared Q_PROPERTY; for an unknown name Qt adds a
    // dynamic property and returns false.
    ASSERT_TRUE(printer.setProperty("MergeGrid", true));
    ASSERT_TRUE(printer.setProperty("ShowHeader", false));
    ASSERT_TRUE(printer.setProperty("PrnGridStartRow", 0));

    // The empty header from the first call is recorded too, so there are two entries.
    ASSERT_EQ(printer.headers().size(), 2);
    EXPECT_EQ(printer.headers().at(1).text, QStringLiteral("楼盘展示"));
    EXPECT_EQ(printer.headers().at(1).alignment, 1);
    EXPECT_TRUE(printer.MergeGrid());
    EXPECT_FALSE(printer.ShowHeader());
}

namespace {

// A new PrintSettings per lookup, so each check reads the settings as they stand when it runs.
QString settingsValue(const char *key)
{
    return PrintSettings().value(QString::fromLatin1(key));
}

/// A list view of records rows under two headers wide enough to print.
std::unique_ptr<QTreeWidget> listOf(int records)
{
    // Items are top-level rows with room numbers counting up from 101.
    auto tree = std::make_unique<QTreeWidget>();
    tree->setHeaderLabels({QStringLiteral("房号"), QStringLiteral("面积")});
    tree->setColumnWidth(0, 120);
    tree->setColumnWidth(1, 120);
    for (int r = 0; r < records; ++r)
        new QTreeWidgetItem(tree.get(), {QStringLiteral("%1").arg(101 + r), QStringLiteral("88.5")});
    return tree;
}

} // namespace

TEST(PagemontFrontEnd, shouldWriteHeaderFooterAndSwitchesIntoTheSettingsFileAtOnce)
{
    ScopedSettingsDir dir;
    Pagemont printer;
    // The building table blanks the three positions, then sets what it has.
    for (int location : {LocLeft, LocCenter, LocRight})
        printer.AddHeader(QStringLiteral("old"), location);
    // Blanking after writing "old" shows that an empty text overwrites the stored value;
    // HeaderLeft ends empty.
    for (int location : {LocLeft, LocCenter, LocRight})
        printer.AddHeader(QString(), location);
    printer.AddHeader(QStringLiteral("江北区"), LocCenter);
    printer.AddHeader(QStringLiteral("地号 12"), 7); // any other value is the right
    printer.AddFooter(QStringLiteral("[Page #]"), LocLeft);
    printer.setShowHeader(false);
    printer.setMergeGrid(true);

    EXPECT_EQ(settingsValue("HeaderLeft"), QString());
    EXPECT_EQ(settingsValue("HeaderCenter"), QStringLiteral("江北区"));
    EXPECT_EQ(settingsValue("HeaderRight"), QStringLiteral("地号 12"));
    EXPECT_EQ(settingsValue("FooterLeft"), QStringLiteral("[Page #]"));
    // Checked on the raw bytes, so the exact "Key= value" form with CRLF endings is part of what
    // the file must hold.
    EXPECT_TRUE(dir.bytes().contains("ShowHeaders= 0\r\n"));
    EXPECT_TRUE(dir.bytes().contains("GridMerge= 1\r\n"));
    // Switching back rewrites the file straight away, with no separate save.
    printer.setShowHeader(true);
    EXPECT_TRUE(dir.bytes().contains("ShowHeaders= 1\r\n"));
}

// The start row is shared by every instance and reset by each construction. first is set to 0,
// constructing second puts it back to 1, and setting 3 on second shows through first.
TEST(PagemontFrontEnd, shouldShareTheStartRowAndSetItTo1OnEveryCreation)
{
    Pagemont first;
    EXPECT_EQ(first.PrnGridStartRow(), 1);
    first.setPrnGridStartRow(0);
    Pagemont second;
    EXPECT_EQ(first.property("PrnGridStartRow").toInt(), 1);
    second.setProperty("PrnGridStartRow", 3);
    EXPECT_EQ(first.PrnGridStartRow(), 3);
    // A fresh control reports both switches off.
    EXPECT_FALSE(second.ShowHeader());
    EXPECT_FALSE(second.MergeGrid());
}

TEST(PagemontFrontEnd, shouldAnswerTheDispatchIdentifiers)
{
    ScopedSettingsDir dir;
    Pagemont printer;
    bool ok = false;
    // ok tells whether the identifier is known; the unknown identifier below leaves it false.
    // Setters pass their arguments in the list, and getters pass none and return the value as a
    // QVariant.
    printer.invoke(0x60030006, {QStringLiteral("楼盘展示"), int(LocCenter)}, &ok);
    EXPECT_TRUE(ok);
    printer.invoke(0x60030007, {QStringLiteral("脚注"), int(LocRight)});
    printer.invoke(0x68030000, {true});
    printer.invoke(0x68030002, {false});
    printer.invoke(0x68030001, {0});
    EXPECT_EQ(settingsValue("HeaderCenter"), QStringLiteral("楼盘展示"));
    EXPECT_EQ(settingsValue("FooterRight"), QStringLiteral("脚注"));
    EXPECT_EQ(printer.invoke(0x68030000).toBool(), true);
    EXPECT_EQ(printer.invoke(0x68030002).toBool(), false);
    EXPECT_EQ(printer.invoke(0x68030001).toInt(), 0);
    printer.invoke(0x60039999, {}, &ok);
    EXPECT_FALSE(ok);
    // Each identifier must name, through memberName(), a property or method that exists in the
    // meta-object. This keeps dispatch and name-based access on the same members; the inner loop
    // stops at the first match.
    for (quint32 id : {0x60030005u, 0x60030006u, 0x60030007u, 0x68030000u, 0x68030001u, 0x68030002u}) {
        const QByteArray name = Pagemont::memberName(id);
        const QMetaObject *meta = printer.metaObject();
        bool found = meta->indexOfProperty(name) >= 0;
        for (int i = 0; i < meta->methodCount() && !found; ++i)
            found = meta->method(i).name() == name;
        EXPECT_TRUE(found) << name.constData();
    }
}

TEST(PagemontFrontEnd, shouldCaptureAndLayOutWhatDoPreviewIsGivenByName)
{
    ScopedSettingsDir dir;
    ScriptedPrintInteraction ui;
    Pagemont::engine().setInteraction(&ui);
    Pagemont printer;
    TextGrid grid(3, 2, 1500);
    grid.setTextMatrix(0, 0, QStringLiteral("楼层"));
    grid.setTextMatrix(0, 1, QStringLiteral("房号"));
    grid.setTextMatrix(2, 1, QStringLiteral("302"));
    NamedGridForPreview named(grid);
    // With start row 0, row 0 is read as a record as well as the titles, so a 3-row grid gives 3
    // records.
    ASSERT_TRUE(printer.setProperty("PrnGridStartRow", 0));
    ASSERT_TRUE(QMetaObject::invokeMethod(&printer, "doPreview", Q_ARG(QObject *, &named)));

    const BuildAdmin &admin = Pagemont::engine();
    EXPECT_EQ(admin.printObj(), PrintObjKind::MSHFlexGrid);
    ASSERT_EQ(admin.table().recordCount(), 3); // row 0 is both the titles and the first record
    EXPECT_EQ(admin.table().value(0, 1), QStringLiteral("房号"));
    EXPECT_EQ(admin.Currentpage(), 1);
    // Reset so the shared engine keeps no pointer to ui once it is destroyed.
    Pagemont::engine().setInteraction(nullptr);
}

TEST(PagemontFrontEnd, shouldShowARightHeaderOnEveryPageOfThisAndLaterPreviews)
{
    ScopedSettingsDir dir;
    ScriptedPrintInteraction ui;
    BuildAdmin &admin = Pagemont::engine();
    admin.setInteraction(&ui);
    Pagemont printer;
    printer.AddHeader(QStringLiteral("右上角"), LocRight);
    const auto list = listOf(120);

    // Run twice so the right header must also appear in a second preview, not only the first.
    for (int preview = 0; preview < 2; ++preview) {
        printer.doPreview(list.get());
        ASSERT_EQ(admin.printObj(), PrintObjKind::ListView);
        ASSERT_GT(admin.Totalpages(), 1);
        // The expected position is intLeft() plus nine times printableWidthTenth(), on the
        // intTop() line. For example, 500 and 1000 give x = 9500.
        const qint32 x = admin.intLeft() + 9 * admin.geometry().printableWidthTenth();
        for (int page = 1; page <= admin.Totalpages(); ++page) {
            bool found = false;
            for (const Textobj &text : admin.pages().page(page).texts)
                found =
                    found || (text.Str == QStringLiteral("右上角") && text.pt == Tpoint{x, admin.intTop()});
            EXPECT_TRUE(found) << "preview " << preview << " page " << page;
        }
    }
    admin.setInteraction(nullptr);
}

#include "PagemontFrontEndTest.moc"
