#include "LootDispenser.h"

#include <algorithm>

#include "LootDrop.h"
#include "LootDropFactory.h"
#include "LootDropPool.h"
#include "LootDropPoolCollection.h"
#include "LootDropPoolCollectionFactory.h"
#include "LootDropper.h"
#include "Reward.h"
#include "Torvik.pb.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "save/LootDispenserState.h"
#include "save/SaveValues.h"

namespace Vrn {

void LootDispenser::initFromJson(const JsonMap& record)
{
    id = record.getStringOr("id", "");
    collections.clear();
    auto& table = LootDropPoolCollectionFactory::instance();
    for (const char* key : {"collections", "extCollections"})
        for (const std::string& collectionId : record.getStringList(key)) collections.push_back(table.getShared(collectionId));
    lootLimits.clear();
    const JsonMap limits = record.getMap("lootLimits");
    for (const std::string& dropId : limits.getKeys())
        {
        const JsonValueType type = limits.getType(dropId);
        if (type == JsonValueType::Integer || type == JsonValueType::Float) lootLimits[dropId] = limits.getIntOr(dropId, 0);
    }
}

Reward LootDispenser::dispense(const LootDispenserState& state, const std::vector<std::string>& excludedDropIds,
                               std::vector<const LootDrop*>* given) const
{
    Reward reward;
    for (const auto& collection : collections) {
        const auto roll = state.rolls.find(collection->id);
        if (roll == state.rolls.end()) VRN_FAIL("Failed to find LootDropper for key = '%s'", collection->id.c_str());
        const LootDropPool* pool = collection->firstActivePool();
        if (!pool) continue;
        std::vector<std::string> candidates;
        for (const std::string& dropId : pool->lootIds) {
            if (std::find(excludedDropIds.begin(), excludedDropIds.end(), dropId) != excludedDropIds.end()) continue;
            if (const auto limit = lootLimits.find(dropId); limit != lootLimits.end()) {
                const auto count = state.dropCounts.find(dropId);
                if ((count == state.dropCounts.end() ? 0 : count->second) >= limit->second) continue;
            }
            candidates.push_back(dropId);
        }
        KestrinMessages::MaterialDropper saved;
        saved.set_roll(roll->second);
        LootDropper dropper(saved);
        const LootDrop* drop = dropper.pickDrop(candidates);
        if (!drop) continue;
        if (given) given->push_back(drop);
        reward.addLootDrop(*drop);
    }
    return reward;
}

void LootDispenser::prepare(LootDispenserState& state) const
{
    state.rolls.clear();
    for (const auto& collection : collections) state.rolls[collection->id] = 0.0f;
}

void LootDispenser::reroll(LootDispenserState& state)
{
    for (auto& entry : state.rolls) entry.second = SaveValues::drawRoll();
    for (float& roll : state.backupRolls) roll = SaveValues::drawRoll();
}

}  // namespace Vrn
