#include "save/LatcherSpawnerRecord.h"

#include <algorithm>

#include "Torvik.pb.h"

namespace Vrn {

void LatcherSpawnerRecord::write(KestrinMessages::ZOLatcherSpawner& out) const
{
    out.set_spawner_id(spawnerId);
    for (const auto& [buildingId, timer] : timers) {
        auto& saved = *out.add_timers();
        saved.set_building_id(buildingId);
        saved.set_time_range_id(timer.timeRangeId);
        saved.set_remaining_seconds(static_cast<int64_t>(timer.remaining));
    }
    for (const auto& id : spawnedLatcherIds) out.add_spawned_latcher_ids(id);
}

LatcherSpawnerRecord LatcherSpawnerRecord::read(
    const KestrinMessages::ZOLatcherSpawner& in,
    const std::function<std::optional<double>(const std::string&)>& maxSeconds)
{
    LatcherSpawnerRecord record;
    record.spawnerId = in.spawner_id();
    for (const auto& saved : in.timers()) {
        double remaining = std::max(0.0, static_cast<double>(saved.remaining_seconds()));
        if (const auto limit = maxSeconds(saved.time_range_id())) remaining = std::min(remaining, std::max(0.0, *limit));
        record.timers[saved.building_id()] = Timer{saved.time_range_id(), remaining};
    }
    record.spawnedLatcherIds.insert(in.spawned_latcher_ids().begin(), in.spawned_latcher_ids().end());
    return record;
}

}  // namespace Vrn
