#include "PlatformLocale.h"

#include <cstdlib>

#include "common/DLog.h"
#include "common/Hooks.h"

namespace Vrn {

namespace {

bool isLetters(const std::string& text)
{
    if (text.empty()) return false;
    for (const char c : text) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

bool isAlnum(const std::string& text)
{
    for (const char c : text) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

}  // namespace

namespace PlatformLocale {

std::vector<std::string> recordFromName(const std::string& name)
{
    std::string rest = name;
    std::string variant;
    if (const auto at = rest.find('@'); at != std::string::npos) {
        variant = rest.substr(at + 1);
        rest.erase(at);
    }
    if (const auto dot = rest.find('.'); dot != std::string::npos) rest.erase(dot);
    if (rest.empty() || rest == "C" || rest == "POSIX") return {"en_US", "en_US", "en", "en", "US", ""};

    std::string language = rest;
    std::string country;
    if (const auto underscore = rest.find('_'); underscore != std::string::npos) {
        language = rest.substr(0, underscore);
        country = rest.substr(underscore + 1);
    }
    if (!isLetters(language) || !isAlnum(country) || !isAlnum(variant)) return {};

    std::string full = language;
    if (!country.empty()) full += "_" + country;
    if (!variant.empty()) full += "_" + variant;
    const std::string shortLanguage = language.substr(0, 2);
    const std::string locale = country.empty() ? shortLanguage : shortLanguage + "_" + country;
    return {full, locale, language, shortLanguage, country, variant};
}

void registerLocaleHooks()
{
    Hooks::registry().platformLocale = getPlatformLocale;
}

}  // namespace PlatformLocale

std::vector<std::string> getPlatformLocale()
{
    std::string name;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            name = value;
            break;
        }
    }
    auto record = PlatformLocale::recordFromName(name);
    VRN_ASSERT(!record.empty(), "Unable to get current locale from OS");
    return record;
}

}  // namespace Vrn
