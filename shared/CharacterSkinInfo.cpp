#include "CharacterSkinInfo.h"

#include <algorithm>
#include <cctype>

#include "BoostedActionFactory.h"
#include "CharacterActionManager.h"
#include "Predicate.h"
#include "common/JsonMap.h"

namespace Vrn {

void CharacterSkinInfo::initFromJson(const JsonMap& record)
{
    m_skinId = record.getString("skinId");
    m_characterId = record.getString("characterId");
    m_modelId = record.getString("modelId");
    m_walkAnimId = record.getString("walkAnimId");
    m_runAnimId = record.getStringOr("runAnimId", "c_GenMale_L1_PS_runForward01");
    m_idleAnimId = record.getString("idleAnimId");
    m_idleSequenceId = record.getString("idleSequenceId");
    m_unlockDLSequenceId = record.getString("unlockDLSequenceId");
    m_debrisClearAnimId = record.getString("debrisClearAnimId");
    m_shopImage = record.getString("shopImage");
    m_actionPortrait = record.getString("actionPortrait");
    m_hideFromSkinShopPredicate = record.getString("hideFromSkinShopPredicate");
    m_lockedInSkinShopPredicate = record.getString("lockedInSkinShopPredicate");
    m_sticker = record.getString("sticker");
    m_battleAnimSet = record.getString("battleAnimSet");
    m_battleStatsOverrideId = record.getString("battleStatsOverrideId");
    m_dialogModelId = record.getString("dialogModelId");
    m_dialogIdleAnimId = record.getString("dialogIdleAnimId");
    m_celebrationAnimId = record.getString("celebrationAnimId");
    m_dialogCelebrationAnimId = record.getString("dialogCelebrationAnimId");
    m_dialogCelebrationAnimLoopId = record.getString("dialogCelebrationAnimLoopId");
    m_premiumShopSeqId = record.getString("premiumShopSeqId");
    m_actionCompleteAnimId = record.getString("actionCompleteAnimId");
    m_actionCompleteSequenceId = record.getString("actionCompleteSequenceId");
    m_bribeAnimId = record.getString("bribeAnimId");
    m_priceId = record.getString("priceId");
    m_modelInterfixTag = record.getStringOr("modelInterfixTag", "L1");
    m_mysteryBoxId = record.getString("mysteryBoxId");
    m_missionPortrait = record.getStringOr("missionPortrait", m_actionPortrait);
    m_dialogCombatIdleAnimId = record.getStringOr("dialogCombatIdleAnimId", m_dialogCelebrationAnimId);
    m_premiumShopAnimId = record.getStringOr("premiumShopAnimId", m_dialogCelebrationAnimId);
    m_defaultSkinLevel = record.getIntOr("defaultSkinLevel", -1);
    m_modelLevel = record.getIntOr("modelLevel", 1);
    m_unlockedAtLevel = record.getIntOr("unlockedAtLevel", 0);
    m_unlockSortOrder = record.getIntOr("unlockSortOrder", 0);
    m_sortOrder = record.getIntOr("sortOrder", 0);
    m_isPremium = record.getBoolOr("isPremium", false);
    m_isFeatured = record.getBoolOr("isFeatured", false);
    m_onlyForUnlockedActions = record.getBoolOr("onlyForUnlockedActions", false);
    m_unlockHidden = record.getBoolOr("unlockHidden", false);
    m_actionMenuElevationOffset = record.getFloatOr("actionMenuElevationOffset", 0.0f);
    m_skinShopScale = record.getFloatOr("skinShopScale", 0.0f);
    m_levelUpViewScale = record.getFloatOr("levelUpViewScale", 0.0f);
    m_revealViewScale = record.getFloatOr("revealViewScale", 0.0f);
    m_unlocksActions = record.getStringList("unlocksActions");
    m_preferredActions = record.getStringList("preferredActions");
    m_boostsActions = record.getStringList("boostsActions");
    m_unlocksMissions = record.getStringList("unlocksMissions");
    m_name = LocalizedText(record.getString("name").c_str());
    m_lockedInSkinShopReason = LocalizedText(record.getString("lockedInSkinShopReason").c_str());
    m_description = LocalizedText(record.getString("description").c_str());
    m_coinsWorth = record.getInt64Or("coinsWorth", 0);
    m_groups.clear();
    const JsonArray groups = record.getArray("groups");
    for (std::size_t i = 0; i < groups.getSize(); ++i)
        m_groups.insert(groups.getType(i) == JsonValueType::String ? groups.getString(i) : std::string());
    // Only actions the action table knows stay; one the skin unlocks is not also one it is
    // preferred for. A boost stays when its record names a known action (an unknown boost id is
    // the boost table's fatal error).
    auto& actions = CharacterActionManager::instance();
    std::erase_if(m_preferredActions, [&](const std::string& id) {
        return std::find(m_unlocksActions.begin(), m_unlocksActions.end(), id) != m_unlocksActions.end() ||
               !actions.hasConfig(id);
    });
    std::erase_if(m_unlocksActions, [&](const std::string& id) { return !actions.hasConfig(id); });
    std::erase_if(m_boostsActions, [&](const std::string& id) {
        const BoostedActionInfo* boost = BoostedActionFactory::instance().get(id);
        return !boost || !actions.hasConfig(boost->actionId());
    });
    const std::vector<std::string> meshes = record.getStringList("outlineExclusionMeshes");
    m_outlineExclusionMeshes = std::set<std::string>(meshes.begin(), meshes.end());
    m_modelSizeType = record.getString("modelSizeType");
    for (char& ch : m_modelSizeType) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
}

const std::string& CharacterSkinInfo::dialogIdleAnimation() const
{
    return m_dialogIdleAnimId.empty() ? m_idleAnimId : m_dialogIdleAnimId;
}

bool CharacterSkinInfo::isHiddenFromSkinShop() const
{
    return Predicate{m_hideFromSkinShopPredicate, false}.evaluate();
}

bool CharacterSkinInfo::isLockedInSkinShop() const
{
    return Predicate{m_lockedInSkinShopPredicate, false}.evaluate();
}

}  // namespace Vrn
