#include "core/EngineServices.h"

#include "common/DLog.h"

namespace Vrn {

EngineServices& engineServices()
{
    static EngineServices services;
    return services;
}

void showRootViewController(std::shared_ptr<ViewController> controller)
{
    EngineServices& services = engineServices();
    if (services.setRootViewController) services.setRootViewController(std::move(controller));
    else VRN_LOG_ERROR("No root screen slot is registered with the engine services");
}

}  // namespace Vrn
