#include "core/ServicePlatform.h"

#include "core/AppConfig.h"
#include "core/EngineServices.h"
#include "core/UserDefaults.h"

namespace Vrn::ServicePlatform {

Registry& registry()
{
    static Registry r;
    return r;
}

bool getUserDefaultBool(const std::string& key, bool defaultValue)
{
    if (registry().getUserDefaultBool) return registry().getUserDefaultBool(key, defaultValue);
    return UserDefaults::getBool(key, defaultValue);
}

void setUserDefaultBool(const std::string& key, bool value)
{
    if (registry().setUserDefaultBool) {
        registry().setUserDefaultBool(key, value);
        return;
    }
    UserDefaults::setBool(key, value);
}

void synchronizeUserDefaults()
{
    if (registry().synchronizeUserDefaults)
        registry().synchronizeUserDefaults();
    else if (engineServices().synchronizeUserDefaults)
        engineServices().synchronizeUserDefaults();
}

JsonMap appConfig()
{
    return registry().appConfig ? registry().appConfig() : AppConfig::get();
}

}  // namespace Vrn::ServicePlatform
