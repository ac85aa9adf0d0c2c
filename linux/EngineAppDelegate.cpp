#include "EngineAppDelegate.h"

#include <algorithm>

#include "PlatformUtils.h"
#include "base/Director.h"
#include "biz/BizIntEventTracker.h"
#include "common/DLog.h"
#include "common/Tracking.h"
#include "core/EngineController.h"
#include "core/GameInterface.h"
#include "core/SaveFlow.h"
#include "core/ServicePlatform.h"
#include "platform/linux/Application.h"
#include "platform/linux/DirectorCaller.h"
#include "platform/linux/EAGLView.h"
#include "platform/linux/GLView.h"
#include "platform/linux/GLViewImpl.h"

namespace Vrn::Host {

namespace {

void trackLaunchedWithNotification(const std::string& type, const JsonMap& names)
{
    BizIntEventTracker::instance().trackEvent("launchedWithNotification", type, 0,
                                              Tracking::taxonomyFields("modal", "Notifications", "", "", "", ""),
                                              names, JsonMap(), JsonMap());
}

sg::Application* application()
{
    return sg::Application::getInstance();
}

}  // namespace

std::string payloadValue(const Payload& payload, const std::string& key)
{
    const auto found = payload.find(key);
    return found == payload.end() ? std::string() : found->second;
}

EngineAppDelegate::EngineAppDelegate(bool headless) : m_headless(headless) {}

EngineAppDelegate::~EngineAppDelegate()
{
    shutDownViews();
}

// --- launch ---

bool EngineAppDelegate::didFinishLaunching(const LaunchPayloads& options)
{
    if (!createViews()) return false;
    handleLaunchNotification(options);
    startStoreObserver();
    runApplication();
    return true;
}

bool EngineAppDelegate::createViews()
{
    // The application's context attributes; the view always draws RGBA8 with a combined 24-bit
    // depth and 8-bit stencil buffer, whatever they ask.
    if (sg::Application* app = application()) app->prepareContextAttributes();
    const auto backend = m_headless ? sg::SGEAGLView::Backend::Headless : sg::SGEAGLView::Backend::Window;
    auto native = sg::SGEAGLView::viewWithFrame(sg::Rect(0, 0, kViewWidth, kViewHeight), sg::kEAGLColorFormatRGBA8,
                                                sg::kGLDepth24Stencil8OES, false, nullptr, false, 0, backend);
    if (!native) {
        VRN_LOG_ERROR("No OpenGL ES 2 surface could be made");
        return false;
    }
    VRN_LOG_INFO("Drawing %s, %dx%d", m_headless ? "off-screen" : "in a window", native->getWidth(),
                 native->getHeight());
    m_view = sg::GLViewImpl::createWithNativeView(std::move(native));
    sg::Director::getInstance()->setGLView(m_view);
    return true;
}

void EngineAppDelegate::handleLaunchNotification(const LaunchPayloads& options)
{
    if (options.remoteNotification) {
        trackRemoteNotification(*options.remoteNotification);
        return;
    }
    if (!options.localNotification) return;
    const Payload& userInfo = *options.localNotification;
    trackLaunchedWithNotification(getNotificationType(userInfo), Tracking::nameFields({}));
    const std::string action = payloadValue(userInfo, "action");
    if (action.empty()) return;
    EngineController::getInstance().setPendingNotificationAction(action, payloadValue(userInfo, "param"));
}

void EngineAppDelegate::startStoreObserver()
{
    // The store has no products or transactions on this platform yet: nothing is delivered.
}

void EngineAppDelegate::runApplication()
{
    sg::Application* app = application();
    if (!app) return;
    app->setRunLoopCheck(m_runLoopCheck);
    app->run();
    app->setRunLoopCheck(nullptr);
}

unsigned EngineAppDelegate::shutDownViews()
{
    if (!m_view) return 0;
    sg::Director* director = sg::Director::getInstance();
    const unsigned frames = director->getTotalFrames();
    m_view->retain();
    if (director->getGLView() == m_view) director->setGLView(nullptr);
    m_view->shutDown();
    m_view = nullptr;
    return frames;
}

// --- lifecycle ---

void EngineAppDelegate::willResignActive()
{
    if (sg::Application* app = application()) app->onEnterBackground();
}

void EngineAppDelegate::didEnterBackground()
{
    if (sg::Application* app = application()) app->onEnterBackground();
}

void EngineAppDelegate::willEnterForeground()
{
    if (sg::Application* app = application()) app->onEnterForeground();
}

void EngineAppDelegate::didBecomeActive()
{
    if (sg::Application* app = application()) app->onEnterForeground();
}

void EngineAppDelegate::willTerminate()
{
    if (sg::Application* app = application()) app->onEnterBackground();
}

void EngineAppDelegate::didReceiveMemoryWarning()
{
    SaveFlow::getInstance().onMemoryWarning();
}

void EngineAppDelegate::enterBackground()
{
    if (m_background) return;
    if (m_active) willResignActive();
    m_active = false;
    m_background = true;
    didEnterBackground();
}

void EngineAppDelegate::returnToForeground()
{
    if (!m_background) return;
    m_background = false;
    willEnterForeground();
    m_active = true;
    didBecomeActive();
}

void EngineAppDelegate::focusChanged(bool focused)
{
    if (m_background || focused == m_active) return;
    m_active = focused;
    if (focused)
        didBecomeActive();
    else
        willResignActive();
}

int EngineAppDelegate::interfaceOrientationFor(int deviceOrientation)
{
    switch (deviceOrientation) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 4;  // the two landscape orientations swap
    case 4: return 3;
    default: return 0;
    }
}

void EngineAppDelegate::orientationChanged(int deviceOrientation)
{
    const int orientation = interfaceOrientationFor(deviceOrientation);
    if (orientation != 0) EngineController::getInstance().onOrientationChanged(orientation);
}

// --- notifications ---

std::string EngineAppDelegate::getNotificationType(const Payload& userInfo)
{
    for (const char* key : {"notificationID", "bid", "nid"})
        if (const auto found = userInfo.find(key); found != userInfo.end()) return found->second;
    return {};
}

void EngineAppDelegate::trackRemoteNotification(const Payload& payload)
{
    const auto type = payload.find("notificationType");
    if (type == payload.end()) return;
    std::vector<std::string> namesThenValues(5);
    for (int i = 1; i <= 5; ++i) namesThenValues.push_back(payloadValue(payload, "custom_" + std::to_string(i)));
    trackLaunchedWithNotification(type->second, Tracking::nameFields(namesThenValues));
}

void EngineAppDelegate::didReceiveLocalNotification(const Payload& userInfo, ApplicationState state)
{
    if (state == ApplicationState::Inactive)
        trackLaunchedWithNotification(getNotificationType(userInfo), Tracking::nameFields({}));
    const std::string action = payloadValue(userInfo, "action");
    if (action.empty()) return;
    EngineController::getInstance().performNotificationAction(action, payloadValue(userInfo, "param"));
}

void EngineAppDelegate::didReceiveRemoteNotification(const Payload& payload, ApplicationState state)
{
    if (state == ApplicationState::Inactive) trackRemoteNotification(payload);
}

std::string EngineAppDelegate::cleanPushToken(const std::string& tokenDescription)
{
    std::string token = tokenDescription;
    std::erase_if(token, [](char c) { return c == '<' || c == '>' || c == ' '; });
    return token;
}

void EngineAppDelegate::didRegisterForRemoteNotifications(const std::string& tokenDescription)
{
    const std::string token = cleanPushToken(tokenDescription);
    PlatformUtils::setUserDefaultString("push_token", token);
    ServicePlatform::synchronizeUserDefaults();
    EngineController::getInstance().onDeviceToken(token);
}

// --- opened links ---

std::string EngineAppDelegate::bundleIdentifier() const
{
    return GameInterface::hasInstance() ? GameInterface::getInstance().getBundleId() : std::string();
}

bool EngineAppDelegate::handleOpenURL(const std::string& url)
{
    if (url.rfind("fb", 0) == 0) return facebookOpenUrl(url, {});
    return EngineController::getInstance().handleOpenUrl(url);
}

bool EngineAppDelegate::openURL(const std::string& url, const std::string& sourceApplication)
{
    if (url.rfind("fb", 0) == 0) return facebookOpenUrl(url, sourceApplication);
    const std::string bundle = bundleIdentifier();
    if (!bundle.empty() && url.rfind(bundle, 0) == 0) return googleHandleUrl(url, sourceApplication);
    return EngineController::getInstance().handleOpenUrl(url);
}

}  // namespace Vrn::Host
