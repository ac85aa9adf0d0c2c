#include "core/ConfigurationSet.h"

#include "common/DLog.h"
#include "common/Hooks.h"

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

void ConfigurationSet::addJson(const JsonMap& document) { merge(document, false); }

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
