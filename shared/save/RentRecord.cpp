#include "save/RentRecord.h"

#include <algorithm>

#include "Torvik.pb.h"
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

}  // namespace Vrn
