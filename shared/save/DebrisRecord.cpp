#include "save/DebrisRecord.h"

#include <cmath>
#include <utility>

#include "save/SaveChain.h"

namespace Vrn {

void DebrisRecord::write(KestrinMessages::Entity& entity) const
{
    auto& out = SaveChain::buildingKind(entity, KestrinMessages::debris);
    out.set_clearing(clearing);
    out.set_clear_time_remaining(static_cast<int64_t>(std::ceil(clearTimeRemaining)));
    out.set_clearing_character_id(clearingCharacterId);
}

DebrisRecord DebrisRecord::read(const KestrinMessages::Entity& entity)
{
    const auto& in = SaveChain::buildingKind(std::as_const(entity), KestrinMessages::debris);
    return {in.clearing(), static_cast<double>(in.clear_time_remaining()), in.clearing_character_id()};
}

}  // namespace Vrn
