#include "save/CSIRecord.h"

#include "Torvik.pb.h"
#include "save/PairFields.h"

namespace Vrn {

void CSIRecord::write(KestrinMessages::CSIManager& out) const
{
    for (const auto& slot : slots) {
        auto& saved = *out.add_slots();
        saved.set_current_pool(slot.currentPool);
        saved.set_pool_position(slot.poolPosition);
        saved.set_investigation_id(slot.investigationId);
        saved.set_slot_id(slot.slotId);
        slot.dispenser.save(*saved.mutable_loot_dispenser());
    }
    PairFields::write(characterInvestigations, *out.mutable_character_investigations());
    for (const auto& [setId, counts] : completed) {
        auto& entry = *out.add_completed_counts();
        entry.set_key(setId);
        PairFields::write(counts, *entry.mutable_values());
    }
}

void CSIRecord::read(const KestrinMessages::CSIManager& in)
{
    std::map<std::string, int> byId;
    for (int i = 0; i < in.slots_size(); ++i) byId[in.slots(i).slot_id()] = i;
    for (auto& slot : slots) {
        const auto found = byId.find(slot.slotId);
        if (found == byId.end()) continue;
        const auto& saved = in.slots(found->second);
        slot.currentPool = saved.current_pool();
        slot.poolPosition = saved.pool_position();
        slot.investigationId = saved.investigation_id();
        slot.dispenser.load(saved.loot_dispenser());
    }
    PairFields::readLastWins(in.character_investigations(), characterInvestigations);
    for (const auto& entry : in.completed_counts()) {
        std::map<std::string, int32_t> counts;
        PairFields::readFirstWins(entry.values(), counts);
        completed.emplace(entry.key(), std::move(counts));
    }
}

}  // namespace Vrn
