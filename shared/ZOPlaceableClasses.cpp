// The placeable class of each class name. A building kind without a class of its own yet is a
// plain building; the building classes take their names over as they come. Roads are not
// buildings.

#include <utility>

#include "Building.h"
#include "CSIBuilding.h"
#include "ChestLab.h"
#include "CraftBuilding.h"
#include "Debris.h"
#include "Decoration.h"
#include "GoonCrafter.h"
#include "LootCache.h"
#include "PlaceableClassNames.h"
#include "RentBuilding.h"
#include "RentBuildingComplex.h"
#include "ResearchBuilding.h"
#include "RewardBox.h"
#include "Road.h"
#include "TeaserBuilding.h"
#include "ZOPlaceableManager.h"
#include "common/DLog.h"

namespace Vrn {

namespace {

template <class T>
ZOPlaceable* make()
{
    return new T();
}

using Maker = ZOPlaceable* (*)();

// In the order of comparison; the first equal name chooses. "Relic" is not a placeable class.
const std::pair<const char*, Maker> kPlaceableClasses[] = {
    {PlaceableClass::kDecoration, make<Decoration>},
    {PlaceableClass::kBuilding, make<Building>},
    {PlaceableClass::kHangoutsHub, make<Building>},
    {PlaceableClass::kSkinShop, make<Building>},
    {PlaceableClass::kLootCache, make<LootCache>},
    {PlaceableClass::kRoad, make<Road>},
    {PlaceableClass::kDebris, make<Debris>},
    {PlaceableClass::kRentBuilding, make<RentBuilding>},
    {PlaceableClass::kCraftBuilding, make<CraftBuilding>},
    {PlaceableClass::kGoonCrafter, make<GoonCrafter>},
    {PlaceableClass::kOrderBoard, make<Building>},
    {PlaceableClass::kWeenie, make<TeaserBuilding>},
    {PlaceableClass::kChargeBuilding, make<Building>},
    {PlaceableClass::kQuestBuilding, make<Building>},
    {PlaceableClass::kRewardBox, make<RewardBox>},
    {PlaceableClass::kResearchBuilding, make<ResearchBuilding>},
    {PlaceableClass::kCSIBuilding, make<CSIBuilding>},
    {PlaceableClass::kRentBuildingComplex, make<RentBuildingComplex>},
    {PlaceableClass::kGarrison, make<Building>},
    {PlaceableClass::kChestLab, make<ChestLab>},
};

}  // namespace

ZOPlaceable* ZOPlaceableManager::newObject(const std::string& className)
{
    for (const auto& [name, maker] : kPlaceableClasses)
        if (className == name) return maker();
    VRN_FAIL("Invalid className '%s'", className.c_str());
}

}  // namespace Vrn
