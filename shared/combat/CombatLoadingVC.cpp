#include "combat/CombatLoadingVC.h"

#include <algorithm>

#include "combat/CombatArenaEvents.h"
#include "common/Notif/NC.h"

namespace Vrn::Combat {

LoadingVC::LoadingVC()
{
    // Through the virtual table, so that a subclass's dismissal is the one used.
    Notif::NC<Notif::Generic>::instance().subscribe<Event::Start>(LifetimeCallback<void(const Event::Start&)>(
        [](LoadingVC& self, const Event::Start&) { self.dismissWithEvent(); }, *this));
}

LoadingVC::~LoadingVC() = default;

void LoadingVC::setMaxProgress(float percent) { m_maxProgress = std::clamp(percent, 0.0f, 100.0f); }

void LoadingVC::setProgress(float percent) { SwitchPAVC::setProgress(std::min(std::max(percent, 0.0f), m_maxProgress)); }

}  // namespace Vrn::Combat
