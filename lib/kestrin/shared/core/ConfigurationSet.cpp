#include "core/ConfigurationSet.h"

#include "common/DLog.h"

namespace Vrn {

ConfigurationSet& ConfigurationSet::getInstance() {
    static ConfigurationSet instance;
    return instance;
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
