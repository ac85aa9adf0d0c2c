// The process entry of the game on Linux: reads the command line and the run settings, starts the
// platform layer (a window when a display is available, else an off-screen surface), registers
// the platform's and the engine's services, and runs the engine with the minimal game interface
// through loading to INTERACTIVE and its periodic saves, until the window closes, the process is
// asked to stop or the time given with --seconds has passed. Leaving goes through the engine's
// pause (a save with logout), as when a phone sends the game to the background. Logs go to
// standard error.

#include <google/protobuf/stubs/common.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "GameDeployment.h"
#include "HostAppDelegate.h"
#include "LaunchOptions.h"
#include "MinimalGame.h"
#include "PlatformEngineServices.h"
#include "PlatformLocalNotifications.h"
#include "PlatformSettings.h"
#include "PlatformUtils.h"
#include "ZOAppDelegate.h"
#include "ZOGame.h"
#include "core/TransferLimit.h"
#include "protobuf/TorvikSchema.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "biz/AdManager.h"
#include "common/DLog.h"
#include "common/Lifetime.h"
#include "common/Notif/NC.h"
#include "common/Random.h"
#include "common/StringUtils.h"
#include "common/UrlTemplate.h"
#include "core/ConfigurationSet.h"
#include "core/Download/DownloadQueue.h"
#include "core/EngineNotes.h"
#include "core/EngineServerChannel.h"
#include "core/EngineServices.h"
#include "core/GameLoading.h"
#include "core/SaveFlow.h"
#include "core/ServerApi.h"
#include "core/ServiceEntries.h"
#include "core/SoundManager.h"
#include "core/UserDefaults.h"
#include "core/WebTransport.h"
#include "platform/linux/DirectorCaller.h"
#include "platform/linux/EAGLView.h"
#include "platform/linux/GLViewImpl.h"
#include "view/ViewServices.h"

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<bool> g_stopRequested{false};

void onStopSignal(int)
{
    g_stopRequested = true;
}

void installSignalHandlers()
{
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
}

// The surface of a phone held sideways, in points.
constexpr float kViewWidth = 960;
constexpr float kViewHeight = 640;

void registerServices()
{
    Vrn::PlatformUtils::registerFoundationHooks();
    Vrn::PlatformUtils::registerEngineServices();
    Vrn::PlatformUtils::registerServicePlatform();
    Vrn::registerServiceEntries();
    Vrn::ServerApi::registerEngineServices();
    Vrn::registerViewServices();
    // The ad manager follows the screens from the start (the script functions read its locations).
    Vrn::AdManager::instance();
}

// The engine's server channel, game loading and save flow, and what the game answers.
template <class Game>
void installEngine(Game& game)
{
    using namespace Vrn;
    EngineServerChannel::getInstance().install();
    GameLoading::getInstance().install();
    SaveFlow::getInstance().install();
    auto& services = engineServices();
    services.writeCurrentPlayer = [&game](KestrinMessages::Player& message) { return game.writePlayer(message); };
    services.restoreDownloadStepLimit = [] { Download::detail::Queue::restoreStepLimit(); };
    services.configFileNames = [] { return ConfigurationSet::getInstance().configFileNames(); };
    services.setSoundEffectsEnabled = [](bool enabled) {
        if (SoundManager* sound = SoundManager::getInstance()) sound->setEffectsEnabled(enabled);
    };
    services.resumeMusic = [] {
        if (SoundManager* sound = SoundManager::getInstance()) sound->resumeMusic();
    };
    services.unloadAllSoundEffects = [] {
        if (SoundManager* sound = SoundManager::getInstance()) sound->unloadAllEffects();
    };
    if (!UrlTemplate::clientSources().deviceInfo)
        UrlTemplate::clientSources().deviceInfo = [] { return PlatformUtils::getDeviceInfo(false); };
}

struct Watcher : Vrn::Lifetime {};

// Ends the frame loop once the deadline passes or a stop was asked for; checked every frame.
void scheduleStopCheck(std::optional<Clock::time_point> deadline)
{
    static int owner = 0;
    sg::Director::getInstance()->getScheduler()->addPerFrameEntry(
        [deadline](float) {
            const bool timeUp = deadline && Clock::now() >= *deadline;
            if (!timeUp && !g_stopRequested) return;
            if (timeUp) VRN_LOG_INFO("Run time is up; leaving");
            else VRN_LOG_INFO("Asked to stop; leaving");
            sg::SGDirectorCaller::sharedDirectorCaller()->stopMainLoop();
        },
        &owner, 0, false);
}

int run(const Vrn::Host::LaunchOptions& options)
{
    auto settings = Vrn::PlatformSettings::load();
    if (!options.serverUrl.empty()) {
        settings.apiBaseUrl = options.serverUrl;
        // The local default static host goes with the server given (the stand-in serves both).
        if (settings.staticHostUrl == Vrn::PlatformSettings::kDefaultStaticHostUrl)
            settings.staticHostUrl = options.serverUrl + "static/";
    }

    Vrn::TransferLimit::setMaxBytes(settings.maxTransferBytes);
    registerServices();
    VRN_LOG_INFO("Game server: %s", settings.apiBaseUrl.c_str());

    // The delegate makes the game interface; the engine requires it before it starts.
    std::unique_ptr<Vrn::AppDelegate> delegate;
    if (options.gameObject) {
        Vrn::Host::registerGameDeployment(settings);
        auto game = std::make_unique<Vrn::ZOAppDelegate>();
        installEngine(game->game());
        delegate = std::move(game);
    } else {
        auto minimal = std::make_unique<Vrn::Host::HostAppDelegate>(settings);
        installEngine(minimal->game());
        delegate = std::move(minimal);
    }
    Vrn::AppDelegate& app = *delegate;
    Watcher watcher;
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Vrn::StartUpCompleteNote>(
        Vrn::LifetimeCallback<void(const Vrn::StartUpCompleteNote&)>(
            [](Watcher&, const Vrn::StartUpCompleteNote&) { VRN_LOG_INFO("Start-up complete: INTERACTIVE"); },
            watcher));

    const bool headless = options.headless || !sg::SGEAGLView::hasDisplay();
    const auto backend = headless ? sg::SGEAGLView::Backend::Headless : sg::SGEAGLView::Backend::Window;
    app.prepareContextAttributes();
    auto native = sg::SGEAGLView::viewWithFrame(sg::Rect(0, 0, kViewWidth, kViewHeight), sg::kEAGLColorFormatRGBA8,
                                                sg::kGLDepth24Stencil8OES, false, nullptr, false, 0, backend);
    if (!native) {
        VRN_LOG_ERROR("No OpenGL ES 2 surface could be made");
        return 1;
    }
    VRN_LOG_INFO("Drawing %s, %dx%d", headless ? "off-screen" : "in a window", native->getWidth(), native->getHeight());
    sg::GLViewImpl* view = sg::GLViewImpl::createWithNativeView(std::move(native));
    sg::Director* director = sg::Director::getInstance();
    director->setGLView(view);

    std::optional<Clock::time_point> deadline;
    if (options.seconds || headless) {
        const double seconds = options.seconds.value_or(Vrn::Host::kDefaultHeadlessSeconds);
        deadline = Clock::now() + std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
    }
    scheduleStopCheck(deadline);

    app.run();

    // Leaving is going to the background: the engine pauses (and saves) before the process ends.
    app.onEnterBackground();
    // Requests still pending (a server that never answers) are dropped and the transfer worker
    // joined now, while everything they touch is alive, not by the destruction of statics.
    Vrn::WebTransport::shutdown();
    const unsigned frames = director->getTotalFrames();
    view->retain();
    director->setGLView(nullptr);
    view->shutDown();
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(&watcher);
    VRN_LOG_INFO("Stopped after %u frames", frames);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    GOOGLE_PROTOBUF_VERIFY_VERSION;
    Vrn::TorvikSchema::initialize();
    std::string error;
    const auto options = Vrn::Host::parseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "kestrin: %s\n%s", error.c_str(), Vrn::Host::usageText());
        return 2;
    }
    if (options->help) {
        std::fputs(Vrn::Host::usageText(), stdout);
        return 0;
    }
    installSignalHandlers();
    try {
        return run(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestrin: %s\n", e.what());
        return 1;
    }
}
