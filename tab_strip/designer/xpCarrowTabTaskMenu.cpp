#include "xpCarrowTabTaskMenu.h"

#include "page/Tabs.h"
#include "xpCarrowTab.h"

#include <QAction>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>

xpCarrowTabTaskMenu::xpCarrowTabTaskMenu(xpCarrowTab *strip, QObject *parent)
    : QObject(parent), m_strip(strip), m_editAction(new QAction(QStringLiteral("Edit Tabs..."), this))
{
    connect(m_editAction, &QAction::triggered, this, &xpCarrowTabTaskMenu::editTabs);
}

QAction *xpCarrowTabTaskMenu::preferredEditAction() const
{
    return m_editAction;
}

QList<QAction *> xpCarrowTabTaskMenu::taskActions() const
{
    return {m_editAction};
}

void xpCarrowTabTaskMenu::editTabs()
{
    if (!m_strip)
        return;
    Wendle::Tabs page(m_strip);
    page.SelectionChanged({m_strip.data()});
    page.exec();
    // The page edits the live strip; telling the form through its cursor marks the form
    // modified, puts the change on the undo stack and writes the tabs into the .ui file.
    if (QDesignerFormWindowInterface *form = QDesignerFormWindowInterface::findFormWindow(m_strip))
        form->cursor()->setProperty(QStringLiteral("TabRecords"), m_strip->TabRecords());
}

xpCarrowTabTaskMenuFactory::xpCarrowTabTaskMenuFactory(QExtensionManager *parent) : QExtensionFactory(parent)
{}

QObject *xpCarrowTabTaskMenuFactory::createExtension(QObject *object, const QString &iid,
                                                     QObject *parent) const
{
    if (iid != Q_TYPEID(QDesignerTaskMenuExtension))
        return nullptr;
    if (auto *strip = qobject_cast<xpCarrowTab *>(object))
        return new xpCarrowTabTaskMenu(strip, parent);
    return nullptr;
}
