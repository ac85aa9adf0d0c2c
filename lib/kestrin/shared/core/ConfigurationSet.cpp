#include "core/ConfigurationSet.h"

#include "common/DLog.h"
#include "common/Hooks.h"
#include "common/JsonMap.h"

namespace Vrn {

ConfigurationSet& ConfigurationSet::getInstance()
{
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

void ConfigurationSet::setSection(const std::string& name, const JSONNode& section)
{
    m_sections[name] = section;
    m_dropped.erase(name);
}

void ConfigurationSet::clear()
{
    m_sections.clear();
    m_dropped.clear();
}

const JSONNode* ConfigurationSet::find(const std::string& name, JSONNodeType type, const char* droppedFormat) const
{
    VRN_ASSERT(!m_dropped.count(name), droppedFormat, name.c_str());
    const auto it = m_sections.find(name);
    if (it == m_sections.end() || it->second.type() != type || it->second.size() == 0) return nullptr;
    return &it->second;
}

void ConfigurationSet::drop(const std::string& name)
{
    m_sections.erase(name);
    m_dropped.insert(name);
}

JsonMap ConfigurationSet::getMap(const std::string& name, bool optional)
{
    const JSONNode* section = find(name, kJSONObject, "Config map %s was already dropped");
    VRN_ASSERT(section || optional, "Map not found for key %s", name.c_str());
    return section ? JsonMap(*section) : JsonMap();
}

JsonArray ConfigurationSet::getArray(const std::string& name, bool optional)
{
    const JSONNode* section = find(name, kJSONArray, "Config array %s was already dropped");
    VRN_ASSERT(section || optional, "Array not found for key %s", name.c_str());
    return section ? JsonArray(*section) : JsonArray();
}

JsonMap ConfigurationSet::takeMap(const std::string& name, bool optional)
{
    JsonMap map = getMap(name, optional);
    if (!map.isEmpty()) drop(name);
    return map;
}

JsonArray ConfigurationSet::takeArray(const std::string& name, bool optional)
{
    JsonArray array = getArray(name, optional);
    if (!array.isEmpty()) drop(name);
    return array;
}

}  // namespace Vrn
