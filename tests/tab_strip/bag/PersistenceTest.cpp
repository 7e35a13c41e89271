/*
 * Tests saving an xpCarrowTab strip into a property bag and reading it back, both through an
 * in-memory map bag and through a QSettings INI file. Each round trip customises one strip and
 * writes it with WriteProperties into the bag a BagKind supplies. It then reads into a fresh strip
 * through a second bag over the same storage and compares every property and tab. RecordingBag
 * logs key names as they are written and probed, so the save and load orders named by
 * TabStripPersistence can be checked. The other tests feed edited value maps to check defaults,
 * missing keys, the tab-count limit, alignment values and the tab-record text.
 */
#include "bag/MapPropertyBag.h"
#include "bag/SettingsPropertyBag.h"
#include "bag/TabStripPersistence.h"
#include "tabmodel/WendleError.h"
#include "xpCarrowTab.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// The libraries' classes by their short names.
using namespace Wendle;

namespace {

/// Records the order in which keys are written and read.
class RecordingBag : public MapPropertyBag
{
public:
    using MapPropertyBag::MapPropertyBag;
    // Filled from contains, which is const, so it must be mutable. Its order is the order in which
    // reading probes keys, which the order test compares with loadOrder.
    mutable QStringList reads;
    QStringList writes;

protected:
    // The order test only works if the base bag routes its reads through contains and its writes
    // through setValue, so that every key passes these two overrides.
    bool contains(const QString &name) const override
    {
        reads << name;
        return MapPropertyBag::contains(name);
    }
    void setValue(const QString &name, const QVariant &value) override
    {
        writes << name;
        MapPropertyBag::setValue(name, value);
    }
};

// An 8 × 6 picture of one colour with a single magenta pixel at (0, 0). A restored picture must
// therefore match pixel by pixel, not just in colour.
QImage picture(const QColor &color)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(color);
    image.setPixelColor(0, 0, QColor(255, 0, 255));
    return image;
}

/// A strip with every property away from its default.
void customise(xpCarrowTab &strip)
{
    strip.resize(400, 120);
    strip.setAlignment(Wendle::tRight);
    strip.setTabHeight(30);
    strip.setBackColor(QColor(1, 2, 3));
    strip.setBackColorScroll(QColor(4, 5, 6));
    strip.setForeColor(QColor(7, 8, 9));
    strip.setForeColorActive(QColor(10, 11, 12));
    strip.setForeColorHot(QColor(13, 14, 15));
    strip.setForeColorDisabled(QColor(16, 17, 18));
    strip.setFrameColor(QColor(19, 20, 21));
    strip.setScrollArrowColor(QColor(22, 23, 24));
    strip.setMaskColor(QColor(25, 26, 27));
    strip.setTabHotStripColor(QColor(28, 29, 30));
    strip.setTabFont(QFont(QStringLiteral("DejaVu Serif"), 13, QFont::Bold));
    // In captions '&' marks an access key and '&&' stands for a literal ampersand. The tab added
    // below as tab 2 therefore answers to 'x', which expectSameState and the tab-record test
    // check.
    strip.setTabCaption(1, QStringLiteral("&General"));
    strip.setTabPicture(1, picture(Qt::blue));
    strip.AddTab(75, QStringLiteral("Save && E&xit"), false, false, picture(Qt::green));
    strip.AddTab(60, QString(), true, true);
    // Tab 3 is selected, away from the value of 1 that the fallback test expects when no
    // SelectedTab is stored.
    strip.setSelectedTab(3);
}

void expectSameState(const xpCarrowTab &loaded, const xpCarrowTab &saved)
{
    // All model properties are compared at once; the tab loop below then compares each tab from 1
    // to NumberOfTabs.
    EXPECT_EQ(loaded.model().properties(), saved.model().properties());
    ASSERT_EQ(loaded.NumberOfTabs(), saved.NumberOfTabs());
    for (int i = 1; i <= saved.NumberOfTabs(); ++i) {
        EXPECT_EQ(loaded.TabCaption(i), saved.TabCaption(i)) << i;
        EXPECT_EQ(loaded.TabWidth(i), saved.TabWidth(i)) << i;
        EXPECT_EQ(loaded.AutoSize(i), saved.AutoSize(i)) << i;
        EXPECT_EQ(loaded.TabEnabled(i), saved.TabEnabled(i)) << i;
        // Both pictures are converted to RGB32 before comparing, so a picture that comes back in
        // another QImage format still compares by its pixels.
        EXPECT_EQ(loaded.TabPicture(i).convertToFormat(QImage::Format_RGB32),
                  saved.TabPicture(i).convertToFormat(QImage::Format_RGB32))
            << i;
    }
    // Access keys are not compared in the loop above, so this checks that tab 2's '&x' still
    // answers to 'x' after loading.
    EXPECT_EQ(loaded.GetTabAccessKey('x'), 2);
    EXPECT_EQ(loaded.font(), saved.font());
}

/// Builds the bag a test saves into and a fresh bag over the same storage to load from.
class BagKind
{
public:
    virtual ~BagKind() = default;
    // saveBag hands out a bag owned by the kind. reopen must return a separate bag over the same
    // stored data, so that loading reads what was stored rather than the writer's own object.
    virtual PropertyBag &saveBag() = 0;
    virtual std::unique_ptr<PropertyBag> reopen() = 0;
};

class MapKind : public BagKind
{
public:
    PropertyBag &saveBag() override { return m_bag; }
    std::unique_ptr<PropertyBag> reopen() override
    {
        // Built from a copy of the written values, so the loading bag shares no object with the
        // saving one.
        return std::make_unique<MapPropertyBag>(m_bag.values());
    }

private:
    MapPropertyBag m_bag;
};

class SettingsKind : public BagKind
{
public:
    // Members are initialised in declaration order, which matters here: m_dir exists before m_path
    // is taken from it, and m_settings exists before m_bag binds to it.
    SettingsKind()
        : m_path(m_dir.filePath(QStringLiteral("strip.ini"))), m_settings(m_path, QSettings::IniFormat)
    {}
    PropertyBag &saveBag() override { return m_bag; }
    std::unique_ptr<PropertyBag> reopen() override
    {
        // Through the file, so the values come back as the text QSettings stores.
        m_settings.sync();
        // Kept in a member rather than a local, so this QSettings stays alive for as long as the
        // returned bag may use it.
        m_reread = std::make_unique<QSettings>(m_path, QSettings::IniFormat);
        return std::make_unique<SettingsPropertyBag>(*m_reread);
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
    QSettings m_settings;
    SettingsPropertyBag m_bag{m_settings};
    std::unique_ptr<QSettings> m_reread;
};

class RoundTrip : public ::testing::TestWithParam<bool>
{
protected:
    // The parameter picks the storage: true gives the QSettings INI file, false the in-memory map,
    // matching the instance names below.
    std::unique_ptr<BagKind> kind()
    {
        if (GetParam())
            return std::make_unique<SettingsKind>();
        return std::make_unique<MapKind>();
    }
};

TEST_P(RoundTrip, shouldRestoreEveryPropertyAndEveryTab)
{
    // Held for the whole test, because the bag from reopen may depend on storage the kind owns.
    const std::unique_ptr<BagKind> bags = kind();
    xpCarrowTab saved;
    customise(saved);
    saved.WriteProperties(bags->saveBag());

    xpCarrowTab loaded;
    // Given the same size as the customised strip before reading, so both strips are compared at
    // one size.
    loaded.resize(400, 120);
    loaded.ReadProperties(*bags->reopen());
    expectSameState(loaded, saved);
}

// Instances are named after their storage, so a failure shows whether the map or the INI file was
// in use.
INSTANTIATE_TEST_SUITE_P(Bags, RoundTrip, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &bag) {
                             return bag.param ? "QSettings" : "QVariantMap";
                         });

TEST(Persistence, shouldWriteAndReadKeysInTheirFixedOrders)
{
    xpCarrowTab strip;
    // The default tab plus this one makes two tabs, the count passed to saveOrder and loadOrder.
    strip.AddTab(60, QString(), true, true);
    RecordingBag bag;
    strip.WriteProperties(bag);
    EXPECT_EQ(bag.writes, TabStripPersistence::saveOrder(2));
    // The window starting at index 11 pins part of the save order: the last control keys, then
    // NumberOfTabs, then tab 1's keys beginning with TabPicture1.
    EXPECT_EQ(bag.writes.mid(11, 8), QStringList({"TabHotStripColor", "SelectedTab", "Font", "NumberOfTabs",
                                                  "TabPicture1", "AutoSize1", "TabWidth1", "TabText1"}));

    RecordingBag reread(bag.values());
    strip.ReadProperties(reread);
    // Reading follows a different order from writing. Font is probed first, NumberOfTabs sits at
    // index 14 followed by AutoSize1 and TabWidth1, and TabPicture2 comes last.
    EXPECT_EQ(reread.reads, TabStripPersistence::loadOrder(2));
    EXPECT_EQ(reread.reads.first(), "Font");
    EXPECT_EQ(reread.reads.mid(14, 3), QStringList({"NumberOfTabs", "AutoSize1", "TabWidth1"}));
    EXPECT_EQ(reread.reads.last(), "TabPicture2");
}

TEST(Persistence, shouldReportAMissingTabKeyAndKeepTheControlAsItWas)
{
    xpCarrowTab source;
    source.AddTab(60, QStringLiteral("Second"), true, true);
    MapPropertyBag bag;
    source.WriteProperties(bag);
    QVariantMap values = bag.values();
    values.remove(QStringLiteral("TabText2"));
    // TabHeight is changed to 40, so any control key applied before the failure would show at the
    // last check. The test expects the caption, the single tab and the height of 22 all untouched.
    values.insert(QStringLiteral("TabHeight"), 40);

    xpCarrowTab target;
    target.setTabCaption(1, QStringLiteral("Untouched"));
    try {
        target.ReadProperties(MapPropertyBag(values));
        FAIL() << "a missing per-tab key must be reported";
    } catch (const WendleError &error) {
        // The error text must name the missing key, here TabText2.
        EXPECT_TRUE(error.text().contains(QStringLiteral("TabText2"))) << error.what();
    }
    EXPECT_EQ(target.TabCaption(1), "Untouched");
    EXPECT_EQ(target.NumberOfTabs(), 1);
    EXPECT_EQ(target.TabHeight(), 22);
}

TEST(Persistence, shouldFallBackToDefaultsForMissingControlKeys)
{
    xpCarrowTab strip;
    strip.setBackColorScroll(QColor(9, 9, 9));
    strip.setTabHeight(50);
    // Only TabHeight and tab 1's keys are given. BackColor and FrameColor are expected to take
    // fixed colours, ForeColor the palette's ButtonText and SelectedTab 1. An empty QByteArray for
    // TabPicture1 is expected to load as a null picture.
    const QVariantMap values{
        {"TabHeight", 10},   {"NumberOfTabs", 1},   {"AutoSize1", true},          {"TabWidth1", 60},
        {"TabText1", "One"}, {"TabEnabled1", true}, {"TabPicture1", QByteArray()}};
    strip.ReadProperties(MapPropertyBag(values));
    EXPECT_EQ(strip.TabHeight(), 22); // saved values under 22 become 22 as well
    EXPECT_EQ(strip.BackColor(), QColor(240, 240, 224));
    EXPECT_EQ(strip.FrameColor(), QColor(152, 160, 160));
    EXPECT_EQ(strip.BackColorScroll(), QColor(9, 9, 9)); // kept: its default is the current value
    EXPECT_EQ(strip.ForeColor(), strip.palette().color(QPalette::ButtonText));
    EXPECT_EQ(strip.SelectedTab(), 1);
    EXPECT_TRUE(strip.TabPicture(1).isNull());
}

TEST(Persistence, shouldOmitValuesEqualToTheDefaultWhenWritingWithOne)
{
    MapPropertyBag bag;
    // With a default, WriteProperty leaves the key out when the value equals it: TabHeight 22 is
    // not stored, while SelectedTab 3 against a default of 1 is. ReadProperty with a default fills
    // the gap, but without one a missing key throws WendleError.
    bag.WriteProperty(QStringLiteral("TabHeight"), 22, 22);
    bag.WriteProperty(QStringLiteral("SelectedTab"), 3, 1);
    EXPECT_FALSE(bag.values().contains(QStringLiteral("TabHeight")));
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("TabHeight"), 22).toInt(), 22);
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("SelectedTab"), 1).toInt(), 3);
    EXPECT_THROW(bag.ReadProperty(QStringLiteral("TabHeight")), WendleError);
}

TEST(Persistence, shouldCarryTabRecordsThroughTheirFormFileText)
{
    xpCarrowTab source;
    customise(source);
    xpCarrowTab copy;
    // TabRecords gives all tabs as one text value, and setTabRecords rebuilds them from it:
    // caption, disabled flag, width, picture pixels and access key.
    copy.setTabRecords(source.TabRecords());
    ASSERT_EQ(copy.NumberOfTabs(), 3);
    EXPECT_EQ(copy.TabCaption(2), "Save && E&xit");
    EXPECT_FALSE(copy.TabEnabled(2));
    EXPECT_EQ(copy.TabWidth(2), 75);
    EXPECT_EQ(copy.TabPicture(2).pixelColor(3, 3), QColor(Qt::green));
    EXPECT_EQ(copy.GetTabAccessKey('x'), 2);
    // Text that is not a list of records is expected to leave the three tabs in place.
    copy.setTabRecords(QStringLiteral("not a list"));
    EXPECT_EQ(copy.NumberOfTabs(), 3);
}

} // namespace

namespace {

TEST(PersistenceLimits, shouldRefuseATabCountBeyondTheLimitBeforeKeepingAnythingForIt)
{
    xpCarrowTab source;
    source.AddTab(60, QStringLiteral("Second"), true, true);
    MapPropertyBag bag;
    source.WriteProperties(bag);
    // 2147483647 is INT_MAX, and MaxTabs + 1 is the first count over the limit. Each is expected
    // to be refused with an error naming both the claimed count and MaxTabs, while the target
    // keeps its single default tab.
    for (const int claimed : {2147483647, TabStripModel::MaxTabs + 1}) {
        QVariantMap values = bag.values();
        values.insert(QStringLiteral("NumberOfTabs"), claimed);
        xpCarrowTab target;
        try {
            target.ReadProperties(MapPropertyBag(values));
            FAIL() << "a count of " << claimed << " tabs must be refused";
        } catch (const WendleError &error) {
            EXPECT_TRUE(error.text().contains(QString::number(claimed))) << error.what();
            EXPECT_TRUE(error.text().contains(QString::number(TabStripModel::MaxTabs))) << error.what();
        }
        EXPECT_EQ(target.NumberOfTabs(), 1);
    }
    // A count within the limit still needs every key it names: the third tab has none.
    QVariantMap values = bag.values();
    // Three tabs are within the limit, but the bag holds keys for only two, so the read must fail
    // and leave the strip as it was.
    values.insert(QStringLiteral("NumberOfTabs"), 3);
    xpCarrowTab target;
    EXPECT_THROW(target.ReadProperties(MapPropertyBag(values)), WendleError);
    EXPECT_EQ(target.NumberOfTabs(), 1);
}

// "Alignment=7" once became an edge that does not exist (undefined as an enumeration).
TEST(PersistenceLimits, shouldKeepTheCurrentEdgeForAnAlignmentThatNamesNone)
{
    xpCarrowTab source;
    MapPropertyBag bag;
    source.WriteProperties(bag);
    // 7, -1 and 4 are each expected to leave the tLeft set just before in place, while the genuine
    // tBottom value below is applied.
    for (const int alignment : {7, -1, 4}) {
        QVariantMap values = bag.values();
        values.insert(QStringLiteral("Alignment"), alignment);
        xpCarrowTab target;
        target.setAlignment(Wendle::tLeft);
        target.ReadProperties(MapPropertyBag(values));
        EXPECT_EQ(target.Alignment(), Wendle::tLeft) << alignment;
    }
    QVariantMap values = bag.values();
    values.insert(QStringLiteral("Alignment"), int(Wendle::tBottom));
    xpCarrowTab target;
    target.ReadProperties(MapPropertyBag(values));
    EXPECT_EQ(target.Alignment(), Wendle::tBottom);
}

TEST(PersistenceLimits, shouldHoldTheSameLimitWhenAddingAndWhenReadingRecords)
{
    TabStripModel model(Qt::white, Qt::black, QFont());
    // The model is filled to exactly MaxTabs through AddTab; the next AddTab must throw and leave
    // the count at MaxTabs.
    while (model.NumberOfTabs() < TabStripModel::MaxTabs)
        model.AddTab(60, QString(), true, true, QImage());
    EXPECT_THROW(model.AddTab(60, QString(), true, true, QImage()), WendleError);
    EXPECT_EQ(model.NumberOfTabs(), TabStripModel::MaxTabs);

    // The records of a full strip read back; one more is refused, the strip left as it was.
    const QString full = TabStripPersistence::tabsToText(model.tabs());
    EXPECT_EQ(TabStripPersistence::tabsFromText(full).size(), TabStripModel::MaxTabs);
    QString oneMore = full;
    // One extra record is inserted after the text's first character, giving MaxTabs + 1 records in
    // otherwise valid text.
    oneMore.insert(1, QStringLiteral("{\"TabText\":\"x\"},"));
    xpCarrowTab other;
    EXPECT_THROW(other.setTabRecords(oneMore), WendleError);
    EXPECT_EQ(other.NumberOfTabs(), 1);
    // setTabs on the model refuses MaxTabs + 1 default-built records in the same way.
    EXPECT_THROW(model.setTabs(QVector<cTabs>(TabStripModel::MaxTabs + 1)), WendleError);
}

} // namespace
