#include "save/CSIRecord.h"

#include "Torvik.pb.h"

namespace Vrn {

void CSIRecord::write(KestrinMessages::CSIManager& out) const
{
    for (const auto& slot : slots) {
        auto& saved = *out.add_slots();
        saved.set_current_pool(slot.currentPool);
        saved.set_pool_position(slot.poolPosition);
        saved.set_investigation_id(slot.investigationId);
        saved.set_slot_id(slot.slotId);
        slot.dispenser.write(*saved.mutable_loot_dispenser());
    }
    for (const auto& [character, investigation] : characterInvestigations) {
        auto& entry = *out.add_character_investigations();
        entry.set_key(character);
        entry.set_value(investigation);
    }
    for (const auto& [setId, counts] : completed) {
        auto& entry = *out.add_completed_counts();
        entry.set_key(setId);
        for (const auto& [slotId, count] : counts) {
            auto& value = *entry.add_values();
            value.set_key(slotId);
            value.set_value(count);
        }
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
        slot.dispenser.read(saved.loot_dispenser());
    }
    for (const auto& entry : in.character_investigations()) characterInvestigations[entry.key()] = entry.value();
    for (const auto& entry : in.completed_counts()) {
        std::map<std::string, int32_t> counts;
        for (const auto& value : entry.values()) counts.emplace(value.key(), value.value());
        completed.emplace(entry.key(), std::move(counts));
    }
}

}  // namespace Vrn
