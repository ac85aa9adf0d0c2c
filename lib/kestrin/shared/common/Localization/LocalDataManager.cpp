#include "common/Localization/LocalDataManager.h"

#include <optional>
#include <set>

#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"

namespace Vrn {

namespace {

LocalDataManager::ConfigSource* g_configSource = nullptr;

// Every token looked up so far: only the first lookup of a token may report it.
std::set<std::string, std::less<>>& lookedUpTokens()
{
    static std::set<std::string, std::less<>> tokens;
    return tokens;
}

JSONNode localizationSection()
{
    return g_configSource ? g_configSource->localizationSection() : JSONNode();
}

bool hasMembers(const JSONNode& section)
{
    return (section.type() == kJSONObject || section.type() == kJSONArray) && section.size() > 0;
}

bool hasMember(const JSONNode& section, std::string_view name)
{
    if (section.type() != kJSONObject) return false;
    return section.findChild(name) != section.end();
}

// The string under the locale in a token's table document; nothing for another type.
std::optional<std::string> tableText(const Bson::View& document, std::string_view locale)
{
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it->first != locale) continue;
        if (it->second.type != Bson::kString) return std::nullopt;
        return document.getStringCopy(locale, {});
    }
    return std::nullopt;
}

}  // namespace

void LocalDataManager::setConfigSource(ConfigSource* source)
{
    g_configSource = source;
}

LocalDataManager& LocalDataManager::getInstance()
{
    static LocalDataManager instance;
    return instance;
}

LocalDataManager::LocalDataManager()
{
    reload();
}

std::string LocalDataManager::getPreferredLocale()
{
    const auto get = Hooks::registry().getUserDefaultString;
    return get ? get(kPreferredLocaleKey, std::string()) : std::string();
}

void LocalDataManager::setPreferredLocale(const std::string& locale)
{
    if (const auto set = Hooks::registry().setUserDefaultString) set(kPreferredLocaleKey, locale);
}

std::vector<std::string> LocalDataManager::deviceLocale()
{
    std::vector<std::string> record;
    if (const auto platform = Hooks::registry().platformLocale) record = platform();
    else record = {"en_US", "en_US", "en", "en", "US", ""};
    record.resize(6);
    return record;
}

void LocalDataManager::reload()
{
    m_fileTexts.clear();
    m_configTexts = Bson::View();
    m_localeChain.clear();
    m_fallbackToDefault = false;

    const std::string preferred = getPreferredLocale();
    if (!preferred.empty()) {
        m_localeChain.push_back(preferred);
    } else {
        const auto device = deviceLocale();
        m_localeChain.push_back(device[0]);
        if (device[1] != device[0]) m_localeChain.push_back(device[1]);
        if (device[3] != "en") m_localeChain.push_back(device[3]);
    }
    if (m_localeChain.back() != kDefaultLocale) m_localeChain.emplace_back(kDefaultLocale);

    JsonMap texts = JsonCache::registry().get("EngineLocalData.json");
    texts.merge(JsonCache::registry().get("GameLocalData.json"), false);
    m_fileTexts = texts;
}

void LocalDataManager::applyConfig()
{
    const JSONNode section = localizationSection();
    m_configTexts = g_configSource ? g_configSource->localDataTable() : Bson::View();

    if (hasMembers(section) && m_configTexts.elementCount() > 0) {
        const auto device = deviceLocale();
        const std::string locale = chooseLocale(device);
        if (!locale.empty()) {
            m_localeChain = {locale};
            m_fallbackToDefault = locale != kDefaultLocale;
        } else {
            VRN_LOG_WARN("Locale %s not supported. Reverting to %s.", device[0].c_str(), kDefaultLocale);
            m_localeChain = {kDefaultLocale};
            m_fallbackToDefault = false;
        }
    } else {
        VRN_LOG_WARN("Localization data not found in config. Using %s.", kDefaultLocale);
        m_localeChain = {kDefaultLocale};
        m_fallbackToDefault = false;
    }
}

std::string LocalDataManager::chooseLocale(const std::vector<std::string>& device) const
{
    const JSONNode section = localizationSection();
    const std::string preferred = getPreferredLocale();
    if (!preferred.empty() && !(hasMembers(section) && !hasMember(section, preferred))) return preferred;
    for (const std::size_t i : {std::size_t(0), std::size_t(1), std::size_t(3)}) {
        if (i < device.size() && hasMember(section, device[i])) return device[i];
    }
    return kDefaultLocale;
}

void LocalDataManager::lookup(const std::string& token, const std::vector<std::string>& chain, Lookup& out) const
{
    out = Lookup();
    const auto position = m_configTexts.findObjectElement(token);
    const bool inTable = position != m_configTexts.end() && position->first == token;
    const Bson::View document = inTable ? m_configTexts.getObject(position) : Bson::View();
    const JsonMap fileEntry = inTable ? JsonMap() : m_fileTexts.getMapOr(token, JsonMap::empty());
    const bool inFiles = !inTable && m_fileTexts.getType(token) == JsonValueType::Object;

    for (const std::string& locale : chain) {
        if (inTable) {
            out.known = true;
            if (auto text = tableText(document, locale)) {
                out.result = std::move(*text);
                out.found = true;
            }
        } else {
            out.result = token;
            if (inFiles) {
                out.known = true;
                if (fileEntry.getType(locale) == JsonValueType::String) {
                    out.result = fileEntry.getString(locale);
                    out.found = true;
                }
            }
        }
        if (out.found) break;
    }
}

std::string LocalDataManager::localize(const std::string& token)
{
    Lookup found;
    lookup(token, m_localeChain, found);
    if (m_fallbackToDefault && found.known && !found.found) lookup(token, {kDefaultLocale}, found);

    auto& seen = lookedUpTokens();
    if (seen.insert(token).second) {
        if (!found.known) {
            VRN_CLOG_NAMED(token.c_str(), "Token %s not found in LocalData", token.c_str());
        } else if (!found.found && m_fallbackToDefault) {
            const std::string& locale = m_localeChain.front();
            VRN_CLOG_CONTEXT(locale.c_str(), token.c_str(), "Supported locale %s has no translation for token %s.",
                             locale.c_str(), token.c_str());
        }
    }
    return found.result;
}

bool LocalDataManager::hasToken(std::string_view token) const
{
    const JSONNode& files = m_fileTexts.node();
    return m_configTexts.has(token) || files.findChild(token) != files.end();
}

std::string LocalDataManager::defaultText(const std::string& token) const
{
    Lookup found;
    lookup(token, {kDefaultLocale}, found);
    return found.result;
}

LocalizedText::LocalizedText(const JsonMap& map, std::string_view name)
{
    const std::string key = std::string(LocalDataManager::kLocalPrefix) + std::string(name);
    if (map.getType(key) == JsonValueType::String) m_token = map.getString(key);
}

void LocalizedText::setToken(const char* token)
{
    m_token = token ? token : "";
    m_text.clear();
}

const std::string& LocalizedText::get()
{
    if (m_text.empty() && !m_token.empty()) {
        m_text = LocalDataManager::getInstance().localize(m_token);
        m_token.clear();
    }
    return m_text;
}

}  // namespace Vrn
