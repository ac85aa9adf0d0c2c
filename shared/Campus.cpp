#include "Campus.h"

#include <algorithm>
#include <cmath>

#include "BossCharacter.h"
#include "BossGoonSquatter.h"
#include "Building.h"
#include "BuildingInfo.h"
#include "Character.h"
#include "CharacterInfo.h"
#include "DooberManager.h"
#include "FogClearer.h"
#include "HideOutManager.h"
#include "PlaceableClassNames.h"
#include "PlaceableInfoFactory.h"
#include "RelicManager.h"
#include "Squatter.h"
#include "ZOActorInfo.h"
#include "ZOFloorPlan.h"
#include "ZOPlaceable.h"
#include "ZOPlayer.h"
#include "common/DLog.h"
#include "deco/Actor.h"

namespace Vrn {

// --- Construction --------------------------------------------------------------------------

Campus::Campus(ZOPlayer* owner)
    : Space(owner),
      m_player(owner),
      m_hideOutManager(std::make_unique<HideOutManager>(this)),
      m_pathfinder(this),
      m_roadManager(this),
      m_squatterSpawner(this),
      m_sequenceCoordinator(this)
{
    auto* floorPlan = new ZOFloorPlan();
    replaceFloorPlan(floorPlan);
    m_floorPlan = floorPlan;
    addPlaceableListener(&m_pathfinder);
    addPlaceableListener(&m_roadManager);
    addPlaceableListener(&m_sequenceCoordinator);
    m_roadManager.reset();
}

Campus::~Campus()
{
    // The listeners are members and go first; the space must not call them while it empties.
    m_listeners.clear();
}

RelicManager& Campus::relicManager()
{
    if (!m_relicManager) m_relicManager = std::make_unique<RelicManager>(this);
    return *m_relicManager;
}

bool Campus::isRemote() const { return m_player && m_player->isRemote(); }

// --- Time ----------------------------------------------------------------------------------

void Campus::passTime(double seconds)
{
    const PlaceableList placeables = m_placeables;
    for (Placeable* placeable : placeables) placeable->passTime(seconds);

    const std::vector<std::shared_ptr<Actor>> actors = m_actors;
    for (const auto& actor : actors)
        if (auto* zoActor = dynamic_cast<ZOActor*>(actor.get())) zoActor->passTime(seconds);

    DooberManager::local().passTime(seconds);

    sweepActors();

    m_minuteTimer += seconds;
    if (m_minuteTimer >= 60.0) {
        m_minuteTimer = 0.0;
        minuteCheck();
    }

    const std::vector<Placeable*> moves = std::move(m_pendingInventoryMoves);
    m_pendingInventoryMoves.clear();
    for (Placeable* placeable : moves) removeStoredPlaceable(placeable);
    const std::vector<Placeable*> removals = std::move(m_pendingRemovals);
    m_pendingRemovals.clear();
    for (Placeable* placeable : removals) removePlaceable(placeable);

    if (m_fogClearer) {
        m_fogClearer->passTime(static_cast<float>(seconds));
    } else if (!m_pendingDistrictClears.empty()) {
        const std::shared_ptr<District> district = m_pendingDistrictClears.back();
        m_pendingDistrictClears.pop_back();
        clearDistrict(district);
        if (m_fogClearer) m_fogClearer->passTime(static_cast<float>(seconds));
    }
    // The effect is over: its district's fog is finished and it goes.
    if (m_fogClearer && m_fogClearer->isDone()) {
        const std::shared_ptr<District> district = m_fogClearer->district();
        if (district) finishDistrictFog(*district);
        removeFogClearer();
    }

    m_playLog.addPlayTime(seconds);

    if (m_player && ZOPlayer::hasLocal() && ZOPlayer::local() == m_player) m_squatterSpawner.passTime(seconds);

    m_hideOutManager->passTime(seconds);
}

void Campus::refreshPlaceables()
{
    Space::refreshPlaceables();
    const std::vector<std::shared_ptr<Actor>> actors = m_actors;
    for (const auto& actor : actors) {
        auto zoActor = std::dynamic_pointer_cast<ZOActor>(actor);
        if (!zoActor) continue;
        zoActor->refreshBattleModifiers();
        auto character = std::dynamic_pointer_cast<Character>(zoActor);
        if (character && character->unlockState() == Character::BribeBlocked) {
            removeCharacter(zoActor);
            continue;
        }
        const ZOActorInfo* info = zoActor->getInfo();
        if (!info) continue;
        // A hero still to be bribed waits where its record puts it.
        const CharacterInfo* heroInfo = character ? character->characterInfo() : nullptr;
        if (heroInfo && heroInfo->updateUnbribedPosOnLoad() && character->unlockState() != Character::Unlocked) {
            zoActor->setPosition(info->spawnPosition());
            zoActor->setElevation(info->spawnElevation());
        }
        zoActor->setDirection(info->spawnDirection().x, info->spawnDirection().y);
    }
    m_hideOutManager->refresh();
}

void Campus::onCampusEvent()
{
    // Settling a pending classic battle and releasing queued goal events come with the battle
    // flow and the goal queue; the marked bosses leave now.
    for (const auto& boss : m_bosses) {
        if (!boss || boss->leaveMarker().empty()) continue;
        boss->leave();
        boss->setLeaveMarker(std::string());
    }
}

void Campus::removeCharacter(const std::shared_ptr<ZOActor>& actor)
{
    const auto found = std::find(m_characters.begin(), m_characters.end(), actor);
    if (found == m_characters.end()) return;
    actor->notifyTooltipChanged();
    if (auto* listener = dynamic_cast<PlaceableListener*>(actor.get())) removePlaceableListener(listener);
    m_characters.erase(found);
    if (std::find(m_actors.begin(), m_actors.end(), actor) != m_actors.end()) removeActor(actor);
}

// --- Lookups -------------------------------------------------------------------------------

std::vector<std::shared_ptr<Character>> Campus::characters() const
{
    std::vector<std::shared_ptr<Character>> out;
    for (const auto& actor : m_characters)
        if (auto character = std::dynamic_pointer_cast<Character>(actor)) out.push_back(std::move(character));
    return out;
}

std::set<std::string> Campus::characterIds() const
{
    std::set<std::string> ids;
    for (const auto& character : characters()) ids.insert(character->getId());
    return ids;
}

std::shared_ptr<Character> Campus::findCharacter(const std::string& characterId) const
{
    for (const auto& character : characters())
        if (character->getId() == characterId) return character;
    return {};
}

std::shared_ptr<Character> Campus::findCharacterById(const std::string& characterId) const
{
    for (const auto& actor : m_characters) {
        auto character = std::dynamic_pointer_cast<Character>(actor);
        if (character && character->getId() == characterId) return character;
    }
    return {};
}

std::vector<std::shared_ptr<Character>> Campus::charactersWithIds(const std::set<std::string>& ids) const
{
    std::vector<std::shared_ptr<Character>> out;
    if (ids.empty()) return out;
    for (const auto& actor : m_characters) {
        auto character = std::dynamic_pointer_cast<Character>(actor);
        if (character && ids.count(character->getId())) out.push_back(std::move(character));
    }
    return out;
}

std::vector<std::shared_ptr<ZOActor>> Campus::allActors() const
{
    std::vector<std::shared_ptr<ZOActor>> out;
    for (const auto& actor : m_actors)
        if (auto zoActor = std::dynamic_pointer_cast<ZOActor>(actor)) out.push_back(std::move(zoActor));
    return out;
}

std::shared_ptr<ZOActor> Campus::findEntityByConfigId(const std::string& id) const
{
    for (const auto& actor : m_actors) {
        if (!actor || actor->getId() != id) continue;
        if (auto zoActor = std::dynamic_pointer_cast<ZOActor>(actor)) return zoActor;
    }
    return {};
}

std::shared_ptr<ZOActor> Campus::findEntityById(const std::string& id) const { return findEntityByConfigId(id); }

std::vector<ZOPlaceable*> Campus::zoPlaceables() const
{
    std::vector<ZOPlaceable*> out;
    for (Placeable* placeable : m_placeables)
        if (auto* zoPlaceable = dynamic_cast<ZOPlaceable*>(placeable)) out.push_back(zoPlaceable);
    return out;
}

std::vector<ZOPlaceable*> Campus::zoPlaceablesOfClass(const std::string& className) const
{
    std::vector<ZOPlaceable*> out;
    for (ZOPlaceable* placeable : zoPlaceables())
        if (placeable->getClassName() == className) out.push_back(placeable);
    return out;
}

std::vector<ZOPlaceable*> Campus::teaserBuildings() const { return zoPlaceablesOfClass(PlaceableClass::kWeenie); }

std::vector<Building*> Campus::buildingsWithId(const std::string& configId, bool includeUnfinished) const
{
    std::vector<Building*> out;
    const auto found = m_placeablesById.find(configId);
    if (found == m_placeablesById.end()) return out;
    for (Placeable* placeable : found->second) {
        auto* building = dynamic_cast<Building*>(placeable);
        if (building && (includeUnfinished || building->placementKind() == Building::Built)) out.push_back(building);
    }
    return out;
}

std::vector<Building*> Campus::buildingsOfInfoLineage(const std::string& configId, bool includeUnfinished) const
{
    std::vector<Building*> out;
    if (configId.empty() || !PlaceableInfoFactory::instance().hasConfig(configId)) return out;
    const auto* info = dynamic_cast<const BuildingInfo*>(PlaceableInfoFactory::instance().getConfig(configId));
    if (!info) return out;
    for (const std::string& id : info->upgradeLineage()) {
        const std::vector<Building*> some = buildingsWithId(id, includeUnfinished);
        out.insert(out.end(), some.begin(), some.end());
    }
    return out;
}

std::vector<Building*> Campus::buildingsInUpgradeLineage(const std::string& baseId, bool includeUnfinished) const
{
    std::vector<Building*> out;
    if (baseId.empty()) return out;
    for (const std::string& id : PlaceableInfoFactory::instance().upgradeLineage(baseId)) {
        const std::vector<Building*> some = buildingsWithId(id, includeUnfinished);
        out.insert(out.end(), some.begin(), some.end());
    }
    return out;
}

std::vector<Building*> Campus::buildingsMatching(const BuildingRequirement& requirement, bool skipTest,
                                                 bool includeUnfinished) const
{
    std::vector<Building*> out;
    for (Building* building : buildingsOfInfoLineage(requirement.buildingId, includeUnfinished)) {
        if (skipTest || !requirement.test || requirement.test(*building)) {
            out.push_back(building);
            continue;
        }
        const int state = building->placementKind();
        if (includeUnfinished && (state == Building::UnderConstruction || state == Building::Upgrading))
            out.push_back(building);
    }
    return out;
}

Building* Campus::firstBuildingMatching(const BuildingRequirement& requirement, bool skipTest,
                                        bool includeUnfinished) const
{
    const std::vector<Building*> matching = buildingsMatching(requirement, skipTest, includeUnfinished);
    return matching.empty() ? nullptr : matching.front();
}

ZOPlaceable* Campus::orderBoard() const
{
    const auto found = m_placeablesByClass.find(PlaceableClass::kOrderBoard);
    if (found == m_placeablesByClass.end()) return nullptr;
    for (Placeable* placeable : found->second)
        if (auto* board = dynamic_cast<ZOPlaceable*>(placeable)) return board;
    return nullptr;
}

ZOPlaceable* Campus::orderBoardChecked() const
{
    ZOPlaceable* board = orderBoard();
    if (!board) VRN_FAIL("Campus is missing OrderBoard.");
    return board;
}

// --- Actor tiles, inventory moves, debris and early access ----------------------------------

bool Campus::isActorTile(float x, float y) const
{
    return m_actorTiles.count({static_cast<int32_t>(x), static_cast<int32_t>(y)}) > 0;
}

void Campus::addActorTile(float x, float y) { m_actorTiles.insert({static_cast<int32_t>(x), static_cast<int32_t>(y)}); }

void Campus::removeActorTile(float x, float y) { m_actorTiles.erase({static_cast<int32_t>(x), static_cast<int32_t>(y)}); }

void Campus::queueInventoryMove(Placeable* placeable)
{
    if (std::find(m_pendingInventoryMoves.begin(), m_pendingInventoryMoves.end(), placeable) ==
        m_pendingInventoryMoves.end())
        m_pendingInventoryMoves.push_back(placeable);
}

void Campus::queueRemoval(Placeable* placeable)
{
    if (std::find(m_pendingRemovals.begin(), m_pendingRemovals.end(), placeable) == m_pendingRemovals.end())
        m_pendingRemovals.push_back(placeable);
}

void Campus::removePlaceable(Placeable* placeable)
{
    // A queued move or removal must never reach a placeable the space has deleted.
    m_pendingInventoryMoves.erase(std::remove(m_pendingInventoryMoves.begin(), m_pendingInventoryMoves.end(), placeable),
                                  m_pendingInventoryMoves.end());
    m_pendingRemovals.erase(std::remove(m_pendingRemovals.begin(), m_pendingRemovals.end(), placeable),
                            m_pendingRemovals.end());
    Space::removePlaceable(placeable);
}

void Campus::addDebrisCleared(const std::string& debrisId) { ++m_debrisClearedCounts[debrisId]; }

int64_t Campus::debrisClearedCount(const std::string& debrisId) const
{
    if (debrisId.empty()) {
        int64_t sum = 0;
        for (const auto& entry : m_debrisClearedCounts) sum += entry.second;
        return sum;
    }
    const auto found = m_debrisClearedCounts.find(debrisId);
    return found == m_debrisClearedCounts.end() ? 0 : found->second;
}

bool Campus::hasCharacterEarlyAccess(const Character* character) const
{
    if (!character || !character->getInfo()) return false;
    return m_playLog.hasRecord("charEarlyAccess", character->getInfo()->characterId());
}

// --- Filing actors -------------------------------------------------------------------------

void Campus::prepareActor(ZOActor& actor)
{
    actor.onAddedToCampus();
    actor.setSpace(this);
    actor.setGameFactor(0.85f);
    if (const ZOActorInfo* info = actor.getInfo())
        actor.setDirection(info->spawnDirection().x, info->spawnDirection().y);
}

}  // namespace Vrn
