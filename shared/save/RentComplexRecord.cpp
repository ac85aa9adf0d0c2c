#include "save/RentComplexRecord.h"

#include <utility>

#include "common/CLog.h"
#include "save/BuildingRecord.h"
#include "save/SaveChain.h"

namespace Vrn {

void RentComplexRecord::write(KestrinMessages::Entity& entity) const
{
    auto& out = SaveChain::buildingKind(entity, KestrinMessages::rent_building_complex);
    for (const auto& building : buildings) {
        auto& saved = *out.add_managed_buildings();
        saved.set_unlocked(building.unlocked);
        auto& record = *saved.mutable_entity();
        record.set_id(building.entityId);
        if (building.save) building.save(record);
    }
    if (spawner) spawner->write(*out.mutable_latcher_spawner());
}

RentComplexRecord::Load RentComplexRecord::read(
    const KestrinMessages::Entity& entity, const std::optional<std::string>& configuredSpawnerId,
    const std::function<std::optional<double>(const std::string&)>& maxSeconds)
{
    Load load;
    if (SaveChain::building(std::as_const(entity)).build_state() != BuildingRecord::Built) return load;
    load.read = true;
    const auto& in = SaveChain::buildingKind(std::as_const(entity), KestrinMessages::rent_building_complex);
    std::vector<bool> matched(buildings.size(), false);
    for (const auto& saved : in.managed_buildings()) {
        bool found = false;
        for (std::size_t i = 0; i < buildings.size(); ++i) {
            if (matched[i] || buildings[i].entityId != saved.entity().id()) continue;
            matched[i] = found = true;
            if (buildings[i].load) buildings[i].load(saved.entity());
            buildings[i].unlocked = saved.unlocked();
            break;
        }
        if (!found) VRN_CLOG("Detected ManagedRentBuilding in save game that is not defined in config; skipping");
    }
    const std::string savedId = in.has_latcher_spawner() ? in.latcher_spawner().spawner_id() : std::string();
    if (configuredSpawnerId) {
        load.restartCountdowns = savedId.empty();
        if (!savedId.empty() && savedId == *configuredSpawnerId)
            load.spawner = LatcherSpawnerRecord::read(in.latcher_spawner(), maxSeconds);
    }
    return load;
}

}  // namespace Vrn
