#include "save/ChestLabRecord.h"

#include <utility>

#include "save/SaveChain.h"

namespace Vrn {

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

}  // namespace Vrn
