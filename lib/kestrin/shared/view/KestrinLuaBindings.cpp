#include "view/KestrinLuaBindings.h"

#include <sys/random.h>

#include <cmath>
#include <ctime>
#include <memory>

#include "common/CLog.h"
#include "common/JsonMap.h"
#include "common/Version.h"
#include "core/AliasStore.h"
#include "core/ConfigurationSet.h"
#include "core/DevicePlatform.h"
#include "core/EngineController.h"
#include "core/RunInfo.h"
#include "model/Goal.h"
#include "model/GoalManager.h"
#include "model/GoalProgress.h"
#include "model/GoalProgressManager.h"
#include "model/Player.h"
#include "model/TimedPromo/TimedPromoManager.h"
#include "view/KestrinLuaFunctions.h"
#include "view/KestrinViewBindings.h"
#include "view/LuaCallFrame.h"
#include "view/NumberAbbreviation.h"
#include "view/ScreenLocationSource.h"
#include "view/TextField.h"
#include "view/View.h"
#include "view/ViewController.h"
#include "view/ViewControllerManager.h"

namespace Vrn::KestrinLuaBindings {

namespace {

using namespace LuaCallFrame;

// --- the player and the run ---

int a_level(lua_State* L)
{
    reportCount(L, kSource, "level", 0);
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    return pushNumber(L, player ? std::floor(player->getLevel()) : 0.0);
}

int a_isPlayerLoaded(lua_State* L)
{
    reportCount(L, kSource, "isPlayerLoaded", 0);
    return pushBoolean(L, Player::getCurrentPlayer() != nullptr);
}

int a_runNumber(lua_State* L)
{
    reportCount(L, kSource, "runNumber", 0);
    return pushNumber(L, RunInfo::getRunNumber());
}

int a_runNumberThisVersion(lua_State* L)
{
    reportCount(L, kSource, "runNumberThisVersion", 0);
    return pushNumber(L, RunInfo::getRunNumberThisVersion());
}

int a_runNumberToday(lua_State* L)
{
    if (!expectCount(L, kSource, "runNumberToday", 0)) return 1;
    return pushNumber(L, RunInfo::getRunNumberToday());
}

int a_daysRunConsecutively(lua_State* L)
{
    reportCount(L, kSource, "daysRunConsecutively", 0);
    return pushNumber(L, RunInfo::getDaysRunConsecutively());
}

int a_daysSinceInstall(lua_State* L)
{
    reportCount(L, kSource, "daysSinceInstall", 0);
    const JsonMap server = ConfigurationSet::getInstance().getMap("Server", true);
    return pushNumber(L, static_cast<double>(server.getInt64Or("DaysSinceInstall", 0)));
}

int a_dayOfWeekIs(lua_State* L)
{
    reportCount(L, kSource, "dayOfWeekIs", 1);
    const long long day = wholeNumber(L, 1);
    const time_t now = static_cast<time_t>(EngineController::getInstance().getCurrentTime());
    std::tm parts{};
    gmtime_r(&now, &parts);
    return pushBoolean(L, day == parts.tm_wday);
}

int a_isVersionAtLeast(lua_State* L)
{
    reportCount(L, kSource, "isVersionAtLeast", 1);
    // The application's version is fixed on the first call.
    static const Version application(RunInfo::getSoftwareVersion());
    const Version wanted(text(L, 1));
    return pushBoolean(L, Version::compare(application, wanted) >= 0);
}

int a_random(lua_State* L)
{
    reportCount(L, kSource, "random", 0);
    uint32_t value = 0;
    if (getrandom(&value, sizeof value, 0) != static_cast<ssize_t>(sizeof value)) value = 0;
    return pushNumber(L, static_cast<double>(static_cast<float>(value) * std::ldexp(1.0f, -32)));
}

// --- configuration ---

int a_hasPlayed(lua_State* L)
{
    if (!expectCount(L, kSource, "hasPlayed", 1)) return 1;
    // A missing or empty section is fatal: the evaluation fails.
    const JsonMap states = ConfigurationSet::getInstance().getMap("QuillfenGameStates");
    return pushBoolean(L, !states.getMap(text(L, 1)).isEmpty());
}

int a_configString(lua_State* L)
{
    if (!expectCount(L, kSource, "configString", 1)) return 1;
    return pushText(L, ConfigurationSet::getInstance().getStringAtPath(text(L, 1), ""));
}

int a_configInt(lua_State* L)
{
    if (!expectCount(L, kSource, "configInt", 1)) return 1;
    return pushNumber(L, static_cast<double>(ConfigurationSet::getInstance().getIntAtPath(text(L, 1), 0)));
}

int a_configBool(lua_State* L)
{
    if (!expectCount(L, kSource, "configBool", 1)) return 1;
    return pushBoolean(L, ConfigurationSet::getInstance().getBoolAtPath(text(L, 1), false));
}

// --- goals ---

GoalProgressManager* goalProgressManager()
{
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    return player ? player->getGoalProgressManager() : nullptr;
}

// The goal of the id from the registry's own map; null for an empty or unknown id.
Goal* loadedGoal(lua_State* L)
{
    return GoalManager::getInstance().getLoadedGoal(text(L, 1));
}

int goalState(lua_State* L)
{
    GoalProgressManager* goals = goalProgressManager();
    return goals ? goals->getGoalState(loadedGoal(L)) : 0;
}

int a_goalViewed(lua_State* L)
{
    if (!expectCount(L, kSource, "goalViewed", 1)) return 1;
    GoalProgressManager* goals = goalProgressManager();
    return pushBoolean(L, goals && goals->isGoalViewed(loadedGoal(L)));
}

int a_isGoalComplete(lua_State* L)
{
    if (!expectCount(L, kSource, "isGoalComplete", 1)) return 1;
    GoalProgressManager* goals = goalProgressManager();
    Goal* goal = GoalManager::getInstance().findGoal(text(L, 1));
    return pushBoolean(L, goals && goal && goals->isGoalAcknowledged(goal));
}

int a_isGoalFailed(lua_State* L)
{
    if (!expectCount(L, kSource, "isGoalFailed", 1)) return 1;
    return pushBoolean(L, goalState(L) == 6);
}

int a_isGoalInProgress(lua_State* L)
{
    if (!expectCount(L, kSource, "isGoalInProgress", 1)) return 1;
    const int state = goalState(L);
    const Goal* goal = loadedGoal(L);
    return pushBoolean(L, state >= 1 && state <= 3 && !(goal && goal->isDisabled()));
}

int a_secondsGoalInProgress(lua_State* L)
{
    if (!expectCount(L, kSource, "secondsGoalInProgress", 1)) return 1;
    GoalProgressManager* goals = goalProgressManager();
    const std::shared_ptr<GoalProgress> progress = goals ? goals->getGoalProgress(loadedGoal(L)) : nullptr;
    if (!progress) {
        static const char* const kMessage = "secondsGoalInProgress predicate expects to be ANDed with isGoalInProgress.";
        CLog::record(CLog::registry(), kMessage, kSource, kMessage);
        return pushNumber(L, 0);
    }
    // An untimed goal is fatal: the evaluation fails.
    return pushNumber(L, static_cast<double>(progress->getTimeElapsed()));
}

// --- timed promotions and clicked modals ---

TimedPromo::Manager* promoManager()
{
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    return player ? player->getTimedPromoManager() : nullptr;
}

int a_isTimedPromoActive(lua_State* L)
{
    if (!expectCount(L, kSource, "isTimedPromoActive", 1)) return 1;
    TimedPromo::Manager* promos = promoManager();
    return pushBoolean(L, promos && promos->isPromoActive(text(L, 1)));
}

int a_promoTimeRemaining(lua_State* L)
{
    if (!expectCount(L, kSource, "promoTimeRemaining", 1)) return 1;
    TimedPromo::Manager* promos = promoManager();
    return pushNumber(L, promos ? static_cast<double>(promos->getTimeRemaining(text(L, 1))) : -1.0);
}

int a_isTimedPromoExpired(lua_State* L)
{
    if (!expectCount(L, kSource, "isTimedPromoExpired", 1)) return 1;
    TimedPromo::Manager* promos = promoManager();
    return pushBoolean(L, promos && promos->isPromoExpired(text(L, 1)));
}

int a_hasClickedModal(lua_State* L)
{
    if (!expectCount(L, kSource, "hasClickedModal", 1)) return 1;
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    return pushBoolean(L, player && player->hasClickedModal(text(L, 1)));
}

// --- the device and its services ---

int a_isTablet(lua_State* L)
{
    reportCount(L, kSource, "isTablet", 0);
    return pushBoolean(L, DevicePlatform::get().isTablet());
}

int a_isInstalled(lua_State* L)
{
    if (!expectCount(L, kSource, "isInstalled", 1)) return 1;
    return pushBoolean(L, DevicePlatform::get().isInstalled(text(L, 1)));
}

int a_deviceInfoString(lua_State* L)
{
    if (!expectCount(L, kSource, "deviceInfoString", 1)) return 1;
    const JsonMap info = DevicePlatform::get().getDeviceInfo(false);
    // Text members only: a number member such as the time-zone offset answers the empty text.
    return pushText(L, info.getStringOr(text(L, 1), ""));
}

template <DevicePlatform::Market Kind>
int isMarket(lua_State* L, const char* name)
{
    reportCount(L, kSource, name, 0);
    return pushBoolean(L, DevicePlatform::get().isMarket(Kind));
}

int a_isGoogle(lua_State* L) { return isMarket<DevicePlatform::Market::Google>(L, "isGoogle"); }
int a_isAmazon(lua_State* L) { return isMarket<DevicePlatform::Market::Amazon>(L, "isAmazon"); }
int a_isKindleFire(lua_State* L) { return isMarket<DevicePlatform::Market::KindleFire>(L, "isKindleFire"); }
int a_isDeluxeApp(lua_State* L) { return isMarket<DevicePlatform::Market::Deluxe>(L, "isDeluxeApp"); }
int a_isSamsung(lua_State* L) { return isMarket<DevicePlatform::Market::Samsung>(L, "isSamsung"); }

int a_getMarketName(lua_State* L)
{
    reportCount(L, kSource, "getMarketName", 0);
    return pushText(L, DevicePlatform::get().getMarketName());
}

int a_hasCompletedGameCenterAchievement(lua_State* L)
{
    if (!expectCount(L, kSource, "hasCompletedGameCenterAchievement", 1)) return 1;
    return pushBoolean(L, GameCenterUtils::isAchievementComplete(text(L, 1)));
}

int a_getGameCenterAchievementProgress(lua_State* L)
{
    if (!expectCount(L, kSource, "getGameCenterAchievementProgresss", 1)) return 1;
    return pushNumber(L, GameCenterUtils::getAchievementProgress(text(L, 1)));
}

int a_isConnectedToGameCenter(lua_State* L)
{
    reportCount(L, kSource, "isConnectedToGameCenter", 0);
    return pushBoolean(L, GameCenterUtils::isConnected());
}

int a_isGameCenterAvailable(lua_State* L)
{
    reportCount(L, kSource, "isGameCenterAvailable", 0);
    return pushBoolean(L, GameCenterUtils::isAvailable());
}

int a_hasFacebookLinked(lua_State* L)
{
    reportCount(L, kSource, "hasFacebookLinked", 0);
    return pushBoolean(L, Identity::AliasStore::getInstance().findAlias("facebook") != nullptr);
}

int a_hasUsernameLinked(lua_State* L)
{
    reportCount(L, kSource, "hasUsernameLinked", 0);
    return pushBoolean(L, Identity::AliasStore::getInstance().findAlias("username") != nullptr);
}

int a_getCurrentLocation(lua_State* L)
{
    reportCount(L, kSource, "getCurrentLocation", 0);
    return pushText(L, ScreenLocationSource::currentLocation());
}

int a_getPreviousLocation(lua_State* L)
{
    reportCount(L, kSource, "getPreviousLocation", 0);
    return pushText(L, ScreenLocationSource::previousLocation());
}

}  // namespace

void registerFunctions(lua_State* L)
{
    using LuaCallFrame::registerFunction;
    registerFunction<a_level>(L, "level");
    registerFunction<a_isTablet>(L, "isTablet");
    registerFunction<a_runNumber>(L, "runNumber");
    registerFunction<a_runNumberThisVersion>(L, "runNumberThisVersion");
    registerFunction<a_runNumberToday>(L, "runNumberToday");
    registerFunction<a_daysRunConsecutively>(L, "daysRunConsecutively");
    registerFunction<a_isInstalled>(L, "isInstalled");
    registerFunction<a_hasPlayed>(L, "hasPlayed");
    registerFunction<a_configString>(L, "configString");
    registerFunction<a_configInt>(L, "configInt");
    registerFunction<a_deviceInfoString>(L, "deviceInfoString");
    registerFunction<a_configBool>(L, "configBool");
    registerFunction<a_isPayer>(L, "isPayer");
    registerFunction<a_currencyBought>(L, "currencyBought");
    registerFunction<a_viewedOfferWallInLastDays>(L, "viewedOfferWallInLastDays");
    registerFunction<a_acceptedOfferInLastDays>(L, "acceptedOfferInLastDays");
    registerFunction<a_goalViewed>(L, "goalViewed");
    registerFunction<a_isGoalComplete>(L, "isGoalComplete");
    registerFunction<a_isGoalFailed>(L, "isGoalFailed");
    registerFunction<a_isGoalInProgress>(L, "isGoalInProgress");
    registerFunction<a_secondsGoalInProgress>(L, "secondsGoalInProgress");
    registerFunction<a_getNumIapCompleted>(L, "getNumIapCompleted");
    registerFunction<a_isBoosterPackExpired>(L, "isBoosterPackExpired");
    registerFunction<a_dayOfWeekIs>(L, "dayOfWeekIs");
    registerFunction<a_daysSinceInstall>(L, "daysSinceInstall");
    registerFunction<a_daysSinceLastIap>(L, "daysSinceLastIap");
    registerFunction<a_lastPurchasePrice>(L, "lastPurchasePrice");
    registerFunction<a_lastPurchaseType>(L, "lastPurchaseType");
    registerFunction<a_totalPurchasePrice>(L, "totalPurchasePrice");
    registerFunction<a_totalPurchaseCount>(L, "totalPurchaseCount");
    registerFunction<a_isVersionAtLeast>(L, "isVersionAtLeast");
    registerFunction<a_inventoryItemWithId>(L, "inventoryItemWithId");
    registerFunction<a_isGoogle>(L, "isGoogle");
    registerFunction<a_isAmazon>(L, "isAmazon");
    registerFunction<a_isKindleFire>(L, "isKindleFire");
    registerFunction<a_isDeluxeApp>(L, "isDeluxeApp");
    registerFunction<a_isSamsung>(L, "isSamsung");
    registerFunction<a_getMarketName>(L, "getMarketName");
    registerFunction<a_hasClickedModal>(L, "hasClickedModal");
    registerFunction<a_isTimedPromoActive>(L, "isTimedPromoActive");
    registerFunction<a_promoTimeRemaining>(L, "promoTimeRemaining");
    registerFunction<a_isTimedPromoActive>(L, "isTimedPromoActive");
    registerFunction<a_promoTimeRemaining>(L, "promoTimeRemaining");
    registerFunction<a_isTimedPromoExpired>(L, "isTimedPromoExpired");
    registerFunction<a_hasCompletedGameCenterAchievement>(L, "hasCompletedGameCenterAchievement");
    // The name carries three letters s; expressions call it so.
    registerFunction<a_getGameCenterAchievementProgress>(L, "getGameCenterAchievementProgresss");
    registerFunction<a_isConnectedToGameCenter>(L, "isConnectedToGameCenter");
    registerFunction<a_isGameCenterAvailable>(L, "isGameCenterAvailable");
    registerFunction<a_hasFacebookLinked>(L, "hasFacebookLinked");
    registerFunction<a_hasUsernameLinked>(L, "hasUsernameLinked");
    registerFunction<a_getCurrentLocation>(L, "getCurrentLocation");
    registerFunction<a_getPreviousLocation>(L, "getPreviousLocation");
    registerFunction<a_random>(L, "random");
    registerFunction<a_walletSize>(L, "walletSize");
    registerFunction<a_getLocalPriceDescription>(L, "getLocalPriceDescription");
    registerFunction<a_totalUscPurchased>(L, "totalUscPurchased");
    registerFunction<a_isPlayerLoaded>(L, "isPlayerLoaded");
    registerFunction<a_formatNumber>(L, "formatNumber");
    registerFunction<a_textFieldString>(L, "textFieldString");
    registerFunction<a_stringToInt>(L, "stringToInt");
    registerFunction<a_localString>(L, "localString");
    registerViewBindings(L);
}

}  // namespace Vrn::KestrinLuaBindings
