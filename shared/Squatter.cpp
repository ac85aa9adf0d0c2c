#include "Squatter.h"

#include <algorithm>

#include "common/Notif/NC.h"

namespace Vrn {

Squatter::Squatter(std::shared_ptr<ZOActorInfo> info) : ZOActor(std::move(info)) {}

void Squatter::applyDamageFraction(float fraction) { m_healthFraction = std::max(0.0f, m_healthFraction - fraction); }

void Squatter::dismiss()
{
    if (m_removed) return;
    m_removed = true;
    notifyTooltipChanged();
    Notif::NC<Notif::Generic>::instance().post(SquatterRemovedNote{this});
}

}  // namespace Vrn
