#include "PlatformLaunchAction.h"

#include "core/EngineController.h"

namespace Vrn::PlatformUtils {

namespace {
LaunchActionHandler& handler()
{
    static LaunchActionHandler h;
    return h;
}
}  // namespace

void setLaunchActionHandler(LaunchActionHandler h) { handler() = std::move(h); }

void deliverLaunchAction(const std::string& action, const std::string& param)
{
    if (handler())
        handler()(action, param);
    else
        EngineController::getInstance().performNotificationAction(action, param);
}

}  // namespace Vrn::PlatformUtils
