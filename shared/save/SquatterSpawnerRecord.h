#pragma once
// The saved state of a campus's squatter spawner: fired one-off triggers, the last due time per
// trigger and the spawn counts per spawn type and spawn id.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace KestrinMessages {
class SquatterSpawner;
}

namespace Vrn {

struct SquatterSpawnerRecord {
    // Spawn types by value: "Squatter" 0, "Undefined" 1; other names read as "Undefined".
    enum SpawnType { Squatter = 0, Undefined = 1 };
    static const char* spawnTypeName(SpawnType type);
    static SpawnType spawnTypeOf(const std::string& name);

    std::vector<std::string> firedTriggerIds;  // firing order
    std::map<std::string, int32_t> triggerTimes;
    std::map<SpawnType, std::map<std::string, int32_t>> spawnCounts;

    // Fields 2, 4 and 6; 1, 3 and 5 never.
    void write(KestrinMessages::SquatterSpawner& out) const;
    // Loads into this spawner: fired ids appended, later duplicate keys win, "Undefined" and unknown
    // type names dropped.
    void read(const KestrinMessages::SquatterSpawner& in);
};

}  // namespace Vrn
