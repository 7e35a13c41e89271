#pragma once

#include "pagemont_export.h"

#include <QStringList>
#include <QWidget>

class QStackedWidget;

namespace Wendle {
class xpCarrowTab;
}
using Wendle::xpCarrowTab;

namespace pagemont {

/// The settings dialogs' pages under an xpCarrowTab strip; choosing a tab shows its page.
class PAGEMONT_INTERNAL_EXPORT TabbedPages : public QWidget
{
    Q_OBJECT
public:
    TabbedPages(const QStringList &captions, QWidget *parent = nullptr);

    xpCarrowTab *strip() const { return m_strip; }
    /// The page of tab index (1-based), to be filled by the dialog.
    QWidget *page(int index) const;
    int currentPage() const;

private:
    xpCarrowTab *m_strip;
    QStackedWidget *m_pages;
};

} // namespace pagemont
