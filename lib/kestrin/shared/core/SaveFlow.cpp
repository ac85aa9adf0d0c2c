#include "core/SaveFlow.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "2d/SpriteFrameCache.h"
#include "3d/Animation3D.h"
#include "3d/Sprite3D.h"
#include "base/Director.h"
#include "common/DLog.h"
#include "common/DeviceStats.h"
#include "common/Tracking.h"
#include "common/Error.h"
#include "common/JsonCache.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "core/AppConfig.h"
#include "core/BinaryConfiguration.h"
#include "core/ConfigurationSet.h"
#include "core/Download/Download.h"
#include "core/GameLoading.h"
#include "core/ImageManager.h"
#include "core/EngineController.h"
#include "core/EngineNotes.h"
#include "core/EngineServices.h"
#include "core/FileCacheManager.h"
#include "core/GameInterface.h"
#include "core/RunInfo.h"
#include "core/SaveManager.h"
#include "core/ServerApi.h"
#include "core/ServerClock.h"
#include "core/TimeNode.h"
#include "core/UserDefaults.h"
#include "renderer/TextureCache.h"

namespace Vrn {
namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

std::string localized(const char* token)
{
    return LocalDataManager::getInstance().localize(token);
}

EngineController& engine()
{
    return EngineController::getInstance();
}

JsonArray loginCall()
{
    auto& login = engineServices().loginCall;
    return login ? login() : ServerApi::login();
}

void setEffects(bool enabled)
{
    if (auto& set = engineServices().setSoundEffectsEnabled) set(enabled);
}

int32_t mebibytes(uint64_t bytes)
{
    return static_cast<int32_t>(bytes >> 20);
}

}  // namespace

SaveFlow& SaveFlow::getInstance()
{
    static SaveFlow flow;
    return flow;
}

void SaveFlow::install()
{
    auto& services = engineServices();
    services.saveGame = [](bool withLogout, std::function<void(bool)> completion) {
        return getInstance().saveGame(withLogout, std::move(completion));
    };
    services.pauseEngine = [] { getInstance().onPause(); };
    services.resumeEngine = [] { getInstance().onResume(); };
    services.resetEngine = [] { getInstance().reset(); };
}

void SaveFlow::queueServerCall(const JsonArray& call, bool sign)
{
    m_queuedCalls.emplace_back(call, sign);
}

bool SaveFlow::saveGame(bool withLogout, std::function<void(bool)> completion)
{
    EngineController& controller = engine();
    auto& services = engineServices();
    if (!controller.isGameLoaded() || !controller.areNeededFilesDownloaded()) return false;
    if (services.currentPlayerCanSave && !services.currentPlayerCanSave()) return false;
    const auto& game = controller.getGame();
    if (!game) return false;
    const std::string version = game->getAppVersion();

    SaveManager& saves = SaveManager::getInstance();
    try {
        if (!saves.encodeSave()) VRN_FAIL("GAME_ERROR_MODAL_TITLE");
    } catch (const std::exception&) {
        VRN_FAIL("GAME_ERROR_MODAL_TITLE");
    }
    const JsonMap userInfo = ConfigurationSet::getInstance().getMap("Settings", true).getMap("userInfo");

    JsonArray calls;
    calls.pushBack(ServerApi::saveV3(saves.getSaveText(), version, saves.getSaveHash(), userInfo));
    for (auto& [queued, sign] : m_queuedCalls) {
        JsonArray c = queued;
        if (sign) c.pushBack(game->rewriteCall(queued));
        calls.pushBack(c);
    }
    m_queuedCalls.clear();

    if (withLogout) {
        calls.pushBack(ServerApi::logout());
        ServerReply reply;
        if (services.sendServerCallsSync) reply = services.sendServerCallsSync(calls);
        // The same checks as the asynchronous path: only a delivered, verified reply whose save
        // result says "success" counts.
        JsonMap result;
        const bool success = replySucceeded(reply, result);
        controller.setLastSaveSucceeded(success);
        nc().post(SavedGame{success, false});
        if (success) afterSuccessfulSave();
        else VRN_LOG_WARN("Pause save failed (status %d)", reply.status);
    } else if (services.sendServerCalls) {
        services.sendServerCalls(calls, [completion = std::move(completion)](const ServerReply& reply) {
            getInstance().onSaveComplete(reply, completion);
        });
    } else {
        return false;
    }
    // The save is on its way; a failed write of the usage statistics is logged and done again
    // next time.
    FileCacheManager::getInstance().saveUsageStats();
    return true;
}

bool SaveFlow::replySucceeded(const ServerReply& reply, JsonMap& result)
{
    if (!reply.success || reply.status != 200) return false;
    const JsonMap body(reply.body);
    if (body.getType("exception") == JsonValueType::String) return false;
    result = body.getArray("response").getMapOr(0, JsonMap());
    return result.getBoolOr("success", false);
}

void SaveFlow::afterSuccessfulSave()
{
    SaveManager::getInstance().writeLastSave();
    if (auto& confirm = engineServices().confirmPendingTransactions) confirm();
}

void SaveFlow::onSaveComplete(const ServerReply& reply, const std::function<void(bool)>& completion)
{
    EngineController& controller = engine();
    auto& services = engineServices();
    bool success = false;
    bool throttled = false;
    const JsonMap body(reply.body);
    const JsonMap result = body.getArray("response").getMapOr(0, JsonMap());
    const std::string errmsg = result.getStringOr("errmsg", "unknown");
    if (!reply.success) {
        // Not delivered or not verified: an ordinary failed save.
        controller.setLastSaveSucceeded(false);
        VRN_LOG_WARN("save failed");
        if (services.addServerAttempt) services.addServerAttempt();
        if (controller.getGame()) controller.getGame()->onSaveFailed();
    } else if (body.getType("exception") == JsonValueType::String) {
        VRN_LOG_INFO("Save success: %d", controller.lastSaveSucceeded() ? 1 : 0);
    } else if (result.getBoolOr("unknown_format", false) || errmsg == "unknown_save_format") {
        Error::showError("ENGINE_UNKNOWN_SAVE_TITLE", localized("ENGINE_UNKNOWN_SAVE_MESSAGE"));
    } else {
        success = result.getBoolOr("success", false);
        controller.setLastSaveSucceeded(success);
        VRN_LOG_INFO("Save success: %d", success ? 1 : 0);
        if (success) {
            if (services.resetServerAttempts) services.resetServerAttempts();
            SaveManager::getInstance().writeLastSave();
            if (controller.getGame()) controller.getGame()->onSaveSucceeded();
            if (services.confirmPendingTransactions) services.confirmPendingTransactions();
        } else if (errmsg == "saveLocked") {
            if (services.showAlert)
                services.showAlert(localized("ENGINE_SAVE_LOCKED_TITLE"), localized("ENGINE_SAVE_LOCKED"), nullptr, 1);
        } else if (errmsg == "throttled") {
            const int32_t seconds = result.getIntOr("save_interval", 90);
            VRN_LOG_WARN("Throttling save interval to every %d seconds", seconds);
            if (TimeNode* node = controller.getTimeNode()) node->setSaveInterval(seconds);
            throttled = true;
        } else {
            VRN_LOG_WARN("save failed");
            if (services.addServerAttempt) services.addServerAttempt();
            if (controller.getGame()) controller.getGame()->onSaveFailed();
        }
    }
    nc().post(SavedGame{success, throttled});
    if (completion) completion(success);
}

void SaveFlow::onPause()
{
    EngineController& controller = engine();
    VRN_LOG_INFO("EngineController pause");
    nc().post(OnGamePausedNote{});
    const auto& game = controller.getGame();
    if (controller.isGameLoaded() && game) {
        game->trackEndGameSession();
        game->onPause();
        try {
            saveGame(true, nullptr);
        } catch (const std::exception& e) {
            // The application goes to the background all the same; the save did not happen.
            VRN_LOG_WARN("Pause save failed: %s", e.what());
            controller.setLastSaveSucceeded(false);
            nc().post(SavedGame{false, false});
        }
    }
    if (auto& store = engineServices().storeAnalyticsEvents) store();
    if (game) game->afterPauseSave();
    if (sg::TextureCache* textures = sg::Director::getInstance()->getTextureCache()) textures->removeUnusedTextures();
    setEffects(false);
    VRN_LOG_INFO("EngineController paused");
}

void SaveFlow::onResume()
{
    EngineController& controller = engine();
    auto& services = engineServices();
    Error::clearReentrancy();
    const double away = static_cast<double>(ServerClock::wallNow() - controller.pauseTime());
    RunInfo::updateDaysRunConsecutively(static_cast<float>(away));
    const bool ready = controller.isGameLoaded() && controller.areNeededFilesDownloaded();
    const JsonMap& appConfig = AppConfig::get();
    const double limit = std::trunc(appConfig.getDoubleOr("minRestartTime", kDefaultMinRestartTime));
    const bool allowLightLoad = appConfig.getBoolOr("allowLightLoad", false);
    const bool isShort = away >= 0 && ready;
    const auto game = controller.getGame();
    if (!ready && game && game->keepLoadingOnResume()) return;

    if (isShort && away < limit) {
        if (services.sendServerCalls) {
            JsonArray calls;
            calls.pushBack(loginCall());
            services.sendServerCalls(calls, nullptr);
        }
        if (services.reloadAnalyticsEvents) services.reloadAnalyticsEvents();
        controller.tick(static_cast<float>(away));
        nc().post(ShortSleepNote{away});
        if (game) game->onResumedAfter(away);
    } else if (isShort && allowLightLoad) {
        controller.stepTimer(EngineController::LightLoad).start();
        if (m_spinner) std::exchange(m_spinner, nullptr)();
        if (services.showSpinner) m_spinner = services.showSpinner();
        JsonArray names = services.configFileNames ? services.configFileNames() : JsonArray();
        JsonArray calls;
        calls.pushBack(ServerApi::shouldReloadConfig(names));
        calls.pushBack(ServerApi::getConfigPatch());
        if (services.sendServerCalls)
            services.sendServerCalls(calls, [](const ServerReply& reply) { getInstance().onLightReloadResponse(reply); });
        if (game) game->onResumedAfter(away);
    } else {
        controller.setPlayerLoaded(false);
        ServerClock::clearServerTime();
        reset();
    }
    setEffects(true);
}

void SaveFlow::onLightReloadResponse(const ServerReply& reply)
{
    // The spinner goes whatever the reply, and the light load ends with it.
    if (m_spinner) std::exchange(m_spinner, nullptr)();
    engine().completeStep(EngineController::LightLoad);
    if (reply.success) {
        const JsonArray response = JsonMap(reply.body).getArray("response");
        if (response.getType(0) == JsonValueType::Bool && !response.getBoolOr(0, true)) {
            const JsonMap patch = response.getMapOr(1, JsonMap());
            for (const std::string& key : patch.getKeys()) {
                if (patch.getType(key) != JsonValueType::Object) continue;
                ConfigurationSet::getInstance().addJson(patch.getMap(key));
            }
        }
    }
    if (!UserDefaults::getBool("muteMusic", false))
        if (auto& resume = engineServices().resumeMusic) resume();
    sg::Director::getInstance()->resumeDirector();
}

void SaveFlow::reset()
{
    EngineController& controller = engine();
    auto& services = engineServices();
    Error::clearReentrancy();
    EngineController::setLoadingState(0);
    ConfigurationSet::getInstance().clear();
    BinaryConfiguration::getInstance().clear();
    sg::SpriteFrameCache::getInstance()->removeAllFrames();
    if (sg::TextureCache* textures = sg::Director::getInstance()->getTextureCache()) textures->cancelAllCallbacks();
    controller.getLoadingDispatcher().loadingCancelAsync();
    ServerClock::clearServerTime();
    if (services.cancelServerRequests) services.cancelServerRequests();
    Download::reset();
    GameLoading::getInstance().cancel();
    if (services.resetLoad) services.resetLoad();
    controller.stepTimer(EngineController::Interactive).start();
    const auto game = controller.getGame();
    if (game) {
        game->willReset();
        game->onReset();
    }
    controller.resetLoadState();
    if (services.releasePlayers) services.releasePlayers();
    RunInfo::update();
    if (services.renewServerSession) services.renewServerSession();
    if (services.cancelAllLocalNotifications) services.cancelAllLocalNotifications();
    JsonCache::registry().clear();
    LocalDataManager::getInstance().reload();
    ImageManager::getInstance().clear();
    if (game) game->connect();
}

void SaveFlow::onMemoryWarning()
{
    VRN_LOG_WARN("low memory");
    if (Tracking::EventTracker* tracker = Tracking::tracker()) {
        JsonMap fields;
        fields.setInt("custom_1", mebibytes(DeviceStats::physicalMemory()));
        fields.setInt("custom_2", mebibytes(DeviceStats::freeMemory()));
        fields.setInt("custom_3", mebibytes(static_cast<uint64_t>(std::max<int64_t>(0, FileCacheManager::getInstance().totalSize()))));
        fields.setInt("custom_4", mebibytes(DeviceStats::diskSize()));
        fields.setInt("custom_5", mebibytes(DeviceStats::freeDiskSpace()));
        tracker->trackEvent("memoryWarning", "", mebibytes(DeviceStats::residentMemory()), JsonMap(), JsonMap(), fields,
                            JsonMap());
    }
    clearCaches();
    nc().post(MemoryWarning{});
}

void SaveFlow::clearCaches()
{
    sg::SpriteFrameCache::getInstance()->removeUnusedFrames();
    VRN_LOG_WARN("clearCaches B");
    sg::Director::getInstance()->purgeCaches();
    VRN_LOG_WARN("clearCaches B1");
    sg::ModelCache::getInstance()->purgeUnreferenced();
    VRN_LOG_WARN("clearCaches B2");
    sg::Animation3DCache::getInstance()->removeIdleAnimations();
    VRN_LOG_WARN("clearCaches C");
    if (auto& unload = engineServices().unloadAllSoundEffects) unload();
    VRN_LOG_WARN("clearCaches D");
    if (const auto& game = engine().getGame()) game->clearCaches();
    VRN_LOG_WARN("clearCaches E");
}

void SaveFlow::logoutAndRestart()
{
    if (auto& clear = engineServices().clearIdentity) clear();
    if (const auto& game = engine().getGame()) game->willReset();
    reset();
}

}  // namespace Vrn
