// Placing placeables: district placements, episodes, quest buildings, the inventory.
#include "Campus.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "Building.h"
#include "CampusNotes.h"
#include "DialogNotes.h"
#include "District.h"
#include "DistrictManager.h"
#include "ObjectiveEventNames.h"
#include "PlaceableClassNames.h"
#include "UpdateProgressHelper.h"
#include "ZOFloorPlan.h"
#include "ZOPlaceable.h"
#include "ZOPlaceableManager.h"
#include "ZOPlayer.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "deco/DecoGameInterface.h"
#include "deco/DecoPlayArea.h"
#include "deco/Entity.h"
#include "model/GoalProgressManager.h"

namespace Vrn {
namespace {

Notif::NC<Notif::Generic>& notes() { return Notif::NC<Notif::Generic>::instance(); }

// 3 while not built, 1 built with occupants, 0 built without.
int occupancyState(const Building& building)
{
    if (!building.isBuilt()) return 3;
    return building.occupantCount() > 0 ? 1 : 0;
}

// The floor tile under the centre of the play area's view; none without a play area.
std::optional<sg::Vec2> screenCentreTile()
{
    auto* game = GameInterface::hasInstance() ? dynamic_cast<DecoGameInterface*>(&GameInterface::getInstance())
                                              : nullptr;
    if (!game || !game->hasPlayArea()) return std::nullopt;
    return DecoPlayArea::centreTileOf(game->getPlayArea());
}

}  // namespace

// --- District placements -------------------------------------------------------------------

void Campus::placeDistrictPlaceables(const District& district, bool locked)
{
    const bool eventPlacement = !district.eventId().empty();
    for (const DistrictPlacement& placement : district.placements()) {
        if (!placement.addEpisodeId.empty()) continue;
        if (locked && placement.hiddenInFog) continue;
        placeFromPlacement(placement, locked, eventPlacement);
    }
}

Placeable* Campus::placeFromPlacement(const DistrictPlacement& placement, bool locked, bool eventPlacement)
{
    // An early-released teaser gives way to its replacement once teaser buildings carry one.
    std::unique_ptr<ZOPlaceable> placeable(ZOPlaceableManager::instance().newObjectForId(placement.id));

    if (placeable && !placement.ignoreTileCheck && !placeable->getIgnoreTileCheck()) {
        if (Placeable* standing = m_floorPlan->getOccupantAt(placement.pos)) {
            notes().post(TooltipChangedNote{this, standing});
            standing->notifyImageChanged();
            return standing;
        }
    }
    if (!placeable)
        VRN_FAIL("Town: Attempting to place unusable placeable %s of class %s", placement.id.c_str(),
                 placement.className.c_str());

    placeable->registerNotes();
    placeable->onCreated();
    placeable->setCampus(this);
    JsonMap values;
    values.setInt("constructionStatus", placement.status);
    JsonArray position;
    position.pushBack(placement.pos.x);
    position.pushBack(placement.pos.y);
    values.setValue("position", position);
    if (placement.rotated) values.setInt("angle", 90);
    values.setBool("ignoreTileCheck", placeable->getIgnoreTileCheck() || placement.ignoreTileCheck);
    values.setBool("cannotBeMoved", !placement.canMove);
    if (locked) {
        sg::Size size = placeable->getFootprint();
        if (placement.rotated) std::swap(size.width, size.height);
        m_floorPlan->addSquares(int32_t(std::floor(placement.pos.x)), int32_t(std::floor(placement.pos.y)),
                                int32_t(size.width), int32_t(size.height), 0);
    }
    placeable->applyJson(values);
    placeable->setPlacedByDistrictMap(eventPlacement);
    ZOPlaceable* added = placeable.release();
    addPlaceable(added);
    return added;
}

void Campus::applyEpisode(const std::string& episodeId)
{
    std::vector<Placeable*> leaving;
    for (Placeable* placeable : m_placeables) {
        const auto* zoPlaceable = dynamic_cast<const ZOPlaceable*>(placeable);
        if (zoPlaceable && !episodeId.empty() && zoPlaceable->removeEpisodeId() == episodeId) leaving.push_back(placeable);
    }
    for (Placeable* placeable : leaving) removePlaceable(placeable);
    if (!m_player || !m_player->eventManager().hasActiveEvent()) return;
    const std::vector<std::string> eventDistricts = m_player->eventManager().getEventDistrictIds();
    for (const std::string& id : std::set<std::string>(m_unlockedDistrictIds)) {
        if (std::find(eventDistricts.begin(), eventDistricts.end(), id) == eventDistricts.end()) continue;
        for (const DistrictPlacement& placement : DistrictManager::instance().getConfig(id)->placements()) {
            if (placement.addEpisodeId != episodeId) continue;
            bool standing = false;
            for (Placeable* placeable : getPlaceablesWithId(placement.id)) {
                const sg::Vec2 at = placeable->getPosition();
                standing = standing || (std::fabs(at.x - placement.pos.x) < 0.0001f && std::fabs(at.y - placement.pos.y) < 0.0001f);
            }
            if (!standing) placeFromPlacement(placement, false, true);
        }
    }
}

// --- Quest buildings -----------------------------------------------------------------------

std::vector<Placeable*> Campus::createAndAddQuestBuilding(const std::string& configId)
{
    const PlaceableList& existing = getPlaceablesWithId(configId);
    if (!existing.empty()) return existing;
    std::unique_ptr<ZOPlaceable> made(ZOPlaceableManager::instance().newObjectForId(configId));
    auto* building = dynamic_cast<Building*>(made.get());
    if (!building || made->getClassName() != PlaceableClass::kQuestBuilding)
        VRN_FAIL("Building '%s' isn't a QuestBuilding, and shouldn't be added through createAndAddQuestBuilding",
                 configId.c_str());
    made.release();
    building->registerNotes();
    building->setCampus(this);
    addPlaceable(building);
    building->startConstruction();
    building->onCreated();
    return getPlaceablesWithId(configId);
}

void Campus::updateQuestBuildingState(const std::string& configId, const std::string& state)
{
    const PlaceableList& existing = getPlaceablesWithId(configId);
    if (existing.empty()) return;
    if (existing.front()->getClassName() != PlaceableClass::kQuestBuilding)
        VRN_FAIL("Tried to update state for building '%s' which isn't a QuestBuilding", configId.c_str());
    // The state itself belongs to quest buildings, which keep none yet.
}

void Campus::addBuiltBuilding(Building* building)
{
    building->setCampus(this);
    addPlaceable(building);
    building->startConstruction();
    building->onCreated();
}

void Campus::placeNewPlaceable(Building* building)
{
    building->setCampus(this);
    addPlaceable(building);
    building->startConstruction();
    building->registerNotes();
}

// --- Spots and the inventory ---------------------------------------------------------------

bool Campus::findSpotForPlaceable(ZOPlaceable* placeable, const sg::Vec2& point)
{
    if (m_floorPlan->findPlacement(*placeable, true, point)) return true;
    placeable->setCampus(this);
    const std::optional<sg::Vec2> centre = screenCentreTile();
    return centre && m_floorPlan->findPlacement(*placeable, true, *centre);
}

void Campus::placeFromInventory(Building* building)
{
    addPlaceable(building);
    const std::string& id = building->getId();
    bool removed = m_player && m_player->removeInventory(building->getClassName(), id, 1).ok;
    if (!removed && m_player) {
        const std::string type = m_player->inventoryTypeOf(id);
        if (!type.empty() && type != "Loot" && type != "Material") removed = m_player->removeInventory(type, id, 1).ok;
    }
    if (!removed) VRN_FAIL("Problem placing item: %s in the inventory", id.c_str());
    updateObjectiveProgress(ObjectiveEvent::placeFromInventory, id, 1, 0);
    updateObjectiveProgress(ObjectiveEvent::constructionStart, id, 1, 0);
    notes().post(EntityBoughtNote{true});
}

bool Campus::storePlaceable(Placeable* placeable)
{
    const auto* building = dynamic_cast<const Building*>(placeable);
    if (!building) return false;
    switch (occupancyState(*building)) {
        case 3:
            notes().post(ShowHUDDialogueNote{"InventoryLockedDueToBuildingUnfinished"});
            return false;
        case 1:
            notes().post(ShowHUDDialogueNote{"InventoryLockedDueToBuildingOccupied"});
            return false;
        case 0:
            return addToInventory(placeable);
        default:
            return false;
    }
}

bool Campus::addToInventory(Placeable* placeable) { return stashPlaceable(placeable, false); }

bool Campus::stashPlaceable(Placeable* placeable, bool)
{
    if (m_player) m_player->addInventory(placeable->getClassName(), placeable->getId(), 1, false, 0.0f);
    updateObjectiveProgress(ObjectiveEvent::stashBuilding, placeable->getId(), 1, 0);
    return true;
}

void Campus::readJson(const JsonMap&) {}

JsonMap Campus::buildingJson(const Building& building) const
{
    JsonMap json;
    json.setString("buildingID", building.getId());
    json.setString("buildingClass", building.getClassName());
    return json;
}

}  // namespace Vrn
