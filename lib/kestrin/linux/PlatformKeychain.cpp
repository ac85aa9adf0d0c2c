#include "PlatformKeychain.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "common/DLog.h"

namespace Vrn::PlatformUtils {
namespace {

using nlohmann::json;

std::mutex g_keychainMutex;

json loadLocked(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return json::object();
    std::stringstream text;
    text << in.rdbuf();
    json stored = json::parse(text.str(), nullptr, false);
    if (stored.is_object()) return stored;
    // Kept aside rather than overwritten by the next write.
    VRN_LOG_WARN("keychain %s is unreadable; moved aside", path.c_str());
    std::error_code ec;
    std::filesystem::rename(path, path.string() + ".corrupt", ec);
    return json::object();
}

bool saveLocked(const std::filesystem::path& path, const json& values)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    ::chmod(path.parent_path().c_str(), 0700);
    std::string tempName = path.string() + ".XXXXXX";
    const int fd = ::mkstemp(tempName.data());  // created 0600
    if (fd < 0) {
        VRN_LOG_WARN("cannot write the keychain in %s: %s", path.parent_path().c_str(), std::strerror(errno));
        return false;
    }
    ::fchmod(fd, 0600);
    const std::string text = values.dump();
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(tempName.c_str(), path.c_str()) == 0) return true;
    VRN_LOG_WARN("cannot write the keychain %s: %s", path.c_str(), std::strerror(errno));
    ::unlink(tempName.c_str());
    return false;
}

}  // namespace

std::filesystem::path keychainPath()
{
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home && home[0] ? home : "/tmp") / ".local" / "share";
    }
    return base / "kestrin" / "keychain.json";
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
