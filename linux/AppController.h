#pragma once
// The game's application delegate on Linux, on top of the engine's: its launch creates the game's
// application object (and with it the game object) before the engine's launch, reusing the one a
// background fetch made first; it runs background fetches (counted in "BACKGROUND_FETCH" in the
// file cache, a content-pack check, the completion once after 25 seconds of keep-alive ticks),
// hands home-screen shortcuts to the engine controller and keeps the customer-support service's
// notifications from the engine. Customer support, install tracking, attribution and public-key
// pinning have no layer on this platform. Owns the process-wide game application object.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "EngineAppDelegate.h"

namespace Vrn {
class ZOAppDelegate;
class ZOGame;
}

namespace Vrn::Host {

class AppController : public EngineAppDelegate {
public:
    // Microseconds of the system clock.
    using Clock = std::function<int64_t()>;
    // Calls the function once after the delay in seconds, on the main thread.
    using Delayer = std::function<void(double seconds, std::function<void()> call)>;
    // The fetch's completion with the platform's result (0: new data).
    using FetchCompletion = std::function<void(int result)>;
    // The content-pack check a fetch starts on the game object.
    using ContentPackCheck = std::function<void(ZOGame& game)>;

    static constexpr int kAllOrientations = 30;
    static constexpr int64_t kFetchKeepAliveMicros = 25'000'000;
    static constexpr double kFetchTickSeconds = 1.0;
    static constexpr const char* kFetchCounterFile = "BACKGROUND_FETCH";

    // The default clock is the system clock, the default delayer the director's scheduler and
    // the default check the game object's.
    explicit AppController(bool headless, Clock clock = {}, Delayer delayer = {}, ContentPackCheck check = {});
    ~AppController() override;

    // The process-wide game application object: null until the first launch or fetch makes it.
    static ZOAppDelegate* gameApplication();
    static ZOAppDelegate& obtainGameApplication();
    // Ends the game application object (the process is leaving).
    static void releaseGameApplication();

    // Launch, in order: background fetch support, pinning, the game application object, the
    // engine's launch. Always true.
    bool didFinishLaunching(const LaunchPayloads& options) override;
    void initializePinning();
    int supportedOrientationsForWindow() const { return kAllOrientations; }

    // Background fetch: counts it, starts the content-pack check and completes after the
    // keep-alive ticks.
    void performFetch(FetchCompletion completion);
    // The counter file's path (in the file cache's folder).
    static std::filesystem::path fetchCounterPath();
    // Adds one to the counter file (created holding 0 first); false when it cannot be written.
    static bool countFetch(const std::filesystem::path& path);
    int64_t bgFetchStart() const { return m_bgFetchStart; }
    void setBgFetchStart(int64_t micros) { m_bgFetchStart = micros; }

    // A home-screen shortcut's "action" and "param" (empty when absent) go to the engine.
    void performActionForShortcutItem(const Payload& userInfo);

    // The customer-support service's notifications ("origin" "helpshift") stay from the engine.
    void didReceiveLocalNotification(const Payload& userInfo, ApplicationState state) override;
    void didReceiveRemoteNotification(const Payload& payload, ApplicationState state) override;
    static bool isSupportNotification(const Payload& payload);

private:
    void bgFetchTimer(FetchCompletion completion);

    Clock m_clock;
    Delayer m_delay;
    ContentPackCheck m_checkContentPacks;
    int64_t m_bgFetchStart = 0;
};

}  // namespace Vrn::Host
