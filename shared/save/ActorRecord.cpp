#include "save/ActorRecord.h"

#include <cmath>
#include <utility>

#include "save/SaveChain.h"

namespace Vrn {

void ActorRecord::write(KestrinMessages::Entity& entity, bool tutorialStepActive) const
{
    auto& out = SaveChain::actor(entity);
    out.set_skin_id(skinId);
    if (tutorialStepActive) out.set_hidden(hidden);
    out.set_movement_stopped(movementStopped);
    out.set_unlock_pending(unlockPending);
    if (health) {
        const double divisor = std::trunc(health->maxHealth);
        out.set_health_deficit_fraction(static_cast<float>(divisor != 0 ? health->deficit / divisor : 0.0));
        out.set_regen_elapsed(health->regenElapsed);
    }
}

ActorRecord::Load ActorRecord::read(const KestrinMessages::Entity& entity)
{
    const auto& in = SaveChain::actor(std::as_const(entity));
    Load load;
    load.skinId = in.skin_id();
    load.hidden = in.hidden();
    load.unlockPending = in.unlock_pending();
    load.movementStopped = in.movement_stopped();
    if (in.has_health_deficit_fraction()) load.healthDeficitFraction = in.health_deficit_fraction();
    if (in.has_regen_elapsed()) load.regenElapsed = in.regen_elapsed();
    return load;
}

int64_t ActorRecord::deficitFor(float fraction, double maxHealth)
{
    return static_cast<int64_t>(std::llround(static_cast<double>(fraction) * std::trunc(maxHealth)));
}

}  // namespace Vrn
