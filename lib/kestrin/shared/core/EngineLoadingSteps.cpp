// The engine controller's loading steps: configuration ready, needed and wanted downloads, the
// game layer and start-up completion.
#include <algorithm>
#include <exception>

#include "Player.pb.h"
#include "common/Asio.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/Notif/NC.h"
#include "common/StringUtils.h"
#include "common/Tracking.h"
#include "common/UrlTemplate.h"
#include "common/Version.h"
#include "core/AppConfig.h"
#include "core/ConfigurationSet.h"
#include "core/EngineController.h"
#include "core/EngineNotes.h"
#include "core/EngineServices.h"
#include "core/Download/Download.h"
#include "core/FileCacheManager.h"
#include "core/GameInterface.h"
#include "core/RunInfo.h"
#include "core/ScaledScene.h"
#include "core/ServerClock.h"
#include "core/TimeNode.h"
#include "core/UserDefaults.h"

namespace Vrn {
namespace {

constexpr int kNeededPriority = 6;
constexpr int kWantedPriority = 3;

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

std::string localized(const char* token)
{
    return LocalDataManager::getInstance().localize(token);
}

void track(const std::string& name, const std::string& object, const JsonMap& extra)
{
    if (Tracking::EventTracker* tracker = Tracking::tracker())
        tracker->trackEvent(name, object, -1, JsonMap(), JsonMap(), extra, JsonMap());
}

void requestAssets(const std::set<std::string>& names, int priority)
{
    if (names.empty()) return;
    if (auto& request = engineServices().requestAssets) {
        request(names, priority);
        return;
    }
    EngineController& engine = EngineController::getInstance();
    for (const std::string& name : names) {
        Download::enqueue(AssetDescriptor(name, 0, 0),
                          Download::Callback(
                              [](EngineController& self, const Download::Result& r) {
                                  FileDownloadResult result;
                                  result.assetId = r.descriptor ? r.descriptor->assetId() : std::string();
                                  result.fileName = r.fileName ? *r.fileName : std::string();
                                  result.url = r.url;
                                  result.error = r.error;
                                  result.httpStatus = r.httpStatus;
                                  result.message = Download::errorText(r.error);
                                  result.detail = r.detail;
                                  self.onFileDownloaded(result);
                              },
                              engine),
                          priority);
    }
}

std::set<std::string> jsonReferences(const std::string& fileName)
{
    std::set<std::string> out;
    auto& resolve = engineServices().resolveCompressedName;
    for (const std::string& name : FileCacheManager::getInstance().getJsonDependencies(fileName))
        out.insert(resolve ? resolve(name) : name);
    return out;
}

void addSectionNames(const JsonMap& groups, std::set<std::string>& out)
{
    for (const std::string& key : groups.getKeys()) {
        if (groups.getType(key) != JsonValueType::Array) continue;
        const JsonArray names = groups.getArray(key);
        for (std::size_t i = 0; i < names.getSize(); ++i)
            if (names.getType(i) == JsonValueType::String) out.insert(names.getString(i));
    }
}

}  // namespace

std::map<std::string, FileDownloadResult>& EngineController::failedNeededDownloads()
{
    static std::map<std::string, FileDownloadResult> failed;
    return failed;
}

void EngineController::completeStep(Step step)
{
    StepTimer& timer = m_stepTimers[step];
    const int64_t seconds = timer.stop();
    JsonMap extra;
    extra.setString("step", timer.name());
    extra.setInt("seconds", static_cast<int32_t>(seconds));
    track("loadingStepComplete", timer.name(), extra);
}

void EngineController::configReady()
{
    m_stepTimers[InitSingletons].start();
    if (m_playerIsLoaded) VRN_FAIL("Called configReady while playerIsLoaded");
    if (m_singletonsInitialised) return;
    auto& services = engineServices();
    m_loadingDispatcher.loadingUpdateProgressString(localized("ENGINE_CONFIG_READY"));
    if (services.loadDeviceConfig) services.loadDeviceConfig();
    setupDirector();
    LocalDataManager::getInstance().reload();
    const JsonMap device = UrlTemplate::clientSources().deviceInfo ? UrlTemplate::clientSources().deviceInfo()
                                                                    : JsonMap();
    AppConfig::select(ConfigurationSet::getInstance().getArray("AppConfig", true), device.getString("os_type"));
    if (services.servicesConfigReady) services.servicesConfigReady();
    LuaScriptManager::getInstance().configReady();
    m_loadingDispatcher.loadingConfigReady();
    setupDirector();
    completeStep(InitSingletons);
    m_singletonsInitialised = true;
    if (m_game) m_game->afterConfigReady();
    downloadNeededWantedFiles();
    applyCrashReportConfig();
}

void EngineController::downloadNeededWantedFiles()
{
    m_stepTimers[DownloadNeededFiles].start();
    m_stepTimers[DownloadWantedFiles].start();
    m_loadingDispatcher.loadingUpdateProgressString(localized("ENGINE_DOWNLOADING_FILES"));
    if (!m_game)
        VRN_FAIL("EngineController::downloadNeededWantedFiles - GameInterface not set, did you forget to call "
                 "setGameInterface?");
    m_jsonDependencyWhitelist.clear();
    m_neededFiles.clear();
    m_wantedFiles.clear();

    FileCacheManager::getInstance().takeReplacedAssets(m_neededFiles);
    if (auto& collect = engineServices().collectServiceFiles) collect(m_neededFiles, m_wantedFiles);
    LuaScriptManager::getInstance().addNeededAndWantedFiles(m_neededFiles, m_wantedFiles);
    m_game->addNeededAndWantedFiles(m_neededFiles, m_wantedFiles);

    const JsonMap config = ConfigurationSet::getInstance().takeMap("FileDownloadConfig", true);
    const JsonArray whitelist = config.getArray("JsonDependencyWhitelist");
    for (std::size_t i = 0; i < whitelist.getSize(); ++i)
        if (whitelist.getType(i) == JsonValueType::String) m_jsonDependencyWhitelist.insert(whitelist.getString(i));
    addSectionNames(config.getMap("Needed"), m_neededFiles);
    addSectionNames(config.getMap("Wanted"), m_wantedFiles);

    m_neededFiles.erase(std::string());
    m_wantedFiles.erase(std::string());
    m_allNeededFiles.insert(m_neededFiles.begin(), m_neededFiles.end());
    m_wantedRemaining = static_cast<int32_t>(m_wantedFiles.size());

    // Copies: results of cached files may arrive while queueing.
    const std::set<std::string> wanted = m_wantedFiles;
    const std::set<std::string> needed = m_neededFiles;
    requestAssets(wanted, kWantedPriority);
    requestAssets(needed, kNeededPriority);
    if (auto& step = engineServices().stepDownloads) step();
    completeStep(DownloadWantedFiles);
}

void EngineController::onFileDownloaded(const FileDownloadResult& result)
{
    const bool needed = m_neededFiles.count(result.assetId) > 0;
    const bool wanted = m_wantedFiles.count(result.assetId) > 0;
    if (needed) onNeededFileDownloaded(result);
    if (wanted) onWantedFileDownloaded(result);
}

void EngineController::onNeededFileDownloaded(const FileDownloadResult& result)
{
    if (m_neededFiles.empty()) return;
    if (result.error != 0) failedNeededDownloads().emplace(result.url, result);
    if (result.fileName.find(".json") != std::string::npos && m_jsonDependencyWhitelist.count(result.fileName)) {
        m_jsonDependencyWhitelist.erase(result.fileName);
        const std::set<std::string> references = jsonReferences(result.fileName);
        m_neededFiles.insert(references.begin(), references.end());
        m_allNeededFiles.insert(references.begin(), references.end());
        requestAssets(references, kNeededPriority);
    }
    m_neededFiles.erase(result.assetId);
    if (!m_neededFiles.empty()) return;
    completeStep(m_secondaryStarted ? DownloadSecondaryNeededFiles : DownloadNeededFiles);
    checkMissingNeededFiles();
    nc().post(NeededFilesComplete{});
    if (m_game) m_game->onNeededFilesDownloaded();
    tryStartupComplete();
}

void EngineController::onWantedFileDownloaded(const FileDownloadResult& result)
{
    if (m_wantedFiles.empty()) return;
    --m_wantedRemaining;
    if (result.fileName.find(".json") != std::string::npos) {
        const std::set<std::string> references = jsonReferences(result.fileName);
        m_wantedFiles.insert(references.begin(), references.end());
        m_wantedRemaining += static_cast<int32_t>(references.size());
        requestAssets(references, kWantedPriority);
    }
    if (m_wantedRemaining == 0) nc().post(WantedFilesComplete{});
}

void EngineController::checkMissingNeededFiles()
{
    auto& failed = failedNeededDownloads();
    if (failed.empty()) return;
    resetFailedRuns();
    std::vector<const FileDownloadResult*> missing;
    std::vector<const FileDownloadResult*> firstFive;
    for (const auto& [url, result] : failed) {
        if (firstFive.size() < 5) firstFive.push_back(&result);
        if (missing.size() < 5 && result.error == 4 && (result.httpStatus == 403 || result.httpStatus == 404))
            missing.push_back(&result);
    }
    std::string message;
    if (!missing.empty()) {
        message = localized("ENGINE_MISSING_FILE_TITLE") + " - ";
        for (const FileDownloadResult* file : missing) {
            message += file->fileName + " - " + std::to_string(file->httpStatus) + " ";
            CLog::record(CLog::registry(), "Missing needed file " + file->fileName, "core/EngineController",
                         "Missing needed file %s - %zu", file->fileName, std::to_string(file->httpStatus));
        }
    } else {
        std::set<std::string> suffixes;
        for (const FileDownloadResult* file : firstFive) {
            if (file->error == 4 && (file->httpStatus == 403 || file->httpStatus == 404)) suffixes.insert("");
            else if (file->error == 4) suffixes.insert(" - HTTP: " + std::to_string(file->httpStatus));
            else suffixes.insert(" - " + file->message);
        }
        message = localized("ENGINE_DOWNLOAD_ERROR");
        for (const std::string& suffix : suffixes) message += suffix + " ";
    }
    VRN_FAIL("%s", message.c_str());
}

void EngineController::tryStartupComplete()
{
    if (!m_playerIsLoaded || !m_neededFiles.empty() || !m_game || m_game->hasPlayArea()) return;
    auto& services = engineServices();
    if (!m_secondaryStarted) {
        m_secondaryStarted = true;
        m_stepTimers[DownloadSecondaryNeededFiles].start();
        m_neededFiles.clear();
        m_game->addSecondaryNeededFiles(m_neededFiles);
        m_neededFiles.erase(std::string());
        if (!m_neededFiles.empty()) {
            m_allNeededFiles.insert(m_neededFiles.begin(), m_neededFiles.end());
            const std::set<std::string> needed = m_neededFiles;
            requestAssets(needed, kNeededPriority);
            return;
        }
        m_stepTimers[DownloadSecondaryNeededFiles].stop();
    }
    if (RunInfo::getRunNumber() >= 2 && services.refreshCurrentPlayerGoals) services.refreshCurrentPlayerGoals();
    if (services.beforeGameLayer) services.beforeGameLayer();

    m_stepTimers[InitGameLayer].start();
    if (m_game->hasPlayArea()) VRN_FAIL("Game layer already exists?");
    m_loadingDispatcher.loadingUpdateProgressString(localized("ENGINE_DOWNLOADING_FILES"));
    m_game->switchPlayArea(m_scene, m_currentPlayer);
    completeStep(InitGameLayer);
    m_stepTimers[LoadPlayspaceAssets].start();
    m_loadingDispatcher.loadingAwaitAsync();

    if (!m_game)
        VRN_FAIL("EngineController::tryStartupComplete - GameInterface not set, did you forget to call "
                 "setGameInterface?");
    if (auto hud = m_game->createHudController(m_currentPlayer))
        showRootViewController(std::move(hud));
    if (m_timeNode) m_timeNode->startPeriodicTimers();
    if (services.currentPlayerStartupComplete) services.currentPlayerStartupComplete();
    if (services.resetServerAttempts) services.resetServerAttempts();
    if (services.communityId) UserDefaults::setString("communityId", services.communityId());
    resetFailedRuns();
    nc().post(QVEventTracking::BizIntQVEvent::APP_INIT_END{});
    m_loadingDispatcher.loadingEnd();
    if (services.setQueuePaused) services.setQueuePaused(false);
    if (RunInfo::getRunNumber() <= 1) m_game->onFirstRunStartupComplete();
    else if (services.dialogManagerStartup) services.dialogManagerStartup();
    const bool allowed = !services.currentPlayerAllowsNotificationActions || services.currentPlayerAllowsNotificationActions();
    if (allowed && !m_pendingAction.empty()) {
        const auto [action, param] = pendingAction();
        m_pendingAction.clear();
        m_pendingActionParam.clear();
        performNotificationAction(action, param);
    }
    if (services.checkAchievements) services.checkAchievements();
    onStartupComplete();
    const std::list<JsonMap> gifts = std::move(m_pendingGifts);
    m_pendingGifts.clear();
    for (const JsonMap& gift : gifts) handleGift(gift);
    if (services.enableIdleTimer) services.enableIdleTimer();
    Asio::clearUnlimitedDrain();
    if (services.restoreDownloadStepLimit) services.restoreDownloadStepLimit();
}

void EngineController::onStartupComplete()
{
    setLoadingState(5);
    JsonMap extra;
    track("loadingTime", std::to_string(ServerClock::wallNow() - m_connectTime), extra);
    completeStep(LoadPlayspaceAssets);
    m_stepTimers[Interactive].stop();
    m_startupComplete = true;
    nc().post(StartUpCompleteNote{});
    m_game->checkFeaturedModals();
    if (!m_pendingAction.empty()) {
        const auto [action, param] = pendingAction();
        m_pendingAction.clear();
        m_pendingActionParam.clear();
        performNotificationAction(action, param);
    }
    setLoadingState(6);
}

void EngineController::resetLoadState()
{
    failedNeededDownloads().clear();
    m_neededFiles.clear();
    m_allNeededFiles.clear();
    m_wantedFiles.clear();
    m_jsonDependencyWhitelist.clear();
    m_wantedRemaining = 0;
    m_secondaryStarted = false;
    m_singletonsInitialised = false;
    m_playerIsLoaded = false;
    m_startupComplete = false;
    m_currentPlayer.reset();
    m_visitedPlayer.reset();
    m_startTime = ServerClock::wallNow();
}

}  // namespace Vrn
