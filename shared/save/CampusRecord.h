#pragma once
// The saved campus (one Campus of the game player): unlocked districts, the objects standing on it
// as entity records written by each object, floor plan, squatter spawner, play log, cleared-debris
// counters and the relic manager. The campus decides which objects are saved (placeables inside an
// unlocked district, actors not leaving, enemies not defeated) and hands them over in list order.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Entity.pb.h"
#include "FloorPlan.pb.h"
#include "save/PlayLogRecord.h"
#include "save/RelicRecord.h"
#include "save/SquatterSpawnerRecord.h"

namespace KestrinMessages {
class Campus;
}

namespace Vrn {

struct CampusRecord {
    static constexpr const char* kDefaultMap = "default";

    std::string campusString;  // carried from load to save
    std::string mapId = kDefaultMap;
    KestrinMessages::FloorPlan floorPlan;
    PlayLogRecord playLog;
    std::set<std::string> unlockedDistrictIds;
    std::vector<KestrinMessages::Entity> placeables;
    std::vector<KestrinMessages::Entity> actors;
    std::vector<KestrinMessages::Entity> squatters;
    std::vector<KestrinMessages::Entity> bosses;
    std::vector<KestrinMessages::Entity> bossGoonSquatters;
    SquatterSpawnerRecord squatterSpawner;
    std::map<std::string, int32_t> clearedDebrisCounts;
    std::optional<RelicManagerRecord> relicManager;

    // Fields 16, 17, 18, 20, 21 always; districts and debris counts ascending; the relic manager only
    // when it holds a spawner; the fields nothing uses never.
    void write(KestrinMessages::Campus& out) const;

    // Without field 21 the map is `activeEventMapId` when not empty, else "default". The spawner
    // loads only when field 18 is present; a relic manager exists only with field 23.
    static CampusRecord read(const KestrinMessages::Campus& in, const std::string& activeEventMapId,
                             const std::function<std::vector<std::string>(const std::string&)>& guardTypesOf);
};

}  // namespace Vrn
