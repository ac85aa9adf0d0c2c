// The whole run of the game on Linux, behind the process entry: checks the protocol-buffer runtime, reads the command
// line and the run settings, checks the audio device, registers the platform's and the engine's
// services and hands control to the game's application delegate, whose launch creates the game
// object and runs the engine in a window (or off-screen without a display) until the window
// closes, the process is asked to stop or the time given with --seconds has passed. Leaving goes
// through the engine's pause (a save with logout), as when a phone ends the game.
// The window's iconify/restore and focus changes are the application's trips to the background
// and back; without a window, SIGUSR1 sends the game to the background and SIGUSR2 brings it
// back. Logs go to standard error.

#include <GLFW/glfw3.h>
#include <google/protobuf/stubs/common.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "HostMain.h"

#include "AppController.h"
#include "GameDeployment.h"
#include "HostServices.h"
#include "LaunchOptions.h"
#include "PlatformSettings.h"
#include "common/DLog.h"
#include "common/Lifetime.h"
#include "common/Notif/NC.h"
#include "core/EngineNotes.h"
#include "core/ServiceEntryReport.h"
#include "core/TransferLimit.h"
#include "core/WebTransport.h"
#include "platform/linux/EAGLView.h"
#include "protobuf/TorvikSchema.h"

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<bool> g_stopRequested{false};
// Trips asked for by signal: the count of each kind seen so far.
std::atomic<unsigned> g_backgroundRequests{0};
std::atomic<unsigned> g_foregroundRequests{0};

void onStopSignal(int)
{
    g_stopRequested = true;
}

void onBackgroundSignal(int)
{
    g_backgroundRequests.fetch_add(1);
}

void onForegroundSignal(int)
{
    g_foregroundRequests.fetch_add(1);
}

void installSignalHandlers()
{
    const auto install = [](int number, void (*handler)(int)) {
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        sigaction(number, &action, nullptr);
    };
    install(SIGINT, onStopSignal);
    install(SIGTERM, onStopSignal);
    install(SIGUSR1, onBackgroundSignal);
    install(SIGUSR2, onForegroundSignal);
    signal(SIGPIPE, SIG_IGN);
}

// Between frames: the deadline, stop requests, and the window's or the signals' trips.
class HostLoop {
public:
    HostLoop(Vrn::Host::AppController& controller, std::optional<Clock::time_point> deadline)
        : m_controller(controller), m_deadline(deadline)
    {
    }

    void setBetweenFrames(std::function<bool()> hook) { m_betweenFrames = std::move(hook); }

    bool check()
    {
        if (m_deadline && Clock::now() >= *m_deadline) {
            VRN_LOG_INFO("Run time is up; leaving");
            return false;
        }
        if (g_stopRequested) {
            VRN_LOG_INFO("Asked to stop; leaving");
            return false;
        }
        followSignals();
        followWindow();
        return !m_betweenFrames || m_betweenFrames();
    }

private:
    void followSignals()
    {
        const unsigned background = g_backgroundRequests.load();
        const unsigned foreground = g_foregroundRequests.load();
        if (background != m_backgroundSeen) {
            m_backgroundSeen = background;
            VRN_LOG_INFO("Sent to the background");
            m_controller.enterBackground();
        }
        if (foreground != m_foregroundSeen) {
            m_foregroundSeen = foreground;
            VRN_LOG_INFO("Back in the foreground");
            m_controller.returnToForeground();
        }
    }

    void followWindow()
    {
        if (m_controller.isHeadless()) return;
        GLFWwindow* window = glfwGetCurrentContext();
        if (!window) return;
        const bool iconified = glfwGetWindowAttrib(window, GLFW_ICONIFIED) != 0;
        const bool focused = glfwGetWindowAttrib(window, GLFW_FOCUSED) != 0;
        if (!focused && !iconified) m_controller.focusChanged(false);
        if (iconified != m_iconified) {
            m_iconified = iconified;
            if (iconified)
                m_controller.enterBackground();
            else
                m_controller.returnToForeground();
        }
        if (focused) m_controller.focusChanged(true);
    }

    Vrn::Host::AppController& m_controller;
    std::optional<Clock::time_point> m_deadline;
    std::function<bool()> m_betweenFrames;
    unsigned m_backgroundSeen = 0;
    unsigned m_foregroundSeen = 0;
    bool m_iconified = false;
};

struct Watcher : Vrn::Lifetime {};

int run(const Vrn::Host::LaunchOptions& options, std::function<bool()> betweenFrames)
{
    auto settings = Vrn::PlatformSettings::load();
    if (!options.serverUrl.empty()) {
        settings.apiBaseUrl = options.serverUrl;
        // The local default static host goes with the server given (the stand-in serves both).
        if (settings.staticHostUrl == Vrn::PlatformSettings::kDefaultStaticHostUrl)
            settings.staticHostUrl = options.serverUrl + "static/";
    }
    VRN_LOG_INFO("Game server: %s", settings.apiBaseUrl.c_str());
    Vrn::TransferLimit::setMaxBytes(settings.maxTransferBytes);
    // Pinned keys of the game server's host and the supported orientations.
    Vrn::PlatformSettings::applyToPlatform(settings);
    Vrn::Host::prepareAudio();
    Vrn::Host::registerServices();
    Vrn::Host::registerGameDeployment(settings);
    Vrn::Host::installEngine();

    Watcher watcher;
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Vrn::StartUpCompleteNote>(
        Vrn::LifetimeCallback<void(const Vrn::StartUpCompleteNote&)>(
            [](Watcher&, const Vrn::StartUpCompleteNote&) {
                VRN_LOG_INFO("Start-up complete: INTERACTIVE");
                // Every layer has registered by now: what is still empty is said once.
                Vrn::logEmptyServiceEntries();
            },
            watcher));

    const bool headless = options.headless || !sg::SGEAGLView::hasDisplay();
    std::optional<Clock::time_point> deadline;
    if (options.seconds || headless) {
        const double seconds = options.seconds.value_or(Vrn::Host::kDefaultHeadlessSeconds);
        deadline = Clock::now() + std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
    }
    Vrn::Host::AppController controller(headless);
    HostLoop loop(controller, deadline);
    loop.setBetweenFrames(std::move(betweenFrames));
    controller.setRunLoopCheck([&loop] { return loop.check(); });

    controller.didFinishLaunching({});
    const bool launched = controller.glView() != nullptr;
    // Leaving ends the application: the engine pauses (and saves) before the process ends.
    controller.willTerminate();
    // Requests still pending (a server that never answers) are dropped and the transfer worker
    // joined now, while everything they touch is alive, not by the destruction of statics.
    Vrn::WebTransport::shutdown();
    const unsigned frames = controller.shutDownViews();
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(&watcher);
    if (!launched) return 1;
    VRN_LOG_INFO("Stopped after %u frames", frames);
    return 0;
}

}  // namespace

namespace Vrn::Host {

int hostMain(int argc, char** argv, std::function<bool()> betweenFrames)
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
    int status = 1;
    try {
        status = run(*options, std::move(betweenFrames));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestrin: %s\n", e.what());
    }
    Vrn::Host::AppController::releaseGameApplication();
    return status;
}

}  // namespace Vrn::Host
