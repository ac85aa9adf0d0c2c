#include "core/EngineController.h"
#include "core/FileCacheManager.h"

#include <exception>

#include "base/Configuration.h"
#include "base/Director.h"
#include "common/Asio.h"
#include "common/CrashReportSettings.h"
#include "common/DLog.h"
#include "common/DeviceStats.h"
#include "common/Error.h"
#include "common/Hooks.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "common/PlayEffect.h"
#include "common/StringUtils.h"
#include "common/Tracking.h"
#include "core/AppConfig.h"
#include "core/ConfigurationSet.h"
#include "core/EngineNotes.h"
#include "core/EngineServices.h"
#include "core/EngineSubsystems.h"
#include "core/GameGlobals.h"
#include "core/GameInterface.h"
#include "core/ImageManager.h"
#include "core/RunInfo.h"
#include "core/ScaledScene.h"
#include "core/ServerClock.h"
#include "core/TimeNode.h"
#include "core/UserDefaults.h"
#include "platform/linux/GLView.h"
#include "renderer/Texture2D.h"

namespace Vrn {
namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

void track(const std::string& name, const std::string& object, const JsonMap& extra)
{
    if (Tracking::EventTracker* tracker = Tracking::tracker())
        tracker->trackEvent(name, object, -1, JsonMap(), JsonMap(), extra, JsonMap());
}

void trackLaunchedWithUri(const std::string& url, bool accepted, const std::string& reason)
{
    JsonMap extra;
    extra.setString("uri", url);
    extra.setBool("accepted", accepted);
    if (!reason.empty()) extra.setString("reason", reason);
    track("launchedWithUri", url, extra);
}

std::string localized(const char* token)
{
    return LocalDataManager::getInstance().localize(token);
}

}  // namespace

EngineController& EngineController::getInstance()
{
    static EngineController controller;
    static const bool registered = [] {
        Hooks::registry().saveGameJson = []() -> JsonMap& { return getInstance().saveGameJson(); };
        return true;
    }();
    (void)registered;
    return controller;
}

EngineController::EngineController()
    : m_stepTimers{StepTimer("downloadNeededFiles"), StepTimer("downloadSecondaryNeededFiles"),
                   StepTimer("downloadWantedFiles"),  StepTimer("loadPlayer"),
                   StepTimer("lightLoad"),            StepTimer("initGameLayer"),
                   StepTimer("initSingletons"),       StepTimer("loadPlayspaceAssets"),
                   StepTimer("INTERACTIVE")}
{
    // The centre must outlive the controller: its destructor switches it off.
    nc();
    auto& error = Error::services();
    error.stopGameTime = [] { getInstance().m_playerIsLoaded = false; };
    error.showAlert = [](const std::string& title, const std::string& text, std::function<void()> onButton,
                         int flag) {
        if (auto& show = engineServices().showAlert) show(title, text, std::move(onButton), flag);
    };
    error.restartEngine = [] {
        if (auto& reset = engineServices().resetEngine) reset();
    };
    error.addServerAttempt = [] {
        if (auto& add = engineServices().addServerAttempt) add();
    };
}

EngineController::~EngineController()
{
    // Nothing is delivered during process exit.
    nc().disable();
}

void EngineController::setLoadingState(int state)
{
    if (const auto listener = Hooks::registry().loadingStateChanged) listener(state);
}

void EngineController::start(std::shared_ptr<GameInterface> game)
{
    try {
        startImpl(game);
    } catch (const std::exception& e) {
        resetFailedRuns();
        Error::showError("ENGINE_START_ERROR_TITLE", e.what());
    }
}

void EngineController::startImpl(const std::shared_ptr<GameInterface>& game)
{
    connectEngineSubsystems(*this);
    auto& services = engineServices();
    m_startTime = ServerClock::wallNow();
    setLoadingState(1);
    if (services.setSendImmediately) services.setSendImmediately(true);
    Asio::setUnlimitedDrain();
    if (services.removeDownloadStepLimit) services.removeDownloadStepLimit();
    // The file cache serves the log filter and every file the foundation reads by name.
    FileCacheManager::getInstance();
    Log::loadLogFilter();
    Asio::resetMainThreadQueue();
    if (!game) VRN_FAIL("You must specify a GameInterface");
    if (services.registerEngineActions) services.registerEngineActions();
    setupDirector();
    m_game = game;
    m_loadingDispatcher.subscribeListener(*m_game);
    if (checkFailedRuns()) {
        if (const auto startContent = Hooks::registry().startContentReporting) startContent();
        return;
    }
    createFirstScene();
    if (services.applyMuteSettings) services.applyMuteSettings();
    m_stepTimers[Interactive].start();
    m_connectTime = ServerClock::wallNow();
    auto* node = new TimeNode(*this);
    node->autorelease();
    m_timeNode = node;
    m_scene->attachChildWithTag(node, -1, 0);
    if (services.setIapGame) services.setIapGame(m_game.get());
    m_game->onStart();
    m_game->connect();
}

bool EngineController::isFirstRun() const
{
    return RunInfo::getRunNumber() < 2;
}

bool EngineController::checkFailedRuns()
{
    auto& services = engineServices();
    const int failed = UserDefaults::getInt(kFailedRunsKey, 0);
    if (failed < kMaxFailedRuns) {
        UserDefaults::setInt(kFailedRunsKey, failed + 1);
        if (services.synchronizeUserDefaults) services.synchronizeUserDefaults();
        return false;
    }
    JsonMap extra;
    extra.setInt("crashCount", failed);
    track("startupCrash", "", extra);
    resetFailedRuns();
    if (services.setWebViewClosedCallback) services.setWebViewClosedCallback([] { getInstance().onHelpPageClosed(); });
    std::string url = UserDefaults::getString(kHelpUrlKey, "");
    if (url.empty() && m_game) url = m_game->getGlobals().getDefaultHelpUrl();
    if (services.showWebView) services.showWebView(url);
    return true;
}

void EngineController::resetFailedRuns()
{
    UserDefaults::setInt(kFailedRunsKey, 0);
    if (auto& sync = engineServices().synchronizeUserDefaults) sync();
}

void EngineController::onHelpPageClosed()
{
    if (auto& setCallback = engineServices().setWebViewClosedCallback) setCallback(nullptr);
    start(m_game);
}

void EngineController::setupDirector()
{
    auto& services = engineServices();
    sg::Director* director = sg::Director::getInstance();
    director->setProjectionMode(sg::Director::Projection3D);
    director->enableDepthTest(false);
    float width = director->getWindowSize().width;
    float height = director->getWindowSize().height;
    if (services.virtualSize) services.virtualSize(width, height);
    if (sg::GLView* view = director->getGLView()) view->setDesignResolution(width, height, sg::ResolutionPolicy::Contain);
    director->setContentScale(services.contentScale ? services.contentScale() : 1.0f);
    const bool lowColor = services.useLowColorAssets && services.useLowColorAssets();
    sg::Texture2D::setDefaultAlphaPixelFormat(lowColor ? sg::Texture2D::PixelFormat::RGBA4444
                                                       : sg::Texture2D::PixelFormat::RGBA8888);
    const bool limit = services.limitFrameRate && services.limitFrameRate();
    director->setFrameInterval(limit ? 0.05 : 1.0 / 30.0);
    director->setDisplayStats(false);
    // The device's compressed-texture formats, once the driver has been asked.
    if (const char* extensions = sg::Configuration::getInstance()->extensionText()) setGraphicsExtensions(extensions);
    if (m_game) m_game->onDirectorReady();
}

void EngineController::createFirstScene()
{
    m_scene = ScaledScene::create();
    VRN_ASSERT(m_scene != nullptr, "Unable to create the first scene");
    if (auto& setLayer = engineServices().setViewLayer) setLayer(m_scene);
    sg::Director::getInstance()->presentScene(m_scene);
}

void EngineController::connect()
{
    auto& services = engineServices();
    try {
        if (services.disableIdleTimer) services.disableIdleTimer();
        m_connectTime = ServerClock::wallNow();
        if (services.sendInitRequest) services.sendInitRequest();
        m_loadingDispatcher.loadingBegin();
        const std::string text = localized("ENGINE_CONNECTING");
        m_loadingDispatcher.loadingUpdateProgressString(text);
        m_loadingDispatcher.loadingUpdateProgressPercent(0.2f);
        if (m_game) {
            m_game->registerLuaBindings();
            m_game->registerCurrencyTypes();
            m_game->registerCurrencyMappings();
        }
        if (services.setQueuePaused) services.setQueuePaused(true);
        nc().post(QVEventTracking::BizIntQVEvent::APP_INIT_START{});
    } catch (const std::exception& e) {
        Error::showError("ENGINE_START_ERROR_TITLE", e.what());
    }
}

void EngineController::tick(float dt)
{
    auto& services = engineServices();
    if (services.measureFrame) services.measureFrame(dt);
    if (services.servicesUpdate) services.servicesUpdate();
    Asio::drainMainThreadQueue();
    if (services.processAsyncResults) services.processAsyncResults();
    if (services.stepDownloads) services.stepDownloads();
    if (m_playerIsLoaded) {
        if (services.passCurrentPlayerTime) services.passCurrentPlayerTime(dt);
        if (services.passVisitedPlayerTime) services.passVisitedPlayerTime(dt);
    }
}

bool EngineController::handleOpenUrl(const std::string& url)
{
    const auto hash = url.find('#');
    const std::string body = hash == std::string::npos ? url : url.substr(0, hash);
    const std::string checksum = hash == std::string::npos ? url : url.substr(hash + 1);
    const std::string prefix = m_game ? m_game->getRequestSaltPrefix() : std::string();
    const std::string suffix = m_game ? m_game->getRequestSaltSuffix() : std::string();
    if (!m_game || StringUtils::md5Hex(prefix + body + suffix) != checksum) {
        trackLaunchedWithUri(url, false, "checksum failed");
        return false;
    }
    const auto question = body.find('?');
    const std::string pairs = question == std::string::npos ? body : body.substr(question + 1);
    JsonMap payload;
    std::size_t pos = 0;
    while (pos <= pairs.size()) {
        const auto comma = pairs.find(',', pos);
        const std::string piece = pairs.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        if (!piece.empty()) {
            // A piece without "=" is a key with an empty value.
            const auto eq = piece.find('=');
            payload.setString(piece.substr(0, eq), eq == std::string::npos ? "" : piece.substr(eq + 1));
        }
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    if (m_playerIsLoaded && areNeededFilesDownloaded()) handleGift(payload);
    else m_pendingGifts.push_back(payload);
    trackLaunchedWithUri(url, true, "");
    return true;
}

void EngineController::handleGift(const JsonMap& payload)
{
    if (m_game && m_game->handleGift(payload)) return;
    const std::string& giftId = payload.getString("giftId");
    if (giftId.empty()) return;
    if (auto& claim = engineServices().claimGift) claim(giftId);
}

void EngineController::performNotificationAction(const std::string& action, const std::string& param)
{
    if (m_game && m_game->hasPlayArea() && m_playerIsLoaded) {
        const JsonArray safe = ConfigurationSet::getInstance().getArray("SafeAction", true);
        for (std::size_t i = 0; i < safe.getSize(); ++i) {
            if (safe.getMapOr(i, JsonMap::empty()).getString("actionId") == action) {
                if (auto& perform = engineServices().performAction) perform(action, param);
                return;
            }
        }
        return;
    }
    setPendingNotificationAction(action, param);
}

void EngineController::setPendingNotificationAction(const std::string& action, const std::string& param)
{
    m_pendingAction = action;
    m_pendingActionParam = param;
}

void EngineController::onDeviceToken(const std::string& token)
{
    if (auto& send = engineServices().sendDeviceToken) send(token);
    nc().post(QVEventTracking::BizIntQVEvent::SESSION_DATA{token});
}

void EngineController::registerForPushNotifications()
{
    if (auto& reg = engineServices().registerForRemoteNotifications) reg();
}

void EngineController::onOrientationChanged(int orientation)
{
    auto& supported = engineServices().isOrientationSupported;
    if (supported && supported(orientation)) nc().post(ScreenOrientation{});
}

void EngineController::checkDeviceFull()
{
    if (!m_playerIsLoaded) return;
    auto& services = engineServices();
    const int64_t free = services.freeDiskSpace ? services.freeDiskSpace()
                                                : static_cast<int64_t>(DeviceStats::freeDiskSpace());
    if (!m_minRequiredBytesRead) {
        m_minRequiredBytes = AppConfig::get().getInt64Or("minRequiredBytes", -1);
        m_minRequiredBytesRead = true;
    }
    if (free < 0 || m_deviceFullShown || free >= m_minRequiredBytes) return;
    if (services.showAlert)
        services.showAlert(localized("ENGINE_DEVICE_FULL_TITLE"), localized("ENGINE_DEVICE_FULL_TEXT"), nullptr, 1);
    nc().post(PlayEffect{"cancelTapped"});
    m_deviceFullShown = true;
}

void EngineController::applyCrashReportConfig()
{
    auto& env = engineServices().serverEnvironment;
    const bool prod = env && env() == "prod";
    const JsonArray section = ConfigurationSet::getInstance().takeArray(CrashReportSettings::kConfigSection, true);
    CrashReportSettings::storeFromConfig(prod, section);
}

void EngineController::pause()
{
    if (m_paused) return;
    m_pauseTime = ServerClock::wallNow();
    m_paused = true;
    resetFailedRuns();
    if (auto& enable = engineServices().enableIdleTimer) enable();
    sg::Director::getInstance()->pauseDirector();
    if (auto& rest = engineServices().pauseEngine) rest();
}

void EngineController::resume()
{
    if (!m_paused) return;
    m_paused = false;
    sg::Director::getInstance()->resumeDirector();
    if (auto& rest = engineServices().resumeEngine) rest();
}

int64_t EngineController::getCurrentTime() const
{
    return ServerClock::now();
}

bool EngineController::hasServerTime() const
{
    return ServerClock::hasServerTime();
}

bool EngineController::saveGame(bool withLogout, std::function<void(bool)> completion)
{
    auto& save = engineServices().saveGame;
    return save ? save(withLogout, std::move(completion)) : false;
}

void EngineController::resetForTesting()
{
    m_game.reset();
    m_scene = nullptr;
    m_timeNode = nullptr;
    m_playerIsLoaded = false;
    m_pendingGifts.clear();
    m_pendingAction.clear();
    m_pendingActionParam.clear();
    m_neededFiles.clear();
    m_deviceFullShown = false;
    m_minRequiredBytesRead = false;
    m_lastSaveSucceeded = false;
    m_paused = false;
}

}  // namespace Vrn
