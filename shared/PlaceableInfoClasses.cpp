// The record class of each placeable class name. Every building kind reads the placeable keys
// for now; the building records take their names over as they come.

#include <utility>

#include "BuildingInfo.h"
#include "PlaceableClassNames.h"
#include "PlaceableInfoFactory.h"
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
    {PlaceableClass::kLootCache, make<BuildingInfo>},
    {PlaceableClass::kRoad, make<BuildingInfo>},
    {PlaceableClass::kDebris, make<BuildingInfo>},
    {PlaceableClass::kCraftBuilding, make<BuildingInfo>},
    {PlaceableClass::kGoonCrafter, make<BuildingInfo>},
    {PlaceableClass::kOrderBoard, make<BuildingInfo>},
    {PlaceableClass::kChargeBuilding, make<BuildingInfo>},
    {PlaceableClass::kWeenie, make<BuildingInfo>},
    {PlaceableClass::kQuestBuilding, make<BuildingInfo>},
    {PlaceableClass::kRentBuilding, make<BuildingInfo>},
    {PlaceableClass::kRewardBox, make<BuildingInfo>},
    {PlaceableClass::kResearchBuilding, make<BuildingInfo>},
    {PlaceableClass::kCSIBuilding, make<BuildingInfo>},
    {PlaceableClass::kRentBuildingComplex, make<BuildingInfo>},
    {PlaceableClass::kGarrison, make<BuildingInfo>},
    {PlaceableClass::kChestLab, make<BuildingInfo>},
    {PlaceableClass::kRelic, make<BuildingInfo>},
};

}  // namespace

PlaceableInfo* PlaceableInfoFactory::newObject(const std::string& className)
{
    for (const auto& [name, maker] : kRecordClasses)
        if (className == name) return maker();
    VRN_FAIL("Invalid className '%s'", className.c_str());
}

}  // namespace Vrn
