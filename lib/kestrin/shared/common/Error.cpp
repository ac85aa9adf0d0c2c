#include "common/Error.h"

#include <cstdlib>

#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "common/PlayEffect.h"
#include "common/Tracking.h"

namespace Vrn::Error {

namespace {

const std::string kFile = __FILE__;
constexpr int kLastHopeLine = 35;
constexpr int kReentrancyLine = 41;
constexpr int kErrorLine = 90;

bool g_inError = false;
bool g_lastHope = false;
Handler g_handler;

// The status code and request type of a lost connection, for its tracking event.
struct Connect {
    int statusCode;
    std::string requestType;
};

struct Texts {
    std::string screen;  // localised
    std::string report;  // en_US
};

Texts messageTexts(const std::string& message)
{
    auto& local = LocalDataManager::getInstance();
    if (!local.hasToken(message)) return {message, message};
    return {local.localize(message), local.defaultText(message)};
}

void track(const std::string& title, const std::string& report, const Connect* connect, bool reentrant)
{
    Tracking::EventTracker* tracker = Tracking::tracker();
    if (!tracker) return;
    const JsonMap taxonomy = Tracking::taxonomyFields("", title, "", "", "", report);
    if (connect) {
        const JsonMap names = Tracking::nameFields(
            {"statusCode", "requestType", "", "", "", std::to_string(connect->statusCode), connect->requestType, "", "", ""});
        tracker->trackEvent("modal", "error", reentrant ? 0 : -1, taxonomy, names, JsonMap(), JsonMap());
    } else {
        tracker->trackEvent("modal", "error", 0, taxonomy, JsonMap(), JsonMap(), JsonMap());
    }
}

void handle(const std::string& title, const std::string& message, const Connect* connect)
{
    if (g_lastHope) {
        Log::internalLog(Log::Error, kFile, kLastHopeLine, "Last-hope tracking failed.");
        std::exit(1);
    }
    if (g_inError) {
        Log::internalLog(Log::Error, kFile, kReentrancyLine,
                         "Blocking reentrancy; game is not recoverable. Tracking and exiting.");
        g_lastHope = true;
        try {
            std::string report = message;
            try {
                report = messageTexts(message).report;
            } catch (const std::exception&) {
                // The message itself is reported when the texts cannot be read.
            }
            track("Reentrant: " + title, report, connect, true);
            if (Tracking::EventTracker* tracker = Tracking::tracker()) tracker->sendNow();
        } catch (...) {
            handle(title, message, connect);  // last hope failed: exits at once
        }
        std::exit(1);
    }
    g_inError = true;

    try {
        Services& engine = services();
        if (engine.stopGameTime) engine.stopGameTime();

        const Texts texts = messageTexts(message);
        Log::internalLog(Log::Error, kFile, kErrorLine, "%s: %s", title.c_str(), texts.report.c_str());
        track(title, texts.report, connect, false);

        if (g_handler) {
            g_handler(title, texts.screen);
            return;
        }

        if (engine.showAlert) {
            auto& local = LocalDataManager::getInstance();
            const std::string titleText = local.hasToken(title) ? local.localize(title) : title;
            engine.showAlert(titleText, texts.screen, [] {
                if (services().restartEngine) services().restartEngine();
            }, 1);
        }
        Notif::NC<Notif::Generic>::instance().post(PlayEffect{"cancelTapped"});
        if (engine.addServerAttempt) engine.addServerAttempt();
    } catch (const std::exception&) {
        handle(title, message, connect);
    }
}

}  // namespace

void showError(const std::string& title, const std::string& message)
{
    handle(title, message, nullptr);
}

void showException(const std::exception& exception, const std::string& title)
{
    showError(title, exception.what());
}

void showConnectError()
{
    showError("ENGINE_CONNECT_ERROR_TITLE", "ENGINE_CONNECT_ERROR");
}

void showConnectError(int statusCode, const std::string& requestType, const std::string& message)
{
    const Connect connect{statusCode, requestType};
    handle("ENGINE_CONNECT_ERROR_TITLE", message.empty() ? "ENGINE_CONNECT_ERROR" : message, &connect);
}

void setErrorHandler(Handler handler)
{
    g_handler = std::move(handler);
}

void clearReentrancy()
{
    g_inError = false;
    g_lastHope = false;
}

bool isInError()
{
    return g_inError;
}

bool isLastHope()
{
    return g_lastHope;
}

Services& services()
{
    static Services engine;
    return engine;
}

}  // namespace Vrn::Error
