#pragma once
// Where the platform hands the action and param of a picked home-screen shortcut or an opened
// local notification. The engine controller registers its launch-action rules; until then the
// pair is performed at once through the action performer.

#include <functional>
#include <string>

namespace Vrn::PlatformUtils {

using LaunchActionHandler = std::function<void(const std::string& action, const std::string& param)>;

// Empty restores the default.
void setLaunchActionHandler(LaunchActionHandler handler);
void deliverLaunchAction(const std::string& action, const std::string& param);

}  // namespace Vrn::PlatformUtils
