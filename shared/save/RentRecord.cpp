#include "save/RentRecord.h"

#include <algorithm>
#include <utility>

#include "save/SaveChain.h"
#include "save/SaveValues.h"

namespace Vrn {

void RentRecord::write(KestrinMessages::Rent& out) const
{
    out.set_interval_remaining(static_cast<int64_t>(intervalRemaining));
    SaveValues::writeRoll(dropRoll, *out.mutable_drop_roll());
    out.set_expiration_remaining(static_cast<int64_t>(expirationRemaining));
    out.set_queued_collections(queuedCollections);
    if (dropCount) out.set_drop_count(*dropCount);
}

RentRecord RentRecord::read(const KestrinMessages::Rent& in, const Config& config)
{
    RentRecord rent;
    rent.intervalRemaining = std::clamp(static_cast<double>(in.interval_remaining()), 0.0, std::max(0.0, config.interval));
    rent.queuedCollections = in.has_queued_collections() ? in.queued_collections() : (rent.intervalRemaining == 0 ? 1 : 0);
    rent.expirationRemaining =
        std::clamp(static_cast<double>(in.expiration_remaining()), 0.0, std::max(0.0, config.expirationTime));
    rent.dropRoll = SaveValues::readRoll(in.drop_roll(), SaveValues::drawRoll());
    if (config.maxDrop) rent.dropCount = in.drop_count();
    return rent;
}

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
