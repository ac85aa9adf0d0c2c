#pragma once
// Fills the engine core's services that this platform provides (HTTP transfers, web view, links,
// review prompt, push registration, orientation, idle timer, user defaults, free disk space,
// asynchronous results, the memory-warning overlay), installs this platform's answers to the
// device questions and the application's version, and registers the screen layer with this
// platform's exit operation.

namespace Vrn::PlatformUtils {

void registerEngineServices();

}  // namespace Vrn::PlatformUtils
