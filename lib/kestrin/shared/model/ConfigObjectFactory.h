#pragma once
// One configuration section's records made on demand: the section (an object keyed by id, or an
// array whose entries carry the id key) indexed by id, and new records of the entry's class.

#include <map>
#include <set>
#include <string>

#include "common/DLog.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"

namespace Vrn {

// The factory adds nothing of its own.
struct DefaultFactory {};

template <class T, class F = DefaultFactory>
class ConfigObjectFactory : public F {
public:
    ConfigObjectFactory(std::string section, std::string idKey)
        : _section(std::move(section)), _idKey(std::move(idKey))
    {
    }

    // A plain record; factories of several kinds choose by class name.
    virtual T* createForClass(const std::string&) { return new T(); }
    virtual ~ConfigObjectFactory() = default;

    virtual void reload()
    {
        _configs.clear();
        ConfigurationSet& config = ConfigurationSet::getInstance();
        std::size_t entries = 0;
        const JsonMap byId = config.getMap(_section, true);
        if (!byId.isEmpty()) {
            for (const std::string& id : byId.getKeys()) {
                if (byId.getType(id) != JsonValueType::Object) continue;
                ++entries;
                _configs[id] = byId.getMap(id);
            }
        } else {
            const JsonArray list = config.getArray(_section, true);
            for (std::size_t i = 0; i < list.getSize(); ++i) {
                if (list.getType(i) != JsonValueType::Object) continue;
                ++entries;
                const JsonMap entry = list.getMap(i);
                _configs[entry.getString(_idKey)] = entry;
            }
        }
        if (entries != _configs.size())
            VRN_LOG_ERROR("Length does not match; Duplicate IDs in %s?", _section.c_str());
    }

    virtual bool hasConfig(const std::string& id) const { return _configs.count(id) > 0; }

    // A new record owned by the caller.
    virtual T* createConfig(const std::string& id)
    {
        VRN_ASSERT(!id.empty(), "Someone asked '%s' for an empty id", _section.c_str());
        VRN_ASSERT(!_configs.empty(), "All configs empty for %s", _section.c_str());
        auto found = _configs.find(id);
        VRN_ASSERT(found != _configs.end(), "Config empty for id %s in %s", id.c_str(), _section.c_str());
        std::string className = found->second.getString("className");
        if (className.empty()) className = found->second.getString("class");
        T* record = createForClass(className);
        try {
            record->readConfig(found->second);
        } catch (...) {
            delete record;
            throw;
        }
        return record;
    }

    virtual JsonMap getConfig(const std::string& id) const
    {
        auto found = _configs.find(id);
        return found == _configs.end() ? JsonMap() : found->second;
    }

    virtual std::set<std::string> getConfigIds() const
    {
        std::set<std::string> ids;
        for (const auto& entry : _configs) ids.insert(entry.first);
        return ids;
    }

private:
    std::string _section;
    std::string _idKey;
    std::map<std::string, JsonMap> _configs;
};

}  // namespace Vrn
