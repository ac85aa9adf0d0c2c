#pragma once
// The engine's platform delegate on Linux: what the platform hands the application (its launch,
// lifecycle changes, notifications, the push token, opened links, memory warnings) turned into
// calls on the scene engine's application object, the engine controller and the glue. Its launch
// builds the GL view (a GLFW window, or an off-screen surface without a display), hands it to the
// director, takes a launching notification, starts the store observer and runs the application's
// frame loop. The game's delegate derives from it. Owns the native view until the loop ends.

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace sg {
class GLViewImpl;
}

namespace Vrn::Host {

// The user information of a notification or shortcut, or a remote payload (UTF-8 texts).
using Payload = std::map<std::string, std::string>;

// What the application was launched with.
struct LaunchPayloads {
    std::optional<Payload> localNotification;   // its user information
    std::optional<Payload> remoteNotification;  // its payload
};

// The application's state when a notification arrives: Inactive means the user opened it.
enum class ApplicationState { Active = 0, Inactive = 1, Background = 2 };

class EngineAppDelegate {
public:
    // The surface of a phone held sideways, in points.
    static constexpr float kViewWidth = 960;
    static constexpr float kViewHeight = 640;
    // Interface orientations (landscape only is supported by the root view).
    static constexpr int kLandscapeMask = 24;

    explicit EngineAppDelegate(bool headless);
    virtual ~EngineAppDelegate();
    EngineAppDelegate(const EngineAppDelegate&) = delete;
    EngineAppDelegate& operator=(const EngineAppDelegate&) = delete;

    // Launch: the GL view and the director's view, the launching notification, the store
    // observer, then the application's run loop until the window closes or the loop is stopped.
    // False when no GL surface could be made.
    virtual bool didFinishLaunching(const LaunchPayloads& options);
    // The steps of the launch, in order.
    virtual bool createViews();
    void handleLaunchNotification(const LaunchPayloads& options);
    void startStoreObserver();
    virtual void runApplication();
    // Takes the view from the director and shuts it down; the frames drawn so far.
    unsigned shutDownViews();
    sg::GLViewImpl* glView() const { return m_view; }
    bool isHeadless() const { return m_headless; }

    // Lifecycle: one trip to the background resigns, then enters the background; one return
    // enters the foreground, then becomes active.
    virtual void willResignActive();
    virtual void didEnterBackground();
    virtual void willEnterForeground();
    virtual void didBecomeActive();
    virtual void willTerminate();
    virtual void didReceiveMemoryWarning();
    // The window's trips as the platform makes them: iconify resigns (unless focus already went)
    // and enters the background; restore enters the foreground and becomes active. Focus alone
    // resigns or becomes active while not in the background.
    void enterBackground();
    void returnToForeground();
    void focusChanged(bool focused);
    bool isInBackground() const { return m_background; }
    // Asked between frames of the run loop, also while paused; false ends it.
    void setRunLoopCheck(std::function<bool()> check) { m_runLoopCheck = std::move(check); }

    // Device orientation 1 to 4; face up, face down and unknown are ignored.
    void orientationChanged(int deviceOrientation);
    static int interfaceOrientationFor(int deviceOrientation);
    // What the root view allows (landscape left and right).
    virtual int supportedInterfaceOrientations() const { return kLandscapeMask; }

    // Notifications and the push token.
    virtual void didReceiveLocalNotification(const Payload& userInfo, ApplicationState state);
    virtual void didReceiveRemoteNotification(const Payload& payload, ApplicationState state);
    virtual void didRegisterForRemoteNotifications(const std::string& tokenDescription);
    void trackRemoteNotification(const Payload& payload);
    static std::string getNotificationType(const Payload& userInfo);
    // "<12ab 34cd>" -> "12ab34cd".
    static std::string cleanPushToken(const std::string& tokenDescription);

    // Opened links; the handler's answer is returned.
    virtual bool handleOpenURL(const std::string& url);
    virtual bool openURL(const std::string& url, const std::string& sourceApplication);

protected:
    // The application's bundle identifier (the game's, once it exists).
    virtual std::string bundleIdentifier() const;
    // The Facebook and Google sign-in layers' link handlers: neither has a layer on this
    // platform, so their links are not handled.
    virtual bool facebookOpenUrl(const std::string&, const std::string&) { return false; }
    virtual bool googleHandleUrl(const std::string&, const std::string&) { return false; }

private:
    bool m_headless;
    sg::GLViewImpl* m_view = nullptr;
    std::function<bool()> m_runLoopCheck;
    bool m_active = true;
    bool m_background = false;
};

// The value of a key, empty when absent.
std::string payloadValue(const Payload& payload, const std::string& key);

}  // namespace Vrn::Host
