// Placing placeables: district placements, episodes, quest buildings, the inventory. The forms
// here place nothing from districts until the districts arrive.
#include "Campus.h"

#include "Building.h"
#include "ZOPlaceable.h"
#include "ZOPlayer.h"
#include "common/JsonMap.h"

namespace Vrn {

void Campus::placeDistrictPlaceables(const District&, bool) {}

Placeable* Campus::placeFromPlacement(const DistrictPlacement&, bool, bool) { return nullptr; }

void Campus::applyEpisode(const std::string&) {}

std::vector<Placeable*> Campus::createAndAddQuestBuilding(const std::string& configId)
{
    return getPlaceablesWithId(configId);
}

void Campus::updateQuestBuildingState(const std::string&, const std::string&) {}

void Campus::addBuiltBuilding(Building* building)
{
    building->setCampus(this);
    addPlaceable(building);
    building->startConstruction();
    building->onCreated();
}

bool Campus::findSpotForPlaceable(ZOPlaceable*, const sg::Vec2&) { return false; }

void Campus::placeFromInventory(Building* building) { addPlaceable(building); }

bool Campus::storePlaceable(Placeable* placeable)
{
    if (!dynamic_cast<Building*>(placeable)) return false;
    return addToInventory(placeable);
}

bool Campus::addToInventory(Placeable* placeable) { return stashPlaceable(placeable, false); }

bool Campus::stashPlaceable(Placeable* placeable, bool)
{
    if (m_player && placeable) m_player->addInventory(placeable->getClassName(), placeable->getId(), 1, false, 0.0f);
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
