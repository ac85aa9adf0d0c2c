#include "GameDeployment.h"

#include <nlohmann/json.hpp>

#include "AtomicFile.h"

namespace Vrn::Host {

ZODeployment gameDeployment(const PlatformSettings::Settings& settings, const nlohmann::json& file)
{
    ZODeployment deployment;
    deployment.apiBaseUrl = settings.apiBaseUrl;
    deployment.staticAssetHost = settings.staticHostUrl;
    deployment.configHost = settings.configHostUrl;
    deployment.requestSaltPrefix = settings.requestSaltPrefix;
    deployment.requestSaltSuffix = settings.requestSaltSuffix;
    deployment.aliasSaltPrefix = settings.aliasSaltPrefix;
    deployment.aliasSaltSuffix = settings.aliasSaltSuffix;
    const auto text = [&](const char* key) {
        const auto found = file.is_object() ? file.find(key) : file.end();
        return found != file.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    deployment.socialAppId = text("socialAppId");
    return deployment;
}

void registerGameDeployment(const PlatformSettings::Settings& settings)
{
    // The file was read whole a moment ago: a failure now leaves the identifiers off.
    PlatformUtils::JsonFileLoad load;
    const nlohmann::json file = PlatformUtils::loadJsonObjectFile(PlatformSettings::settingsPath(), load);
    ZODeployment::setSource([deployment = gameDeployment(settings, file)] { return deployment; });
}

}  // namespace Vrn::Host
