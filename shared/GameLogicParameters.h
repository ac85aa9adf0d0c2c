#pragma once
// The game's tuning values: one public member per key of the configuration section
// "GameLogicParameters" (volumes, timings, distances, zoom thresholds, default ids and image
// names, predicates and switches), plus the icon table "IconConfig" it takes from the set.
// A process-wide singleton that screens and models read field by field. Every key is optional:
// before the first load and for an empty section the members hold their defaults. Members
// marked "kept" keep their value when a reload lacks the key; all others return to the default.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "Predicate.h"
#include "common/JsonMap.h"
#include "math/Color.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace Vrn {

class GameLogicParameters {
public:
    // The singleton, created with the defaults on first call (not loaded).
    static GameLogicParameters& instance();

    // Reads "GameLogicParameters" (optional, left in the set for its other readers) key by key,
    // takes "IconConfig" (optional) and applies the sound volumes.
    virtual void load();
    // Adds the top-level "img" strings of "IconConfig" to the needed files.
    virtual void addNeededFiles(std::set<std::string>& needed, std::set<std::string>& wanted);

    // "tvk_" + id + ".png", unless "IconConfig" has a string "img" for the id.
    std::string assetImageName(const std::string& id) const;
    const JsonMap& iconConfig() const { return m_iconConfig; }

    // Terms, tutorial and store purchases.
    int32_t tosPromptOnRunNumber = 3;
    std::string constructionImage;
    std::string lastTutorialGoal;
    int32_t iapRetriesBeforePromptRestart = 3;
    int32_t iapPurchaseTimeout = 5;
    float scrimOpacity = 0.75f;

    // Sound.
    float effectsVolume = 0.75f;
    float bgMusicVolume = 0.75f;
    float bgLowMusicVolume = 0.3f;

    // Buildings, sharing and doobers.
    int32_t bunkUpgradeMaxWorkers = 4;
    bool shareMoments = false;
    bool shareUnlock = false;
    bool shareCollections = false;
    float minDooberLandDistance = 1.5f;
    float maxDooberLandDistance = 5.5f;
    bool retryFFMaterialDrop = false;
    float retryFFMaterialDropDelay = 0.15f;
    std::string orvantaBuildingId;

    // Campus tooltips and doober flight.
    float startFadeTooltipsZoom = 30.0f;
    float hideTooltipsZoom = 35.0f;
    float startFadeTooltipsDist = 2000.0f;
    float hideTooltipsDist = 2500.0f;
    float minDooberHeight = 100.0f;
    float maxDooberHeight = 300.0f;
    float minDooberZoomThreshold = 75.0f;
    std::string craftBuildingId = "craftingBay";

    // Notification drawer and mission hints.
    float notificationDrawerSlideInTime = 0.25f;
    float notificationDrawerShowTime = 1.0f;
    float notificationDrawerSlideOutTime = 0.25f;
    std::string noMissionsAvailableHintText;  // key "local:noMissionsAvailableHintText"
    std::string noMissionsAvailableHintIcon = "invisible.png";
    int32_t minimumLockedActionsShown = 3;
    int32_t runningZoomLevel = 20;
    float dialogFadeTime = 0.125f;

    // Camera and action zoom.
    float startZoom = 54.0f;
    sg::Vec2 startCameraCenter{23.0f, 8.0f};
    float instantFinishActionPriceScale = 1.25f;
    float actionZoomNativePoints = 568.0f;
    float actionZoomScalePerPoint = 0.2f;
    int32_t defaultShopTab = 0;

    // Not-enough-currency offers (the four offers are kept).
    int32_t notEnoughCoinsOBMaxLevel = 0;
    bool showNotEnoughCoinsWithOffer = true;
    bool showNotEnoughPremiumWithOffer = true;
    std::string minNotEnoughCoinsOffer;
    std::string minNotEnoughPremiumOffer;
    float sellValueModifier = 0.25f;
    float sellValueModifierPremium = 0.25f;

    // Kept: scrim colour, fuzz, experience ratios, celebration.
    sg::Color3B scrimColor{0, 0, 0};
    float fuzzRange = 0.3f;
    float coinsPerXp = 10.0f;
    float gbotMin = 0.5f;
    float gbotMax = 2.0f;
    float gbotMLMin = 0.5f;
    float gbotMLMax = 2.0f;
    float celebrateFlashTime = 0.45f;
    float celebrateUIDelay = 0.45f;

    // Elevators.
    std::string elevatorUpAnim;
    std::string elevatorDownAnim;
    std::string elevatorUpCharAnimName;
    std::string elevatorDownCharAnimName;

    // Tutorial bribe, outro and intro video (outro time, intro switch and locked sequences kept).
    float nuxBribeOffset = 0.0f;
    float outroDisplayTime = 5.0f;
    std::string videoUrlHigh;
    std::string videoUrlLow;
    bool showIntroVideo = false;
    bool skipLockedSequences = true;

    // Pressure touches (keys "3dTouch…") and the tutorial finger.
    float touchThresholdTap3d = 1.25f;
    float touchThresholdMin3d = 1.0f;
    float touchThresholdMax3d = 4.0f;
    std::string touchCharacterRewardId3d;
    float touchZoomMin3d = 22.0f;
    float fingerTapDownDuration = 0.5f;
    float fingerTapUpDuration = 0.2f;
    float fingerTapPauseDuration = 1.0f;

    // Boosts, bribes, debris and screens.
    int32_t guaranteedPremiumBoost = 2;
    float guaranteedPremiumBoostRate = 1.0f;
    bool showBribeBuyoutCost = false;
    double bribeProrateRate = 1.0;
    int32_t minLargeDebrisFootprintSize = 2;
    std::string blurredPlayspace;
    std::string fallbackNoSourcesReason;  // the localised text of the configured token
    int32_t maxDamageStatDigits = 5;
    bool allowBusyProcedurals = false;
    bool showCheckOnPremiumCurrencyCell = false;
    int32_t maxTierRewardsToDisplay = 8;

    // Content level cap (the initial one is kept; the cap defaults to it).
    int32_t initialEndOfContentLevel = 29;
    int32_t endOfContentLevel = 29;

    // Tooltips, HUD, combat predicate, bank and player checks.
    std::string tooltipBg = "tvk_tooltip_blank_bg.png";
    sg::Vec2 tooltipIconOffset{0.0f, 0.0f};
    sg::Size tooltipIconSize{0.0f, 0.0f};
    std::string showCharacterFinderPredicate;
    int32_t combatPredicateSimulations = 100;
    int32_t bankUpdateRate = 0;
    bool checkForNegativeDeltaTime = true;

    // Hangouts (outline size and colour kept).
    bool prefersSkinImageOnHangouts = true;
    float hangoutsHubOutlineSize = 1.0f;
    sg::Color4B hangoutsHubOutlineColor{255, 255, 0, 255};

    // Model sizes and badge bias.
    std::map<std::string, int32_t> modelSizeTypePriority = defaultModelSizeTypePriority();
    float badgeBiasMin = -10.0f;
    float badgeBiasMax = 10.0f;
    float badgeBiasDefault = 0.0f;

    // Predicates.
    Predicate shopPredicate = Predicate::alwaysTrue;
    Predicate needsAllConfigPredicate = Predicate::alwaysFalse;
    Predicate setNeedsAllConfigPredicate = Predicate::alwaysTrue;
    Predicate showNukeButtonPredicate = Predicate::alwaysFalse;

    // Distance and sprite scales (kept), combatant switches.
    float campusDistScale = 1.0f;
    float mapviewDistScale = 1.0f;
    float campusSpriteScale = 1.0f;
    float mapviewSpriteScale = 1.0f;
    bool storeCombatantsUsed = false;
    int32_t defaultMaxCombatantLevel = 10;

    // Derived from "IconConfig": its "ob_crate_collect" / "ob_mission_turn_in" hold elements.
    bool hasCrateCollectIcons = false;
    bool hasMissionTurnInIcons = false;

    static std::map<std::string, int32_t> defaultModelSizeTypePriority();

    // Puts every member back to its default, as before the first load (tests).
    static void resetForTesting();

private:
    GameLogicParameters() = default;
    GameLogicParameters(const GameLogicParameters&) = default;
    GameLogicParameters& operator=(const GameLogicParameters&) = default;

    JsonMap m_iconConfig;
};

}  // namespace Vrn
