#pragma once
// What the engine's services (sound, local notifications) need of the platform: user defaults
// read and written as booleans, the platform's application configuration and the scheduling of
// local notifications. The platform layer registers its functions at start-up; until then the
// user defaults go through the engine's user-default store and the rest does nothing.

#include <functional>
#include <string>

#include "common/JsonMap.h"

namespace Vrn {

class LocalNotification;

namespace ServicePlatform {

struct Registry {
    std::function<bool(const std::string& key, bool defaultValue)> getUserDefaultBool;
    std::function<void(const std::string& key, bool value)> setUserDefaultBool;
    std::function<void()> synchronizeUserDefaults;
    // The element of "AppConfig" for this platform (default: Vrn::AppConfig::get).
    std::function<JsonMap()> appConfig;
    std::function<void(const LocalNotification&)> scheduleLocalNotification;
    std::function<void()> cancelAllLocalNotifications;
};

Registry& registry();

bool getUserDefaultBool(const std::string& key, bool defaultValue);
void setUserDefaultBool(const std::string& key, bool value);
void synchronizeUserDefaults();
JsonMap appConfig();

}  // namespace ServicePlatform

}  // namespace Vrn
