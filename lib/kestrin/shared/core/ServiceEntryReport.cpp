#include "core/ServiceEntryReport.h"

#include "common/DLog.h"
#include "common/Error.h"
#include "common/Hooks.h"
#include "core/ActionPerformer.h"
#include "core/EngineServices.h"

namespace Vrn {

namespace {

// The layers that fill the entries.
constexpr const char* kCore = "engine core";
constexpr const char* kModel = "engine model";
constexpr const char* kViews = "views";
constexpr const char* kBiz = "business integrations";
constexpr const char* kPlatform = "platform (lib/kestrin/linux)";
constexpr const char* kGame = "game";

// Why an entry may stay empty.
constexpr const char* kDefault = "its default serves on this platform";
constexpr const char* kGameStep = "the game's own step replaces it";
constexpr const char* kUnread = "nothing reads it yet";
constexpr const char* kPurchases = "waiting for issue 82 (in-app purchases)";

struct Entry {
    const char* name;
    bool empty;
    const char* layer;
    const char* note;  // why it may stay empty; null: nothing fills it yet
};

}  // namespace

std::vector<EmptyServiceEntry> emptyServiceEntries()
{
    const EngineServices& e = engineServices();
    const Hooks::Registry& h = Hooks::registry();
    const Error::Services& err = Error::services();
    const ActionPerformer::Services& a = ActionPerformer::services();
#define VRN_ENTRY(registry, object, field, layer, note) {registry "." #field, !object.field, layer, note}
#define VRN_ENGINE(field, layer, note) VRN_ENTRY("EngineServices", e, field, layer, note)
#define VRN_HOOK(field, layer, note) VRN_ENTRY("Hooks", h, field, layer, note)
#define VRN_ERROR(field, layer, note) VRN_ENTRY("Error", err, field, layer, note)
#define VRN_ACTION(field, layer, note) VRN_ENTRY("ActionPerformer", a, field, layer, note)
    const Entry entries[] = {
        // The engine's server channel.
        VRN_ENGINE(sendServerCalls, kCore, nullptr),
        VRN_ENGINE(sendServerCallsSync, kCore, nullptr),
        VRN_ENGINE(resetServerAttempts, kCore, nullptr),
        VRN_ENGINE(cancelServerRequests, kCore, nullptr),
        VRN_ENGINE(renewServerSession, kCore, nullptr),
        VRN_ENGINE(loginCall, kCore, nullptr),
        VRN_ENGINE(clearIdentity, kCore, nullptr),
        VRN_ENGINE(confirmPendingTransactions, kGame, kPurchases),
        VRN_ENGINE(updateIapPlayerLevel, kGame, kPurchases),
        VRN_ENGINE(storeAnalyticsEvents, kBiz, nullptr),
        VRN_ENGINE(reloadAnalyticsEvents, kBiz, nullptr),
        VRN_ENGINE(setSoundEffectsEnabled, kGame, nullptr),
        VRN_ENGINE(resumeMusic, kGame, nullptr),
        VRN_ENGINE(unloadAllSoundEffects, kGame, nullptr),
        VRN_ENGINE(showSpinner, kViews, nullptr),
        VRN_ENGINE(configFileNames, kCore, nullptr),
        VRN_ENGINE(resetLoad, kViews, nullptr),
        // Loading steps.
        VRN_ENGINE(requestAssets, kCore, kDefault),
        VRN_ENGINE(collectServiceFiles, kGame, nullptr),
        VRN_ENGINE(loadDeviceConfig, kCore, kDefault),
        VRN_ENGINE(servicesConfigReady, kViews, nullptr),
        VRN_ENGINE(resolveCompressedName, kViews, kDefault),
        VRN_ENGINE(beforeGameLayer, kGame, "waiting for issues 56 and 82 (the game dialog manager, in-app purchases)"),
        VRN_ENGINE(currentPlayerStartupComplete, kModel, nullptr),
        VRN_ENGINE(currentPlayerAllowsNotificationActions, kModel, kDefault),
        VRN_ENGINE(checkAchievements, kModel, "waiting for issue 117 (achievements)"),
        VRN_ENGINE(dialogManagerStartup, kViews, nullptr),
        VRN_ENGINE(communityId, kCore, nullptr),
        // Platform.
        VRN_ENGINE(showWebView, kPlatform, nullptr),
        VRN_ENGINE(setWebViewClosedCallback, kPlatform, nullptr),
        VRN_ENGINE(disableIdleTimer, kPlatform, nullptr),
        VRN_ENGINE(enableIdleTimer, kPlatform, nullptr),
        VRN_ENGINE(synchronizeUserDefaults, kPlatform, nullptr),
        VRN_ENGINE(removeUserDefaults, kPlatform, nullptr),
        VRN_ENGINE(isOrientationSupported, kPlatform, nullptr),
        VRN_ENGINE(registerForRemoteNotifications, kPlatform, nullptr),
        VRN_ENGINE(cancelAllLocalNotifications, kPlatform, nullptr),
        VRN_ENGINE(processAsyncResults, kPlatform, nullptr),
        VRN_ENGINE(freeDiskSpace, kPlatform, nullptr),
        // Analytics.
        VRN_ENGINE(setSendImmediately, kBiz, nullptr),
        VRN_ENGINE(flushAnalytics, kBiz, nullptr),
        // Views and screens.
        VRN_ENGINE(setViewLayer, kViews, nullptr),
        VRN_ENGINE(setQueuePaused, kViews, nullptr),
        VRN_ENGINE(pushViewController, kViews, nullptr),
        VRN_ENGINE(setRootViewController, kViews, nullptr),
        VRN_ENGINE(removeViewController, kViews, nullptr),
        VRN_ENGINE(topViewController, kViews, nullptr),
        VRN_ENGINE(createGenericModal, kViews, nullptr),
        VRN_ENGINE(virtualSize, kViews, nullptr),
        VRN_ENGINE(contentScale, kViews, nullptr),
        VRN_ENGINE(showAlert, kViews, nullptr),
        // The engine's other subsystems.
        VRN_ENGINE(registerEngineActions, kCore, nullptr),
        VRN_ENGINE(applyMuteSettings, kCore, nullptr),
        VRN_ENGINE(setIapGame, kGame, kPurchases),
        VRN_ENGINE(sendInitRequest, kCore, nullptr),
        VRN_ENGINE(stepDownloads, kCore, nullptr),
        VRN_ENGINE(removeDownloadStepLimit, kCore, nullptr),
        VRN_ENGINE(restoreDownloadStepLimit, kCore, nullptr),
        VRN_ENGINE(measureFrame, kCore, nullptr),
        VRN_ENGINE(servicesUpdate, kCore, "waiting for the services library (qv)"),
        VRN_ENGINE(limitFrameRate, kCore, kDefault),
        VRN_ENGINE(useLowColorAssets, kCore, kDefault),
        VRN_ENGINE(saveGame, kCore, nullptr),
        VRN_ENGINE(sendDeviceToken, kCore, kDefault),
        VRN_ENGINE(performAction, kCore, nullptr),
        VRN_ENGINE(serverEnvironment, kCore, nullptr),
        VRN_ENGINE(pauseEngine, kCore, nullptr),
        VRN_ENGINE(resumeEngine, kCore, nullptr),
        VRN_ENGINE(resetEngine, kCore, nullptr),
        VRN_ENGINE(addServerAttempt, kCore, nullptr),
        // The player.
        VRN_ENGINE(claimGift, kModel, nullptr),
        VRN_ENGINE(passCurrentPlayerTime, kModel, nullptr),
        VRN_ENGINE(passVisitedPlayerTime, kModel, nullptr),
        VRN_ENGINE(applyTransactionSummary, kModel, nullptr),
        VRN_ENGINE(writeCurrentPlayer, kModel, nullptr),
        VRN_ENGINE(currentPlayerCanSave, kModel, nullptr),
        VRN_ENGINE(setCurrentPlayer, kModel, nullptr),
        VRN_ENGINE(currentPlayerLoaded, kModel, nullptr),
        VRN_ENGINE(refreshCurrentPlayerGoals, kModel, nullptr),
        VRN_ENGINE(passCurrentPlayerTimeAway, kModel, nullptr),
        VRN_ENGINE(setVisitedPlayer, kModel, nullptr),
        VRN_ENGINE(releasePlayers, kModel, nullptr),
        VRN_ENGINE(walletSummary, kModel, kUnread),
        VRN_ENGINE(registerCurrencyTypes, kGame, nullptr),
        // The game interface's default steps.
        VRN_ENGINE(configStep, kGame, nullptr),
        VRN_ENGINE(playerLoadedStep, kModel, kGameStep),
        VRN_ENGINE(addNeededAndWantedFiles, kModel, kGameStep),
        VRN_ENGINE(addSecondaryNeededFiles, kModel, kGameStep),
        VRN_ENGINE(registerLuaBindings, kViews, nullptr),
        VRN_ENGINE(removeFeaturedModalHooks, kModel, nullptr),
        VRN_ENGINE(checkFeaturedModals, kModel, nullptr),
        VRN_ENGINE(createAnimModelMapper, kViews, nullptr),
        VRN_ENGINE(loadAnimModelMapper, kViews, nullptr),
        VRN_ENGINE(createGoalProgressManager, kModel, nullptr),
        VRN_ENGINE(createTimedPromoManager, kModel, nullptr),
        VRN_ENGINE(createAchievementProgressManager, kModel, nullptr),
        VRN_ENGINE(soundInterface, kGame, nullptr),
        VRN_ENGINE(validateGoals, kModel, nullptr),
        // The foundation's hooks.
        VRN_HOOK(consoleLog, kPlatform, nullptr),
        VRN_HOOK(reportAssert, kPlatform, nullptr),
        VRN_HOOK(fileFullPath, kCore, nullptr),
        VRN_HOOK(readFile, kCore, nullptr),
        VRN_HOOK(parseDuration, kGame, nullptr),
        VRN_HOOK(fileCacheSize, kCore, nullptr),
        VRN_HOOK(removeFile, kCore, nullptr),
        VRN_HOOK(configMap, kCore, nullptr),
        VRN_HOOK(configArray, kCore, nullptr),
        VRN_HOOK(saveGameJson, kCore, nullptr),
        VRN_HOOK(getUserDefaultString, kPlatform, nullptr),
        VRN_HOOK(getUserDefaultInt, kPlatform, nullptr),
        VRN_HOOK(getUserDefaultBool, kPlatform, nullptr),
        VRN_HOOK(setUserDefaultString, kPlatform, nullptr),
        VRN_HOOK(setUserDefaultInt, kPlatform, nullptr),
        VRN_HOOK(setUserDefaultBool, kPlatform, nullptr),
        VRN_HOOK(startContentReporting, kPlatform, nullptr),
        VRN_HOOK(loadingStateChanged, kPlatform, nullptr),
        VRN_HOOK(platformLocale, kPlatform, nullptr),
        // The error path.
        VRN_ERROR(stopGameTime, kCore, nullptr),
        VRN_ERROR(showAlert, kViews, nullptr),
        VRN_ERROR(restartEngine, kCore, nullptr),
        VRN_ERROR(addServerAttempt, kCore, nullptr),
        // The action performer.
        VRN_ACTION(currentPlayer, kModel, nullptr),
        VRN_ACTION(showWebView, kPlatform, nullptr),
        VRN_ACTION(openUrl, kPlatform, nullptr),
        VRN_ACTION(canRequestReview, kPlatform, nullptr),
        VRN_ACTION(requestReview, kPlatform, nullptr),
        VRN_ACTION(showTapJoyAd, kBiz, kDefault),
        VRN_ACTION(showFlurryAd, kBiz, kDefault),
        VRN_ACTION(showChartBoostAd, kBiz, kDefault),
        VRN_ACTION(showTapJoyOffers, kBiz, kDefault),
        VRN_ACTION(performFirstHint, kGame, nullptr),
        VRN_ACTION(showRegularCurrencyPurchase, kGame, nullptr),
        VRN_ACTION(showPremiumCurrencyPurchase, kGame, nullptr),
        VRN_ACTION(featuredModalForId, kModel, "waiting for issue 109 (the game's featured modals)"),
        VRN_ACTION(pushViewController, kViews, nullptr),
        VRN_ACTION(queueViewController, kViews, nullptr),
    };
#undef VRN_ACTION
#undef VRN_ERROR
#undef VRN_HOOK
#undef VRN_ENGINE
#undef VRN_ENTRY
    std::vector<EmptyServiceEntry> empty;
    for (const Entry& entry : entries)
        if (entry.empty) empty.push_back({entry.name, entry.layer, entry.note ? entry.note : ""});
    return empty;
}

void logEmptyServiceEntries()
{
    static bool logged = false;
    if (logged) return;
    logged = true;
    for (const EmptyServiceEntry& entry : emptyServiceEntries()) {
        if (entry.note.empty())
            VRN_LOG_WARN("Service entry still empty: %s, filled by %s; %s", entry.name.c_str(), entry.layer.c_str(),
                         kNothingFillsIt);
        else
            VRN_LOG_INFO("Service entry still empty: %s, filled by %s; %s", entry.name.c_str(), entry.layer.c_str(),
                         entry.note.c_str());
    }
}

}  // namespace Vrn
