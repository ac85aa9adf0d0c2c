#pragma once
// Services that the foundation calls but that live in higher layers (the
// platform's console and crash reporter, the file cache). The higher layer
// registers itself here at start-up; until then the defaults below serve.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vrn {
class JsonMap;
class JsonArray;
}  // namespace Vrn

namespace Vrn::Hooks {

// Writes one log line to the platform's system log (the sink adds the line feed).
using ConsoleWriter = void (*)(const char* text);
// Hands a failed check to the crash-report bridge.
using AssertReporter = void (*)(const std::string& message, const char* file, uint64_t line);
// Full path of a file known to the file cache, or an empty string.
using FileFullPath = std::string (*)(std::string_view name);
// Reads a file of the file cache whole; false when unknown or unreadable.
using FileReader = bool (*)(std::string& out, std::string_view name);
// Deletes the cached copy of a file of the file cache; false when there is none.
using FileRemover = bool (*)(std::string_view name);
// A section of the configuration set; take also drops it from the set.
using ConfigMapReader = JsonMap (*)(const std::string& name, bool optional, bool take);
using ConfigArrayReader = JsonArray (*)(const std::string& name, bool optional, bool take);
// The engine controller's save-game object.
using SaveGameAccess = JsonMap& (*)();
// Seconds of a duration text such as "1d2h30m15" (Vrn::parseDurationString of the game).
using DurationParser = int32_t (*)(std::string_view text);
// The file cache's running total of cached bytes.
using FileCacheTotal = int64_t (*)();
// The platform's user defaults: a stored string (the default when nothing is stored), and
// storing one value.
using UserDefaultStringGetter = std::string (*)(const std::string& key, const std::string& defaultValue);
using UserDefaultIntGetter = int (*)(const std::string& key, int defaultValue);
using UserDefaultBoolGetter = bool (*)(const std::string& key, bool defaultValue);
using UserDefaultStringSetter = void (*)(const std::string& key, const std::string& value);
using UserDefaultIntSetter = void (*)(const std::string& key, int value);
using UserDefaultBoolSetter = void (*)(const std::string& key, bool value);
// Starts content-error reporting of the crash-report bridge.
using CrashReportStarter = void (*)();
// Tells the crash-report bridge the engine's new loading state.
using LoadingStateListener = void (*)(int state);
// The device locale record, six strings (see Vrn::LocalDataManager); raises when the platform has none.
using PlatformLocale = std::vector<std::string> (*)();

struct Registry {
    ConsoleWriter consoleLog = nullptr;     // default: standard error
    AssertReporter reportAssert = nullptr;  // default: nothing
    FileFullPath fileFullPath = nullptr;    // default: no file is known
    FileReader readFile = nullptr;          // default: nothing can be read
    DurationParser parseDuration = nullptr; // default: none (reading a duration text fails)
    FileCacheTotal fileCacheSize = nullptr; // default: 0
    FileRemover removeFile = nullptr;       // default: nothing is deleted
    ConfigMapReader configMap = nullptr;    // default: no sections
    ConfigArrayReader configArray = nullptr;
    SaveGameAccess saveGameJson = nullptr;  // default: none
    UserDefaultStringGetter getUserDefaultString = nullptr;  // default: the given default
    UserDefaultIntGetter getUserDefaultInt = nullptr;        // default: read through the string getter
    UserDefaultBoolGetter getUserDefaultBool = nullptr;      // default: read through the int getter
    UserDefaultStringSetter setUserDefaultString = nullptr;  // default: nothing is stored
    UserDefaultIntSetter setUserDefaultInt = nullptr;
    UserDefaultBoolSetter setUserDefaultBool = nullptr;
    CrashReportStarter startContentReporting = nullptr;  // default: nothing
    LoadingStateListener loadingStateChanged = nullptr;  // default: nothing
    PlatformLocale platformLocale = nullptr;  // default: en_US
};

// The process-wide registry. Set entries during start-up, on the main thread.
Registry& registry();

}  // namespace Vrn::Hooks
