// The record class of each placeable class name. The records of later features read the building
// keys until those features add their own.

#include <utility>

#include "BuildingInfo.h"
#include "CraftBuildingInfo.h"
#include "DebrisInfo.h"
#include "LootCacheInfo.h"
#include "OrderboardInfo.h"
#include "PlaceableClassNames.h"
#include "PlaceableInfoFactory.h"
#include "QuestBuildingInfo.h"
#include "RelicInfo.h"
#include "RentBuildingComplexInfo.h"
#include "ResearchBuildingInfo.h"
#include "TeaserBuildingInfo.h"
#include "common/DLog.h"

namespace Vrn {

namespace {

template <class T>
PlaceableInfo* make()
{
    return new T();
}

using Maker = PlaceableInfo* (*)();

// In the order of comparison; the first equal name chooses.
const std::pair<const char*, Maker> kRecordClasses[] = {
    {PlaceableClass::kBuilding, make<BuildingInfo>},
    {PlaceableClass::kHangoutsHub, make<BuildingInfo>},
    {PlaceableClass::kDecoration, make<BuildingInfo>},
    {PlaceableClass::kSkinShop, make<BuildingInfo>},
    {PlaceableClass::kLootCache, make<LootCacheInfo>},
    {PlaceableClass::kRoad, make<BuildingInfo>},
    {PlaceableClass::kDebris, make<DebrisInfo>},
    {PlaceableClass::kCraftBuilding, make<CraftBuildingInfo>},
    {PlaceableClass::kGoonCrafter, make<CraftBuildingInfo>},
    {PlaceableClass::kOrderBoard, make<OrderboardInfo>},
    {PlaceableClass::kChargeBuilding, make<BuildingInfo>},
    {PlaceableClass::kWeenie, make<TeaserBuildingInfo>},
    {PlaceableClass::kQuestBuilding, make<QuestBuildingInfo>},
    {PlaceableClass::kRentBuilding, make<BuildingInfo>},
    {PlaceableClass::kRewardBox, make<BuildingInfo>},
    {PlaceableClass::kResearchBuilding, make<ResearchBuildingInfo>},
    {PlaceableClass::kCSIBuilding, make<BuildingInfo>},
    {PlaceableClass::kRentBuildingComplex, make<RentBuildingComplexInfo>},
    {PlaceableClass::kGarrison, make<BuildingInfo>},
    {PlaceableClass::kChestLab, make<BuildingInfo>},
    {PlaceableClass::kRelic, make<RelicInfo>},
};

}  // namespace

PlaceableInfo* PlaceableInfoFactory::newObject(const std::string& className)
{
    for (const auto& [name, maker] : kRecordClasses)
        if (className == name) return maker();
    VRN_FAIL("Invalid className '%s'", className.c_str());
}

}  // namespace Vrn
