#pragma once
// Where the platform hands the action and param of a picked home-screen shortcut or an opened
// local notification. By default the pair goes to the engine controller, which performs it only
// when the configuration's "SafeAction" lists its name and holds an early one until start-up
// completes; a test may put its own handler in between.

#include <functional>
#include <string>

namespace Vrn::PlatformUtils {

using LaunchActionHandler = std::function<void(const std::string& action, const std::string& param)>;

// Empty restores the default.
void setLaunchActionHandler(LaunchActionHandler handler);
void deliverLaunchAction(const std::string& action, const std::string& param);

}  // namespace Vrn::PlatformUtils
