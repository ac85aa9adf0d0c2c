#include "GameLogicParameters.h"

#include <algorithm>

#include "common/Localization/LocalDataManager.h"
#include "core/ConfigurationSet.h"
#include "core/SoundManager.h"
#include "math/JsonTraitsMath.h"

namespace Vrn {

namespace {

constexpr const char* kSection = "GameLogicParameters";
constexpr const char* kIconSection = "IconConfig";

// An array or object member with at least one element.
bool hasElements(const JsonMap& map, const char* key)
{
    const JsonValueType type = map.getType(key);
    if (type != JsonValueType::Array && type != JsonValueType::Object) return false;
    return map.getArray(key).getSize() > 0 || !map.getMap(key).isEmpty();
}

std::string localizedToken(const JsonMap& map, const char* key)
{
    const std::string& token = map.getString(key);
    if (token.empty()) return {};
    return LocalDataManager::getInstance().localize(token);
}

}  // namespace

GameLogicParameters& GameLogicParameters::instance()
{
    static GameLogicParameters parameters;
    return parameters;
}

void GameLogicParameters::resetForTesting()
{
    instance() = GameLogicParameters();
}

std::map<std::string, int32_t> GameLogicParameters::defaultModelSizeTypePriority()
{
    return {{"S", 1}, {"M", 2}, {"L", 3}, {"XL", 4}};
}

void GameLogicParameters::load()
{
    auto& set = ConfigurationSet::getInstance();
    const JsonMap m = set.getMap(kSection, true);
    // Keys that return to their default on every load read it from here; kept keys read
    // their own current value instead.
    const GameLogicParameters d;

    tosPromptOnRunNumber = m.getIntOr("tosPromptOnRunNumber", d.tosPromptOnRunNumber);
    constructionImage = m.getStringOr("constructionImage", d.constructionImage);
    lastTutorialGoal = m.getStringOr("lastTutorialGoal", d.lastTutorialGoal);
    iapRetriesBeforePromptRestart = m.getIntOr("iapRetriesBeforePromptRestart", d.iapRetriesBeforePromptRestart);
    iapPurchaseTimeout = m.getIntOr("iapPurchaseTimeout", d.iapPurchaseTimeout);
    scrimOpacity = m.getFloatOr("scrimOpacity", d.scrimOpacity);
    effectsVolume = m.getFloatOr("effectsVolume", d.effectsVolume);
    bgMusicVolume = m.getFloatOr("bgMusicVolume", d.bgMusicVolume);
    bgLowMusicVolume = m.getFloatOr("bgLowMusicVolume", d.bgLowMusicVolume);
    bunkUpgradeMaxWorkers = m.getIntOr("bunkUpgradeMaxWorkers", d.bunkUpgradeMaxWorkers);
    shareMoments = m.getBoolOr("shareMoments", d.shareMoments);
    shareUnlock = m.getBoolOr("shareUnlock", d.shareUnlock);
    shareCollections = m.getBoolOr("shareCollections", d.shareCollections);
    minDooberLandDistance = m.getFloatOr("minDooberLandDistance", d.minDooberLandDistance);
    maxDooberLandDistance = m.getFloatOr("maxDooberLandDistance", d.maxDooberLandDistance);
    retryFFMaterialDrop = m.getBoolOr("retryFFMaterialDrop", d.retryFFMaterialDrop);
    retryFFMaterialDropDelay = m.getFloatOr("retryFFMaterialDropDelay", d.retryFFMaterialDropDelay);
    orvantaBuildingId = m.getStringOr("orvantaBuildingId", d.orvantaBuildingId);
    startFadeTooltipsZoom = m.getFloatOr("startFadeTooltipsZoom", d.startFadeTooltipsZoom);
    hideTooltipsZoom = m.getFloatOr("hideTooltipsZoom", d.hideTooltipsZoom);
    startFadeTooltipsDist = m.getFloatOr("startFadeTooltipsDist", d.startFadeTooltipsDist);
    hideTooltipsDist = m.getFloatOr("hideTooltipsDist", d.hideTooltipsDist);
    minDooberHeight = m.getFloatOr("minDooberHeight", d.minDooberHeight);
    maxDooberHeight = m.getFloatOr("maxDooberHeight", d.maxDooberHeight);
    minDooberZoomThreshold = m.getFloatOr("minDooberZoomThreshold", d.minDooberZoomThreshold);
    craftBuildingId = m.getStringOr("craftBuildingId", d.craftBuildingId);
    notificationDrawerSlideInTime = m.getFloatOr("notificationDrawerSlideInTime", d.notificationDrawerSlideInTime);
    notificationDrawerShowTime = m.getFloatOr("notificationDrawerShowTime", d.notificationDrawerShowTime);
    notificationDrawerSlideOutTime = m.getFloatOr("notificationDrawerSlideOutTime", d.notificationDrawerSlideOutTime);
    noMissionsAvailableHintText = m.getStringOr("local:noMissionsAvailableHintText", d.noMissionsAvailableHintText);
    noMissionsAvailableHintIcon = m.getStringOr("noMissionsAvailableHintIcon", d.noMissionsAvailableHintIcon);
    minimumLockedActionsShown = m.getIntOr("minimumLockedActionsShown", d.minimumLockedActionsShown);
    runningZoomLevel = m.getIntOr("runningZoomLevel", d.runningZoomLevel);
    dialogFadeTime = m.getFloatOr("dialogFadeTime", d.dialogFadeTime);
    startZoom = m.getFloatOr("startZoom", d.startZoom);
    startCameraCenter = m.getOr<sg::Vec2>("startCameraCenter", d.startCameraCenter);
    instantFinishActionPriceScale = m.getFloatOr("instantFinishActionPriceScale", d.instantFinishActionPriceScale);
    actionZoomNativePoints = m.getFloatOr("actionZoomNativePoints", d.actionZoomNativePoints);
    actionZoomScalePerPoint = m.getFloatOr("actionZoomScalePerPoint", d.actionZoomScalePerPoint);
    defaultShopTab = m.getIntOr("defaultShopTab", d.defaultShopTab);
    notEnoughCoinsOBMaxLevel = m.getIntOr("notEnoughCoinsOBMaxLevel", d.notEnoughCoinsOBMaxLevel);
    showNotEnoughCoinsWithOffer = m.getBoolOr("showNotEnoughCoinsWithOffer", showNotEnoughCoinsWithOffer);
    showNotEnoughPremiumWithOffer = m.getBoolOr("showNotEnoughPremiumWithOffer", showNotEnoughPremiumWithOffer);
    minNotEnoughCoinsOffer = m.getStringOr("minNotEnoughCoinsOffer", minNotEnoughCoinsOffer);
    minNotEnoughPremiumOffer = m.getStringOr("minNotEnoughPremiumOffer", minNotEnoughPremiumOffer);
    sellValueModifier = m.getFloatOr("sellValueModifier", d.sellValueModifier);
    sellValueModifierPremium = m.getFloatOr("sellValueModifierPremium", d.sellValueModifierPremium);

    if (SoundManager* sound = SoundManager::getInstance()) {
        sound->setMusicVolume(bgMusicVolume);
        sound->setEffectsVolume(effectsVolume);
    }

    // Only an array counts; fewer than three elements is fatal, components are clamped.
    scrimColor = m.getOr<sg::Color3B>("scrimColor", scrimColor);
    fuzzRange = m.getFloatOr("fuzzRange", fuzzRange);
    coinsPerXp = m.getFloatOr("coinsPerXp", coinsPerXp);
    gbotMin = m.getFloatOr("gbotMin", gbotMin);
    gbotMax = m.getFloatOr("gbotMax", gbotMax);
    gbotMLMin = m.getFloatOr("gbotMLMin", gbotMLMin);
    gbotMLMax = m.getFloatOr("gbotMLMax", gbotMLMax);
    celebrateFlashTime = m.getFloatOr("celebrateFlashTime", celebrateFlashTime);
    celebrateUIDelay = m.getFloatOr("celebrateUIDelay", celebrateUIDelay);
    elevatorUpAnim = m.getStringOr("elevatorUpAnim", d.elevatorUpAnim);
    elevatorDownAnim = m.getStringOr("elevatorDownAnim", d.elevatorDownAnim);
    elevatorUpCharAnimName = m.getStringOr("elevatorUpCharAnimName", d.elevatorUpCharAnimName);
    elevatorDownCharAnimName = m.getStringOr("elevatorDownCharAnimName", d.elevatorDownCharAnimName);

    // The record keeps the only copy of the icon table.
    m_iconConfig = set.takeMap(kIconSection, true);

    nuxBribeOffset = m.getFloatOr("nuxBribeOffset", d.nuxBribeOffset);
    outroDisplayTime = m.getFloatOr("outroDisplayTime", outroDisplayTime);
    videoUrlHigh = m.getStringOr("videoUrlHigh", d.videoUrlHigh);
    videoUrlLow = m.getStringOr("videoUrlLow", d.videoUrlLow);
    showIntroVideo = m.getBoolOr("showIntroVideo", showIntroVideo);
    skipLockedSequences = m.getBoolOr("skipLockedSequences", skipLockedSequences);
    touchThresholdTap3d = m.getFloatOr("3dTouchThresholdTap", d.touchThresholdTap3d);
    touchThresholdMin3d = m.getFloatOr("3dTouchThresholdMin", d.touchThresholdMin3d);
    touchThresholdMax3d = m.getFloatOr("3dTouchThresholdMax", d.touchThresholdMax3d);
    touchCharacterRewardId3d = m.getStringOr("3dTouchCharacterRewardId", d.touchCharacterRewardId3d);
    touchZoomMin3d = m.getFloatOr("3dTouchZoomMin", d.touchZoomMin3d);
    fingerTapDownDuration = m.getFloatOr("fingerTapDownDuration", d.fingerTapDownDuration);
    fingerTapUpDuration = m.getFloatOr("fingerTapUpDuration", d.fingerTapUpDuration);
    fingerTapPauseDuration = m.getFloatOr("fingerTapPauseDuration", d.fingerTapPauseDuration);
    guaranteedPremiumBoost = m.getIntOr("guaranteedPremiumBoost", d.guaranteedPremiumBoost);
    guaranteedPremiumBoostRate = m.getFloatOr("guaranteedPremiumBoostRate", d.guaranteedPremiumBoostRate);
    showBribeBuyoutCost = m.getBoolOr("showBribeBuyoutCost", d.showBribeBuyoutCost);
    bribeProrateRate = m.getDoubleOr("bribeProrateRate", d.bribeProrateRate);
    minLargeDebrisFootprintSize = m.getIntOr("minLargeDebrisFootprintSize", d.minLargeDebrisFootprintSize);
    blurredPlayspace = m.getStringOr("blurredPlayspace", d.blurredPlayspace);
    hasCrateCollectIcons = hasElements(m_iconConfig, "ob_crate_collect");
    hasMissionTurnInIcons = hasElements(m_iconConfig, "ob_mission_turn_in");
    fallbackNoSourcesReason = localizedToken(m, "fallbackNoSourcesReason");
    maxDamageStatDigits = m.getIntOr("maxDamageStatDigits", d.maxDamageStatDigits);
    allowBusyProcedurals = m.getBoolOr("allowBusyProcedurals", d.allowBusyProcedurals);
    showCheckOnPremiumCurrencyCell = m.getBoolOr("showCheckOnPremiumCurrencyCell", d.showCheckOnPremiumCurrencyCell);
    maxTierRewardsToDisplay = m.getIntOr("maxTierRewardsToDisplay", d.maxTierRewardsToDisplay);
    initialEndOfContentLevel = m.getIntOr("initialEndOfContentLevel", initialEndOfContentLevel);
    endOfContentLevel = m.getIntOr("endOfContentLevel", initialEndOfContentLevel);
    tooltipBg = m.getStringOr("tooltipBg", d.tooltipBg);
    tooltipIconOffset = m.getOr<sg::Vec2>("tooltipIconOffset", d.tooltipIconOffset);
    tooltipIconSize = sg::Size(m.getOr<sg::Vec2>("tooltipIconSize", sg::Vec2(d.tooltipIconSize.width,
                                                                             d.tooltipIconSize.height)));
    showCharacterFinderPredicate = m.getStringOr("showCharacterFinderPredicate", d.showCharacterFinderPredicate);
    combatPredicateSimulations = m.getIntOr("combatPredicateSimulations", d.combatPredicateSimulations);
    bankUpdateRate = m.getIntOr("bankUpdateRate", d.bankUpdateRate);
    checkForNegativeDeltaTime = m.getBoolOr("checkForNegativeDeltaTime", d.checkForNegativeDeltaTime);
    prefersSkinImageOnHangouts = m.getBoolOr("prefersSkinImageOnHangouts", d.prefersSkinImageOnHangouts);
    hangoutsHubOutlineSize = m.getFloatOr("hangoutsHubOutlineSize", hangoutsHubOutlineSize);
    hangoutsHubOutlineColor = m.getOr<sg::Color4B>("hangoutsHubOutlineColor", hangoutsHubOutlineColor);

    std::map<std::string, int32_t> priorities;
    const JsonMap sizes = m.getMap("modelSizeTypePriority");
    for (const std::string& name : sizes.getKeys())
        if (sizes.getType(name) == JsonValueType::Integer || sizes.getType(name) == JsonValueType::Float)
            priorities[name] = sizes.getIntOr(name, 0);
    modelSizeTypePriority = priorities.empty() ? defaultModelSizeTypePriority() : std::move(priorities);

    if (m.getType("badgeBiasRange") == JsonValueType::Array) {
        const sg::Vec2 range = m.getOr<sg::Vec2>("badgeBiasRange", sg::Vec2(d.badgeBiasMin, d.badgeBiasMax));
        badgeBiasMin = std::min(range.x, range.y);
        badgeBiasMax = std::max(range.x, range.y);
    } else {
        badgeBiasMin = d.badgeBiasMin;
        badgeBiasMax = d.badgeBiasMax;
    }
    badgeBiasDefault = m.getFloatOr("badgeBiasDefault", (badgeBiasMin + badgeBiasMax) / 2);

    shopPredicate = jsonGetStringOr(m, "shopPredicate", Predicate::alwaysTrue);
    needsAllConfigPredicate = jsonGetStringOr(m, "needsAllConfigPredicate", Predicate::alwaysFalse);
    setNeedsAllConfigPredicate = jsonGetStringOr(m, "setNeedsAllConfigPredicate", Predicate::alwaysTrue);
    showNukeButtonPredicate = jsonGetStringOr(m, "showNukeButtonPredicate", Predicate::alwaysFalse);
    campusDistScale = m.getFloatOr("campusDistScale", campusDistScale);
    mapviewDistScale = m.getFloatOr("mapviewDistScale", mapviewDistScale);
    campusSpriteScale = m.getFloatOr("campusSpriteScale", campusSpriteScale);
    mapviewSpriteScale = m.getFloatOr("mapviewSpriteScale", mapviewSpriteScale);
    storeCombatantsUsed = m.getBoolOr("storeCombatantsUsed", d.storeCombatantsUsed);
    defaultMaxCombatantLevel = m.getIntOr("defaultMaxCombatantLevel", d.defaultMaxCombatantLevel);
}

void GameLogicParameters::addNeededFiles(std::set<std::string>& needed, std::set<std::string>& wanted)
{
    for (const std::string& name : m_iconConfig.getStringList("img")) needed.insert(name);
}

std::string GameLogicParameters::assetImageName(const std::string& id) const
{
    const JsonMap entry = m_iconConfig.getMap(id);
    if (entry.getType("img") == JsonValueType::String) return entry.getString("img");
    return "tvk_" + id + ".png";
}

}  // namespace Vrn
