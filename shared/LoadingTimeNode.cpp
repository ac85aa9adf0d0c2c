#include "LoadingTimeNode.h"

#include <cmath>
#include <new>

#include "base/Scheduler.h"
#include "core/ServerClock.h"

namespace Vrn {

LoadingTimeNode* LoadingTimeNode::create(Sink sink, double duration, double target, double exponent)
{
    auto* node = new (std::nothrow) LoadingTimeNode(std::move(sink), duration, target, exponent);
    if (!node) return nullptr;
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    node->scheduleMethodRepeating(static_cast<sg::SEL_SCHEDULE>(&LoadingTimeNode::step), 0.0f, sg::kRepeatForever,
                                  0.0f);
    return node;
}

LoadingTimeNode::LoadingTimeNode(Sink sink, double duration, double target, double exponent)
    : m_sink(std::move(sink)),
      m_exponent(exponent),
      m_rate((std::pow(1.0 - target, 1.0 / exponent) - 1.0) / duration),
      m_startTime(ServerClock::wallNow())
{
}

double LoadingTimeNode::progressAt(double elapsed, double rate, double exponent)
{
    return 1.0 - std::pow(rate * elapsed + 1.0, exponent);
}

void LoadingTimeNode::step(float dt)
{
    const double wall = double(ServerClock::wallNow() - m_startTime);
    // After a stall the frame times fall behind: the bar follows the wall clock instead.
    if (m_elapsed + dt < wall - 1.0)
        m_elapsed = wall;
    else
        m_elapsed += dt;
    if (m_sink) m_sink(float(progress()));
}

}  // namespace Vrn
