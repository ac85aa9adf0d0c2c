#include "TeaserBuildingInfo.h"

#include "CharacterInfoFactory.h"
#include "PlaceableInfoFactory.h"
#include "common/JsonMap.h"
#include "math/JsonTraitsMath.h"

namespace Vrn {

void TeaserBuildingInfo::initFromJson(const JsonMap& json)
{
    DebrisInfo::initFromJson(json);
    const std::string none;
    m_lockedBlockTitle = json.getStringOr("lockedBlockTitle", none);
    m_lockedBlockDescription = json.getStringOr("lockedBlockDescription", none);
    m_repairModalImage = json.getStringOr("repairModalImage", kDefaultRepairImage);
    m_unlockTitle = json.getStringOr("unlockTitle", none);
    m_unlockingTitle = json.getStringOr("unlockingTitle", none);
    m_hasCharacterUnlockOffset = json.getType("characterUnlockOffset") != JsonValueType::Null;
    m_characterUnlockOffset = json.getOr<sg::Vec2>("characterUnlockOffset", sg::Vec2(0.0f, 0.0f));
    m_unlockedCharacter = json.getStringOr("unlockedCharacter", none);
    m_unlockedBuilding = json.getStringOr("unlockedBuilding", none);
    if (m_unlockedCharacter.empty() && m_unlockedBuilding.empty()) {
        // The older single key: a placeable id first, else a character id.
        const std::string unlocked = json.getStringOr("weenieUnlockedObject", none);
        if (!unlocked.empty() && PlaceableInfoFactory::instance().hasConfig(unlocked))
            m_unlockedBuilding = unlocked;
        else if (!unlocked.empty() && CharacterInfoFactory::instance().hasConfig(unlocked))
            m_unlockedCharacter = unlocked;
    }
    m_weenieClearCost = json.getStringOr("weenieClearCost", none);
    m_weenieAutorepairOnUnlock = json.getBoolOr("weenieAutorepairOnUnlock", false);
    m_weenieLockedSequences = json.getStringList("weenieLockedSequences");
    m_earlyUnlockBuildingSwap = json.getStringOr("earlyUnlockBuildingSwap", none);
}

}  // namespace Vrn
