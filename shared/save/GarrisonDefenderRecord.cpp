#include "save/GarrisonDefenderRecord.h"

#include <utility>

#include "save/SaveChain.h"

namespace Vrn {

void GarrisonDefenderRecord::write(KestrinMessages::Entity& entity) const
{
    auto& out = SaveChain::actorKind(entity, KestrinMessages::garrison_defender);
    if (pendingWave) {
        auto& pair = *out.add_pending_wave();
        pair.set_key(pendingWave->first);
        pair.set_value(pendingWave->second);
    }
}

GarrisonDefenderRecord GarrisonDefenderRecord::read(const KestrinMessages::Entity& entity)
{
    const auto& in = SaveChain::actorKind(std::as_const(entity), KestrinMessages::garrison_defender);
    GarrisonDefenderRecord record;
    if (in.pending_wave_size() > 0) record.pendingWave = std::make_pair(in.pending_wave(0).key(), in.pending_wave(0).value());
    return record;
}

}  // namespace Vrn
