#pragma once
// Platform functions the engine calls.

#include <filesystem>
#include <string>

namespace Vrn {
class JsonMap;

// --- console and fatal errors ---
// Writes the text to the system log (standard error here) as one line: a line feed is added
// unless the text already ends with one.
void platformConsoleWrite(const char* text);
// Throws a std::runtime_error carrying the text (the last step of the engine's assertions).
[[noreturn]] void throwRuntimeError(const char* text);

}  // namespace Vrn

namespace Vrn::PlatformUtils {

// Registers the platform's console writer, crash-report bridge, file-cache total and user
// defaults with the foundation.
void registerFoundationHooks();

// The user defaults: a small persistent store of named values, kept as the JSON object
// "userdefaults.json" under $XDG_CONFIG_HOME/kestrin (default ~/.config/kestrin) and replaced
// atomically on every change. A store that exists but cannot be read gives the defaults and is
// never written over (the error is logged).
std::string getUserDefaultString(const std::string& key, const std::string& defaultValue);

// The process-wide description of this device ("device_id" from the keychain, "device_model",
// "os_type", "os_version", "locale", "language", "timezone_gmt_offset", "software_version"),
// built on first use and rebuilt when refresh is true. Never fails. A device id the keychain lost
// is recovered from its copy in the user defaults; "device_id" is empty (and logged) when the
// keychain cannot be read and no copy survives, rather than a new id replacing the player's.
JsonMap getDeviceInfo(bool refresh);
void setUserDefaultString(const std::string& key, const std::string& value);
// An integer, a bool (0 or 1) or a text holding a whole integer; the default otherwise.
int getUserDefaultInt(const std::string& key, int defaultValue);
void setUserDefaultInt(const std::string& key, int value);
// A bool or a number (true when not 0); the default otherwise.
bool getUserDefaultBool(const std::string& key, bool defaultValue);
void setUserDefaultBool(const std::string& key, bool value);

// Removes one value; removes every value (the whole store).
void removeUserDefault(const std::string& key);
void clearUserDefaults();

// The store's file, from the environment at the time of the call.
std::filesystem::path userDefaultsPath();

// Closes the application's window, which ends the run loop (nothing without a window).
void exitApplication();

}  // namespace Vrn::PlatformUtils
