#pragma once
// Fills the engine core's services that this platform provides (web view, idle timer, user
// defaults flush, free disk space, asynchronous results), installs this platform's answers to
// the device questions and the application's version, and registers the screen layer with this
// platform's exit operation.

namespace Vrn::PlatformUtils {

void registerEngineServices();

}  // namespace Vrn::PlatformUtils
