#include "platform/linux/BundleDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace sg {

namespace {

std::string findBundleDirectory() {
    if (const char* env = std::getenv("KESTRIN_BUNDLE_DIR"); env && *env) {
        std::string path = env;
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        return path;
    }
    std::error_code ec;
    auto dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    for (int level = 0; !ec && level < 6 && !dir.empty(); ++level) {
        const auto candidate = dir / "resources";
        if (std::filesystem::is_directory(candidate, ec)) return candidate.string();
        if (dir == dir.root_path()) break;
        dir = dir.parent_path();
    }
    return std::filesystem::current_path(ec).string() + "/resources";
}

}  // namespace

const std::string& bundleDirectory() {
    static const std::string path = findBundleDirectory();
    return path;
}

}  // namespace sg
