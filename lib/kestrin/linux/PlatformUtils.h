#pragma once
// Platform functions the engine calls.

namespace Vrn::PlatformUtils {

// Writes the text and a line feed to the system log (standard error here).
void consoleLog(const char* text);

// Registers the platform's console writer and crash-report bridge with the foundation.
void registerFoundationHooks();

}  // namespace Vrn::PlatformUtils
