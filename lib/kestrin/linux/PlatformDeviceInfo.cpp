#include <sys/utsname.h>

#include <ctime>
#include <exception>

#include "KeychainStorage.h"
#include "PlatformLocale.h"
#include "PlatformUtils.h"
#include "common/DLog.h"
#include "common/JsonMap.h"

namespace Vrn::PlatformUtils {
namespace {

// The application's short version string.
constexpr const char* kSoftwareVersion = "1.0.0";

JsonMap build()
{
    JsonMap device;
    device.setString("device_id", KeychainStorage::saveGameId());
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
