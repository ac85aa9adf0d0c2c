#include "save/BossTierRecord.h"

#include <algorithm>
#include <utility>

#include "common/CLog.h"
#include "save/SaveChain.h"

namespace Vrn {

namespace {

int32_t knownState(int32_t state)
{
    return state >= 1 && state <= 4 ? state : 0;
}

}  // namespace

void BossTierRecord::write(KestrinMessages::Entity& entity) const
{
    auto& out = SaveChain::actorKind(entity, KestrinMessages::boss_character);
    const int32_t state = knownState(tierState);
    out.set_tier_index(tierIndex);
    out.set_tier_state(state);
    out.set_available_time_left(state == 1 ? availableTimeLeft : -1.0f);
    out.set_cooldown_time_left(state == 2 || state == 4 ? cooldownTimeLeft : -1.0f);
    out.set_expiry_count(expiryCount);
    if (posse && !posse->members.empty()) posse->write(*out.mutable_posse());
    if (defeatActionsMarker) out.set_defeat_actions_marker(*defeatActionsMarker);
}

BossTierRecord::Load BossTierRecord::read(const KestrinMessages::Entity& entity, const std::string& bossId,
                                          int32_t tierCount, bool streakBoss)
{
    const auto& in = SaveChain::actorKind(std::as_const(entity), KestrinMessages::boss_character);
    Load load;
    load.tierIndex = in.tier_index();
    if (load.tierIndex < 0 || load.tierIndex >= tierCount) {
        VRN_CLOG("TieredBossInterface '%s' is set to invalid tier %d, falling back to 0", bossId.c_str(),
                 load.tierIndex);
        load.tierIndex = 0;
    }
    if (!streakBoss && in.has_defeat_actions_marker()) load.defeatActionsMarker = in.defeat_actions_marker();
    if (in.has_expiry_count()) load.expiryCount = in.expiry_count();
    load.tierState = knownState(in.tier_state());
    const bool cooling = load.tierState == 2 || (streakBoss && load.tierState == 4);
    if (cooling) {
        load.cooldownTimeLeft = in.cooldown_time_left();
        load.hidden = true;
    } else if (load.tierState == 1) {
        load.availableTimeLeft = in.available_time_left();
    } else if (load.tierState == 3) {
        load.tierState = 1;
        load.availableLength = 0;
        load.availableTimeLeft = 0;
        load.expiryCount = std::max(0, load.expiryCount.value_or(0) - 1);
    }
    return load;
}

}  // namespace Vrn
