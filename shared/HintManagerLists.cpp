// The hint lists of characters, actions, action groups, skins and buildings (with the teaser,
// debris-clearing and relic forms) and the hangout hint, with the character and action entries
// that apply the overrides first.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Building.h"
#include "BuildingHint.h"
#include "Campus.h"
#include "Character.h"
#include "CharacterActionHint.h"
#include "CharacterActionInfo.h"
#include "CharacterActionManager.h"
#include "CharacterClassNames.h"
#include "CharacterHint.h"
#include "CharacterInfo.h"
#include "CharacterInfoFactory.h"
#include "HangoutsManager.h"
#include "HintManager.h"
#include "HintSources.h"
#include "LocalizedFormat.h"
#include "PlaceableClassNames.h"
#include "PlaceableInfoFactory.h"
#include "Price.h"
#include "SkinHint.h"
#include "TeaserBuildingInfo.h"
#include "ZOActions.h"
#include "ZOPlaceableManager.h"
#include "ZOPlayer.h"
#include "ZOPurchaseResult.h"

namespace Vrn {

namespace {

// A building hint for the placeable id with its go target.
std::shared_ptr<BuildingHint> buildingHint(const std::string& placeableId, const std::string& goAction,
                                           const std::string& goArguments, int32_t priority)
{
    auto hint = std::make_shared<BuildingHint>(placeableId);
    hint->m_goAction = goAction;
    hint->m_goArguments = goArguments;
    hint->m_priority = priority;
    return hint;
}

// The character ids an action admits (a hangout of the player's admits only its own heroes).
std::vector<std::string> admittedCharacters(const CharacterActionInfo& action, const std::vector<std::string>& ids)
{
    std::vector<std::string> out;
    for (const std::string& id : ids)
        if (!action.refusesByRelationship(id)) out.push_back(id);
    return out;
}

// Whether the player can pay the relic building's price (a building without one costs nothing).
bool canPayFor(const Building& building)
{
    const Price* price = building.price();
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    return !price || (player && player->evaluatePrice(*price).success);
}

bool byPriority(const std::shared_ptr<Hint>& a, const std::shared_ptr<Hint>& b)
{
    return a->m_priority < b->m_priority;
}

}  // namespace

// --- Entries with overrides -------------------------------------------------------------------

HintList HintManager::hintsForActionOrOverride(const std::string& actionId, bool viaCharacter,
                                               const Character* character, const Character* partner,
                                               bool directToAction)
{
    m_directToAction = directToAction;
    HintList overrides = overrideHints(actionId, HintType::Action);
    if (!overrides.empty()) return overrides;
    return hintsForAction(actionId, viaCharacter, character, partner);
}

HintList HintManager::hintsForCharacterOrOverride(const std::string& characterId, bool directToAction, bool asModal)
{
    m_directToAction = directToAction;
    HintList overrides = overrideHints(characterId, HintType::Character);
    if (!overrides.empty()) return overrides;
    return hintsForCharacter(characterId, asModal);
}

// --- Characters and actions -------------------------------------------------------------------

HintList HintManager::hintsForCharacter(const std::string& characterId, bool asModal)
{
    Campus* campus = HintSources::localCampus();
    if (!campus || characterId.empty() || !CharacterInfoFactory::instance().hasConfig(characterId)) return {};
    auto hint = std::make_shared<CharacterHint>(characterId);
    hint->m_asModal = asModal;
    resolveCharacterTarget(*hint, *campus, characterId, 0, std::string());
    return {hint};
}

HintList HintManager::hintsForAction(const std::string& actionId, bool viaCharacter, const Character* character,
                                     const Character* partner)
{
    CharacterActionManager& actions = CharacterActionManager::instance();
    Campus* campus = HintSources::localCampus();
    if (!campus || actionId.empty() || !actions.hasConfig(actionId)) return {};
    const CharacterActionInfo& action = *actions.getConfig(actionId);

    CharacterInfoFactory& characters = CharacterInfoFactory::instance();
    const std::string partnerId = partner ? partner->getId() : std::string();
    HintList hints;
    for (const std::string& id : admittedCharacters(action, characters.idsForClass(CharacterClass::kCharacter))) {
        if (character && character->getId() != id) continue;
        ZOActorInfo& info = *characters.getConfig(id);
        const auto* hero = dynamic_cast<const CharacterInfo*>(&info);
        if (!hero || !action.matchesLeadInfo(*hero)) continue;
        hints.push_back(std::make_shared<CharacterActionHint>(*campus, info, action, viaCharacter, partnerId, false));
    }
    std::sort(hints.begin(), hints.end(), compareHints);
    return hints;
}

HintList HintManager::hintsForActionGroup(const std::string& groupId)
{
    Campus* campus = HintSources::localCampus();
    if (!campus) return {};
    HintList hints;
    for (const std::shared_ptr<Character>& character : campus->characters()) {
        if (!character->getInfo()) continue;
        for (const CharacterActionInfo* action : HintSources::actionsForCharacter(*character)) {
            const std::vector<std::string>& groups = action->actionGroups();
            if (std::find(groups.begin(), groups.end(), groupId) == groups.end()) continue;
            hints.push_back(
                std::make_shared<CharacterActionHint>(*campus, *character->getInfo(), *action, true, std::string(), false));
            break;
        }
    }
    std::sort(hints.begin(), hints.end(), compareHints);
    return hints;
}

std::shared_ptr<Hint> HintManager::makeHangoutHint(const CharacterActionInfo& hangout)
{
    return std::make_shared<Hint>(hangout.icon(), formatLocalized("HANGOUT_HINT_GO", hangout.getDisplayName()),
                                  "goToHangoutAction", hangout.actionId());
}

// --- Skins and boxes --------------------------------------------------------------------------

HintList HintManager::hintsForSkin(const std::string& skinId)
{
    Campus* campus = HintSources::localCampus();
    if (!campus) return {};
    HintList hints;
    if (!campus->zoPlaceablesOfClass(PlaceableClass::kSkinShop).empty())
        hints.push_back(std::make_shared<SkinHint>(skinId));
    for (std::shared_ptr<Hint>& hint : HintSources::mysteryBoxHints(skinId, 4)) hints.push_back(std::move(hint));
    appendGachaHints(hints, skinId, 4);
    return hints;
}

void HintManager::appendGachaHints(HintList& hints, const std::string& itemId, int32_t itemKind)
{
    for (const std::string& boxId : HintSources::gachaBoxesWith(itemId, itemKind)) {
        auto hint = std::make_shared<Hint>("invisible.png", std::string(), "showAndSelectShopOffer", boxId);
        hint->m_priority = 40;
        hints.push_back(std::move(hint));
    }
}

// --- Buildings --------------------------------------------------------------------------------

HintList HintManager::hintsForBuilding(const std::string& placeableId)
{
    Campus* campus = HintSources::localCampus();
    if (!campus || placeableId.empty()) return {};
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    HintList hints;

    const std::vector<Building*> placed = campus->buildingsWithId(placeableId, true);
    const std::vector<Building*> lineage = campus->buildingsInUpgradeLineage(placeableId);
    if (!placed.empty()) {
        for (Building* building : placed) {
            switch (building->placementKind()) {
                case Building::ReadyToFinish:
                    hints.push_back(buildingHint(placeableId, "goToPlaceable", placeableId, 21));
                    break;
                case Building::Built:
                    hints.push_back(buildingHint(placeableId, "selectPlaceable", placeableId, 10));
                    break;
                case Building::UnderConstruction:
                case Building::Upgrading:
                    hints.push_back(buildingHint(placeableId, "selectPlaceable", placeableId, 22));
                    break;
                default:
                    break;
            }
        }
    } else if (player && player->numPlaceablesWithId(placeableId) > 0) {
        hints.push_back(buildingHint(placeableId, "goToInventoryItem", placeableId, 33));
    } else if (!lineage.empty() && lineage.front()->hasNextLevel() && lineage.front()->canUpgradeNow()) {
        auto hint = buildingHint(placeableId, "goToBuildingUpgrade", lineage.front()->getId(), 32);
        hint->m_goEnabled = isGoButtonAllowed(placeableId);
        hints.push_back(std::move(hint));
    } else {
        if (const std::string prizeId = HintSources::prizeIdForBuilding(*campus, placeableId); !prizeId.empty())
            return {buildingHint(placeableId, "goToPrizeCrafter", prizeId, 34)};

        const HintSources::ShopOffer offer = HintSources::buildingOffer(placeableId);
        if (offer.found() && !offer.hiddenFromShop && !offer.unavailable) {
            auto hint = buildingHint(placeableId, "showAndSelectShopOffer", placeableId,
                                     HintSources::offerPriority(offer, 34, 35, 37));
            hint->m_goEnabled = isGoButtonAllowed(placeableId);
            hints.push_back(std::move(hint));
        }

        if (hints.empty()) {
            // A building of the lineage (or the building) still being built: the first id that has
            // one on the campus decides.
            std::vector<std::string> ids = PlaceableInfoFactory::instance().upgradeLineage(placeableId);
            ids.push_back(placeableId);
            for (const std::string& id : ids) {
                const std::vector<Building*> standing = campus->buildingsWithId(id, true);
                if (standing.empty()) continue;
                const int state = standing.front()->placementKind();
                if (state == Building::ReadyToFinish)
                    hints.push_back(buildingHint(placeableId, "goToPlaceable", standing.front()->getId(), 21));
                else if (state == Building::UnderConstruction || state == Building::Upgrading)
                    hints.push_back(buildingHint(placeableId, "selectPlaceable", standing.front()->getId(), 22));
                break;
            }
        }

        for (ZOPlaceable* teaser : campus->teaserBuildings()) {
            const TeaserBuildingInfo* info = HintSources::teaserInfo(*teaser);
            if (!info || info->unlockedBuilding != placeableId) continue;
            auto hint = std::make_shared<BuildingHint>(placeableId);
            HintSources::pointAtTeaser(*hint, *teaser);
            hints.push_back(std::move(hint));
        }
    }

    for (std::shared_ptr<Hint>& hint : HintSources::mysteryBoxHints(placeableId, 3)) hints.push_back(std::move(hint));
    appendGachaHints(hints, placeableId, 3);
    std::sort(hints.begin(), hints.end(), byPriority);
    return hints;
}

HintList HintManager::hintsForTeaserBuilding(const std::string& placeableId)
{
    Campus* campus = HintSources::localCampus();
    PlaceableInfoFactory& records = PlaceableInfoFactory::instance();
    if (campus && !placeableId.empty() && campus->buildingsWithId(placeableId, true).empty() &&
        records.hasConfig(placeableId)) {
        const auto* teaser = dynamic_cast<const TeaserBuildingInfo*>(records.getConfig(placeableId));
        if (teaser && !teaser->unlockedBuilding.empty() &&
            ZOPlaceableManager::instance().hasConfig(teaser->unlockedBuilding))
            return hintsForBuilding(teaser->unlockedBuilding);
    }
    return hintsForBuilding(placeableId);
}

HintList HintManager::hintsForClearingDebris(const std::string& debrisId, const std::string& secondId)
{
    return {buildingHint(debrisId, "goToClearingDebris", ZOActions::packArguments({debrisId, secondId}), 8)};
}

// --- Relics -----------------------------------------------------------------------------------

HintList HintManager::hintsForRelicBuildings(const std::vector<std::string>& placeableIds)
{
    Campus* campus = HintSources::localCampus();
    HintList hints;
    for (const std::string& id : placeableIds) {
        const std::vector<Building*> placed = campus ? campus->buildingsWithId(id, true) : std::vector<Building*>();
        if (placed.empty()) continue;
        const Building& first = *placed.front();
        hints.push_back(buildingHint(first.getId(), "goToPlaceable", first.getId(), canPayFor(first) ? 16 : 25));
    }
    if (hints.empty()) {
        const std::string last = placeableIds.empty() ? std::string() : placeableIds.back();
        hints.push_back(buildingHint(last, "showTimedHUDDialogue", "noRelicsAvailable", Hint::kDefaultPriority));
    }
    return hints;
}

HintList HintManager::hintsForBasicRelic(const std::string& spawnerId)
{
    Campus* campus = HintSources::localCampus();
    return hintsForRelicBuildings(campus ? HintSources::relicBuildingIds(*campus, spawnerId, false)
                                         : std::vector<std::string>());
}

HintList HintManager::hintsForGuardedRelic(const std::string& spawnerId)
{
    Campus* campus = HintSources::localCampus();
    return hintsForRelicBuildings(campus ? HintSources::relicBuildingIds(*campus, spawnerId, true)
                                         : std::vector<std::string>());
}

HintList HintManager::hintsForRelic(const std::string& spawnerId)
{
    Campus* campus = HintSources::localCampus();
    std::vector<std::string> ids;
    if (campus) {
        ids = HintSources::relicBuildingIds(*campus, spawnerId, false);
        const std::vector<std::string> guarded = HintSources::relicBuildingIds(*campus, spawnerId, true);
        ids.insert(ids.end(), guarded.begin(), guarded.end());
    }
    return hintsForRelicBuildings(ids);
}

}  // namespace Vrn
