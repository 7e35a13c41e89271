/*
 * Runs a step once at press, then from a timer, first after firstDelayMs and then every repeatMs
 * once onTimeout shortens the interval. It stops when the step returns false.
 */
#include "strip/ScrollRepeat.h"

namespace Wendle {

ScrollRepeat::ScrollRepeat(QObject *parent) : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &ScrollRepeat::onTimeout);
}

void ScrollRepeat::press(std::function<bool()> step)
{
    m_step = std::move(step);
    if (m_step())
        m_timer.start(firstDelayMs);
    else
        m_timer.stop();
}

void ScrollRepeat::release()
{
    m_timer.stop();
    m_step = nullptr;
}

void ScrollRepeat::onTimeout()
{
    m_timer.setInterval(repeatMs);
    if (!m_step || !m_step())
        m_timer.stop();
}

} // namespace Wendle
