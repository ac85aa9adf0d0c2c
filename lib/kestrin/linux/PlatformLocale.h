#pragma once
// The device locale on Linux, from the environment (LC_ALL, then LC_MESSAGES, then LANG).

#include <string>
#include <vector>

namespace Vrn {

// The device locale record: [0] language_country[_variant], [1] two-letter language_country,
// [2] language, [3] two-letter language, [4] country, [5] variant. Raises "Unable to get current
// locale from OS" when the environment names no usable locale.
std::vector<std::string> getPlatformLocale();

namespace PlatformLocale {

// The record of a POSIX locale name such as "fr_CA.UTF-8" or "sr_RS@latin". The "C" and "POSIX"
// locales (and an unset one) stand for en_US. An empty result for a name that is not a locale.
std::vector<std::string> recordFromName(const std::string& name);

// Registers getPlatformLocale with the foundation.
void registerLocaleHooks();

}  // namespace PlatformLocale
}  // namespace Vrn
