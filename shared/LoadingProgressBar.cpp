#include "LoadingProgressBar.h"

#include <cmath>

#include "SwitchPAVC.h"
#include "core/ServerClock.h"

namespace Vrn {

const double LoadingProgressBar::kRate = (std::pow(1.0 - kTargetFraction, 1.0 / kExponent) - 1.0) / kDuration;

LoadingProgressBar::LoadingProgressBar(SwitchPAVC& owner)
    : m_owner(&owner), m_ownerAlive(owner.lifetime().token()), m_startTime(ServerClock::wallNow())
{
}

LoadingProgressBar::~LoadingProgressBar() = default;

LoadingProgressBar* LoadingProgressBar::create(SwitchPAVC& owner)
{
    auto* bar = new LoadingProgressBar(owner);
    bar->init();
    bar->autorelease();
    bar->scheduleEveryFrame();
    return bar;
}

double LoadingProgressBar::fractionAt(double seconds)
{
    return 1.0 - std::pow(kRate * seconds + 1.0, kExponent);
}

void LoadingProgressBar::update(float seconds)
{
    sg::Node::update(seconds);
    const double wall = double(ServerClock::wallNow() - m_startTime);
    if (m_elapsed + seconds < wall - 1.0) m_elapsed = wall;
    else m_elapsed += seconds;
    if (m_ownerAlive.expired()) return;
    m_owner->setProgress(float(fractionAt(m_elapsed) * 100.0));
}

}  // namespace Vrn
