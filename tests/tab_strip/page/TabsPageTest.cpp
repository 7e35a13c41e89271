/*
 * Drives the tab-editing page against a real two-tab strip, typing and clicking into page widgets
 * found by object name. Each test starts from SetUp: tab 1 is captioned First, and tab 2 is added
 * 80 wide, captioned Second, disabled and not auto-sized. The page is bound to the strip through a
 * selection that also holds an unrelated object. File choosers and messages go through
 * ScriptedInteraction, whose queued names answer each chooser call in turn and whose lists record
 * what the page asked and said. The scroll bar picks the edited tab by its number from 1, and
 * ApplyChanges writes the fields to the strip and clears Changed.
 */
#include "page/Tabs.h"
#include "page/WendleInteraction.h"
#include "xpCarrowTab.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace Wendle;

namespace {

/// Answers file choosers from a script and records every message; never opens a window.
class ScriptedInteraction : public WendleInteraction
{
public:
    // File names handed out one per chooser call, in the order they were queued.
    QStringList files;
    // titles and filters record the arguments of each chooser call; messages records the text of
    // every message.
    QStringList titles;
    QStringList filters;
    QStringList messages;

    QString openFileName(QWidget *, const QString &title, const QString &filter) override
    {
        titles << title;
        filters << filter;
        // An empty queue answers with a null string, which the page treats as a cancelled chooser,
        // as the picture test expects.
        return files.isEmpty() ? QString() : files.takeFirst();
    }
    void message(QWidget *, const QString &text, const QString &) override { messages << text; }
};

class TabsPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        strip.resize(400, 100);
        strip.setTabCaption(1, QStringLiteral("First"));
        strip.AddTab(80, QStringLiteral("Second"), false, false);
        auto scripted = std::make_unique<ScriptedInteraction>();
        // The page takes ownership through the unique_ptr, so the fixture keeps only this raw
        // pointer to queue files and read the records.
        interaction = scripted.get();
        page.setInteraction(std::move(scripted));
        QObject other;
        // The selection lists a plain QObject before the strip, and the first test expects the
        // page to settle on the strip.
        page.SelectionChanged({&other, &strip});
    }

    // findChild returns null when no child has both this name and this type.
    template <typename T> T *field(const char *name) { return page.findChild<T *>(QLatin1String(name)); }
    QScrollBar *hsb() { return field<QScrollBar>("hsb"); }
    QLineEdit *caption() { return field<QLineEdit>("txt0"); }
    QLineEdit *width() { return field<QLineEdit>("txt1"); }
    void click(const char *name) { QTest::mouseClick(field<QPushButton>(name), Qt::LeftButton); }

    xpCarrowTab strip;
    Tabs page;
    ScriptedInteraction *interaction = nullptr;
};

TEST_F(TabsPage, shouldShowTheFirstTabOfTheSelectedStrip)
{
    EXPECT_EQ(page.control(), &strip);
    // The maximum equals the number of tabs, because the scroll bar selects tabs numbered from 1.
    EXPECT_EQ(hsb()->maximum(), 2);
    EXPECT_EQ(page.editedTab(), 1);
    EXPECT_EQ(caption()->text(), "First");
    // Moving the scroll bar loads tab 2 into the fields, including the width, the disabled state
    // and the manual sizing from SetUp.
    hsb()->setValue(2);
    EXPECT_EQ(caption()->text(), "Second");
    EXPECT_EQ(width()->text(), "80");
    EXPECT_FALSE(field<QCheckBox>("chkTabEn")->isChecked());
    EXPECT_FALSE(field<QCheckBox>("chkAuto")->isChecked());
    // With no picture on the tab, the remove-picture button stays disabled.
    EXPECT_FALSE(field<QPushButton>("cmdDel")->isEnabled());
    // Loading a tab's values alone does not count as an edit.
    EXPECT_FALSE(page.Changed());
}

TEST_F(TabsPage, shouldApplyAnEmptyWidthAsSixty)
{
    hsb()->setValue(2);
    // The typed text lands after the loaded caption, as the caption check below expects.
    QTest::keyClicks(caption(), QStringLiteral(" tab"));
    // An emptied width is applied as 60, and the field is rewritten to show that value.
    width()->clear();
    // The click toggles the enabled box from the unchecked state loaded for tab 2.
    QTest::mouseClick(field<QCheckBox>("chkTabEn"), Qt::LeftButton);
    EXPECT_TRUE(page.Changed());
    page.ApplyChanges();
    EXPECT_EQ(width()->text(), "60");
    EXPECT_EQ(strip.TabWidth(2), 60);
    EXPECT_EQ(strip.TabCaption(2), "Second tab");
    EXPECT_TRUE(strip.TabEnabled(2));
    EXPECT_FALSE(page.Changed());
}

TEST_F(TabsPage, shouldKeepEditsWhenMovingToAnotherTab)
{
    QTest::keyClicks(caption(), QStringLiteral("!"));
    // Switching tabs writes the pending caption to the strip without ApplyChanges, then loads tab
    // 2.
    hsb()->setValue(2);
    EXPECT_EQ(strip.TabCaption(1), "First!");
    EXPECT_EQ(caption()->text(), "Second");
}

TEST_F(TabsPage, shouldAddANamedAutomaticTabAndEditIt)
{
    // Adding appends an enabled, auto-sized tab with no picture, captioned after its number
    // (Tab3), and moves the editor onto it.
    click("cmdAddTab");
    ASSERT_EQ(strip.NumberOfTabs(), 3);
    EXPECT_EQ(hsb()->maximum(), 3);
    EXPECT_EQ(page.editedTab(), 3);
    EXPECT_EQ(caption()->text(), "Tab3");
    EXPECT_TRUE(field<QCheckBox>("chkTabEn")->isChecked());
    EXPECT_TRUE(field<QCheckBox>("chkAuto")->isChecked());
    EXPECT_TRUE(strip.TabPicture(3).isNull());
}

TEST_F(TabsPage, shouldDeleteTheLastTabButNeverTheOnlyOne)
{
    hsb()->setValue(2);
    // cmdDelete removes the last tab; since tab 2 was being edited, the editor falls back to tab 1
    // and the scroll bar shrinks to one position.
    click("cmdDelete");
    EXPECT_EQ(strip.NumberOfTabs(), 1);
    EXPECT_EQ(hsb()->maximum(), 1);
    EXPECT_EQ(page.editedTab(), 1);
    EXPECT_EQ(caption()->text(), "First");
    // With one tab left this click removes nothing, yet Changed stays set from the first deletion.
    click("cmdDelete");
    EXPECT_EQ(strip.NumberOfTabs(), 1);
    EXPECT_EQ(hsb()->maximum(), 1);
    EXPECT_TRUE(page.Changed());
}

TEST_F(TabsPage, shouldLoadAndRemoveAPictureThroughTheFileChooser)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pic.bmp"));
    QImage picture(12, 10, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(file, "BMP"));

    click("cmdOpenDlg"); // cancelled: nothing changes
    EXPECT_FALSE(page.Changed());
    // Queue the bitmap so the next chooser call returns it.
    interaction->files << file;
    click("cmdOpenDlg");
    EXPECT_EQ(interaction->titles.last(), "Load Picture");
    EXPECT_TRUE(interaction->filters.last().contains(QStringLiteral("*.bmp *.ico *.gif")));
    // The loaded picture enables the remove button, and it reaches the strip through ApplyChanges.
    EXPECT_TRUE(field<QPushButton>("cmdDel")->isEnabled());
    page.ApplyChanges();
    EXPECT_EQ(strip.TabPicture(1).size(), QSize(12, 10));

    // cmdDel clears the picture, and applying writes the empty picture to the strip.
    click("cmdDel");
    page.ApplyChanges();
    EXPECT_TRUE(strip.TabPicture(1).isNull());

    // When the chooser names a file that does not exist, the page reports one message instead of
    // loading.
    interaction->files << dir.filePath(QStringLiteral("missing.gif"));
    click("cmdOpenDlg");
    EXPECT_EQ(interaction->messages.size(), 1);
}

} // namespace
