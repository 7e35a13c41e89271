/*
 * Describes the xpCarrowTab widget to Qt Designer: its class name, widget-box group, tool tip and
 * help text, header, a rendered icon and the starting form XML. It also creates instances for
 * forms. On its first initialize call with a core it registers the task-menu extension factory
 * that offers editing of the tabs.
 */
#include "xpCarrowTabPlugin.h"

#include "xpCarrowTab.h"
#include "xpCarrowTabTaskMenu.h"

#include <QIcon>
#include <QPixmap>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QExtensionManager>

xpCarrowTabPlugin::xpCarrowTabPlugin(QObject *parent) : QObject(parent) {}

QString xpCarrowTabPlugin::name() const
{
    // Designer matches this against the class's meta-object name, which carries the namespace.
    return QStringLiteral("Wendle::xpCarrowTab");
}

QString xpCarrowTabPlugin::group() const
{
    return QStringLiteral("Wendle");
}

QString xpCarrowTabPlugin::toolTip() const
{
    return QStringLiteral("Flat tab strip with hot tracking and scroll buttons");
}

QString xpCarrowTabPlugin::whatsThis() const
{
    return QStringLiteral("A tab strip without pages: switch your own panels in its TabPressed signal. "
                          "Right-click it and choose Edit Tabs... to edit its tabs.");
}

QString xpCarrowTabPlugin::includeFile() const
{
    return QStringLiteral("xpCarrowTab.h");
}

// The icon is rendered from a real 48 by 32 strip, its first tab captioned "A", each time Designer
// asks; grab paints the widget without showing it.
QIcon xpCarrowTabPlugin::icon() const
{
    // A small picture of the strip itself, so the widget box shows what it gets.
    xpCarrowTab strip;
    strip.resize(48, 32);
    strip.setTabCaption(1, QStringLiteral("A"));
    return QIcon(strip.grab());
}

// Returning false means Designer does not accept child widgets dropped onto the strip.
bool xpCarrowTabPlugin::isContainer() const
{
    return false;
}

QWidget *xpCarrowTabPlugin::createWidget(QWidget *parent)
{
    return new xpCarrowTab(parent);
}

bool xpCarrowTabPlugin::isInitialized() const
{
    return m_initialized;
}

// A null core leaves the plugin uninitialised, so a later call can still register the factory.
// When the core has no extension manager, the plugin is marked initialised without a task menu.
void xpCarrowTabPlugin::initialize(QDesignerFormEditorInterface *core)
{
    if (m_initialized || !core)
        return;
    if (QExtensionManager *manager = core->extensionManager())
        manager->registerExtensions(new xpCarrowTabTaskMenuFactory(manager),
                                    Q_TYPEID(QDesignerTaskMenuExtension));
    m_initialized = true;
}

// The widget class here has to equal name(), namespace included, and the geometry gives a newly
// placed strip 240 by 120.
QString xpCarrowTabPlugin::domXml() const
{
    return QStringLiteral(R"(<ui language="c++" displayname="xpCarrowTab">
 <widget class="Wendle::xpCarrowTab" name="xpCarrowTab">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>240</width><height>120</height></rect>
  </property>
 </widget>
</ui>
)");
}
