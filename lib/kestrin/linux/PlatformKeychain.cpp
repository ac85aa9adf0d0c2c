#include "PlatformKeychain.h"

#include "common/PlatformIO.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include <nlohmann/json.hpp>

#include "AtomicFile.h"
#include "common/DLog.h"

namespace Vrn::PlatformUtils {
namespace {

using nlohmann::json;

std::mutex g_keychainMutex;

json loadLocked(const std::filesystem::path& path)
{
    bool movedAside = false;
    json stored = loadJsonObjectFile(path, movedAside);
    // Kept aside rather than overwritten by the next write.
    if (movedAside) VRN_LOG_WARN("keychain %s is unreadable; moved aside", path.c_str());
    return stored;
}

bool saveLocked(const std::filesystem::path& path, const json& values)
{
    const AtomicWriteResult written = writeFileAtomically(path, values.dump(), true);
    if (written.stage == AtomicWriteResult::CannotCreate) {
        VRN_LOG_WARN("cannot write the keychain in %s: %s", path.parent_path().c_str(), std::strerror(written.error));
    } else if (!written) {
        VRN_LOG_WARN("cannot write the keychain %s: %s", path.c_str(), std::strerror(written.error));
    }
    return static_cast<bool>(written);
}

}  // namespace

std::filesystem::path keychainPath()
{
    return std::filesystem::path(PlatformIO::appDirectory("XDG_DATA_HOME", ".local/share")) / "keychain.json";
}

std::string getKeychainString(const std::string& key)
{
    std::lock_guard lock(g_keychainMutex);
    const json values = loadLocked(keychainPath());
    const auto it = values.find(key);
    return it != values.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void setKeychainString(const std::string& key, const std::string& value)
{
    std::lock_guard lock(g_keychainMutex);
    const auto path = keychainPath();
    json values = loadLocked(path);
    values[key] = value;
    saveLocked(path, values);
}

}  // namespace Vrn::PlatformUtils
