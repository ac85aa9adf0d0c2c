// The roster's rewrite of rewards that grant heroes: every hero granted at most once, and each
// surplus copy turned into one roll of its rarity's duplicate loot dispenser.

#include "CombatantCollection.h"
#include "CombatantRarityInfo.h"
#include "LootDispenser.h"
#include "LootDispenserFactory.h"
#include "ProgressionCombatant.h"
#include "ProgressionCombatantInfo.h"
#include "ProgressionCombatantInfoFactory.h"
#include "Reward.h"
#include "RewardInfo.h"
#include "save/LootDispenserState.h"

namespace Vrn {

void CombatantCollection::convertDuplicateCombatants(RewardInfo& reward) const
{
    if (reward.m_combatants.empty()) return;

    std::map<std::string, int32_t> tiers;
    for (const auto& [id, combatant] : m_combatants) tiers[id] = combatant->getRarityTier();

    std::map<RewardCombatantKey, int32_t> duplicates;
    for (const auto& [key, count] : reward.m_combatants) {
        int32_t copies = count;
        const auto current = tiers.find(key.id);
        if (current != tiers.end()) {
            if (current->second < key.tier) {
                // This copy raises the hero: the copy of the old tier is surplus.
                ++duplicates[RewardCombatantKey{key.id, current->second}];
                current->second = key.tier;
                --copies;
            }
        } else {
            tiers[key.id] = key.tier;
            --copies;
        }
        if (copies >= 1) duplicates[key] += copies;
    }

    for (const auto& [key, surplus] : duplicates) {
        if (auto entry = reward.m_combatants.find(key); entry != reward.m_combatants.end()) {
            if (entry->second > surplus) entry->second -= surplus;
            else reward.m_combatants.erase(entry);
        }
        ProgressionCombatantInfo* hero = ProgressionCombatantInfoFactory::instance().getConfig(key.id);
        CombatantRarityInfo* rarity = hero->rarityForTier(key.tier).get();
        if (!rarity || rarity->duplicateLootDispenser.empty()) continue;
        const LootDispenser* dispenser = LootDispenserFactory::instance().getConfig(rarity->duplicateLootDispenser);
        LootDispenserState state = LootDispenserState::fresh();
        dispenser->prepare(state);
        LootDispenser::reroll(state);
        for (int32_t roll = 0; roll < surplus; ++roll) {
            const Reward bundle = dispenser->dispense(state, {});
            reward.add(*bundle.flatten(true));
        }
    }
}

}  // namespace Vrn
