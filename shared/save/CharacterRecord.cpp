#include "save/CharacterRecord.h"

#include <utility>

#include "save/SaveChain.h"
#include "save/SaveValues.h"

namespace Vrn {

void CharacterRecord::write(KestrinMessages::Entity& entity) const
{
    auto& out = SaveChain::actorKind(entity, KestrinMessages::character);
    out.set_combat_locked(combatLocked);
    for (const auto& id : ownedSkinIds) out.add_owned_skin_ids(id);
    out.set_level(level.value_or(0));
    const auto& action = leadAction ? leadAction : supportedAction;
    if (!action) return;
    auto& saved = *out.mutable_action();
    saved.set_action_id(action->actionId);
    saved.set_time_remaining(static_cast<float>(action->timeRemaining));
    SaveValues::writeRoll(action->lootRoll, *saved.mutable_loot_roll());
    if (action->atBuilding && action->actionType != "Hidden") saved.set_building_slot_id(action->buildingSlotId);
    for (const auto& id : action->supportCharacterIds) saved.add_support_character_ids(id);
    saved.set_is_lead(leadAction.has_value());
}

CharacterRecord::Load CharacterRecord::read(const KestrinMessages::Entity& entity)
{
    const auto& in = SaveChain::actorKind(std::as_const(entity), KestrinMessages::character);
    Load load;
    load.combatLocked = in.combat_locked();
    load.ownedSkinIds.assign(in.owned_skin_ids().begin(), in.owned_skin_ids().end());
    if (in.level() > 0) load.level = in.level();
    if (in.has_action() && in.action().is_lead()) {
        const auto& saved = in.action();
        CharacterActionRecord action;
        action.actionId = saved.action_id();
        action.timeRemaining = saved.time_remaining();
        action.lootRoll = SaveValues::readRoll(saved.loot_roll(), SaveValues::drawRoll());
        action.supportCharacterIds.assign(saved.support_character_ids().begin(), saved.support_character_ids().end());
        load.actionToRestart = std::move(action);
    }
    return load;
}

}  // namespace Vrn
