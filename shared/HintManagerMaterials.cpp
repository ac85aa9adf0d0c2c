// The hint manager's material list: every source of the game in a fixed order, one hint per
// source that can yield the material, then the boxes; sorted by priority, then by the higher drop
// chance.
#include <algorithm>
#include <memory>

#include "Campus.h"
#include "HintManager.h"
#include "HintSources.h"
#include "LocalizedFormat.h"
#include "LootDrop.h"
#include "LootDropFactory.h"
#include "MaterialHint.h"
#include "PlaceableClassNames.h"
#include "PlaceableInfo.h"
#include "PlaceableInfoFactory.h"
#include "Rent.h"
#include "RentBuilding.h"
#include "RentManager.h"
#include "RewardInfo.h"
#include "RewardInfoFactory.h"
#include "TeaserBuildingInfo.h"
#include "ZOActions.h"
#include "ZOPlaceable.h"

namespace Vrn {

namespace {

// One of the rent's drops is eligible now and its reward gives the material.
bool rentYields(const Rent& rent, const std::string& materialId)
{
    LootDropFactory& drops = LootDropFactory::instance();
    RewardInfoFactory& rewards = RewardInfoFactory::instance();
    for (const std::string& dropId : rent.dropIds()) {
        if (!drops.hasConfig(dropId)) continue;
        const LootDrop* drop = drops.getConfig(dropId);
        if (!drop->isEligible() || !rewards.hasConfig(drop->rewardId())) continue;
        if (rewards.getConfig(drop->rewardId())->hasLootMatching(materialId)) return true;
    }
    return false;
}

// A placeable id that names a rent building whose rent yields the material. A complex yields
// through its contained rent buildings, which it does not name before the complexes come.
bool placeableIdYields(const std::string& placeableId, const std::string& materialId)
{
    PlaceableInfoFactory& placeables = PlaceableInfoFactory::instance();
    if (placeableId.empty() || !placeables.hasConfig(placeableId)) return false;
    if (placeables.getConfig(placeableId)->className != PlaceableClass::kRentBuilding) return false;
    const std::unique_ptr<Rent> rent(RentManager::instance().newObjectForId(placeableId));
    return rent && rentYields(*rent, materialId);
}

// The rent building hint: image and name of the building's record, go "selectPlaceable" with the
// placeable and "0".
std::shared_ptr<MaterialHint> rentBuildingHint(const std::string& materialId, const std::string& buildingId,
                                               const std::string& targetId)
{
    auto hint = std::make_shared<MaterialHint>(materialId);
    PlaceableInfoFactory& placeables = PlaceableInfoFactory::instance();
    if (placeables.hasConfig(buildingId)) {
        PlaceableInfo* record = placeables.getConfig(buildingId);
        hint->m_imageName = record->thumbnailName;
        hint->m_text = formatLocalized("GAME_HINT_RENTBUILDING", record->name.get());
    }
    hint->m_goAction = "selectPlaceable";
    hint->m_goArguments = ZOActions::packArguments({targetId, "0"});
    hint->m_priority = 10;
    return hint;
}

bool materialOrder(const std::shared_ptr<Hint>& a, const std::shared_ptr<Hint>& b)
{
    if (a->m_priority != b->m_priority) return a->m_priority < b->m_priority;
    const auto* materialA = dynamic_cast<const MaterialHint*>(a.get());
    const auto* materialB = dynamic_cast<const MaterialHint*>(b.get());
    return materialA && materialB && materialA->m_dropChance > materialB->m_dropChance;
}

}  // namespace

HintList HintManager::hintsForMaterial(const std::string& materialId)
{
    HintList hints;
    Campus* campus = HintSources::localCampus();
    if (campus) {
        // Rent buildings on the campus: the first that yields the material. Complexes yield
        // through contained buildings they do not name yet; shop offers and prizes of rent
        // buildings come with the shop and the prizes.
        for (ZOPlaceable* placeable : campus->zoPlaceablesOfClass(PlaceableClass::kRentBuilding)) {
            const auto* building = dynamic_cast<const RentBuilding*>(placeable);
            if (!building || !rentYields(building->rent(), materialId)) continue;
            hints.push_back(rentBuildingHint(materialId, building->getId(), building->getId()));
            break;
        }
        // Character actions, squatters, boss squatters and bosses that yield the material come
        // with their subsystems.

        // Teaser buildings whose unlocked building yields the material; this step runs while no
        // character action yields it, which is always before the character actions come. Their
        // unlocked characters' actions and the shop's characters come with those and the shop.
        for (ZOPlaceable* teaser : campus->teaserBuildings()) {
            const TeaserBuildingInfo* record = HintSources::teaserInfo(*teaser);
            if (record && placeableIdYields(record->m_unlockedBuilding, materialId))
                hints.push_back(rentBuildingHint(materialId, record->m_unlockedBuilding, teaser->getId()));
        }
        // Crafting, debris, relics, the squatter fallback, investigations and hangouts come with
        // their subsystems.
    }
    for (std::shared_ptr<Hint>& box : HintSources::mysteryBoxHints(materialId, 0)) hints.push_back(std::move(box));
    appendGachaHints(hints, materialId, 0);
    // Campaign nodes come with the campaign map.
    std::sort(hints.begin(), hints.end(), materialOrder);
    return hints;
}

}  // namespace Vrn
