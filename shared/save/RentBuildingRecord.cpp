#include "save/RentBuildingRecord.h"

#include <utility>

#include "save/SaveChain.h"

namespace Vrn {

void RentBuildingRecord::write(KestrinMessages::Entity& entity) const
{
    auto& out = SaveChain::buildingKind(entity, KestrinMessages::rent_building);
    rent.write(*out.mutable_rent());
    if (latcher) {
        auto& saved = *out.mutable_latcher();
        saved.set_latcher_id(latcher->latcherId);
        saved.set_state(latcher->state);
    }
}

RentBuildingRecord RentBuildingRecord::read(const KestrinMessages::Entity& entity, const RentRecord::Config& config,
                                            const RentRecord& current)
{
    const auto& in = SaveChain::buildingKind(std::as_const(entity), KestrinMessages::rent_building);
    RentBuildingRecord record;
    record.rent = in.has_rent() ? RentRecord::read(in.rent(), config) : current;
    if (in.has_latcher()) record.latcher = LatcherRecord{in.latcher().latcher_id(), in.latcher().state()};
    return record;
}

}  // namespace Vrn
