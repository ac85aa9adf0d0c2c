#pragma once
// Fills the engine core's services that this platform provides (web view, idle timer, user
// defaults flush, free disk space, asynchronous results).

namespace Vrn::PlatformUtils {

void registerEngineServices();

}  // namespace Vrn::PlatformUtils
