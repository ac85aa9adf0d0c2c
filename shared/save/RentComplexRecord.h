#pragma once
// The saved state of a rent building complex (its RentBuildingComplex building kind): its managed
// buildings and its latcher spawner.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "save/LatcherSpawnerRecord.h"

namespace KestrinMessages {
class Entity;
}

namespace Vrn {

struct RentComplexRecord {
    // One managed building: its whole entity record is written and read by the building itself.
    struct Managed {
        std::string entityId;
        bool unlocked = false;
        std::function<void(KestrinMessages::Entity&)> save;        // fills the entity record
        std::function<void(const KestrinMessages::Entity&)> load;  // reads it back
    };
    std::vector<Managed> buildings;              // the complex's order
    std::optional<LatcherSpawnerRecord> spawner;  // set when the complex has a spawner

    void write(KestrinMessages::Entity& entity) const;

    // The load outcome: which spawner state applies.
    struct Load {
        bool read = false;              // false when the building was not finished (state 2)
        bool restartCountdowns = false;  // no saved spawner: every countdown starts afresh
        std::optional<LatcherSpawnerRecord> spawner;  // the saved state, when its id is the configured one
    };
    // Loads into `buildings` (created from configuration): entries are matched by entity id among
    // the buildings not yet matched; an unmatched or duplicate entry is skipped with one content
    // log line. Nothing is read unless the building state is 2.
    Load read(const KestrinMessages::Entity& entity, const std::optional<std::string>& configuredSpawnerId,
              const std::function<std::optional<double>(const std::string&)>& maxSeconds);
};

}  // namespace Vrn
