#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
// Compiled into every test binary. The process-wide services (file cache, user defaults, keychain,
// crash reports) live under the XDG directories: point them at a fresh folder of this test run,
// never at the user's home.
const bool kIsolatedHome = [] {
    std::string root = (std::filesystem::temp_directory_path() / "kestrin-tests-XXXXXX").string();
    if (!mkdtemp(root.data())) return false;
    for (const char* var : {"XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) {
        const std::string dir = root + "/" + var;
        std::filesystem::create_directories(dir);
        setenv(var, dir.c_str(), 1);
    }
    return true;
}();
}  // namespace
