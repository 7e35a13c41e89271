/*
 * Loads the built Qt Designer plugin for xpCarrowTab through QPluginLoader when
 * WENDLE_DESIGNER_PLUGIN names its file. The test checks the plugin's metadata and its widget
 * factory. It then initialises the plugin against a minimal form-editor core and looks up the
 * task-menu extension registered there. Without the macro, a single failing test reports that the
 * plugin was not built.
 */
#include "xpCarrowTab.h"

#include <QWidget>
#include <gtest/gtest.h>

#ifdef WENDLE_DESIGNER_PLUGIN

#include <QAction>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

// The libraries' classes by their short names.
using namespace Wendle;

namespace {

/// The smallest Designer core that can hold the plugin's extensions.
class TestCore : public QDesignerFormEditorInterface
{
public:
    // The extension manager is parented to the core, which deletes it; the plugin's extensions are
    // looked up through this manager.
    TestCore() { setExtensionManager(new QExtensionManager(this)); }
};

class DesignerPlugin : public ::testing::Test
{
protected:
    // A fresh plugin object each time: it registers its task menu with the first core only.
    void TearDown() override { loader.unload(); }

    // The macro must expand to a string literal, since it is passed to QStringLiteral as the
    // plugin's file path.
    QPluginLoader loader{QStringLiteral(WENDLE_DESIGNER_PLUGIN)};
};

TEST_F(DesignerPlugin, shouldLoadAndCreateTheStripThroughItsFactory)
{
    QObject *instance = loader.instance();
    ASSERT_NE(instance, nullptr) << qPrintable(loader.errorString());
    auto *plugin = qobject_cast<QDesignerCustomWidgetInterface *>(instance);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->name(), QString::fromLatin1(xpCarrowTab::staticMetaObject.className()));
    EXPECT_EQ(plugin->includeFile(), "xpCarrowTab.h");
    EXPECT_FALSE(plugin->isContainer());
    // domXml names the class with its namespace, while the display name is the short class name.
    EXPECT_TRUE(plugin->domXml().contains(QStringLiteral("class=\"Wendle::xpCarrowTab\"")));
    EXPECT_TRUE(plugin->domXml().contains(QStringLiteral("displayname=\"xpCarrowTab\"")));

    QWidget form;
    QWidget *widget = plugin->createWidget(&form);
    auto *strip = qobject_cast<xpCarrowTab *>(widget);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->parentWidget(), &form);
    EXPECT_EQ(strip->NumberOfTabs(), 1);
    // A newly created strip is expected to have one tab and a TabHeight of 22, read back through
    // the Qt property system.
    EXPECT_EQ(strip->property("TabHeight").toInt(), 22);
    EXPECT_TRUE(
        strip->metaObject()->property(strip->metaObject()->indexOfProperty("Alignment")).isEnumType());

    TestCore core;
    plugin->initialize(&core);
    EXPECT_TRUE(plugin->isInitialized());
    auto *menu = qt_extension<QDesignerTaskMenuExtension *>(core.extensionManager(), strip);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->taskActions().size(), 1);
    EXPECT_EQ(menu->taskActions().first()->text(), "Edit Tabs...");
    // A plain QWidget gets no task menu, so the extension applies only to the strip.
    EXPECT_EQ(qt_extension<QDesignerTaskMenuExtension *>(core.extensionManager(), &form), nullptr);
}

} // namespace

#else

TEST(DesignerPlugin, shouldLoadAndCreateTheStripThroughItsFactory)
{
    FAIL() << "The Designer plugin was not built: install qt6-tools-dev (Qt Designer) and reconfigure";
}

#endif
