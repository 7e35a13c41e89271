/*
 * Loads the Qt Designer plugin library, whose path the build passes in LORVANE_DESIGNER_PLUGIN,
 * and checks that it offers exactly two custom widgets: the Lorvane building table and the
 * Pagemont printing control. Each is looked up by its meta-object class name. Its include file and
 * XML are checked, and it must build a widget parented to a form. When the macro is undefined, a
 * single test fails with install instructions instead of silently passing.
 */
#include "Pagemont.h"
#include "control/Lorvane.h"

#include <QWidget>
#include <gtest/gtest.h>

#ifdef LORVANE_DESIGNER_PLUGIN

#include <QPluginLoader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

// The libraries' classes by their short names.
using namespace lorvane;
using namespace pagemont;

namespace {

QDesignerCustomWidgetInterface *pluginNamed(QDesignerCustomWidgetCollectionInterface &collection,
                                            const QString &name)
{
    // Linear search by name; returns nullptr when no plugin matches, which callers assert against.
    for (QDesignerCustomWidgetInterface *plugin : collection.customWidgets())
        if (plugin->name() == name)
            return plugin;
    return nullptr;
}

TEST(ControlPlugins, shouldOfferTheBuildingTableAndThePrintingControlToDesigner)
{
    QPluginLoader loader(QStringLiteral(LORVANE_DESIGNER_PLUGIN));
    QObject *instance = loader.instance();
    // errorString explains a load failure, such as a missing file or an unresolved symbol.
    ASSERT_NE(instance, nullptr) << qPrintable(loader.errorString());
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(instance);
    ASSERT_NE(collection, nullptr);
    ASSERT_EQ(collection->customWidgets().size(), 2);

    // Designer matches a plugin's name against the class's meta-object name.
    QDesignerCustomWidgetInterface *table =
        pluginNamed(*collection, QString::fromLatin1(Lorvane::staticMetaObject.className()));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->includeFile(), "control/Lorvane.h");
    EXPECT_FALSE(table->isContainer());
    // The default XML must use the fully qualified class name, so that forms generated from it
    // compile inside the namespace.
    EXPECT_TRUE(table->domXml().contains(QStringLiteral("class=\"lorvane::Lorvane\" name=\"Lorvane1\"")));
    EXPECT_FALSE(table->icon().isNull());
    QWidget form;
    auto *lorvane = qobject_cast<Lorvane *>(table->createWidget(&form));
    ASSERT_NE(lorvane, nullptr);
    EXPECT_EQ(lorvane->parentWidget(), &form);
    // A control created by Designer starts with the same defaults as one a host constructs.
    EXPECT_TRUE(lorvane->RightMouseEdit()); // a fresh control, with the defaults a host starts from

    QDesignerCustomWidgetInterface *printing =
        pluginNamed(*collection, QString::fromLatin1(Pagemont::staticMetaObject.className()));
    ASSERT_NE(printing, nullptr);
    EXPECT_EQ(printing->includeFile(), "Pagemont.h");
    auto *pagemont = qobject_cast<Pagemont *>(printing->createWidget(&form));
    ASSERT_NE(pagemont, nullptr);
    EXPECT_EQ(pagemont->parentWidget(), &form);

    // Called with a null form-editor core; the plugin must still mark itself initialized.
    table->initialize(nullptr);
    EXPECT_TRUE(table->isInitialized());
}

} // namespace

#else

// Fallback when the plugin was not configured, so the missing plugin shows up as a failure.
TEST(ControlPlugins, shouldOfferTheBuildingTableAndThePrintingControlToDesigner)
{
    FAIL() << "The Designer plugin was not built: install qt6-tools-dev (Qt Designer) and reconfigure";
}

#endif
