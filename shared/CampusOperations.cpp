// The campus's building operations: swapping a building, decorate mode's clear, the event-area
// placement rules, interaction locks, the cut-scene interface, campus-wide totals and lookups.
#include "Campus.h"

#include <algorithm>
#include <cmath>

#include "Building.h"
#include "BuildingInfo.h"
#include "Character.h"
#include "CharacterInfoFactory.h"
#include "CharacterFactory.h"
#include "CraftBuilding.h"
#include "GoonCharacter.h"
#include "GoonSquatter.h"
#include "PlaceableClassNames.h"
#include "PlaceableInfo.h"
#include "PlaceableInfoFactory.h"
#include "RentBuilding.h"
#include "Squatter.h"
#include "ZOPlaceable.h"
#include "ZOPlaceableManager.h"
#include "ZOPlayer.h"
#include "ZOTracking.h"
#include "CampusNotes.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "common/Scene/IsoMath.h"
#include "deco/TiledEntity.h"
#include "model/GoalProgressManager.h"
#include "2d/Node.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

namespace {

// Tiles of the footprint at a position, floor(x) up to but excluding floor(x + w), likewise y.
template <class Visit>
bool anyFootprintTile(const sg::Vec2& position, const sg::Size& size, const Visit& visit)
{
    const auto x0 = static_cast<int32_t>(std::floor(position.x));
    const auto x1 = static_cast<int32_t>(std::floor(position.x + size.width));
    const auto y0 = static_cast<int32_t>(std::floor(position.y));
    const auto y1 = static_cast<int32_t>(std::floor(position.y + size.height));
    for (int32_t i = x0; i < x1; ++i)
        for (int32_t j = y0; j < y1; ++j)
            if (visit(i, j)) return true;
    return false;
}

// A building stores when its configuration allows it and it is built and holds nobody.
bool isStorable(const Placeable* placeable)
{
    const auto* building = dynamic_cast<const Building*>(placeable);
    if (!building || !building->info() || !building->info()->canStore) return false;
    return building->placementKind() == Building::Built && building->occupantCount() == 0;
}

}  // namespace

// --- Swapping a building -------------------------------------------------------------------

void Campus::swapBuilding(const std::string& oldId, const std::string& newId)
{
    Building* old = nullptr;
    for (Placeable* placeable : m_placeables) {
        if (placeable->getId() != oldId) continue;
        old = dynamic_cast<Building*>(placeable);
        if (old) break;
    }
    if (!old) return;

    const PlaceableInfo* newInfo = PlaceableInfoFactory::instance().getConfig(newId);
    const sg::Vec2 oldSize = old->info() ? old->info()->footprint : sg::Vec2(old->getFootprint().width, old->getFootprint().height);
    const sg::Vec2 newSize = newInfo->footprint;
    if (IsoMath::distance(oldSize, newSize) >= 1e-4f)
        VRN_FAIL("Building footprints don't match: (%f,%f), (%f,%f)", oldSize.x, oldSize.y, newSize.x, newSize.y);

    const int oldState = old->placementKind();
    std::unique_ptr<ZOPlaceable> made(ZOPlaceableManager::instance().newObjectForId(newId));
    auto* replacement = dynamic_cast<Building*>(made.get());
    if (!replacement) VRN_FAIL("Placeable '%s' is not a building.", newId.c_str());
    made.release();
    replacement->registerNotes();

    if (old->occupantCount() > 0)
        VRN_CLOG("Trying to replace a building '%s' that still has %zu occupants.", old->getId().c_str(),
                 old->occupantCount());

    replacement->setPosition(old->getPosition());
    replacement->setAngle(old->getAngle());
    replacement->setCampus(this);
    replacement->onCreated();
    removePlaceable(old);
    addPlaceable(replacement);

    switch (oldState) {
    case Building::Built:
        replacement->finishBuilding();
        if (!PlaceableInfoFactory::instance().upgradeLineage(newId).empty() && m_player &&
            m_player->hasFinishedListedTutorial())
            ViewControllerManager::getInstance().setQueuePaused(false);
        break;
    case Building::ReadyToFinish:
        replacement->startConstruction();
        replacement->passTime(replacement->constructionTime());
        break;
    case Building::UnderConstruction:
        replacement->startConstruction();
        break;
    default:
        break;
    }
}

// --- Decorate mode's clear -----------------------------------------------------------------

void Campus::removeMovableRoads()
{
    const PlaceableList roads = getPlaceablesWithClass(PlaceableClass::kRoad);
    for (Placeable* road : roads) {
        auto* zoRoad = dynamic_cast<ZOPlaceable*>(road);
        if (zoRoad && zoRoad->canMove()) removePlaceable(road);
    }
}

void Campus::storeAllStorable()
{
    std::vector<Placeable*> candidates;
    for (Placeable* placeable : m_placeables)
        if (isStorable(placeable) && !isInEventArea(placeable->getCenter())) candidates.push_back(placeable);
    for (Placeable* placeable : candidates) {
        if (!storePlaceable(placeable)) continue;
        ZOTrackingInfo tracking;
        tracking.m_name = "storeItem";
        tracking.m_object = placeable->getId();
        tracking.m_taxonomy[1] = placeable->getClassName() == PlaceableClass::kBuilding ? "buildings" : "decos";
        ZOTracking::instance().trackEvent(tracking);
        removePlaceable(placeable);
    }
    if (!candidates.empty() && m_player)
        if (GoalProgressManager* goals = m_player->getGoalProgressManager()) goals->checkGoals();
}

// --- Placement rules and deselection -------------------------------------------------------

bool Campus::canPlaceAt(const TiledEntity& entity, const Placeable* placeable) const
{
    const bool inEvent = anyFootprintTile(entity.getPosition(), entity.getRotatedFootprint(), [this](int32_t i, int32_t j) {
        return isInEventArea({static_cast<float>(i), static_cast<float>(j)});
    });
    if (inEvent) return false;
    return Space::canPlaceAt(entity, placeable);
}

void Campus::clearEventAreaTiles(const Placeable*, std::vector<std::vector<bool>>& mask, const sg::Vec2& position,
                                 const sg::Size& size) const
{
    const auto x0 = static_cast<int32_t>(std::floor(position.x));
    const auto y0 = static_cast<int32_t>(std::floor(position.y));
    const int32_t columns = static_cast<int32_t>(std::floor(position.x + size.width)) - x0;
    const int32_t rows = static_cast<int32_t>(std::floor(position.y + size.height)) - y0;
    for (int32_t i = 0; i < columns && i < static_cast<int32_t>(mask.size()); ++i) {
        std::vector<bool>& row = mask[static_cast<std::size_t>(i)];
        for (int32_t j = 0; j < rows && j < static_cast<int32_t>(row.size()); ++j) {
            if (row[static_cast<std::size_t>(j)] &&
                isInEventArea({static_cast<float>(x0 + i), static_cast<float>(y0 + j)}))
                row[static_cast<std::size_t>(j)] = false;
        }
    }
}

void Campus::onEntityDeselected() { Notif::NC<Notif::Generic>::instance().post(EntityDeselectedNote{}); }

void Campus::removeInteractionLock()
{
    if (m_interactionLocks > 0) --m_interactionLocks;
}

// --- The cut-scene interface ---------------------------------------------------------------

std::shared_ptr<ZOActor> Campus::spawnCutSceneActor(const std::string& characterId)
{
    std::shared_ptr<ZOActor> actor = CharacterFactory::instance().newCharacterForId(characterId);
    actor->applySkin();
    actor->setSpace(this);
    addActor(actor);
    m_cutSceneActors.push_back(actor);
    return actor;
}

void Campus::removeCutSceneActors()
{
    for (const auto& actor : m_cutSceneActors) removeActor(actor);
    m_cutSceneActors.clear();
}

std::vector<std::shared_ptr<ZOActor>> Campus::actorsOutsideCutScene()
{
    std::vector<std::shared_ptr<ZOActor>> out;
    for (const auto& actor : allActors())
        if (std::find(m_cutSceneActors.begin(), m_cutSceneActors.end(), actor) == m_cutSceneActors.end())
            out.push_back(actor);
    return out;
}

Building* Campus::firstBuildingWithId(const std::string& configId)
{
    for (Placeable* placeable : getPlaceablesWithId(configId))
        if (auto* building = dynamic_cast<Building*>(placeable)) return building;
    return nullptr;
}

// --- Totals --------------------------------------------------------------------------------

int64_t Campus::lootNeed(const std::string& lootId, bool stopEarly, int64_t threshold) const
{
    int64_t sum = 0;
    for (Placeable* placeable : m_placeables) {
        if (const auto* building = dynamic_cast<const Building*>(placeable)) sum += building->rewardForAction(lootId);
        if (stopEarly && sum > threshold) return sum;
    }
    for (const auto& actor : m_actors) {
        if (const auto* goon = dynamic_cast<const GoonSquatter*>(actor.get())) sum += goon->lootNeed(lootId);
        if (stopEarly && sum > threshold) return sum;
    }
    return sum;
}

int64_t Campus::worthInRegularCurrency() const
{
    int64_t worth = 0;
    for (Placeable* placeable : m_placeables) {
        const auto* zoPlaceable = dynamic_cast<const ZOPlaceable*>(placeable);
        if (!zoPlaceable || (zoPlaceable->info() && zoPlaceable->info()->complementary)) continue;
        worth += zoPlaceable->lineageCurrencyTotal();
    }
    // Characters and cleared debris are worth nothing until their records price them.
    return worth;
}

// --- Lookups of building kinds and goons ---------------------------------------------------

std::vector<ZOPlaceable*> Campus::chestLabs() const { return zoPlaceablesOfClass(PlaceableClass::kChestLab); }

void Campus::giveChestsToChestLabs(std::map<std::string, int64_t>&)
{
    // Chest labs have no chest slots yet: they take nothing and the caller grants every chest.
}

std::vector<ZOPlaceable*> Campus::craftBuildings() const { return zoPlaceablesOfClass(PlaceableClass::kCraftBuilding); }

ZOPlaceable* Campus::craftBuildingForRecipeOffer(const std::string&) const
{
    // No recipe offers exist yet, so no craft building offers one.
    return nullptr;
}

void Campus::onRecipeLevelChanged(const RecipeOffer& offer)
{
    for (ZOPlaceable* placeable : zoPlaceables())
        if (auto* crafter = dynamic_cast<CraftBuilding*>(placeable)) crafter->onRecipeLevelChanged(offer);
    // The goons of the offer's category follow its level once the player keeps a goon manager.
}

int64_t Campus::goonCount(const std::string&) const
{
    // The player has no goon manager yet: no goons, assigned or free.
    return 0;
}

std::shared_ptr<GoonCharacter> Campus::findFreeGoonCharacter(const std::string& actorId) const
{
    for (const auto& actor : m_actors) {
        if (!actor || actor->getId() != actorId) continue;
        auto goon = std::dynamic_pointer_cast<GoonCharacter>(actor);
        if (goon && !goon->isAssigned()) return goon;
    }
    return {};
}

std::shared_ptr<GoonSquatter> Campus::findGoonSquatterForAny(const std::set<std::string>& ids) const
{
    for (const auto& squatter : m_squatters) {
        auto goon = std::dynamic_pointer_cast<GoonSquatter>(squatter);
        if (!goon) continue;
        for (const std::string& id : ids)
            if (goon->acceptsId(id)) return goon;
    }
    return {};
}

RentBuilding* Campus::findRentBuildingWithLatcher(const std::string&, bool) const
{
    // No latcher attaches to a rent building yet.
    return nullptr;
}

Latcher* Campus::findLatcher(const std::string& latcherId, bool activeOnly) const
{
    findRentBuildingWithLatcher(latcherId, activeOnly);
    return nullptr;
}

bool Campus::anyRentBuildingReady(Space& space)
{
    for (Placeable* placeable : space.getPlaceables())
        if (const auto* rent = dynamic_cast<const RentBuilding*>(placeable); rent && rent->isRentReady()) return true;
    return false;
}

}  // namespace Vrn
