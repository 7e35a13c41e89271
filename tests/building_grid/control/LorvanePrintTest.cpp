/*
 * Tests the context menu's print command, which turns the control's grid into a preview held by
 * the Pagemont engine. The fixture points the print settings at a temporary directory through an
 * environment variable and restores the old value afterwards. It also fills a small grid with a
 * unit header, floor labels and two rooms. headers() reads page 1's texts that sit at the engine's
 * top margin, sorted left to right. The tests check which building text heads the page and that
 * cells merge on paper only where the grid merges them.
 */
#include "control/Lorvane.h"
#include "grid/FlexGrid.h"
#include "ui/ScriptedUserInteraction.h"

#include "Pagemont.h"
#include "dialogs/frmPrintPreview.h"
#include "pages/PageStore.h"
#include "preview/BuildAdmin.h"
#include "settings/PrintSettings.h"

#include <QAction>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;
using namespace pagemont;

namespace {

/// The building table with a small layout, printing settings in a directory of the test's own.
class LorvanePrint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings directory is used below, so a failure to create it stops the test here.
        ASSERT_TRUE(settings.isValid());
        // The old value is kept so TearDown can restore it, and settings are written only into the
        // test's directory.
        previous = qgetenv(PrintSettings::DirectoryVariable);
        qputenv(PrintSettings::DirectoryVariable, settings.path().toLocal8Bit());
        control.setUserInteraction(std::make_unique<ScriptedUserInteraction>());
        FlexGridModel *model = control.grid()->model();
        model->setRows(3);
        model->setCols(3);
        model->setTextMatrix(0, 1, QStringLiteral("一单元"));
        model->setTextMatrix(1, 0, QStringLiteral("2"));
        model->setTextMatrix(1, 1, QStringLiteral("201"));
        model->setTextMatrix(2, 0, QStringLiteral("1"));
        model->setTextMatrix(2, 1, QStringLiteral("101"));
    }

    void TearDown() override
    {
        // Closes any preview a test left open, so the next test starts with none.
        if (frmPrintPreview *window = frmPrintPreview::existing())
            window->close();
        qputenv(PrintSettings::DirectoryVariable, previous);
    }

    /// The header texts of page 1 of the preview, left to right.
    QStringList headers() const
    {
        const BuildAdmin &admin = Pagemont::engine();
        QList<const Textobj *> top;
        for (const Textobj &text : admin.pages().page(1).texts) {
            // A header is any text placed exactly at the engine's top margin.
            if (text.pt.y == admin.intTop())
                top.append(&text);
        }
        std::sort(top.begin(), top.end(),
                  [](const Textobj *a, const Textobj *b) { return a->pt.x < b->pt.x; });
        QStringList texts;
        for (const Textobj *text : top)
            texts.append(text->Str);
        return texts;
    }

    QTemporaryDir settings;
    QByteArray previous;
    Lorvane control;
};

TEST_F(LorvanePrint, shouldPreviewTheGridUnderTheBuildingsHeadersReplacingAnEarlierPreviews)
{
    QAction *print = control.menuItem(QStringLiteral("mnuPrint"));
    ASSERT_TRUE(print);
    EXPECT_TRUE(print->isEnabled());

    // The first print has neither land number nor location set, so the page gets the default
    // header.
    print->trigger();
    const frmPrintPreview *window = frmPrintPreview::existing();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(headers(), QStringList{QStringLiteral("楼盘展示")});
    bool found = false;
    for (const Textobj &text : Pagemont::engine().pages().page(1).texts)
        found = found || text.Str == QStringLiteral("101");
    EXPECT_TRUE(found) << "the grid's rooms are on the page, from grid row 0";

    control.setLandNo(QStringLiteral("地号 7"));
    // Printing again replaces the open preview. A land number, once set, becomes the header.
    print->trigger();
    EXPECT_EQ(headers(), QStringList{QStringLiteral("地号 7")});

    control.setLandNo(QString());
    control.setLocation(QStringLiteral("江北区 1 号"));
    print->trigger();
    // With the land number cleared, the location heads the page instead.
    EXPECT_EQ(headers(), QStringList{QStringLiteral("江北区 1 号")}) << "the land number is gone";
}

TEST_F(LorvanePrint, shouldMergeOnPaperOnlyTheCellsTheGridShowsAsOne)
{
    // -1 and 车库 both number their rooms 01, 02: separate rooms on screen, separate on paper.
    control.setConnString(QStringLiteral("Database=:memory:;Create=yes"));
    control.InitDB();
    control.setUserID(QStringLiteral("clerk"));
    control.resize(900, 500);
    // Special floors 1, -1 and 车库 have 3, 2 and 2 rooms, and each numbers its rooms 01, 02, …
    // Equal captions then sit next to each other on separate rows.
    control.CreateBuild(3, 1, QStringLiteral("2"), QStringLiteral("1,-1,车库"), QStringLiteral("3,2,2"),
                        false);
    const FlexGridModel &grid = *control.grid()->model();
    // One caption a merged block shows once: at the top of its block.
    QHash<QString, int> shown;
    // A merged block is counted once, at its top-left cell, the place where the grid shows its
    // caption.
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            if (grid.mergedSpan(r, c).top == r && grid.mergedSpan(r, c).left == c)
                ++shown[grid.textMatrix(r, c).trimmed()];
    ASSERT_GE(shown.value(QStringLiteral("01")), 3) << "floor 1, -1 and 车库 each show a room 01";

    control.menuItem(QStringLiteral("mnuPrint"))->trigger();
    const BuildAdmin &admin = Pagemont::engine();
    ASSERT_TRUE(admin.table().hasSourceMerges());
    QHash<QString, int> printed;
    for (int p = 1; p <= admin.Totalpages(); ++p)
        for (const Textobj &text : admin.pages().page(p).texts)
            ++printed[text.Str];
    // Each of 01 and 02 must be printed as many times as the grid shows it. Merging equal captions
    // across floors would print fewer.
    for (const QString &room : {QStringLiteral("01"), QStringLiteral("02")})
        EXPECT_EQ(printed.value(room), shown.value(room)) << room.toStdString();

    // Each captured cell joins the one above exactly where the grid's block does.
    for (int record = 0; record < admin.table().recordCount(); ++record)
        for (int k = 0; k < admin.table().columnCount(); ++k)
            EXPECT_EQ(admin.table().mergesUp(record, k),
                      record > 0 && grid.mergedSpan(record, k).top < record)
                << record << "," << k;
}

} // namespace
