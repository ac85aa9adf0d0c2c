#include "PlatformEngineServices.h"

#include "MemoryWarningDisplay.h"
#include "PlatformDevice.h"
#include "PlatformFunctions.h"
#include "PlatformKeychain.h"
#include "PlatformLinks.h"
#include "PlatformPush.h"
#include "PlatformTransfers.h"
#include "PlatformWebView.h"
#include "core/ActionPerformer.h"
#include "core/AliasStore.h"
#include "core/EngineController.h"
#include "core/ScaledScene.h"
#include "core/EngineServices.h"
#include "core/RunInfo.h"
#include "PlatformUtils.h"
#include "view/ScreenServices.h"

namespace Vrn::PlatformUtils {

void registerEngineServices()
{
    registerTransfers();
    auto& services = engineServices();
    services.showWebView = [](const std::string& url) { openWebView(url); };
    services.setWebViewClosedCallback = [](std::function<void()> callback) {
        setWebViewClosedAction(std::move(callback));
    };
    // No screen lock to hold off and nothing buffered in the user defaults (every change is
    // written at once); no platform results arrive asynchronously.
    services.disableIdleTimer = [] {};
    services.enableIdleTimer = [] {};
    services.synchronizeUserDefaults = [] {};
    services.processAsyncResults = [] {};
    services.freeDiskSpace = [] { return getFreeDiskSpace(); };
    services.removeUserDefaults = [] { clearUserDefaults(); };
    services.isOrientationSupported = [](int orientation) { return isOrientationSupported(orientation); };
    // The engine controller receives the device token.
    services.registerForRemoteNotifications = [] {
        PlatformPush::instance().registerForPush(&EngineController::getInstance());
    };
    // The script actions' links, web pages and review prompt.
    auto& actions = ActionPerformer::services();
    actions.showWebView = [](const std::string& url) { openWebView(url); };
    actions.openUrl = [](const std::string& url) { openURL(url); };
    actions.canRequestReview = [] { return canRequestReview(); };
    actions.requestReview = [] { requestReview(); };
    // Every scaled scene carries the memory-warning overlay.
    ScaledScene::setOverlayMakers(nullptr, [] { return MemoryWarningDisplay::takeForScene(); });
    // The alias store keeps the known identities and the COPPA salt in the keychain too.
    auto& identity = Identity::AliasStore::services();
    identity.getKeychainString = [](const std::string& key) { return getKeychainString(key); };
    identity.setKeychainString = [](const std::string& key, const std::string& value) { setKeychainString(key, value); };
    // The device questions, and the application's version from the device description.
    DevicePlatform::install(&PlatformDevice::getInstance());
    RunInfo::setSoftwareVersionSource([] { return getDeviceInfo(false).getStringOr("software_version", ""); });
    // The screens: the exit prompt's confirm closes the window.
    registerScreenServices(&exitApplication);
}

}  // namespace Vrn::PlatformUtils
