#include "HintSources.h"

#include <algorithm>

#include "Building.h"
#include "BuildingInfo.h"
#include "Campus.h"
#include "Character.h"
#include "CharacterAction.h"
#include "CharacterInfo.h"
#include "CharacterInfoFactory.h"
#include "District.h"
#include "Hint.h"
#include "PlaceableInfoFactory.h"
#include "SequenceCoordinator.h"
#include "TeaserBuildingInfo.h"
#include "ZOPlaceable.h"
#include "ZOPlayer.h"

namespace Vrn::HintSources {

Campus* localCampus()
{
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    return player ? player->currentCampusOrNull() : nullptr;
}

const TeaserBuildingInfo* teaserInfo(const ZOPlaceable& placeable)
{
    return dynamic_cast<const TeaserBuildingInfo*>(placeable.info());
}

void pointAtTeaser(Hint& hint, const ZOPlaceable& teaser)
{
    if (teaser.isInCampusDistrict()) {
        hint.m_goAction = "selectPlaceable";
        hint.m_goArguments = teaser.getId();
        hint.m_priority = 24;
        return;
    }
    const std::shared_ptr<District> district = teaser.campus()->lockedDistrictAt(teaser.getCenter());
    hint.m_goAction = "goToLockedDistrict";
    hint.m_goArguments = district ? district->getId() : std::string();
    hint.m_priority = 36;
}

ShopOffer updateOfferState(const std::string&)
{
    // The shop's offers come with the shop.
    return {};
}

ShopOffer characterOffer(const std::string& characterId)
{
    ShopOffer offer = updateOfferState(characterId);
    if (offer.isCharacterOffer()) return offer;
    CharacterInfoFactory& characters = CharacterInfoFactory::instance();
    if (!characters.hasConfig(characterId)) return offer;
    const auto* info = dynamic_cast<const CharacterInfo*>(characters.getConfig(characterId));
    if (!info || info->levelSetId().empty()) return offer;
    return updateOfferState(info->levelSetId() + "1");
}

ShopOffer buildingOffer(const std::string& placeableId)
{
    ShopOffer offer = updateOfferState(placeableId);
    if (offer.found()) return offer;
    const PlaceableInfoFactory::Lineage& lineage = PlaceableInfoFactory::instance().upgradeLineage(placeableId);
    return lineage.empty() ? offer : updateOfferState(lineage.front());
}

int32_t offerPriority(const ShopOffer& offer, int32_t unlocked, int32_t goalLocked, int32_t levelLocked)
{
    if (!offer.locked) return unlocked;
    if (offer.lockState == 5) return goalLocked;
    if (offer.lockState == 3) return levelLocked;
    return unlocked;
}

std::string prizeIdForCharacter(const Campus&, const std::string&)
{
    // Prize entries come with the event prizes.
    return std::string();
}

std::string prizeIdForBuilding(const Campus&, const std::string&)
{
    return std::string();
}

std::vector<std::shared_ptr<Hint>> mysteryBoxHints(const std::string&, int32_t)
{
    // Mystery boxes come with the boxes.
    return {};
}

std::vector<std::string> gachaBoxesWith(const std::string&, int32_t)
{
    // Gacha boxes come with the boxes.
    return {};
}

std::vector<const CharacterActionInfo*> actionsForCharacter(const Character&)
{
    // The actions a character may perform come with the character actions.
    return {};
}

std::vector<std::string> relicBuildingIds(Campus&, const std::string&, bool)
{
    // Relic spawners come with the relics.
    return {};
}

std::vector<std::string> squatterGroupMembers(const std::string&)
{
    // Squatter group records come with the squatters.
    return {};
}

LatcherRecord latcherRecord(const std::string&)
{
    // Latcher records come with the latchers.
    return {};
}

std::vector<std::vector<std::string>> investigationsBySlot(const ZOPlaceable&)
{
    // Investigation slots and the investigation manager come with the investigations.
    return {};
}

std::vector<std::shared_ptr<Character>> supportCandidates(const Campus&, const CharacterActionInfo&, const Character&)
{
    // Support candidates come with the character actions.
    return {};
}

std::vector<Character*> occupants(Campus& campus, const Building& building)
{
    std::vector<Character*> out;
    for (const std::shared_ptr<Character>& character : campus.characters())
        if (building.isOccupant(*character)) out.push_back(character.get());
    return out;
}

}  // namespace Vrn::HintSources
