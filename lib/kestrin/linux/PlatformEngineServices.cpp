#include "PlatformEngineServices.h"

#include "PlatformDevice.h"
#include "PlatformKeychain.h"
#include "PlatformWebView.h"
#include "common/DeviceStats.h"
#include "core/AliasStore.h"
#include "core/EngineServices.h"
#include "core/RunInfo.h"
#include "PlatformUtils.h"
#include "view/ScreenServices.h"

namespace Vrn::PlatformUtils {

void registerEngineServices()
{
    auto& services = engineServices();
    services.showWebView = [](const std::string& url) { showWebView(url); };
    services.setWebViewClosedCallback = [](std::function<void()> callback) {
        setWebViewClosedCallback(std::move(callback));
    };
    // No screen lock to hold off and nothing buffered in the user defaults (every change is
    // written at once); no platform results arrive asynchronously.
    services.disableIdleTimer = [] {};
    services.enableIdleTimer = [] {};
    services.synchronizeUserDefaults = [] {};
    services.processAsyncResults = [] {};
    services.freeDiskSpace = [] {
        const uint64_t free = DeviceStats::freeDiskSpace();
        return free == 0 ? int64_t(-1) : static_cast<int64_t>(free);
    };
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
