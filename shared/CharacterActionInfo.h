#pragma once
// One character action's configuration: a record of the table "CharacterAction". It says where
// the action plays and for how long, who may lead and support it, how its heroes reach and use
// their building, what it costs, drops and rewards, and when it is hidden or locked. Read once;
// only the display name's text is looked up later, on first use.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Predicate.h"
#include "common/Localization/LocalDataManager.h"
#include "math/Vec2.h"

namespace Vrn {

class Character;
class CharacterInfo;
class CharacterSkinInfo;
class JsonMap;
class Price;

// "actionType": where the action plays.
enum class CharacterActionType : int32_t { Playspace = 0, Building = 1, Hidden = 2, Debris = 3 };

// "playspaceActionSupportMode": how the supports of a playspace action move with the lead.
enum class PlayspaceActionBehavior : int32_t {
    WanderIndependently = 0,
    MeetAndWanderIndependently = 1,
    MeetAndWanderTogether = 2,
    MeetAndFollowTogether = 3,
};

// Exact names; fatal for anything else.
CharacterActionType parseCharacterActionType(const std::string& text);
PlayspaceActionBehavior parsePlayspaceActionBehavior(const std::string& text);

class CharacterActionInfo {
public:
    // "type".
    enum Kind : int32_t { Standard = 0, Hangout = 1, HideOut = 2 };
    enum class BoostKind : int32_t { Time = 1, Drops = 2, None = 3 };

    // One entry of the lead or support lists: a kind of test and the id it tests.
    struct ActionPerformer {
        enum class Type : int32_t { Character = 0, CharacterGroup = 1, Skin = 2, SkinGroup = 3, All = 4 };

        Type type = Type::All;
        std::string id;

        // The hero as it is now: its record and the skin it shows.
        bool matches(const Character& hero) const;
        // With useOwnedSkins, its record and every skin it owns.
        bool matches(const Character& hero, bool useOwnedSkins) const;
        bool matches(const CharacterInfo& info, const CharacterSkinInfo* skin) const;
        bool matchesInfo(const CharacterInfo& info) const;
        // The hero's record and every skin configured for it, owned or not.
        bool matchesAnySkin(const CharacterInfo& info) const;
    };

    virtual ~CharacterActionInfo() = default;

    // Reads the record; configuration errors are fatal.
    void readConfig(const JsonMap& record);
    void initFromJson(const JsonMap& record) { readConfig(record); }

    // Record queries
    const std::string& getDisplayName() const { return m_name.get(); }
    // The boosted duration when the boost skin's hero on the local campus owns the skin.
    int32_t getEffectiveDuration() const;
    BoostKind boostKind() const;
    bool requiresBuilding() const { return !m_requiredBuilding.empty(); }
    // Null when the action has no price.
    Price* getPrice() const;
    // With "showIfNeeded" hidden unless a procedural mission needs it; else the hide predicate.
    bool isHidden() const;
    bool isLocked() const { return m_lockedPredicate.evaluate(); }
    bool isInGroup(const std::string& groupId) const;
    bool matchesIdOrGroup(const std::string& idOrGroup) const;
    bool hasDropOrRewardMaterial(const std::string& materialId) const;
    bool rewardsCurrency(const std::string& currencyType) const;

    // Lead and support tests
    bool matchesLead(const Character& hero, bool useOwnedSkins = false) const;
    bool canLeadNow(const Character& hero, bool useOwnedSkins = false) const;
    bool matchesLeadInfo(const CharacterInfo& info) const;
    bool matchesLeadInfo(const CharacterInfo& info, const CharacterSkinInfo* skin) const;
    bool matchesLeadAnySkin(const CharacterInfo& info) const;
    bool canSupport(const Character& hero, bool useOwnedSkins = false) const;
    bool matchesSupportInfo(const CharacterInfo& info, const CharacterSkinInfo* skin) const;
    // The character ids the support entries name, without the lead's, when they are exactly as
    // many as the supports needed; else empty.
    std::vector<std::string> fixedSupportIds(const Character& lead) const;
    // A hangout of a relationship the local player has refuses heroes outside it.
    bool refusesByRelationship(const std::string& characterId) const;

    // Values as read
    const std::string& eventId() const { return m_eventId; }
    const std::string& actionId() const { return m_actionId; }
    Kind type() const { return m_type; }
    const std::string& flavorText() const { return m_flavorText; }
    const std::string& icon() const { return m_icon; }
    const std::string& priceId() const { return m_priceId; }
    const std::string& rewardId() const { return m_rewardId; }
    bool isUnique() const { return m_isUnique; }
    int32_t duration() const { return m_duration; }
    const std::vector<std::string>& dropIds() const { return m_dropIds; }
    const std::vector<std::string>& actionGroups() const { return m_actionGroup; }
    CharacterActionType actionType() const { return m_actionType; }
    const std::string& boostSkin() const { return m_boostSkin; }
    int32_t boostDuration() const { return m_boostDuration; }
    int32_t boostDropMultiplier() const { return m_boostDropMultiplier; }
    int32_t difficulty() const { return m_difficulty; }
    const std::string& hidePredicate() const { return m_hidePredicate; }
    const std::string& lockedReason() const { return m_lockedReason; }
    int32_t order() const { return m_order; }
    float zoomLevel() const { return m_zoomLevel; }
    float cameraOffsetX() const { return m_cameraOffsetX; }
    float cameraOffsetY() const { return m_cameraOffsetY; }
    bool cameraBoneFollow() const { return m_cameraBoneFollow; }
    bool useFixedY() const { return m_useFixedY; }
    float cameraElevationOffset() const { return m_cameraElevationOffset; }
    bool canFastFinish() const { return m_canFastFinish; }
    const std::vector<std::string>& themes() const { return m_themes; }
    const std::string& tooltipBoneId() const { return m_tooltipBoneId; }
    bool contextual() const { return m_contextual; }
    const std::string& buyPriceId() const { return m_buyPriceId; }
    int32_t totalFFCostOverride() const { return m_totalFFCostOverride; }
    const std::string& unavailableBuyPriceId() const { return m_unavailableBuyPriceId; }
    bool delayCompletionAnimation() const { return m_delayCompletionAnimation; }
    bool showIfNeeded() const { return m_showIfNeeded; }
    const std::string& leadAnimSequenceId() const { return m_leadAnimSequenceId; }
    const std::string& supportAnimSequenceId() const { return m_supportAnimSequenceId; }
    const std::string& startingPlaceable() const { return m_startingPlaceable; }
    const sg::Vec2& animationDirection() const { return m_animationDirection; }
    const std::string& requiredBuilding() const { return m_requiredBuilding; }
    const std::vector<std::string>& activeBuildingSequences() const { return m_activeBuildingSequences; }
    int32_t requiredLevel() const { return m_requiredLevel; }
    int32_t requiredSupportLevel() const { return m_requiredSupportLevel; }
    int32_t supportNeeded() const { return m_supportNeeded; }
    const std::vector<std::string>& perimeterIds() const { return m_perimeterIds; }
    const std::vector<std::string>& upperPerimeterIds() const { return m_upperPerimeterIds; }
    bool useExitDoors() const { return m_useExitDoors; }
    bool useElevator() const { return m_useElevator; }
    bool useDoors() const { return m_useDoors; }
    bool allowPathfinding() const { return m_allowPathfinding; }
    bool isLockstep() const { return m_isLockstep; }
    const std::string& hiddenBuildingSequenceId() const { return m_hiddenBuildingSequenceId; }
    bool explicitSlotIdAssignment() const { return m_explicitSlotIdAssignment; }
    bool enabled() const { return m_enabled; }
    int32_t relationshipXP() const { return m_relationshipXP; }
    int32_t requiredRelationshipLevel() const { return m_requiredRelationshipLevel; }
    const std::string& normalHangoutReward() const { return m_normalHangoutReward; }
    const std::string& specialHangoutReward() const { return m_specialHangoutReward; }
    const std::string& displayImage() const { return m_displayImage; }
    const std::vector<sg::Vec2>& supportOffsets() const { return m_playspaceActionSupportOffsets; }
    const std::vector<sg::Vec2>& supportDirections() const { return m_playspaceActionSupportDirections; }
    const std::vector<sg::Vec2>& supportFormationOffsets() const { return m_playspaceActionSupportFormationOffsets; }
    PlayspaceActionBehavior supportMode() const { return m_playspaceActionSupportMode; }
    float rotationRadsPerSecond() const { return m_rotationRadsPerSecond; }
    // Remaining whole seconds at which the running action reports its progress.
    const std::set<int32_t>& updateProgressTimes() const { return m_updateProgressTimes; }

    std::vector<ActionPerformer> m_validLeads;
    std::vector<ActionPerformer> m_validSupports;
    // Building slots: the slot groups the lead and the supports may take, the groups whose free
    // slots the action holds while it runs.
    std::vector<std::string> m_validLeadSlots;
    std::vector<std::string> m_validSupportSlots;
    std::vector<std::string> m_shadowBuildingSlots;

private:
    std::string m_eventId;
    std::string m_actionId;
    Kind m_type = Standard;
    mutable LocalizedText m_name;
    std::string m_flavorText;
    std::string m_icon;
    std::string m_priceId;
    std::string m_rewardId;
    bool m_isUnique = false;
    int32_t m_duration = 0;
    std::vector<std::string> m_dropIds;
    std::vector<std::string> m_actionGroup;
    CharacterActionType m_actionType = CharacterActionType::Playspace;
    std::string m_boostSkin;
    int32_t m_boostDuration = 0;
    int32_t m_boostDropMultiplier = 1;
    int32_t m_difficulty = 0;
    std::string m_hidePredicate;
    Predicate m_lockedPredicate;
    std::string m_lockedReason;
    int32_t m_order = 2147483647;
    float m_zoomLevel = 0.0f;
    float m_cameraOffsetX = 0.0f;
    float m_cameraOffsetY = 0.0f;
    bool m_cameraBoneFollow = true;
    bool m_useFixedY = false;
    float m_cameraElevationOffset = 0.0f;
    bool m_canFastFinish = true;
    std::vector<std::string> m_themes;
    std::string m_tooltipBoneId;
    bool m_contextual = false;
    std::string m_buyPriceId;
    int32_t m_totalFFCostOverride = 0;
    std::string m_unavailableBuyPriceId;
    bool m_delayCompletionAnimation = false;
    bool m_showIfNeeded = false;
    std::string m_leadAnimSequenceId;
    std::string m_supportAnimSequenceId;
    std::string m_startingPlaceable;
    sg::Vec2 m_animationDirection{-1.0f, 0.0f};
    std::string m_requiredBuilding;
    std::vector<std::string> m_activeBuildingSequences;
    int32_t m_requiredLevel = 0;
    int32_t m_requiredSupportLevel = 0;
    int32_t m_supportNeeded = 0;
    std::vector<std::string> m_perimeterIds;
    std::vector<std::string> m_upperPerimeterIds;
    bool m_useExitDoors = true;
    bool m_useElevator = false;
    bool m_useDoors = false;
    bool m_allowPathfinding = true;
    bool m_isLockstep = false;
    std::string m_hiddenBuildingSequenceId;
    bool m_explicitSlotIdAssignment = false;
    bool m_enabled = true;
    int32_t m_relationshipXP = 0;
    int32_t m_requiredRelationshipLevel = 1;
    std::string m_normalHangoutReward;
    std::string m_specialHangoutReward;
    std::string m_displayImage;
    std::vector<sg::Vec2> m_playspaceActionSupportOffsets;
    std::vector<sg::Vec2> m_playspaceActionSupportDirections;
    std::vector<sg::Vec2> m_playspaceActionSupportFormationOffsets;
    PlayspaceActionBehavior m_playspaceActionSupportMode = PlayspaceActionBehavior::WanderIndependently;
    float m_rotationRadsPerSecond = 0.0f;
    std::set<int32_t> m_updateProgressTimes;
};

}  // namespace Vrn
