#include "save/SquatterSpawnerRecord.h"

#include "Torvik.pb.h"

namespace Vrn {

const char* SquatterSpawnerRecord::spawnTypeName(SpawnType type)
{
    return type == Squatter ? "Squatter" : "Undefined";
}

SquatterSpawnerRecord::SpawnType SquatterSpawnerRecord::spawnTypeOf(const std::string& name)
{
    return name == "Squatter" ? Squatter : Undefined;
}

void SquatterSpawnerRecord::write(KestrinMessages::SquatterSpawner& out) const
{
    for (const auto& id : firedTriggerIds) out.add_fired_trigger_ids(id);
    for (const auto& [id, time] : triggerTimes) {
        auto& entry = *out.add_trigger_times();
        entry.set_key(id);
        entry.set_value(time);
    }
    for (const auto& [type, counts] : spawnCounts) {
        auto& entry = *out.add_spawn_counts();
        entry.set_key(spawnTypeName(type));
        for (const auto& [spawnId, count] : counts) {
            auto& value = *entry.add_values();
            value.set_key(spawnId);
            value.set_value(count);
        }
    }
}

void SquatterSpawnerRecord::read(const KestrinMessages::SquatterSpawner& in)
{
    firedTriggerIds.insert(firedTriggerIds.end(), in.fired_trigger_ids().begin(), in.fired_trigger_ids().end());
    for (const auto& entry : in.trigger_times()) triggerTimes[entry.key()] = entry.value();
    for (const auto& entry : in.spawn_counts()) {
        const SpawnType type = spawnTypeOf(entry.key());
        if (type == Undefined) continue;
        for (const auto& value : entry.values()) spawnCounts[type][value.key()] = value.value();
    }
}

}  // namespace Vrn
