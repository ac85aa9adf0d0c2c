#include "HintOverrideManager.h"

#include <algorithm>

#include "common/JSONNode.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"

namespace Vrn {

HintOverrideManager& HintOverrideManager::instance()
{
    static HintOverrideManager manager;
    return manager;
}

void HintOverrideManager::load()
{
    m_overrideSets.clear();
    ConfigurationSet& set = ConfigurationSet::getInstance();
    const std::string section = sectionName();
    // Entries in document order, as an array or as an object's members; a missing section is
    // the configuration set's fatal error.
    JSONNode entries;
    switch (set.getType(section)) {
    case JsonValueType::Array:
        entries = set.getArray(section, true).node();
        break;
    case JsonValueType::Object:
        entries = set.getMap(section, true).node();
        break;
    default:
        entries = set.getMap(section, false).node();
        break;
    }
    for (uint64_t i = 0; i < entries.size(); ++i) {
        const JSONNode& entry = entries.childAt(i);
        if (entry.type() != kJSONObject) continue;
        auto record = std::make_shared<HintOverride>();
        record->initFromJson(JsonMap(entry));
        m_overrideSets[record->m_overrideId].push_back(std::move(record));
    }
    for (auto& [key, overrides] : m_overrideSets)
        std::sort(overrides.begin(), overrides.end(),
                  [](const std::shared_ptr<HintOverride>& a, const std::shared_ptr<HintOverride>& b) {
                      return a->m_priority < b->m_priority;
                  });
}

const HintOverrideManager::OverrideSet& HintOverrideManager::overridesFor(const std::string& key) const
{
    static const OverrideSet none;
    const auto it = m_overrideSets.find(key);
    return it == m_overrideSets.end() ? none : it->second;
}

}  // namespace Vrn
