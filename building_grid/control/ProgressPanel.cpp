/*
 * Shows a progress panel over long work: begin() sets the range and shows the panel, setValue()
 * refreshes the bar and runs pending non-input events at most every EventIntervalMs, and end()
 * hides it.
 */
#include "ProgressPanel.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QWidget>

namespace lorvane {

namespace {
constexpr int EventIntervalMs = 40;
}

ProgressPanel::~ProgressPanel()
{
    // An exception between begin() and end() must not leave the panel over the grid.
    if (m_shown)
        end();
}

void ProgressPanel::begin(int maximum)
{
    // A maximum of 0 or less becomes 1, so the bar shows 0% instead of Qt's busy indicator for
    // range 0..0.
    m_bar->setRange(0, qMax(1, maximum));
    m_bar->setValue(0);
    m_panel->show();
    m_panel->raise();
    m_shown = true;
    m_sinceEvents.start();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressPanel::setValue(int value)
{
    if (m_sinceEvents.elapsed() < EventIntervalMs)
        return;
    m_bar->setValue(qMin(value, m_bar->maximum()));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_sinceEvents.restart();
}

void ProgressPanel::end()
{
    m_panel->hide();
    m_shown = false;
}

} // namespace lorvane
