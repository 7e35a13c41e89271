#include "ControlPlugins.h"

#include "Pagemont.h"
#include "control/Lorvane.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

/// The class name without its library's namespace: what the widget box shows and forms name
/// their first instance after.
QString shortName(const QString &className)
{
    return className.section(QStringLiteral("::"), -1);
}

} // namespace

ControlPlugin::ControlPlugin(Description description, QObject *parent)
    : QObject(parent), m_d(std::move(description))
{}

QIcon ControlPlugin::icon() const
{
    // The widget box shows the class's initial on a plain tile; drawing the control itself would
    // open a registry connection's worth of machinery for a 16-pixel picture.
    QPixmap tile(32, 32);
    tile.fill(Qt::white);
    QPainter painter(&tile);
    painter.setPen(Qt::darkBlue);
    painter.drawRect(0, 0, 31, 31);
    painter.drawText(tile.rect(), Qt::AlignCenter, shortName(m_d.className).left(1));
    return QIcon(tile);
}

QString ControlPlugin::domXml() const
{
    return QStringLiteral(R"(<ui language="c++" displayname="%1">
 <widget class="%2" name="%3">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect>
  </property>
 </widget>
</ui>
)")
        .arg(shortName(m_d.className), m_d.className, shortName(m_d.className) + QStringLiteral("1"))
        .arg(m_d.size.width())
        .arg(m_d.size.height());
}

LorvaneControlPlugins::LorvaneControlPlugins(QObject *parent) : QObject(parent)
{
    m_plugins.append(new ControlPlugin(
        {QStringLiteral("lorvane::Lorvane"), QStringLiteral("Lorvane"),
         QStringLiteral("Building table: floors against units and rooms"),
         QStringLiteral("Shows one building over the office registry. Set ConnString and Keycode, then call "
                        "OpenFromDB or CreateBuild."),
         QStringLiteral("control/Lorvane.h"), QSize(480, 320),
         [](QWidget *form) { return new Lorvane(form); }},
        this));
    m_plugins.append(new ControlPlugin(
        {QStringLiteral("pagemont::Pagemont"), QStringLiteral("Lorvane"),
         QStringLiteral("Grid printing: preview and print any grid"),
         QStringLiteral(
             "Invisible at run time: hand it a grid with doPreview to page, preview and print it."),
         QStringLiteral("Pagemont.h"), QSize(32, 32), [](QWidget *form) { return new Pagemont(form); }},
        this));
}
