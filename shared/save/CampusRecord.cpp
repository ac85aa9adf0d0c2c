#include "save/CampusRecord.h"

#include "Torvik.pb.h"
#include "save/PairFields.h"

namespace Vrn {

void CampusRecord::write(KestrinMessages::Campus& out) const
{
    out.set_string_16(campusString);
    out.set_map_id(mapId);
    *out.mutable_floor_plan() = floorPlan;
    playLog.write(*out.mutable_play_log());
    for (const auto& id : unlockedDistrictIds) out.add_unlocked_district_ids(id);
    for (const auto& entity : placeables) *out.add_placeables() = entity;
    for (const auto& entity : actors) *out.add_actors() = entity;
    for (const auto& entity : bosses) *out.add_bosses() = entity;
    for (const auto& entity : bossGoonSquatters) *out.add_boss_goon_squatters() = entity;
    squatterSpawner.write(*out.mutable_squatter_spawner());
    for (const auto& entity : squatters) *out.add_squatters() = entity;
    PairFields::write(clearedDebrisCounts, *out.mutable_cleared_debris_counts());
    if (relicManager && !relicManager->spawners.empty()) relicManager->write(*out.mutable_relic_manager());
}

CampusRecord CampusRecord::read(const KestrinMessages::Campus& in, const std::string& activeEventMapId,
                                const std::function<std::vector<std::string>(const std::string&)>& guardTypesOf)
{
    CampusRecord campus;
    campus.campusString = in.string_16();
    if (in.has_map_id()) {
        campus.mapId = in.map_id();
    } else if (!activeEventMapId.empty()) {
        campus.mapId = activeEventMapId;
    }
    campus.playLog = PlayLogRecord::read(in.play_log());
    campus.floorPlan = in.floor_plan();
    campus.unlockedDistrictIds.insert(in.unlocked_district_ids().begin(), in.unlocked_district_ids().end());
    campus.placeables.assign(in.placeables().begin(), in.placeables().end());
    campus.actors.assign(in.actors().begin(), in.actors().end());
    if (in.has_squatter_spawner()) campus.squatterSpawner.read(in.squatter_spawner());
    campus.squatters.assign(in.squatters().begin(), in.squatters().end());
    campus.bosses.assign(in.bosses().begin(), in.bosses().end());
    PairFields::readLastWins(in.cleared_debris_counts(), campus.clearedDebrisCounts);
    campus.bossGoonSquatters.assign(in.boss_goon_squatters().begin(), in.boss_goon_squatters().end());
    if (in.has_relic_manager()) campus.relicManager = RelicManagerRecord::read(in.relic_manager(), guardTypesOf);
    return campus;
}

}  // namespace Vrn
