#include <sys/utsname.h>

#include <ctime>
#include <exception>
#include <filesystem>

#include "PlatformKeychain.h"
#include "PlatformLocale.h"
#include "PlatformUtils.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Random.h"

namespace Vrn::PlatformUtils {
namespace {

// The application's short version string.
constexpr const char* kSoftwareVersion = "1.0.0";
constexpr const char* kDeviceIdKey = "device_id";

constexpr const char* kZeroId = "00000000-0000-0000-0000-000000000000";

// The id kept in the keychain; a keychain that lost it is mended from the copy in the user
// defaults. A new id is made only when no copy survives, and then it is logged as a reset of the
// device's identity when a damaged file was found. An unreadable keychain makes no new id: that
// would replace the player's identity once the file can be read again.
std::string deviceId()
{
    const KeychainLookup found = lookupKeychainString(kDeviceIdKey);
    const bool usable = !found.value.empty() && found.value != kZeroId;
    if (usable && found.source == KeychainLookup::Keychain) return found.value;
    if (usable) {
        VRN_LOG_WARN("device id recovered from the copy in the user defaults");
        if (found.keychainReadable) setKeychainString(kDeviceIdKey, found.value);
        return found.value;
    }
    if (!found.keychainReadable) {
        VRN_LOG_ERROR("no device id: the keychain %s cannot be read and no copy survives", keychainPath().c_str());
        return std::string();
    }
    std::error_code ec;
    const bool defaultsDamaged = std::filesystem::exists(userDefaultsPath().string() + ".corrupt", ec);
    const std::string id = StringUtils::makeUuid();
    if (found.keychainDamaged || defaultsDamaged) {
        VRN_LOG_WARN("device identity reset: no copy of the device id survives; a new one is made");
    } else {
        VRN_LOG_INFO("new device id made for this device");
    }
    setKeychainString(kDeviceIdKey, id);
    return id;
}

JsonMap build()
{
    JsonMap device;
    device.setString("device_id", deviceId());
    utsname names {};
    if (uname(&names) == 0) {
        device.setString("device_model", names.machine);
        device.setString("os_type", names.sysname);
        device.setString("os_version", names.release);
    } else {
        device.setString("device_model", "");
        device.setString("os_type", "Linux");
        device.setString("os_version", "");
    }
    std::vector<std::string> locale;
    try {
        locale = getPlatformLocale();
    } catch (const std::exception&) {
        locale = PlatformLocale::recordFromName("en_US");
    }
    device.setString("locale", locale.size() > 0 ? locale[0] : "en_US");
    device.setString("language", locale.size() > 2 ? locale[2] : "en");
    const time_t now = std::time(nullptr);
    tm local {};
    localtime_r(&now, &local);
    device.setInt("timezone_gmt_offset", static_cast<int32_t>(local.tm_gmtoff));
    device.setString("software_version", kSoftwareVersion);
    return device;
}

}  // namespace

JsonMap getDeviceInfo(bool refresh)
{
    static JsonMap cached;
    if (refresh || cached.isEmpty()) cached = build();
    return cached;
}

}  // namespace Vrn::PlatformUtils
