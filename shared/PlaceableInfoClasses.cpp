// The record class of each placeable class name. Every building kind reads the placeable keys
// for now; the building records take their names over as they come.

#include <utility>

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
    {PlaceableClass::kBuilding, make<PlaceableInfo>},
    {PlaceableClass::kHangoutsHub, make<PlaceableInfo>},
    {PlaceableClass::kDecoration, make<PlaceableInfo>},
    {PlaceableClass::kSkinShop, make<PlaceableInfo>},
    {PlaceableClass::kLootCache, make<PlaceableInfo>},
    {PlaceableClass::kRoad, make<PlaceableInfo>},
    {PlaceableClass::kDebris, make<PlaceableInfo>},
    {PlaceableClass::kCraftBuilding, make<PlaceableInfo>},
    {PlaceableClass::kGoonCrafter, make<PlaceableInfo>},
    {PlaceableClass::kOrderBoard, make<PlaceableInfo>},
    {PlaceableClass::kChargeBuilding, make<PlaceableInfo>},
    {PlaceableClass::kWeenie, make<PlaceableInfo>},
    {PlaceableClass::kQuestBuilding, make<PlaceableInfo>},
    {PlaceableClass::kRentBuilding, make<PlaceableInfo>},
    {PlaceableClass::kRewardBox, make<PlaceableInfo>},
    {PlaceableClass::kResearchBuilding, make<PlaceableInfo>},
    {PlaceableClass::kCSIBuilding, make<PlaceableInfo>},
    {PlaceableClass::kRentBuildingComplex, make<PlaceableInfo>},
    {PlaceableClass::kGarrison, make<PlaceableInfo>},
    {PlaceableClass::kChestLab, make<PlaceableInfo>},
    {PlaceableClass::kRelic, make<PlaceableInfo>},
};

}  // namespace

PlaceableInfo* PlaceableInfoFactory::newObject(const std::string& className)
{
    for (const auto& [name, maker] : kRecordClasses)
        if (className == name) return maker();
    VRN_FAIL("Invalid className '%s'", className.c_str());
}

}  // namespace Vrn
