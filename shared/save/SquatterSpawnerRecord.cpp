#include "save/SquatterSpawnerRecord.h"

#include "Torvik.pb.h"
#include "save/PairFields.h"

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
    PairFields::write(triggerTimes, *out.mutable_trigger_times());
    for (const auto& [type, counts] : spawnCounts) {
        auto& entry = *out.add_spawn_counts();
        entry.set_key(spawnTypeName(type));
        PairFields::write(counts, *entry.mutable_values());
    }
}

void SquatterSpawnerRecord::read(const KestrinMessages::SquatterSpawner& in)
{
    firedTriggerIds.insert(firedTriggerIds.end(), in.fired_trigger_ids().begin(), in.fired_trigger_ids().end());
    PairFields::readLastWins(in.trigger_times(), triggerTimes);
    for (const auto& entry : in.spawn_counts()) {
        const SpawnType type = spawnTypeOf(entry.key());
        if (type == Undefined) continue;
        PairFields::readLastWins(entry.values(), spawnCounts[type]);
    }
}

}  // namespace Vrn
