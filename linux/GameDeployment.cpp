#include "GameDeployment.h"

namespace Vrn::Host {

ZODeployment gameDeployment(const PlatformSettings::Settings& settings)
{
    ZODeployment deployment;
    deployment.apiBaseUrl = settings.apiBaseUrl;
    deployment.staticAssetHost = settings.staticHostUrl;
    deployment.configHost = settings.configHostUrl;
    deployment.requestSaltPrefix = settings.requestSaltPrefix;
    deployment.requestSaltSuffix = settings.requestSaltSuffix;
    deployment.aliasSaltPrefix = settings.aliasSaltPrefix;
    deployment.aliasSaltSuffix = settings.aliasSaltSuffix;
    return deployment;
}

void registerGameDeployment(const PlatformSettings::Settings& settings)
{
    ZODeployment::setSource([deployment = gameDeployment(settings)] { return deployment; });
}

}  // namespace Vrn::Host
