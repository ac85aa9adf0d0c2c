#include "PlatformKeychain.h"

#include "common/PlatformIO.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include <nlohmann/json.hpp>

#include "AtomicFile.h"
#include "PlatformUtils.h"
#include "common/DLog.h"

namespace Vrn::PlatformUtils {
namespace {

using nlohmann::json;

std::mutex g_keychainMutex;

json loadLocked(const std::filesystem::path& path, JsonFileLoad& load)
{
    json stored = loadJsonObjectFile(path, load);
    // Kept aside rather than overwritten by the next write.
    if (load.status == JsonFileLoad::MovedAside) VRN_LOG_WARN("keychain %s is damaged; moved aside", path.c_str());
    if (load.status == JsonFileLoad::Unreadable)
        VRN_LOG_ERROR("cannot read the keychain %s: %s", path.c_str(), std::strerror(load.error));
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

KeychainLookup lookupKeychainString(const std::string& key)
{
    KeychainLookup found;
    {
        std::lock_guard lock(g_keychainMutex);
        const auto path = keychainPath();
        JsonFileLoad load;
        const json values = loadLocked(path, load);
        found.keychainReadable = static_cast<bool>(load);
        std::error_code ec;
        found.keychainDamaged =
            load.status == JsonFileLoad::MovedAside || std::filesystem::exists(path.string() + ".corrupt", ec);
        const auto it = values.find(key);
        if (it != values.end() && it->is_string() && !it->get_ref<const std::string&>().empty()) {
            found.value = it->get<std::string>();
            found.source = KeychainLookup::Keychain;
            return found;
        }
    }
    found.value = getUserDefaultString(key, "");
    if (!found.value.empty()) found.source = KeychainLookup::Mirror;
    return found;
}

std::string getKeychainString(const std::string& key)
{
    return lookupKeychainString(key).value;
}

void setKeychainString(const std::string& key, const std::string& value)
{
    {
        std::lock_guard lock(g_keychainMutex);
        const auto path = keychainPath();
        JsonFileLoad load;
        json values = loadLocked(path, load);
        if (load) {
            values[key] = value;
            saveLocked(path, values);
        } else {
            VRN_LOG_ERROR("the keychain %s is left as it is; \"%s\" is kept in the user defaults only", path.c_str(),
                          key.c_str());
        }
    }
    setUserDefaultString(key, value);
}

}  // namespace Vrn::PlatformUtils
