#include "KeychainStorage.h"

#include <cstring>
#include <mutex>

#include <nlohmann/json.hpp>

#include "AtomicFile.h"
#include "PlatformUtils.h"
#include "common/DLog.h"
#include "common/PlatformIO.h"
#include "common/Random.h"

namespace Vrn {
namespace {

using nlohmann::json;
using PlatformUtils::JsonFileLoad;

std::recursive_mutex g_keychainMutex;

constexpr const char* kSaveGameIdKey = "saveGameId";
constexpr const char* kOpenIdKey = "openId";
// The key under which earlier versions kept the device's identifier.
constexpr const char* kEarlierDeviceIdKey = "device_id";

json loadLocked(const std::filesystem::path& path, JsonFileLoad& load)
{
    json stored = PlatformUtils::loadJsonObjectFile(path, load);
    // Kept aside rather than overwritten by the next write.
    if (load.status == JsonFileLoad::MovedAside) VRN_LOG_WARN("keychain %s is damaged; moved aside", path.c_str());
    if (load.status == JsonFileLoad::Unreadable)
        VRN_LOG_ERROR("cannot read the keychain %s: %s", path.c_str(), std::strerror(load.error));
    return stored;
}

bool saveLocked(const std::filesystem::path& path, const json& values)
{
    const auto written = PlatformUtils::writeFileAtomically(path, values.dump(), true);
    if (written.stage == PlatformUtils::AtomicWriteResult::CannotCreate) {
        VRN_LOG_WARN("cannot write the keychain in %s: %s", path.parent_path().c_str(), std::strerror(written.error));
    } else if (!written) {
        VRN_LOG_WARN("cannot write the keychain %s: %s", path.c_str(), std::strerror(written.error));
    }
    return static_cast<bool>(written);
}

bool usableId(const std::string& id)
{
    return !id.empty() && id != KeychainStorage::kZeroId;
}

}  // namespace

std::filesystem::path KeychainStorage::keychainPath()
{
    return std::filesystem::path(PlatformIO::appDirectory("XDG_DATA_HOME", ".local/share")) / "keychain.json";
}

KeychainStorage::Lookup KeychainStorage::lookup(const std::string& key)
{
    std::lock_guard lock(g_keychainMutex);
    Lookup found;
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
        found.source = Lookup::Keychain;
        return found;
    }
    // A value an earlier version kept in clear in the user defaults moves into the keychain.
    found.value = PlatformUtils::getUserDefaultString(key, "");
    if (found.value.empty()) return found;
    found.source = Lookup::Defaults;
    if (found.keychainReadable && setString(found.value, key)) {
        PlatformUtils::removeUserDefault(key);
        found.source = Lookup::MovedFromDefaults;
        VRN_LOG_INFO("keychain value \"%s\" moved out of the user defaults", key.c_str());
    }
    return found;
}

std::string KeychainStorage::stringForKey(const std::string& key)
{
    return lookup(key).value;
}

bool KeychainStorage::setString(const std::string& value, const std::string& key)
{
    std::lock_guard lock(g_keychainMutex);
    const auto path = keychainPath();
    JsonFileLoad load;
    json values = loadLocked(path, load);
    if (!load) {
        VRN_LOG_ERROR("the keychain %s is left as it is; \"%s\" is not kept", path.c_str(), key.c_str());
        return false;
    }
    values[key] = value;
    return saveLocked(path, values);
}

void KeychainStorage::removeKey(const std::string& key)
{
    std::lock_guard lock(g_keychainMutex);
    const auto path = keychainPath();
    JsonFileLoad load;
    json values = loadLocked(path, load);
    if (load && values.erase(key) > 0) saveLocked(path, values);
}

std::string KeychainStorage::appSpecificId()
{
    return StringUtils::makeUuid();
}

std::string KeychainStorage::saveGameId()
{
    std::lock_guard lock(g_keychainMutex);
    const Lookup found = lookup(kSaveGameIdKey);
    if (usableId(found.value)) return found.value;
    // The identifier of earlier versions stays the device's.
    if (const Lookup earlier = lookup(kEarlierDeviceIdKey); usableId(earlier.value) && found.keychainReadable) {
        if (setString(earlier.value, kSaveGameIdKey)) removeKey(kEarlierDeviceIdKey);
        return earlier.value;
    }
    if (!found.keychainReadable) {
        VRN_LOG_ERROR("no device id: the keychain %s cannot be read", keychainPath().c_str());
        return std::string();
    }
    // This platform has no identifier shared between one maker's applications: a random one serves.
    const std::string id = appSpecificId();
    std::error_code ec;
    const bool defaultsDamaged =
        std::filesystem::exists(PlatformUtils::userDefaultsPath().string() + ".corrupt", ec);
    if (found.keychainDamaged || defaultsDamaged) {
        VRN_LOG_WARN("device identity reset: the keychain lost the device id; a new one is made");
    } else {
        VRN_LOG_INFO("new device id made for this device");
    }
    setString(id, kOpenIdKey);
    setString(id, kSaveGameIdKey);
    return id;
}

}  // namespace Vrn
