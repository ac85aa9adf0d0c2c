#include "core/ConfigurationSet.h"

#include <cstdlib>

#include "common/DLog.h"
#include "common/Hooks.h"
#include "common/StringUtils.h"
#include "core/FileCacheAccess.h"
#include "core/FileCacheManager.h"

namespace Vrn {

ConfigurationSet& ConfigurationSet::getInstance() {
    static ConfigurationSet* instance = [] {
        auto* set = new ConfigurationSet();
        auto& hooks = Hooks::registry();
        hooks.configMap = [](const std::string& name, bool optional, bool take) {
            return take ? getInstance().takeMap(name, optional) : getInstance().getMap(name, optional);
        };
        hooks.configArray = [](const std::string& name, bool optional, bool take) {
            return take ? getInstance().takeArray(name, optional) : getInstance().getArray(name, optional);
        };
        return set;
    }();
    return *instance;
}

void ConfigurationSet::setSection(const std::string& name, const JSONNode& section) {
    _droppedNames.erase(name);
    if (section.type() == kJSONArray)
        setValue(name, JsonArray(section));
    else
        replaceOrAdd(name, JsonMap(section));
}

namespace {
uint64_t g_multiplier = 6364136223846793005ull;
uint64_t g_addend = 1442695040888963407ull;
}  // namespace

void ConfigurationSet::setScrambleConstants(uint64_t multiplier, uint64_t addend)
{
    g_multiplier = multiplier;
    g_addend = addend;
}

void ConfigurationSet::unscramble(std::string& bytes, const std::string& md5)
{
    uint64_t state = g_addend;
    if (md5.size() >= 17 && md5.size() <= 32) {
        const uint64_t h1 = std::strtoull(md5.substr(0, 16).c_str(), nullptr, 16);
        const uint64_t h2 = std::strtoull(md5.substr(16, 16).c_str(), nullptr, 16);
        state = (h1 ^ h2) * g_multiplier + g_addend;
    }
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        if (n > 0 && n % 8 == 0) state = state * g_multiplier + g_addend;
        bytes[n] = char(uint8_t(bytes[n]) ^ uint8_t(state >> (8 * (7 - n % 8))));
    }
    if (!bytes.empty()) bytes[0] = char(uint8_t(bytes[0]) & 0x7f);
}

bool ConfigurationSet::addConfigFile(const std::string& name, const std::string& md5)
{
    std::string bytes;
    if (!fileCache().readFile(bytes, name) || bytes.empty()) return false;
    if (uint8_t(bytes[0]) & 0x80) {
        if (md5.empty()) VRN_FAIL("No md5 for config %s", name.c_str());
        unscramble(bytes, md5);
    }
    if (!md5.empty() && StringUtils::md5Hex(bytes) != md5) return false;
    addJson(JsonMap(bytes));
    return true;
}

void ConfigurationSet::addJson(const JsonMap& document) { merge(document, _mergeMode != 0); }

void ConfigurationSet::clear() {
    _droppedNames.clear();
    JsonMap::clear();
}

JsonMap ConfigurationSet::getMap(const std::string& name, bool optional) {
    if (_droppedNames.count(name)) VRN_FAIL("Config map %s was already dropped", name.c_str());
    JsonMap section = JsonMap::getMap(name);
    if (!optional && section.getKeys().empty()) VRN_FAIL("Map not found for key %s", name.c_str());
    return section;
}

JsonArray ConfigurationSet::getArray(const std::string& name, bool optional) {
    if (_droppedNames.count(name)) VRN_FAIL("Config array %s was already dropped", name.c_str());
    JsonArray section = JsonMap::getArray(name);
    if (!optional && section.isEmpty()) VRN_FAIL("Array not found for key %s", name.c_str());
    return section;
}

JsonMap ConfigurationSet::takeMap(const std::string& name, bool optional) {
    JsonMap section = getMap(name, optional);
    if (!section.getKeys().empty()) {
        erase(name);
        _droppedNames.insert(name);
    }
    return section;
}

JsonArray ConfigurationSet::takeArray(const std::string& name, bool optional) {
    JsonArray section = getArray(name, optional);
    if (!section.isEmpty()) {
        erase(name);
        _droppedNames.insert(name);
    }
    return section;
}

}  // namespace Vrn
