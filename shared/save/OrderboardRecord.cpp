#include "save/OrderboardRecord.h"

#include <utility>

#include "save/SaveChain.h"

namespace Vrn {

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
