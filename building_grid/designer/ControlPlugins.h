#pragma once

#include <QObject>
#include <QSize>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <functional>

/**
 * One control in Qt Designer's widget box: its class, group, header and a factory. The controls
 * differ only in these, so one class describes each of them.
 */
class ControlPlugin : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    struct Description
    {
        QString className, group, toolTip, whatsThis, includeFile;
        QSize size;
        std::function<QWidget *(QWidget *parent)> create;
    };

    ControlPlugin(Description description, QObject *parent);

    QString name() const override { return m_d.className; }
    QString group() const override { return m_d.group; }
    QString toolTip() const override { return m_d.toolTip; }
    QString whatsThis() const override { return m_d.whatsThis; }
    QString includeFile() const override { return m_d.includeFile; }
    QIcon icon() const override;
    bool isContainer() const override { return false; }
    QWidget *createWidget(QWidget *parent) override { return m_d.create(parent); }
    bool isInitialized() const override { return m_initialized; }
    void initialize(QDesignerFormEditorInterface *) override { m_initialized = true; }
    QString domXml() const override;

private:
    Description m_d;
    bool m_initialized = false;
};

/// The building table (Lorvane) and the printing control (Pagemont) for Qt Designer's widget box.
class LorvaneControlPlugins : public QObject, public QDesignerCustomWidgetCollectionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit LorvaneControlPlugins(QObject *parent = nullptr);
    QList<QDesignerCustomWidgetInterface *> customWidgets() const override { return m_plugins; }

private:
    QList<QDesignerCustomWidgetInterface *> m_plugins;
};
