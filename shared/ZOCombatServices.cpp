#include "ZOCombatServices.h"

#include <algorithm>

#include "Building.h"
#include "BuildingInfo.h"
#include "BuildingNotes.h"
#include "CameraManager.h"
#include "Campus.h"
#include "CombatantCollection.h"
#include "DialogNotes.h"
#include "PlaceableInfoFactory.h"
#include "ProgressionCombatantInfoFactory.h"
#include "ZOGame.h"
#include "UpdateProgressHelper.h"
#include "ZOPlayer.h"
#include "combat/CombatRosterHero.h"
#include "combat/CombatRunner.h"
#include "combat/CombatRunnerSimulation.h"
#include "combat/CombatStatBoostGroup.h"
#include "combat/CombatUtils.h"
#include "common/Notif/NC.h"
#include "core/EngineController.h"
#include "core/ScaledScene.h"

namespace Vrn {

namespace {

// The highest 1-based lineage level among the built buildings of a lineage on the local
// player's current campus; 0 when it has none.
int64_t highestBuiltLevel(const std::string& lineageId)
{
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::getLocal();
    int64_t level = 0;
    for (const Building* building : player->currentCampus().buildingsInUpgradeLineage(lineageId)) {
        const BuildingInfo* info = building ? building->getBuildingInfo() : nullptr;
        if (!info) continue;
        level = std::max<int64_t>(level, PlaceableInfoFactory::instance().levelInLineage(info->id));
    }
    return level;
}

void buildingChanged(const Building* building)
{
    const BuildingInfo* info = building ? building->getBuildingInfo() : nullptr;
    if (info) Combat::StatBoostGroupFactory::instance().buildingChanged(info->m_baseId);
}

}  // namespace

void registerCombatServices(ZOGame& game)
{
    Combat::StatBoostGroupFactory::setLineageLevelSource(highestBuiltLevel);
    Combat::setCombatantSource([](const std::string& combatantId) -> Combat::RosterHero& {
        return ZOPlayer::local()->combatantCollection().rosterHero(combatantId);
    });
    Combat::Runner::Simulation::setRosterLookup([](const std::string& combatantId) -> const Combat::RosterHero* {
        const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
        if (!player) return nullptr;
        if (!ProgressionCombatantInfoFactory::instance().hasConfig(combatantId)) return nullptr;
        return &player->combatantCollection().rosterHero(combatantId);
    });
    Combat::setCameraSource([](int32_t flag) { return CameraManager::instance().cameraForIndex(flag); });
    ZOPlayer::setArenaLauncher(
        [&game](Combat::ArenaSpace& space, const CombatLaunchParams& params, const Combat::StatBoostGroup& boosts) {
            game.launchArenaBattle(EngineController::getInstance().getScene(), space, params, boosts);
        });
    Combat::Runner::setObjectiveReporter([](const std::string& event, const std::string& parameter, int64_t amount) {
        updateObjectiveProgress(event, parameter, amount, 0);
    });
    auto& nc = Notif::NC<Notif::Generic>::instance();
    nc.subscribe<BuildingOpenedNote>(LifetimeCallback<void(const BuildingOpenedNote&)>(
        [](ZOGame&, const BuildingOpenedNote& note) { buildingChanged(note.building); }, game));
    nc.subscribe<ShowUpgradeCelebratoryModalNote>(LifetimeCallback<void(const ShowUpgradeCelebratoryModalNote&)>(
        [](ZOGame&, const ShowUpgradeCelebratoryModalNote& note) {
            if (auto* building = dynamic_cast<Building*>(note.entity)) buildingChanged(building);
        }, game));
}

void unregisterCombatServices() { ZOPlayer::setArenaLauncher(nullptr); }

}  // namespace Vrn
