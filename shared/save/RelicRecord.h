#pragma once
// The saved state of a campus's relic manager: its spawners, their relics with guards and loot
// rolls, and the progress of each guard type. Every instance carries its required fields.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Entity.pb.h"

namespace KestrinMessages {
class RelicManager;
class RelicSpawner;
}  // namespace KestrinMessages

namespace Vrn {

struct RelicGuardRecord {
    std::string guardId;
    std::string guardTypeId;
    int32_t rank = 0;  // 0 easy, 1 hard
    KestrinMessages::Entity actor;
    int64_t defeatedAt = -1;  // server seconds; -1 until defeated
};

struct RelicRecord {
    static constexpr int32_t kFinished = 5;
    std::string relicId;
    int32_t guardedKind = 0;
    int32_t state = 0;
    std::vector<float> lootRolls;  // one per loot pool group
    std::optional<RelicGuardRecord> guard;
};

struct RelicSpawnerRecord {
    std::string spawnerId;
    std::map<std::string, int32_t> guardTypePoints;  // guard type id -> progression points
    std::map<int32_t, RelicRecord> relics;           // by position
    int32_t lastVacatedPosition = -1;

    // Finished relics are not written; their position goes to field 4. A guard only while not
    // defeated. `fresh_roll` gets a new draw.
    void write(KestrinMessages::RelicSpawner& out) const;
    // `guardTypes` is the spawner's "guardTypes". Raises for a duplicate position or an unlisted
    // guard type. Saved loot rolls without a value keep the relic's own draw in `lootRolls`.
    static RelicSpawnerRecord read(const KestrinMessages::RelicSpawner& in, const std::vector<std::string>& guardTypes);
};

struct RelicManagerRecord {
    std::map<std::string, RelicSpawnerRecord> spawners;

    void write(KestrinMessages::RelicManager& out) const;
    // Raises for a spawner id met twice; `guardTypesOf` gives a spawner's "guardTypes".
    static RelicManagerRecord read(const KestrinMessages::RelicManager& in,
                                   const std::function<std::vector<std::string>(const std::string&)>& guardTypesOf);
};

}  // namespace Vrn
