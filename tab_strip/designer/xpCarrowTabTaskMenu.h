#pragma once

#include <QPointer>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionFactory>

class QAction;
namespace Wendle {
class xpCarrowTab;
}
using Wendle::xpCarrowTab;

/// The "Edit Tabs..." entry of a tab strip's context menu in Designer.
class xpCarrowTabTaskMenu : public QObject, public QDesignerTaskMenuExtension
{
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)

public:
    xpCarrowTabTaskMenu(xpCarrowTab *strip, QObject *parent);

    QAction *preferredEditAction() const override;
    QList<QAction *> taskActions() const override;

private:
    void editTabs();

    QPointer<xpCarrowTab> m_strip;
    QAction *m_editAction = nullptr;
};

/// Gives every xpCarrowTab on a form its task menu.
class xpCarrowTabTaskMenuFactory : public QExtensionFactory
{
    Q_OBJECT

public:
    explicit xpCarrowTabTaskMenuFactory(QExtensionManager *parent = nullptr);

protected:
    QObject *createExtension(QObject *object, const QString &iid, QObject *parent) const override;
};
