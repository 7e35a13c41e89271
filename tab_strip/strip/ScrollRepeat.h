#pragma once

#include "wendle_export.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace Wendle {

/**
 * The held-button repeat of the scroll buttons: one step at the press, the next after
 * firstDelayMs, then one every repeatMs with the event loop running in between, until
 * release() or until a step returns false (nothing left to scroll).
 */
class WENDLE_INTERNAL_EXPORT ScrollRepeat : public QObject
{
    Q_OBJECT

public:
    static constexpr int firstDelayMs = 500;
    static constexpr int repeatMs = 1;

    explicit ScrollRepeat(QObject *parent = nullptr);

    /// Runs step at once and keeps running it while held; step returns whether to go on.
    void press(std::function<bool()> step);
    void release();
    /// Whether more steps are still to come.
    bool isRepeating() const { return m_timer.isActive(); }

private:
    void onTimeout();

    QTimer m_timer;
    std::function<bool()> m_step;
};

} // namespace Wendle
