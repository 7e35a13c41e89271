#pragma once

#include "lorvane_export.h"

#include "model/LayoutProgress.h"

#include <QElapsedTimer>

class QProgressBar;
class QWidget;

namespace lorvane {

/**
 * Shows long work on the control's progress panel and lets pending window events run
 * between steps, at most every few dozen milliseconds so that painting the bar never
 * dominates the work. User input is held back meanwhile: a click cannot start a second
 * generation inside the first.
 */
class LORVANE_INTERNAL_EXPORT ProgressPanel : public LayoutProgress
{
public:
    ProgressPanel(QWidget *panel, QProgressBar *bar) : m_panel(panel), m_bar(bar) {}
    ~ProgressPanel() override;

    void begin(int maximum) override;
    void setValue(int value) override;
    void end() override;

private:
    QWidget *m_panel;
    QProgressBar *m_bar;
    QElapsedTimer m_sinceEvents;
    bool m_shown = false;
};

} // namespace lorvane
