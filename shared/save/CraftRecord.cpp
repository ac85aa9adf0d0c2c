#include "save/CraftRecord.h"

#include <algorithm>
#include <utility>

#include "save/SaveChain.h"

namespace Vrn {

void CraftRecord::write(KestrinMessages::Entity& entity) const
{
    auto& out = SaveChain::buildingKind(entity, KestrinMessages::craft_building);
    out.set_craft_time_remaining(headTimeRemaining);
    out.set_slot_count(slotCount);
    for (const auto& id : queued) out.add_queued_recipe_ids(id);
    for (const auto& id : finished) out.add_finished_recipe_ids(id);
}

CraftRecord CraftRecord::read(const KestrinMessages::Entity& entity, int64_t baseSlots)
{
    const auto& in = SaveChain::buildingKind(std::as_const(entity), KestrinMessages::craft_building);
    CraftRecord record;
    record.headTimeRemaining = in.craft_time_remaining();
    record.slotCount = std::max(in.slot_count(), baseSlots);
    record.queued.assign(in.queued_recipe_ids().begin(), in.queued_recipe_ids().end());
    record.finished.assign(in.finished_recipe_ids().begin(), in.finished_recipe_ids().end());
    return record;
}

}  // namespace Vrn
