#include "AppController.h"

#include <chrono>
#include <fstream>

#include "AtomicFile.h"
#include "ZOAppDelegate.h"
#include "ZOGame.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "common/DLog.h"
#include "common/PlatformIO.h"
#include "core/EngineController.h"

namespace Vrn::Host {

namespace {

std::unique_ptr<ZOAppDelegate>& gameApplicationSlot()
{
    static std::unique_ptr<ZOAppDelegate> application;
    return application;
}

int64_t systemMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// One-shot calls on the director's scheduler, each under its own key.
void scheduleOnce(double seconds, std::function<void()> call)
{
    static int owner = 0;
    static uint64_t next = 0;
    const std::string key = "bgFetch" + std::to_string(next++);
    sg::Director::getInstance()->getScheduler()->scheduleCallback(
        [call = std::move(call)](float) { call(); }, &owner, static_cast<float>(seconds), 0, 0.0f, false, key);
}

// The number at the start of the text; 0 when it does not start with one.
uint64_t leadingCount(const std::string& text)
{
    uint64_t count = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        count = count * 10 + static_cast<uint64_t>(c - '0');
    }
    return count;
}

}  // namespace

AppController::AppController(bool headless, Clock clock, Delayer delayer, ContentPackCheck check)
    : EngineAppDelegate(headless),
      m_clock(clock ? std::move(clock) : Clock(systemMicros)),
      m_delay(delayer ? std::move(delayer) : Delayer(scheduleOnce)),
      m_checkContentPacks(check ? std::move(check) : ContentPackCheck([](ZOGame& game) { game.refreshContentPacks(); }))
{
}

AppController::~AppController() = default;

// --- the game application object ---

ZOAppDelegate* AppController::gameApplication()
{
    return gameApplicationSlot().get();
}

ZOAppDelegate& AppController::obtainGameApplication()
{
    auto& slot = gameApplicationSlot();
    if (!slot) slot = std::make_unique<ZOAppDelegate>();
    return *slot;
}

void AppController::releaseGameApplication()
{
    gameApplicationSlot().reset();
}

// --- launch ---

bool AppController::didFinishLaunching(const LaunchPayloads& options)
{
    // No scheduler wakes this platform for background fetches; the fetch runs when asked.
    VRN_LOG_INFO("Background fetch: unsupported");
    initializePinning();
    obtainGameApplication();
    EngineAppDelegate::didFinishLaunching(options);
    return true;
}

void AppController::initializePinning()
{
    // The web transport applies the run settings' pinned host and key hashes to its own
    // connections; nothing is pinned here.
}

// --- background fetch ---

std::filesystem::path AppController::fetchCounterPath()
{
    return std::filesystem::path(PlatformIO::getCachePath()) / kFetchCounterFile;
}

bool AppController::countFetch(const std::filesystem::path& path)
{
    const PlatformUtils::FileReadResult read = PlatformUtils::readFileWhole(path);
    if (read.status == PlatformUtils::FileReadResult::Failed) return false;
    if (read.status == PlatformUtils::FileReadResult::Missing &&
        !PlatformUtils::writeFileAtomically(path, "0\n", false))
        return false;
    // The new count replaces the file whole: a shorter number never keeps a longer one's tail.
    const uint64_t count = read ? leadingCount(read.text) : 0;
    return static_cast<bool>(PlatformUtils::writeFileAtomically(path, std::to_string(count + 1) + "\n", false));
}

void AppController::performFetch(FetchCompletion completion)
{
    VRN_LOG_INFO("Starting background fetch");
    m_bgFetchStart = m_clock();
    if (!countFetch(fetchCounterPath())) VRN_LOG_WARN("The background fetch could not be counted");
    m_checkContentPacks(obtainGameApplication().game());
    m_delay(kFetchTickSeconds, [this, completion = std::move(completion)]() mutable { bgFetchTimer(std::move(completion)); });
}

void AppController::bgFetchTimer(FetchCompletion completion)
{
    if (m_clock() - m_bgFetchStart < kFetchKeepAliveMicros) {
        VRN_LOG_INFO("Background fetch: TICK");
        m_delay(kFetchTickSeconds, [this, completion = std::move(completion)]() mutable { bgFetchTimer(std::move(completion)); });
        return;
    }
    VRN_LOG_INFO("Background fetch: FINISHED");
    if (completion) completion(0);
}

// --- shortcuts and notifications ---

void AppController::performActionForShortcutItem(const Payload& userInfo)
{
    EngineController::getInstance().performNotificationAction(payloadValue(userInfo, "action"),
                                                              payloadValue(userInfo, "param"));
}

bool AppController::isSupportNotification(const Payload& payload)
{
    return payloadValue(payload, "origin") == "helpshift";
}

void AppController::didReceiveLocalNotification(const Payload& userInfo, ApplicationState state)
{
    // The customer-support service has no layer here: its notifications go nowhere.
    if (isSupportNotification(userInfo)) return;
    EngineAppDelegate::didReceiveLocalNotification(userInfo, state);
}

void AppController::didReceiveRemoteNotification(const Payload& payload, ApplicationState state)
{
    if (isSupportNotification(payload)) return;
    EngineAppDelegate::didReceiveRemoteNotification(payload, state);
}

}  // namespace Vrn::Host
