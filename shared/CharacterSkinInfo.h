#pragma once
// One character skin: a record of the section "CharacterSkin" (CharacterSkinFactory) naming the
// hero it belongs to, its campus and dialogue models with their animations and sequences, its
// shop presentation, the actions it unlocks or is worn for, and when it is the hero's default.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "common/Localization/LocalDataManager.h"

namespace Vrn {

class JsonMap;

class CharacterSkinInfo {
public:
    virtual ~CharacterSkinInfo() = default;

    virtual void initFromJson(const JsonMap& record);

    // The dialogue model's idle animation: "dialogIdleAnimId", else "idleAnimId".
    const std::string& dialogIdleAnimation() const;
    // The skin shop's predicates (false when empty or failing).
    bool isHiddenFromSkinShop() const;
    bool isLockedInSkinShop() const;

    // Values as read
    const std::string& skinId() const { return m_skinId; }
    const std::string& characterId() const { return m_characterId; }
    const std::string& modelId() const { return m_modelId; }
    const std::string& walkAnimId() const { return m_walkAnimId; }
    const std::string& runAnimId() const { return m_runAnimId; }
    const std::string& idleAnimId() const { return m_idleAnimId; }
    const std::string& idleSequenceId() const { return m_idleSequenceId; }
    const std::string& unlockDLSequenceId() const { return m_unlockDLSequenceId; }
    const std::string& debrisClearAnimId() const { return m_debrisClearAnimId; }
    const std::string& shopImage() const { return m_shopImage; }
    const std::string& actionPortrait() const { return m_actionPortrait; }
    const std::string& missionPortrait() const { return m_missionPortrait; }
    const std::string& hideFromSkinShopPredicate() const { return m_hideFromSkinShopPredicate; }
    const std::string& lockedInSkinShopPredicate() const { return m_lockedInSkinShopPredicate; }
    const std::string& sticker() const { return m_sticker; }
    const std::string& battleAnimSet() const { return m_battleAnimSet; }
    const std::string& battleStatsOverrideId() const { return m_battleStatsOverrideId; }
    const std::string& dialogModelId() const { return m_dialogModelId; }
    const std::string& dialogIdleAnimId() const { return m_dialogIdleAnimId; }
    const std::string& celebrationAnimId() const { return m_celebrationAnimId; }
    const std::string& dialogCelebrationAnimId() const { return m_dialogCelebrationAnimId; }
    const std::string& dialogCelebrationAnimLoopId() const { return m_dialogCelebrationAnimLoopId; }
    const std::string& dialogCombatIdleAnimId() const { return m_dialogCombatIdleAnimId; }
    const std::string& premiumShopAnimId() const { return m_premiumShopAnimId; }
    const std::string& premiumShopSeqId() const { return m_premiumShopSeqId; }
    const std::string& actionCompleteAnimId() const { return m_actionCompleteAnimId; }
    const std::string& actionCompleteSequenceId() const { return m_actionCompleteSequenceId; }
    const std::string& bribeAnimId() const { return m_bribeAnimId; }
    const std::string& priceId() const { return m_priceId; }
    const std::string& modelInterfixTag() const { return m_modelInterfixTag; }
    const std::string& mysteryBoxId() const { return m_mysteryBoxId; }
    const std::string& modelSizeType() const { return m_modelSizeType; }
    int32_t defaultSkinLevel() const { return m_defaultSkinLevel; }
    int32_t modelLevel() const { return m_modelLevel; }
    int32_t unlockedAtLevel() const { return m_unlockedAtLevel; }
    int32_t unlockSortOrder() const { return m_unlockSortOrder; }
    int32_t sortOrder() const { return m_sortOrder; }
    bool isPremium() const { return m_isPremium; }
    bool isFeatured() const { return m_isFeatured; }
    bool onlyForUnlockedActions() const { return m_onlyForUnlockedActions; }
    bool unlockHidden() const { return m_unlockHidden; }
    float actionMenuElevationOffset() const { return m_actionMenuElevationOffset; }
    float skinShopScale() const { return m_skinShopScale; }
    float levelUpViewScale() const { return m_levelUpViewScale; }
    float revealViewScale() const { return m_revealViewScale; }
    const std::vector<std::string>& unlocksActions() const { return m_unlocksActions; }
    const std::vector<std::string>& preferredActions() const { return m_preferredActions; }
    const std::vector<std::string>& boostsActions() const { return m_boostsActions; }
    const std::vector<std::string>& unlocksMissions() const { return m_unlocksMissions; }
    LocalizedText& name() { return m_name; }
    LocalizedText& lockedInSkinShopReason() { return m_lockedInSkinShopReason; }
    LocalizedText& description() { return m_description; }
    const std::set<std::string>& groups() const { return m_groups; }
    const std::set<std::string>& outlineExclusionMeshes() const { return m_outlineExclusionMeshes; }
    int64_t coinsWorth() const { return m_coinsWorth; }

private:
    std::string m_skinId;
    std::string m_characterId;
    std::string m_modelId;
    std::string m_walkAnimId;
    std::string m_runAnimId = "c_GenMale_L1_PS_runForward01";
    std::string m_idleAnimId;
    std::string m_idleSequenceId;
    std::string m_unlockDLSequenceId;
    std::string m_debrisClearAnimId;
    std::string m_shopImage;
    std::string m_actionPortrait;
    std::string m_missionPortrait;
    std::string m_hideFromSkinShopPredicate;
    std::string m_lockedInSkinShopPredicate;
    std::string m_sticker;
    std::string m_battleAnimSet;
    std::string m_battleStatsOverrideId;
    std::string m_dialogModelId;
    std::string m_dialogIdleAnimId;
    std::string m_celebrationAnimId;
    std::string m_dialogCelebrationAnimId;
    std::string m_dialogCelebrationAnimLoopId;
    std::string m_dialogCombatIdleAnimId;
    std::string m_premiumShopAnimId;
    std::string m_premiumShopSeqId;
    std::string m_actionCompleteAnimId;
    std::string m_actionCompleteSequenceId;
    std::string m_bribeAnimId;
    std::string m_priceId;
    std::string m_modelInterfixTag = "L1";
    std::string m_mysteryBoxId;
    std::string m_modelSizeType;
    int32_t m_defaultSkinLevel = -1;
    int32_t m_modelLevel = 1;
    int32_t m_unlockedAtLevel = 0;
    int32_t m_unlockSortOrder = 0;
    int32_t m_sortOrder = 0;
    bool m_isPremium = false;
    bool m_isFeatured = false;
    bool m_onlyForUnlockedActions = false;
    bool m_unlockHidden = false;
    float m_actionMenuElevationOffset = 0;
    float m_skinShopScale = 0;
    float m_levelUpViewScale = 0;
    float m_revealViewScale = 0;
    std::vector<std::string> m_unlocksActions;
    std::vector<std::string> m_preferredActions;
    std::vector<std::string> m_boostsActions;
    std::vector<std::string> m_unlocksMissions;
    LocalizedText m_name;
    LocalizedText m_lockedInSkinShopReason;
    LocalizedText m_description;
    std::set<std::string> m_groups;
    std::set<std::string> m_outlineExclusionMeshes;
    int64_t m_coinsWorth = 0;
};

}  // namespace Vrn
