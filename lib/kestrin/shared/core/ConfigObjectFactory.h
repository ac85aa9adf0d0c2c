#pragma once
// A configuration table of records read from a JSON section of the configuration set: an object
// keyed by record id, or an array whose records name their id in a field. Records are built on
// first request (a class name can choose the subclass) and cached until the next reload.
// F is the table's factory class (it derives from this and owns the instance), or DefaultFactory.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "common/CLog.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"

namespace Vrn {

// The tag of tables without a factory class of their own.
struct DefaultFactory {};

template <class T, class F>
class ConfigObjectFactory {
public:
    ConfigObjectFactory(std::string sectionName, std::string idKey = "objectId")
        : m_sectionName(std::move(sectionName)), m_idKey(std::move(idKey))
    {
    }

    // A new T for the class name; null for a name the table does not know.
    virtual T* newObject(const std::string& className) { return new T(); }
    virtual ~ConfigObjectFactory() = default;

    // Forgets the records and takes the table's section from the configuration set.
    virtual void reload() { readSection(true); }

    virtual bool hasConfig(const std::string& id) { return m_ids.count(id) > 0; }

    // A new record owned by the caller.
    virtual T* createConfig(const std::string& id)
    {
        if (id.empty()) VRN_FAIL("Someone asked '%s' for an empty id", m_sectionName.c_str());
        if (m_configs.isEmpty() && !m_released) VRN_FAIL("All configs empty for %s", m_sectionName.c_str());
        const JsonMap record = m_configs.getMap(id);
        if (record.isEmpty()) VRN_FAIL("Config empty for id %s in %s", id.c_str(), m_sectionName.c_str());
        std::string className = record.getString("className");
        if (className.empty()) className = record.getString("class");
        T* object = newObject(className);
        if (!object)
            VRN_FAIL("Config for id %s requested for invalid class %s", id.c_str(), className.c_str());
        std::unique_ptr<T> owned(object);
        // The record's own reader: a subclass chosen by the class name reads its keys too.
        owned->initFromJson(record);
        return owned.release();
    }

    // The cached record, owned by the factory until its next reload.
    virtual T* getConfig(const std::string& id) { return getShared(id).get(); }

    // The cached record with shared ownership: a holder keeps it past a reload of the table.
    std::shared_ptr<T> getShared(const std::string& id)
    {
        if (const auto it = m_cache.find(id); it != m_cache.end()) return it->second;
        std::shared_ptr<T> record(createConfig(id));
        m_cache.emplace(id, record);
        return record;
    }

    virtual void addNeededAndWantedFiles(std::set<std::string>& needed, std::set<std::string>& wanted)
    {
        for (const std::string& id : m_ids) {
            const JsonMap record = m_configs.getMap(id);
            addFiles(record, m_neededKeys, needed);
            addFiles(record, m_wantedKeys, wanted);
        }
    }

    virtual const std::set<std::string>& getIds() { return m_ids; }

    // The section as read, keyed by id (an array section re-keyed by the id key).
    const JsonMap& rawConfigs() const { return m_configs; }
    const std::string& sectionName() const { return m_sectionName; }
    const std::string& idKey() const { return m_idKey; }

protected:
    // Forgets the records and reads the section: taken out of the configuration set, or left in
    // it for another reader of the same section.
    void readSection(bool take)
    {
        m_ids.clear();
        m_cache.clear();
        m_released = false;
        auto& set = ConfigurationSet::getInstance();
        m_configs = take ? set.takeMap(m_sectionName, true) : set.getMap(m_sectionName, true);
        if (m_configs.isEmpty()) {
            const JsonArray records = take ? set.takeArray(m_sectionName, true) : set.getArray(m_sectionName, true);
            m_configs = JsonMap(records, m_idKey);
            if (m_configs.getKeys().size() < records.getSize())
                VRN_CLOG_NAMED(m_sectionName.c_str(), "Length does not match; Duplicate IDs in %s?", m_sectionName.c_str());
        }
        for (std::string& id : m_configs.getKeys()) m_ids.insert(std::move(id));
    }

    static void addFiles(const JsonMap& record, const std::set<std::string>& keys, std::set<std::string>& out)
    {
        for (const std::string& key : keys) {
            if (record.getType(key) == JsonValueType::Array) {
                for (const std::string& name : record.getStringList(key)) out.insert(name);
            } else {
                out.insert(record.getString(key));
            }
        }
    }

    std::string m_sectionName;
    std::string m_idKey;
    bool m_released = false;
    JsonMap m_configs;
    std::set<std::string> m_ids;
    std::set<std::string> m_neededKeys;
    std::set<std::string> m_wantedKeys;
    std::map<std::string, std::shared_ptr<T>> m_cache;
};

}  // namespace Vrn
