#pragma once
// A configuration table of records read in place from the binary configuration's BSON
// documents; "ClassName" chooses a record's subclass.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "common/BsonView.h"
#include "common/DLog.h"
#include "core/BinaryConfiguration.h"

namespace Vrn {

template <class T, class F>
class BinaryObjectFactory {
public:
    BinaryObjectFactory(std::string sectionName, std::string idKey)
        : m_sectionName(std::move(sectionName)), m_idKey(std::move(idKey))
    {
    }
    virtual ~BinaryObjectFactory() = default;

    // Forgets ids and records; the registry is read again on demand.
    virtual void reload()
    {
        m_ids.reset();
        m_cache.clear();
    }

    // False for every id while the registry holds no document of the section.
    virtual bool hasConfig(std::string_view id)
    {
        if (!m_ids && BinaryConfiguration::getInstance().getMaps(m_sectionName, false).empty()) return false;
        return getIds().count(std::string(id)) > 0;
    }

    virtual T* getConfig(std::string_view id) { return getShared(id).get(); }

    // The record with shared ownership: a holder keeps it past a reload of the table.
    std::shared_ptr<T> getShared(std::string_view id)
    {
        const std::string key(id);
        if (const auto it = m_cache.find(key); it != m_cache.end()) return it->second;
        std::shared_ptr<T> record(createConfig(id));
        m_cache.emplace(key, record);
        return record;
    }

    virtual const std::set<std::string>& getIds()
    {
        if (!m_ids) m_ids = BinaryConfiguration::getInstance().getKeys(m_sectionName);
        return *m_ids;
    }

    virtual T* newObject(const std::string& className) { return new T(); }

    virtual T* createConfig(std::string_view id)
    {
        if (id.empty()) VRN_FAIL("Someone asked '%s' for an empty id", m_sectionName.c_str());
        const Bson::View view = BinaryConfiguration::getInstance().getView(m_sectionName, id, true);
        if (view.documentSize() < 6)
            VRN_FAIL("Config empty for id %s in %s", std::string(id).c_str(), m_sectionName.c_str());
        const std::string className(view.getString("ClassName", ""));
        T* object = newObject(className);
        if (!object)
            VRN_FAIL("Config for id %s requested for invalid class %s", std::string(id).c_str(), className.c_str());
        std::unique_ptr<T> owned(object);
        owned->T::initFromBson(view);
        return owned.release();
    }

    const std::string& sectionName() const { return m_sectionName; }
    const std::string& idKey() const { return m_idKey; }

protected:
    std::string m_sectionName;
    std::string m_idKey;
    std::optional<std::set<std::string>> m_ids;
    std::map<std::string, std::shared_ptr<T>> m_cache;
};

}  // namespace Vrn
