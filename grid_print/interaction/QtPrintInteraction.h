#pragma once

#include "pagemont_export.h"

#include "interaction/PrintInteraction.h"

#include <QPointer>
#include <QWidget>

namespace pagemont {

/// The interaction port on real Qt dialogs, parented to the given widget.
class PAGEMONT_INTERNAL_EXPORT QtPrintInteraction : public PrintInteraction
{
public:
    explicit QtPrintInteraction(QWidget *parent = nullptr) : m_parent(parent) {}

    void message(const QString &text, const QString &title, Icon icon) override;
    bool question(const QString &text, const QString &title) override;
    QString openFileName(const QString &title, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &filter) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace pagemont
