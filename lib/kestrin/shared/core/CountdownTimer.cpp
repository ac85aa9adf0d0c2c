#include "core/CountdownTimer.h"

#include <exception>
#include <new>

#include "base/Scheduler.h"
#include "common/Error.h"

namespace Vrn {

CountdownTimer* CountdownTimer::create(Callback callback, double tickInterval)
{
    auto* timer = new (std::nothrow) CountdownTimer(std::move(callback), tickInterval);
    if (!timer) return nullptr;
    if (!timer->init()) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

CountdownTimer::CountdownTimer(Callback callback, double tickInterval)
    : m_tickInterval(tickInterval), m_callback(std::move(callback))
{
}

CountdownTimer::~CountdownTimer() = default;

void CountdownTimer::start(double remaining, double total)
{
    if (!m_counting)
        scheduleMethodRepeating(static_cast<sg::SEL_SCHEDULE>(&CountdownTimer::tick), float(m_tickInterval),
                                sg::kRepeatForever, 0.0f);
    m_remaining = remaining;
    m_total = total;
    m_counting = true;
}

void CountdownTimer::stop()
{
    if (!m_counting) return;
    m_counting = false;
    stopAllScheduled();
}

void CountdownTimer::tick(float dt)
{
    m_remaining -= dt;
    if (m_remaining <= 0 && m_counting) {
        m_counting = false;
        stopAllScheduled();
    }
    if (!m_callback) return;
    const double progress = 1.0 - m_remaining / m_total;
    try {
        m_callback(progress < 1.0 ? double(float(progress)) : 1.0);
    } catch (const std::exception& e) {
        Error::showException(e, "ENGINE_COUNTDOWN_TIMER_ERROR_TITLE");
    }
}

bool CountdownTimer::isRunning() const { return m_counting; }

void CountdownTimer::cleanupNode()
{
    sg::Node::cleanupNode();
    stop();
}

}  // namespace Vrn
