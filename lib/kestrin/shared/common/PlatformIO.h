#pragma once
// Whole-file reads, directory listings and the two roots of file access: the read-only
// application bundle and the writable cache directory "filesCache".

#include <cstdint>
#include <functional>
#include <string>

namespace Vrn::PlatformIO {

// Reads the whole file into out; false (out empty) for an empty path, an unreadable or empty file.
bool getDataFromPath(std::string& out, const std::string& path);

// Calls fn with the bare name of every entry not starting with '.'; raises an assertion when the
// directory cannot be opened.
void listDirectory(const std::string& path, const std::function<void(const std::string&)>& fn);
void listBundle(const std::function<void(const std::string&)>& fn);

// The application bundle: $KESTRIN_BUNDLE_DIR, else the nearest folder beside or above the
// running program that is a build's "content/bundle" (generated files with the committed ones
// linked in) or a "resources" folder. No trailing separator.
std::string getBundlePath();

// The per-user caches directory + "/filesCache" (created, and moved from the earlier place under
// the per-user data directory when only that exists). No trailing separator.
std::string getCachePath();

// This application's folder under an XDG base directory: "$VAR/kestrin" when the variable holds an
// absolute path, else "$HOME/<homeFallback>/kestrin" ("/tmp" standing in for a missing home).
std::string appDirectory(const char* xdgVariable, const char* homeFallback);

// Whole seconds since 1970 of the file's last change; 0 when it cannot be read.
int64_t getModificationTime(const std::string& path);

namespace detail {
// Moves legacy to cache when something is at legacy, then creates cache (failures ignored).
void prepareCachePath(const std::string& legacy, const std::string& cache);
}  // namespace detail

}  // namespace Vrn::PlatformIO
