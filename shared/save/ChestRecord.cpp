#include "save/ChestRecord.h"

#include <utility>

#include "save/SaveChain.h"

namespace Vrn {

void ChestRecord::write(KestrinMessages::Chest& out) const
{
    out.set_chest_id(chestId);
    out.set_state(state);
    if (state == Opening) out.set_open_time_remaining(openTimeRemaining);
    generator.write(*out.mutable_loot_generator());
}

void ChestRecord::read(const KestrinMessages::Chest& in)
{
    state = in.state();
    if (state == Opening) openTimeRemaining = in.open_time_remaining();
    generator.read(in.loot_generator());
}

namespace ChestLabRecord {

void write(const std::vector<ChestSlotRecord>& slots, KestrinMessages::Entity& entity)
{
    auto& out = SaveChain::buildingKind(entity, KestrinMessages::chest_lab);
    for (const auto& slot : slots) {
        auto& saved = *out.add_slots();
        saved.set_locked(slot.locked);
        saved.set_chests_remaining(slot.chestsRemaining);
        if (slot.chest) slot.chest->write(*saved.mutable_chest());
    }
}

void read(const KestrinMessages::Entity& entity, std::vector<ChestSlotRecord>& slots,
          const std::function<ChestRecord(const std::string& chestId)>& makeChest)
{
    const auto& in = SaveChain::buildingKind(std::as_const(entity), KestrinMessages::chest_lab);
    for (int i = 0; i < in.slots_size(); ++i) {
        const auto& saved = in.slots(i);
        if (static_cast<std::size_t>(i) >= slots.size()) {
            ChestSlotRecord added;
            added.configId = slots.empty() ? "dynamicSlot" : slots.back().configId;
            added.dynamic = true;
            added.locked = true;
            slots.push_back(std::move(added));
        }
        auto& slot = slots[static_cast<std::size_t>(i)];
        slot.locked = saved.locked();
        slot.chestsRemaining = saved.chests_remaining();
        if (saved.has_chest() && !saved.chest().chest_id().empty()) {
            ChestRecord chest = makeChest(saved.chest().chest_id());
            chest.read(saved.chest());
            slot.chest = std::move(chest);
        }
    }
}

}  // namespace ChestLabRecord

void OrderboardRecord::write(KestrinMessages::Entity& entity) const
{
    auto& out = SaveChain::buildingKind(entity, KestrinMessages::orderboard);
    for (const auto& slot : slots) {
        if (slot && slot->state >= 1 && slot->state <= 4) slot->record.write(*out.add_crates());
    }
    for (const auto& crate : queue) crate.record.write(*out.add_crates());
}

void OrderboardRecord::read(const KestrinMessages::Entity& entity)
{
    const auto& in = SaveChain::buildingKind(std::as_const(entity), KestrinMessages::orderboard);
    queue.clear();
    for (const auto& saved : in.crates()) queue.push_back(Crate{1, CrateRecord::read(saved)});
    std::size_t placed = 0;
    while (!queue.empty() && placed < kSlots) {
        Crate crate = std::move(queue.front());
        queue.erase(queue.begin());
        crate.state = 3;
        slots[placed++] = std::move(crate);
    }
}

}  // namespace Vrn
