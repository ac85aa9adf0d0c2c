#include "core/ServicePlatform.h"

#include "common/Hooks.h"

namespace Vrn::ServicePlatform {

namespace {
// No stored value reads as this text.
const std::string kAbsent("\x01" "absent" "\x01");
}  // namespace

Registry& registry()
{
    static Registry r;
    return r;
}

bool getUserDefaultBool(const std::string& key, bool defaultValue)
{
    if (registry().getUserDefaultBool) return registry().getUserDefaultBool(key, defaultValue);
    const auto getter = Hooks::registry().getUserDefaultString;
    if (!getter) return defaultValue;
    const std::string text = getter(key, kAbsent);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return defaultValue;
}

void setUserDefaultBool(const std::string& key, bool value)
{
    if (registry().setUserDefaultBool) {
        registry().setUserDefaultBool(key, value);
        return;
    }
    if (const auto setter = Hooks::registry().setUserDefaultBool)
        setter(key, value);
    else if (const auto text = Hooks::registry().setUserDefaultString)
        text(key, value ? "true" : "false");
}

void synchronizeUserDefaults()
{
    if (registry().synchronizeUserDefaults) registry().synchronizeUserDefaults();
}

JsonMap appConfig()
{
    return registry().appConfig ? registry().appConfig() : JsonMap();
}

}  // namespace Vrn::ServicePlatform
