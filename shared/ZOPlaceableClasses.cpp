// The placeable class of each class name. Every building kind is a plain placeable for now; the
// building classes take their names over as they come. Roads are not buildings.

#include <utility>

#include "PlaceableClassNames.h"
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
    {PlaceableClass::kDecoration, make<ZOPlaceable>},
    {PlaceableClass::kBuilding, make<ZOPlaceable>},
    {PlaceableClass::kHangoutsHub, make<ZOPlaceable>},
    {PlaceableClass::kSkinShop, make<ZOPlaceable>},
    {PlaceableClass::kLootCache, make<ZOPlaceable>},
    {PlaceableClass::kRoad, make<ZOPlaceable>},
    {PlaceableClass::kDebris, make<ZOPlaceable>},
    {PlaceableClass::kRentBuilding, make<ZOPlaceable>},
    {PlaceableClass::kCraftBuilding, make<ZOPlaceable>},
    {PlaceableClass::kGoonCrafter, make<ZOPlaceable>},
    {PlaceableClass::kOrderBoard, make<ZOPlaceable>},
    {PlaceableClass::kWeenie, make<ZOPlaceable>},
    {PlaceableClass::kChargeBuilding, make<ZOPlaceable>},
    {PlaceableClass::kQuestBuilding, make<ZOPlaceable>},
    {PlaceableClass::kRewardBox, make<ZOPlaceable>},
    {PlaceableClass::kResearchBuilding, make<ZOPlaceable>},
    {PlaceableClass::kCSIBuilding, make<ZOPlaceable>},
    {PlaceableClass::kRentBuildingComplex, make<ZOPlaceable>},
    {PlaceableClass::kGarrison, make<ZOPlaceable>},
    {PlaceableClass::kChestLab, make<ZOPlaceable>},
};

}  // namespace

ZOPlaceable* ZOPlaceableManager::newObject(const std::string& className)
{
    for (const auto& [name, maker] : kPlaceableClasses)
        if (className == name) return maker();
    VRN_FAIL("Invalid className '%s'", className.c_str());
}

}  // namespace Vrn
