#pragma once
// The application object: the process-wide object through which the platform starts the
// engine, reports the lifecycle and asks for the frame interval, the user's language and the
// device kind. On Linux its run loop paces the frames with the frame timer.

#include <functional>
#include <string>

namespace sg {

enum class LanguageKind : int {
    English = 0,
    Chinese = 1,
    French = 2,
    Italian = 3,
    German = 4,
    Spanish = 5,
    Dutch = 6,
    Russian = 7,
    Korean = 8,
    Japanese = 9,
    Hungarian = 10,
    Portuguese = 11,
    Arabic = 12,
    Norwegian = 13,
    Polish = 14,
    Turkish = 15,
    Ukrainian = 16,
    Romanian = 17,
};

enum class PlatformKind : int { Phone = 4, Tablet = 5 };

class ApplicationProtocol {
public:
    virtual ~ApplicationProtocol();
    virtual bool onLaunchFinished() = 0;
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;
    virtual void setAnimationInterval(double seconds) = 0;
    virtual void prepareContextAttributes() {}
    virtual LanguageKind currentLanguage() = 0;
    virtual const char* currentLanguageCode() = 0;
    virtual PlatformKind targetPlatform() = 0;
    virtual bool openUrl(const std::string& url) = 0;
};

class Application : public ApplicationProtocol {
public:
    Application();
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The current application object, or null before one exists.
    static Application* getInstance();

    // Launches (onLaunchFinished) and, when that succeeds, runs frames until the GL view asks
    // to close, the frame timer is stopped or the run-loop check says stop. Always 0.
    int run();
    // Asked before every screen refresh, also while the director is paused (the host's events
    // and signals); false ends the run loop. Empty: none.
    void setRunLoopCheck(std::function<bool()> check) { runLoopCheck_ = std::move(check); }

    bool onLaunchFinished() override { return false; }
    void onEnterBackground() override {}
    void onEnterForeground() override {}
    // Forwards to the frame timer.
    void setAnimationInterval(double seconds) override;
    LanguageKind currentLanguage() override;
    // Two-letter code in a shared 3-byte buffer (empty when the code does not fit).
    const char* currentLanguageCode() override;
    PlatformKind targetPlatform() override { return PlatformKind::Phone; }
    // Hands the URL to the desktop's opener (no shell involved); true when it was started.
    bool openUrl(const std::string& url) override;
    virtual void platformHook() {}

    // The time between frames last asked for.
    virtual void setFrameInterval(double seconds);
    double getFrameInterval() const { return frameInterval_; }

    // The language code of the user's preferred language ("de" for "de_AT.UTF-8"; the
    // environment's LANGUAGE, LC_ALL, LC_MESSAGES, LANG in that order).
    static std::string preferredLanguageCode();
    static LanguageKind languageKindForCode(const std::string& code);

private:
    double frameInterval_ = 1.0 / 60.0;
    std::function<bool()> runLoopCheck_;
};

// Operating-system version tests of the phone platform; their answers are computed once. On
// Linux there is no foundation version: it reads as 0 and both tests are false.
double foundationVersionFloor();
bool isIOS9();
bool isIOS10OrLater();
bool isAtLeastIOS10();
// The version tests for a given floored foundation version.
bool isIOS9Version(double flooredVersion);
bool isIOS10OrLaterVersion(double flooredVersion);

}  // namespace sg
