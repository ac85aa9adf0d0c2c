#include "PlatformUtils.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "AtomicFile.h"
#include "PlatformLocale.h"
#include "PlatformSentry.h"
#include "common/DLog.h"
#include "common/Hooks.h"
#include "common/PlatformIO.h"
#include "core/FileCacheManager.h"
#include "base/Director.h"
#include "platform/linux/EAGLView.h"
#include "platform/linux/GLViewImpl.h"

namespace Vrn::PlatformUtils {
namespace {

using nlohmann::json;

std::mutex g_defaultsMutex;

json loadDefaultsLocked(const std::filesystem::path& path, JsonFileLoad& load)
{
    json stored = loadJsonObjectFile(path, load);
    if (load.status == JsonFileLoad::MovedAside) VRN_LOG_WARN("user defaults %s are damaged; moved aside", path.c_str());
    if (load.status == JsonFileLoad::Unreadable)
        VRN_LOG_ERROR("cannot read user defaults %s: %s", path.c_str(), std::strerror(load.error));
    return stored;
}

void saveDefaultsLocked(const std::filesystem::path& path, const json& values)
{
    const AtomicWriteResult written = writeFileAtomically(path, values.dump(1, '\t'), false);
    if (written.stage == AtomicWriteResult::CannotCreate) {
        VRN_LOG_WARN("cannot write user defaults in %s: %s", path.parent_path().c_str(), std::strerror(written.error));
    } else if (!written) {
        VRN_LOG_WARN("cannot write user defaults %s: %s", path.c_str(), std::strerror(written.error));
    }
}

template <class Fn>
auto readDefault(const std::string& key, Fn&& fn)
{
    std::lock_guard lock(g_defaultsMutex);
    JsonFileLoad load;
    const json values = loadDefaultsLocked(userDefaultsPath(), load);
    const auto it = values.find(key);
    return fn(it == values.end() ? nullptr : &*it);
}

void writeDefault(const std::string& key, json value)
{
    std::lock_guard lock(g_defaultsMutex);
    const auto path = userDefaultsPath();
    JsonFileLoad load;
    json values = loadDefaultsLocked(path, load);
    if (!load) {
        // Writing now would replace every value the file holds with this one.
        VRN_LOG_ERROR("user defaults %s are left as they are; \"%s\" is not kept", path.c_str(), key.c_str());
        return;
    }
    values[key] = std::move(value);
    saveDefaultsLocked(path, values);
}

}  // namespace

}  // namespace Vrn::PlatformUtils

namespace Vrn {

void platformConsoleWrite(const char* text)
{
    const std::size_t length = std::strlen(text);
    const bool endsLine = length > 0 && text[length - 1] == '\n';
    std::fprintf(stderr, endsLine ? "%s" : "%s\n", text);
}

void throwRuntimeError(const char* text)
{
    throw std::runtime_error(text);
}

}  // namespace Vrn

namespace Vrn::PlatformUtils {

std::filesystem::path userDefaultsPath()
{
    return std::filesystem::path(PlatformIO::appDirectory("XDG_CONFIG_HOME", ".config")) / "userdefaults.json";
}

std::string getUserDefaultString(const std::string& key, const std::string& defaultValue)
{
    return readDefault(key, [&](const json* v) -> std::string {
        if (!v) return defaultValue;
        if (v->is_string()) return v->get<std::string>();
        if (v->is_number()) return v->dump();
        return defaultValue;
    });
}

void removeUserDefault(const std::string& key)
{
    std::lock_guard lock(g_defaultsMutex);
    const auto path = userDefaultsPath();
    JsonFileLoad load;
    json values = loadDefaultsLocked(path, load);
    if (load && values.erase(key) > 0) saveDefaultsLocked(path, values);
}

void clearUserDefaults()
{
    std::lock_guard lock(g_defaultsMutex);
    std::error_code ec;
    std::filesystem::remove(userDefaultsPath(), ec);
    if (ec) VRN_LOG_WARN("cannot remove user defaults %s: %s", userDefaultsPath().c_str(), ec.message().c_str());
}

void setUserDefaultString(const std::string& key, const std::string& value)
{
    writeDefault(key, value);
}

int getUserDefaultInt(const std::string& key, int defaultValue)
{
    return readDefault(key, [&](const json* v) -> int {
        if (!v) return defaultValue;
        if (v->is_number_integer()) {
            const auto n = v->get<int64_t>();
            if (n >= INT32_MIN && n <= INT32_MAX) return static_cast<int>(n);
            return defaultValue;
        }
        if (v->is_number_float()) {
            const double d = std::trunc(v->get<double>());
            return d >= INT32_MIN && d <= INT32_MAX ? static_cast<int>(d) : defaultValue;
        }
        if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
        if (v->is_string()) {
            const std::string text = v->get<std::string>();
            char* end = nullptr;
            errno = 0;
            const long n = std::strtol(text.c_str(), &end, 10);
            if (!text.empty() && *end == '\0' && errno == 0 && n >= INT32_MIN && n <= INT32_MAX)
                return static_cast<int>(n);
        }
        return defaultValue;
    });
}

void setUserDefaultInt(const std::string& key, int value)
{
    writeDefault(key, value);
}

bool getUserDefaultBool(const std::string& key, bool defaultValue)
{
    return readDefault(key, [&](const json* v) -> bool {
        if (!v) return defaultValue;
        if (v->is_boolean()) return v->get<bool>();
        if (v->is_number()) return v->get<double>() != 0;
        return defaultValue;
    });
}

void setUserDefaultBool(const std::string& key, bool value)
{
    writeDefault(key, value);
}

void registerFoundationHooks()
{
    auto& hooks = Hooks::registry();
    hooks.consoleLog = platformConsoleWrite;
    hooks.reportAssert = [](const std::string& message, const char* file, uint64_t line) {
        PlatformSentry::reportAssert(message, file, line);
    };
    hooks.fileCacheSize = [] { return FileCacheManager::getInstance().totalSize(); };
    hooks.getUserDefaultString = getUserDefaultString;
    hooks.getUserDefaultInt = getUserDefaultInt;
    hooks.getUserDefaultBool = getUserDefaultBool;
    hooks.setUserDefaultString = setUserDefaultString;
    hooks.setUserDefaultInt = setUserDefaultInt;
    hooks.setUserDefaultBool = setUserDefaultBool;
    hooks.startContentReporting = [] { PlatformSentry::getInstance().startContentReporting(); };
    hooks.loadingStateChanged = [](int state) { PlatformSentry::getInstance().setLoadingState(state); };
    PlatformLocale::registerLocaleHooks();
}

void exitApplication()
{
    auto* view = dynamic_cast<sg::GLViewImpl*>(sg::Director::getInstance()->getGLView());
    if (auto* native = view ? static_cast<sg::SGEAGLView*>(view->getNativeView()) : nullptr) native->requestClose();
}

}  // namespace Vrn::PlatformUtils
