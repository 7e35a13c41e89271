/*
 * Builds a tab strip over a stack of blank pages, one page per caption. The strip counts tabs from
 * 1 while the stack counts from 0, so each crossing between them adds or subtracts 1.
 */
#include "dialogs/TabbedPages.h"

#include "xpCarrowTab.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace pagemont {

TabbedPages::TabbedPages(const QStringList &captions, QWidget *parent)
    : QWidget(parent), m_strip(new xpCarrowTab(this)), m_pages(new QStackedWidget(this))
{
    m_strip->setObjectName(QStringLiteral("xpCarrowTab1"));
    for (int i = 0; i < captions.size(); ++i) {
        // Tabs the strip already has are renamed; only further captions add tabs.
        if (i < m_strip->NumberOfTabs())
            m_strip->setTabCaption(i + 1, captions.at(i));
        else
            m_strip->AddTab(0, captions.at(i), true, true);
        m_pages->addWidget(new QWidget(m_pages));
    }
    m_strip->setSelectedTab(1);
    m_strip->setMinimumHeight(m_strip->TabHeight() + 4);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_strip);
    layout->addWidget(m_pages, 1);
    // Pressing a tab shows the page of the strip's selected tab.
    connect(m_strip, &xpCarrowTab::TabPressed, this,
            [this](int) { m_pages->setCurrentIndex(m_strip->SelectedTab() - 1); });
}

QWidget *TabbedPages::page(int index) const
{
    // An index outside 1 to the page count gives nullptr.
    return m_pages->widget(index - 1);
}

int TabbedPages::currentPage() const
{
    return m_pages->currentIndex() + 1;
}

} // namespace pagemont
