#include "HoldIndicator.h"

#include <algorithm>
#include <new>

#include "base/Director.h"
#include "base/Scheduler.h"

namespace Vrn {

namespace {

const char* const kTimerKey = "holdIndicator";

}  // namespace

HoldIndicator* HoldIndicator::create(Completion completion, float duration, float delay)
{
    auto* indicator = new (std::nothrow) HoldIndicator(std::move(completion), duration, delay);
    if (!indicator) return nullptr;
    if (!indicator->init()) {
        delete indicator;
        return nullptr;
    }
    indicator->setVisible(delay <= 0.0f);
    indicator->m_running = true;
    sg::Director::getInstance()->getScheduler()->scheduleCallback([indicator](float dt) { indicator->step(dt); },
                                                                   indicator, 0.0f, false, kTimerKey);
    indicator->autorelease();
    return indicator;
}

HoldIndicator::HoldIndicator(Completion completion, float duration, float delay)
    : m_completion(std::move(completion)), m_duration(duration), m_delay(delay)
{
}

HoldIndicator::~HoldIndicator()
{
    stopTimer();
}

float HoldIndicator::fillFraction() const
{
    if (m_elapsed < m_delay) return 0.0f;
    if (m_duration <= 0.0f) return 1.0f;
    return std::min(1.0f, (m_elapsed - m_delay) / m_duration);
}

void HoldIndicator::stopTimer()
{
    if (!m_running) return;
    m_running = false;
    sg::Director::getInstance()->getScheduler()->unscheduleCallback(kTimerKey, this);
}

void HoldIndicator::cancel()
{
    stopTimer();
    m_elapsed = 0.0f;
    setVisible(false);
}

void HoldIndicator::remove()
{
    stopTimer();
    detachFromParentWithCleanup(true);
}

void HoldIndicator::step(float dt)
{
    if (!m_running) return;
    m_elapsed += dt;
    if (m_elapsed >= m_delay) setVisible(true);
    if (m_elapsed < m_delay + m_duration) return;
    stopTimer();
    // The completion may remove and release this indicator: keep it alive until it returns.
    retain();
    Completion completion = m_completion;
    if (completion) completion();
    release();
}

}  // namespace Vrn
