#include "core/UserDefaults.h"

#include <charconv>

#include "common/Hooks.h"

namespace Vrn::UserDefaults {
namespace {
// Marks a value as absent in the string getter (no real value holds this byte).
const std::string kAbsent("\x01" "absent" "\x01");
}  // namespace

std::string getString(const std::string& key, const std::string& defaultValue)
{
    const auto getter = Hooks::registry().getUserDefaultString;
    return getter ? getter(key, defaultValue) : defaultValue;
}

void setString(const std::string& key, const std::string& value)
{
    if (const auto setter = Hooks::registry().setUserDefaultString) setter(key, value);
}

int getInt(const std::string& key, int defaultValue)
{
    if (const auto getter = Hooks::registry().getUserDefaultInt) return getter(key, defaultValue);
    const std::string text = getString(key, kAbsent);
    if (text == kAbsent) return defaultValue;
    if (text == "true") return 1;
    if (text == "false") return 0;
    long long value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr == begin) return defaultValue;
    return static_cast<int>(value);
}

void setInt(const std::string& key, int value)
{
    if (const auto setter = Hooks::registry().setUserDefaultInt) setter(key, value);
    else setString(key, std::to_string(value));
}

bool getBool(const std::string& key, bool defaultValue)
{
    if (const auto getter = Hooks::registry().getUserDefaultBool) return getter(key, defaultValue);
    return getInt(key, defaultValue ? 1 : 0) != 0;
}

void setBool(const std::string& key, bool value)
{
    if (const auto setter = Hooks::registry().setUserDefaultBool) setter(key, value);
    else setString(key, value ? "true" : "false");
}

}  // namespace Vrn::UserDefaults
