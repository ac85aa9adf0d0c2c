// Where the go button of a character or character-action hint leads: the character-target rules
// (on the campus, else prize, teaser, shop offer, unavailable dialogue), the action-target rules
// (the required building and its lineage, then the character) and the level rule. They read the
// live campus and change nothing.
#include <algorithm>
#include <string>
#include <vector>

#include "Building.h"
#include "Campus.h"
#include "Character.h"
#include "CharacterAction.h"
#include "CharacterActionHint.h"
#include "CharacterActionInfo.h"
#include "CharacterInfo.h"
#include "CharacterInfoFactory.h"
#include "CharacterLevel.h"
#include "CharacterSkinInfo.h"
#include "District.h"
#include "HintManager.h"
#include "HintSources.h"
#include "LocalizedFormat.h"
#include "PlaceableInfo.h"
#include "PlaceableInfoFactory.h"
#include "SequenceCoordinator.h"
#include "TeaserBuildingInfo.h"
#include "ZOActions.h"
#include "ZOActorInfo.h"
#include "ZOPlaceable.h"
#include "ZOPlayer.h"
#include "common/DLog.h"

namespace Vrn {

namespace {

// The localised name of a character record; empty for an id the configuration does not hold.
std::string characterName(const std::string& characterId)
{
    CharacterInfoFactory& characters = CharacterInfoFactory::instance();
    if (characterId.empty() || !characters.hasConfig(characterId)) return std::string();
    return characters.getConfig(characterId)->fullName().get();
}

std::string localizedName(const ZOPlaceable& placeable)
{
    return placeable.info() ? placeable.info()->name.get() : std::string();
}

// Buildings standing (built) on the campus whose id is the required id or one of its upgrades.
std::vector<Building*> hostingBuildings(const Campus& campus, const std::string& requiredId)
{
    const PlaceableInfoFactory::Lineage& lineage = PlaceableInfoFactory::instance().upgradeLineage(requiredId);
    auto from = std::find(lineage.begin(), lineage.end(), requiredId);
    if (from == lineage.end()) return campus.buildingsWithId(requiredId, false);
    std::vector<Building*> out;
    for (; from != lineage.end(); ++from) {
        const std::vector<Building*> some = campus.buildingsWithId(*from, false);
        out.insert(out.end(), some.begin(), some.end());
    }
    return out;
}

}  // namespace

// --- Character target -----------------------------------------------------------------------------

void HintManager::resolveCharacterTarget(CharacterHint& hint, Campus& campus, const std::string& characterId,
                                         int32_t priority, const std::string& actionId)
{
    if (const std::shared_ptr<Character> character = campus.findCharacter(characterId)) {
        hint.m_priority = priority;
        const CharacterSkinInfo* skin = character->getSkin();
        std::string portrait = skin ? skin->actionPortrait() : std::string();
        if (portrait.empty() && character->getInfo()) portrait = character->getInfo()->actionPortrait();
        if (portrait.empty())
            VRN_FAIL("Empty actionPortrait for %s, skin %s", characterId.c_str(),
                     skin ? skin->skinId().c_str() : "");
        hint.m_imageName = portrait;

        if (const CharacterAction* action = campus.sequenceCoordinator().currentAction(*character)) {
            hint.m_goAction = action->isTimeUp() ? "goToCharacter" : "selectCharacter";
            hint.m_goArguments = characterId;
        } else if (!actionId.empty()) {
            if (m_directToAction) {
                hint.m_goAction = "goToCharacterAction";
                hint.m_goArguments = ZOActions::packArguments({characterId, actionId});
            } else {
                hint.m_goAction = "goToCharacterFollow";
                hint.m_goArguments = characterId;
            }
        } else {
            hint.m_goAction = "selectCharacter";
            hint.m_goArguments = characterId;
        }
        return;
    }

    // Not on the campus: the image and text stay those of the record.
    const std::string name = characterName(characterId);
    if (const std::string prizeId = HintSources::prizeIdForCharacter(campus, characterId); !prizeId.empty()) {
        hint.m_text = formatLocalized("GAME_HINT_CHARACTER_PRIZE", name);
        hint.m_goAction = "goToPrizeCrafter";
        hint.m_goArguments = prizeId;
        hint.m_priority = 27;
        return;
    }

    for (ZOPlaceable* teaser : campus.teaserBuildings()) {
        const TeaserBuildingInfo* info = HintSources::teaserInfo(*teaser);
        if (!info || info->m_unlockedCharacter != characterId) continue;
        hint.m_text = formatLocalized("GAME_HINT_CHARACTER_TEASERBUILDING", name, localizedName(*teaser));
        HintSources::pointAtTeaser(hint, *teaser);
        return;
    }

    if (const HintSources::ShopOffer offer = HintSources::characterOffer(characterId);
        offer.isCharacterOffer() && !offer.hiddenFromShop) {
        hint.m_goEnabled = isGoButtonAllowed(characterId);
        const bool premium = offer.kind == HintSources::ShopOffer::PremiumCharacter;
        hint.m_goAction = premium ? "showAndSelectShopOffer" : "showShopOffer";
        hint.m_goArguments = characterId;
        hint.m_text = formatLocalized("GAME_HINT_CHARACTER_SHOPOFFER", name);
        hint.m_priority = 27;
        return;
    }

    hint.m_goAction = hint.m_asModal ? "showTimedHUDDialogAsModal" : "showTimedHUDDialogue";
    hint.m_goArguments = ZOActions::packArguments({"characterUnavailable", name});
    hint.m_priority = Hint::kDefaultPriority;
}

// --- Action hint ----------------------------------------------------------------------------------

CharacterActionHint::CharacterActionHint(Campus& campus, ZOActorInfo& character, const CharacterActionInfo& action,
                                         bool viaCharacter, const std::string& partnerId, bool skipHidden)
    : CharacterHint(character.characterId()),
      m_action(&action),
      m_viaCharacter(viaCharacter),
      m_partnerId(partnerId)
{
    m_imageName = character.actionPortrait();
    m_characterPortrait = true;
    m_text = formatLocalized("GAME_HINT_ACTION", action.getDisplayName(), character.fullName().get());
    if (m_imageName.empty()) VRN_FAIL("Empty actionPortrait for %s", character.characterId().c_str());
    HintManager::instance().resolveActionTarget(*this, campus, action, skipHidden);
}

// --- Action target --------------------------------------------------------------------------------

void HintManager::resolveActionTarget(CharacterActionHint& hint, Campus& campus, const CharacterActionInfo& action,
                                      bool skipHidden)
{
    const std::string& characterId = hint.m_characterId;
    const std::string& requiredId = action.requiredBuilding();

    if (!requiredId.empty()) {
        const std::vector<Building*> hosts = hostingBuildings(campus, requiredId);
        if (hosts.empty()) {
            if (hint.m_viaCharacter) {
                resolveCharacterTarget(hint, campus, characterId, 32, action.actionId());
                return;
            }
            if (campus.player() && campus.player()->numPlaceablesWithId(requiredId) > 0) return;
            const std::vector<Building*> lineage = campus.buildingsInUpgradeLineage(requiredId);
            if (!lineage.empty()) {
                hint.m_goEnabled = isGoButtonAllowed(requiredId);
                hint.m_goAction = "goToBuildingUpgrade";
                hint.m_goArguments = lineage.front()->getId();
                hint.m_priority = 32;
                return;
            }
            const std::vector<Building*> placed = campus.buildingsWithId(requiredId, true);
            if (placed.empty()) {
                if (const HintSources::ShopOffer offer = HintSources::buildingOffer(requiredId);
                    offer.found() && !offer.hiddenFromShop) {
                    hint.m_goEnabled = isGoButtonAllowed(requiredId);
                    hint.m_goAction = "showAndSelectShopOffer";
                    hint.m_goArguments = requiredId;
                    hint.m_priority = HintSources::offerPriority(offer, 34, 37, 35);
                }
                // Teasers that unlock the building; the last one walked wins.
                for (ZOPlaceable* teaser : campus.teaserBuildings()) {
                    const TeaserBuildingInfo* info = HintSources::teaserInfo(*teaser);
                    if (!info || info->m_unlockedBuilding != requiredId) continue;
                    hint.m_goAction = "selectPlaceable";
                    hint.m_goArguments = teaser->getId();
                    hint.m_priority = teaser->isInCampusDistrict() ? 24 : 36;
                }
                return;
            }
            for (Building* placeable : placed) {
                hint.m_goAction = "selectPlaceable";
                hint.m_goArguments = placeable->getId();
                const int state = placeable->placementKind();
                if (state == Building::ReadyToFinish) {
                    hint.m_goAction = "goToPlaceable";
                    hint.m_priority = 21;
                } else if ((state == Building::UnderConstruction || state == Building::Upgrading) &&
                           hint.m_priority <= 22) {
                    hint.m_priority = 22;
                }
            }
            return;
        }

        bool canHostNow = false;
        for (Building* building : hosts) {
            if (building->canCharacterEnter(action, {})) {
                hint.m_priority = 6;
                canHostNow = true;
                break;
            }
            if (hint.m_viaCharacter) continue;
            const std::shared_ptr<Character> character = campus.findCharacter(characterId);
            if (checkCharacterLevel(hint, character.get(), action)) return;
            const std::vector<Character*> occupants = HintSources::occupants(campus, *building);
            if (occupants.empty()) continue;
            const CharacterAction* running = campus.sequenceCoordinator().currentAction(*occupants.front());
            hint.m_goAction = running && running->isTimeUp() ? "goToPlaceable" : "selectPlaceable";
            hint.m_goArguments = building->getId();
            hint.m_priority = 17;
        }
        if (!canHostNow) {
            if (hint.m_viaCharacter) resolveCharacterTarget(hint, campus, characterId, 17, action.actionId());
            return;
        }
    }

    const std::shared_ptr<Character> character = campus.findCharacter(characterId);
    if (!character) {
        resolveCharacterTarget(hint, campus, characterId, 27, action.actionId());
        return;
    }
    if (const CharacterAction* running = campus.sequenceCoordinator().currentAction(*character)) {
        hint.m_goArguments = characterId;
        if (running->isTimeUp()) {
            hint.m_goAction = "goToCharacter";
            hint.m_priority = 5;
        } else {
            hint.m_goAction = "selectCharacter";
            hint.m_priority = 18;
        }
        return;
    }
    if (checkCharacterLevel(hint, character.get(), action)) return;

    if (!hint.m_viaCharacter && action.supportNeeded() > 0) {
        const std::vector<std::shared_ptr<Character>> candidates =
            HintSources::supportCandidates(campus, action, *character);
        bool idleFound = false;
        for (const std::shared_ptr<Character>& candidate : candidates) {
            if (!hint.m_partnerId.empty() && candidate->getId() != hint.m_partnerId) continue;
            if (!campus.sequenceCoordinator().currentAction(*candidate)) {
                idleFound = true;
                break;
            }
            // A busy partner: point at it (the candidate itself when no partner is named).
            const std::string partnerId = hint.m_partnerId.empty() ? candidate->getId() : hint.m_partnerId;
            resolveCharacterTarget(hint, campus, partnerId, 19, std::string());
        }
        if (!idleFound) return;
    }

    if (!skipHidden && action.isHidden()) {
        hint.m_goAction = "showTimedHUDDialogue";
        hint.m_goArguments = "actionHidden";
        hint.m_priority = 20;
        return;
    }
    if (m_directToAction) {
        hint.m_goAction = "goToCharacterAction";
        hint.m_goArguments = ZOActions::packArguments({characterId, action.actionId()});
        return;
    }
    hint.m_goAction = "goToCharacterFollow";
    hint.m_goArguments = characterId;
    hint.m_priority = 2;
}

// --- Level rule -----------------------------------------------------------------------------------

bool HintManager::checkCharacterLevel(CharacterActionHint& hint, const Character* character,
                                      const CharacterActionInfo& action)
{
    if (!character) return false;
    const CharacterLevel* level = character->levelInfo();
    if (!level || level->level() >= action.requiredLevel()) return false;
    hint.m_priority = 20;
    if (hint.m_viaCharacter) {
        if (m_directToAction) {
            hint.m_goAction = "goToCharacterAction";
            hint.m_goArguments = ZOActions::packArguments({hint.m_characterId, action.actionId()});
        } else {
            hint.m_goAction = "goToCharacterFollow";
            hint.m_goArguments = hint.m_characterId;
        }
        return true;
    }
    const std::string& characterId = character->getId();
    hint.m_goEnabled = isGoButtonAllowed(characterId);
    hint.m_goAction = "goToCharacterUpgrade";
    hint.m_goArguments = characterId;
    return true;
}

}  // namespace Vrn
