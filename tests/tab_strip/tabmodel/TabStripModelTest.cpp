/*
 * Exercises the strip's data model without any widget: its tab list numbered from 1, the derived
 * colour properties, access keys parsed from captions, and the colour helpers. TabStripModel is
 * built from a back colour, a fore colour and a font, and starts with one tab. It appends tabs at
 * the end, deletes only the last and throws WendleError for any index outside the tabs. The
 * access-key rules run as a parameterised suite over KeyCase rows.
 */
#include "tabmodel/TabStripModel.h"
#include "tabmodel/AccessKey.h"
#include "tabmodel/TabColor.h"
#include "tabmodel/WendleError.h"

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace Wendle;

namespace {

TabStripModel newModel()
{
    return TabStripModel(QColor(200, 210, 220), QColor(1, 2, 3), QFont());
}

TEST(TabStripModel, shouldStartWithOneAutomaticTabAndDerivedColours)
{
    const TabStripModel model = newModel();
    ASSERT_EQ(model.NumberOfTabs(), 1);
    EXPECT_EQ(model.tab(1).TabCaption, "Tab1");
    EXPECT_EQ(model.tab(1).TabWidth, 60);
    EXPECT_TRUE(model.tab(1).TabAutoSize);
    EXPECT_TRUE(model.tab(1).TabEn);
    EXPECT_TRUE(model.tab(1).TabIcon.isNull());
    const TabStripProperties &p = model.properties();
    EXPECT_EQ(p.BackColor, QColor(200, 210, 220));
    EXPECT_EQ(p.BackColorScroll, p.BackColor);
    EXPECT_EQ(p.ForeColor, QColor(1, 2, 3));
    // The frame is the back colour darkened by 40 per channel (200 − 40 = 160), and the scroll
    // arrows by 60 (200 − 60 = 140); disabled captions reuse the frame colour.
    EXPECT_EQ(p.FrameColor, QColor(160, 170, 180));
    EXPECT_EQ(p.ForeColorDisabled, p.FrameColor);
    EXPECT_EQ(p.ScrollArrowColor, QColor(140, 150, 160));
    EXPECT_EQ(p.ForeColorActive, QColor(56, 80, 152));
    EXPECT_EQ(p.TabHotStripColor, QColor(232, 144, 40));
    EXPECT_EQ(p.TabHeight, 22);
    EXPECT_EQ(p.SelectedTab, 1);
}

TEST(TabStripModel, shouldNameEmptyCaptionsAfterTheirNumberWhenAdding)
{
    TabStripModel model = newModel();
    model.AddTab(60, "Two", true, true, QImage());
    model.AddTab(60, "Three", true, true, QImage());
    // An empty caption becomes Tab plus the new number, here Tab4, while given captions are kept.
    EXPECT_EQ(model.AddTab(80, QString(), false, false, QImage()), 4);
    EXPECT_EQ(model.tab(4).TabCaption, "Tab4");
    EXPECT_EQ(model.tab(4).TabWidth, 80);
    EXPECT_FALSE(model.tab(4).TabEn);
    EXPECT_EQ(model.tab(2).TabCaption, "Two");
}

TEST(TabStripModel, shouldDeleteOnlyTheLastTabAndNeverTheOnlyOne)
{
    TabStripModel model = newModel();
    // With a single tab, DeleteTab refuses and returns false.
    EXPECT_FALSE(model.DeleteTab());
    EXPECT_EQ(model.NumberOfTabs(), 1);
    model.AddTab(60, "Two", true, true, QImage());
    model.AddTab(60, "Three", true, true, QImage());
    // It removes the last tab, Three, and leaves Two in place.
    EXPECT_TRUE(model.DeleteTab());
    ASSERT_EQ(model.NumberOfTabs(), 2);
    EXPECT_EQ(model.tab(2).TabCaption, "Two");
}

TEST(TabStripModel, shouldRejectIndicesOutsideTheTabs)
{
    TabStripModel model = newModel();
    // Tabs count from 1, so 0 and any number past NumberOfTabs throw.
    EXPECT_THROW(model.tab(0), WendleError);
    EXPECT_THROW(model.tab(2), WendleError);
    EXPECT_THROW(model.setTabCaption(5, "x"), WendleError);
}

TEST(TabStripModel, shouldFindTheFirstTabOfAnAccessKeyAndFollowCaptionChanges)
{
    TabStripModel model = newModel();
    model.setTabCaption(1, "&General");
    model.AddTab(60, "&Rooms", true, true, QImage());
    model.AddTab(60, "&Rules", true, true, QImage());
    model.AddTab(60, "No key", true, true, QImage());
    // The first tab with the key wins, so Rooms beats Rules; keys are stored lower-case, so 'R'
    // finds nothing, and neither does 0.
    EXPECT_EQ(model.GetTabAccessKey('r'), 2);
    EXPECT_EQ(model.GetTabAccessKey('g'), 1);
    EXPECT_EQ(model.GetTabAccessKey('R'), 0);
    EXPECT_EQ(model.GetTabAccessKey(0), 0);
    // Removing the marker from tab 2's caption makes the lookup fall through to tab 3.
    model.setTabCaption(2, "Rooms");
    EXPECT_EQ(model.GetTabAccessKey('r'), 3);
    // Deleting tabs 4 and 3 leaves no tab with the key, which gives 0.
    model.DeleteTab();
    model.DeleteTab();
    EXPECT_EQ(model.GetTabAccessKey('r'), 0);
}

// One caption with its expected access key and its text with the markers removed.
struct KeyCase
{
    const char *caption;
    char16_t key; // 0 for none
    const char *shown;
};

class AccessKeyOf : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(AccessKeyOf, shouldTakeTheCharacterAfterTheFirstSingleAmpersand)
{
    const KeyCase c = GetParam();
    const QChar key = AccessKey::of(QString::fromUtf8(c.caption));
    EXPECT_EQ(key, c.key ? QChar(c.key) : QChar()) << c.caption;
    EXPECT_EQ(AccessKey::plainText(QString::fromUtf8(c.caption)), QString::fromUtf8(c.shown));
}

// The rows cover a literal && before a key, a plain key, && with no key, and a trailing & kept as
// text. They also cover &&& read as a literal ampersand then a key, a non-Latin key and an empty
// caption. Keys come out lower-case, so &File gives f.
INSTANTIATE_TEST_SUITE_P(Captions, AccessKeyOf,
                         ::testing::Values(KeyCase{"Save && E&xit", u'x', "Save & Exit"},
                                           KeyCase{"&File", u'f', "File"}, KeyCase{"&&Only", 0, "&Only"},
                                           KeyCase{"End&", 0, "End&"}, KeyCase{"A&&&B", u'b', "A&B"},
                                           KeyCase{"&房间", u'房', "房间"}, KeyCase{"", 0, ""}));

TEST(TabColor, shouldClampEachChannelWhenDarkeningAndLightening)
{
    // Each channel moves by the amount and clamps at 0 or 255: 30 − 40 gives 0, and 232 + 40 gives
    // 255.
    EXPECT_EQ(TabColor::darken(QColor(30, 100, 255), 40), QColor(0, 60, 215));
    EXPECT_EQ(TabColor::lighten(QColor(232, 144, 40), 40), QColor(255, 184, 80));
    // plain drops any alpha and makes the colour opaque.
    EXPECT_EQ(TabColor::plain(QColor(10, 20, 30, 7)).alpha(), 255);
}

TEST(TabColor, shouldReadLowByteAsRedAndResolveSystemColours)
{
    QPalette palette;
    palette.setColor(QPalette::ButtonText, QColor(9, 8, 7));
    palette.setColor(QPalette::Button, QColor(1, 2, 3));
    // The low byte is red, then green, then blue: 0x00E0F0F0 gives red F0 = 240, green 240 and
    // blue E0 = 224, and toOle packs them back.
    EXPECT_EQ(TabColor::fromOle(0x00E0F0F0u, palette), QColor(240, 240, 224));
    EXPECT_EQ(TabColor::toOle(QColor(240, 240, 224)), 0x00E0F0F0u);
    // Values with the top bit set are looked up in the given palette instead of being read as RGB,
    // here giving its ButtonText and Button colours.
    EXPECT_EQ(TabColor::fromOle(0x80000012u, palette), QColor(9, 8, 7));
    EXPECT_EQ(TabColor::fromOle(0x8000000Fu, palette), QColor(1, 2, 3));
}

} // namespace
