#include "UIJsonOverrideManager.h"

#include <map>

#include "ZOEventManager.h"
#include "ZOPlayerServices.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"

namespace Vrn::UIJson {

class OverrideManager::Impl : public NeededWantedInterface {
public:
    struct Entry {
        std::string filename;
        std::string eventId;
        bool needed = false;
    };

    void addNeededFiles(std::set<std::string>& needed) override
    {
        const ZOEventManager& events = ZOPlayerServices::requireLocal().eventManager();
        for (const auto& [key, entry] : m_table) {
            if (!entry.needed) continue;
            if (entry.eventId == "default") needed.insert(entry.filename);
            if (events.isEventLive(entry.eventId)) needed.insert(entry.filename);
        }
    }

    void addWantedFiles(std::set<std::string>& wanted) override
    {
        for (const auto& [key, entry] : m_table) wanted.insert(entry.filename);
    }

    void configReady() override
    {
        m_table.clear();
        const JsonArray rows = ConfigurationSet::getInstance().takeArray("UIJSONOverride", true);
        for (std::size_t i = 0; i < rows.getSize(); ++i) {
            if (rows.getType(i) != JsonValueType::Object) continue;
            const JsonMap row = rows.getMap(i);
            Entry entry{row.getString("filename"), row.getString("eventId"), row.getBoolOr("needed", false)};
            const std::string& objectId = row.getString("objectId");
            if (entry.eventId.empty() || objectId.empty() || entry.filename.empty()) continue;
            m_table.emplace(entry.eventId + "_" + objectId, std::move(entry));
        }
    }

    std::string lookup(const std::string& eventId, const std::string& objectId, const std::string& defaultFile) const
    {
        if (const ZOPlayerServices* player = ZOPlayerServices::local()) {
            if (const std::optional<std::string> group = player->activeTutorialGroup()) {
                if (const std::string* file = find(*group + "_" + objectId)) return *file;
            }
        }
        if (const std::string* file = find(eventId + "_" + objectId)) return *file;
        if (const std::string* file = find("default_" + objectId)) return *file;
        if (!defaultFile.empty()) return defaultFile;
        VRN_FAIL("Failed to find matching override for event = '%s', object = '%s'", eventId.c_str(),
                 objectId.c_str());
    }

private:
    const std::string* find(const std::string& key) const
    {
        const auto found = m_table.find(key);
        return found == m_table.end() || found->second.filename.empty() ? nullptr : &found->second.filename;
    }

    std::map<std::string, Entry> m_table;
};

namespace {

std::string currentEventId()
{
    const ZOPlayerServices* player = ZOPlayerServices::local();
    return player ? player->eventManager().getCurrentEventId() : std::string();
}

}  // namespace

OverrideManager& OverrideManager::instance()
{
    static OverrideManager manager;
    return manager;
}

OverrideManager::OverrideManager() : m_impl(std::make_unique<Impl>()) {}

OverrideManager::~OverrideManager() = default;

std::string OverrideManager::getJsonFilename(const std::string& objectId, const std::string& defaultFile) const
{
    return m_impl->lookup(currentEventId(), objectId, defaultFile);
}

std::string OverrideManager::getJsonFilenameForEvent(const std::string& eventId, const std::string& objectId,
                                                     const std::string& defaultFile) const
{
    return m_impl->lookup(eventId, objectId, defaultFile);
}

std::string OverrideManager::getJsonFilenameForEventSuffix(const std::string& suffix, const std::string& objectId,
                                                           const std::string& defaultFile) const
{
    if (suffix.empty()) return getJsonFilename(objectId, defaultFile);
    return m_impl->lookup(currentEventId() + "." + suffix, objectId, defaultFile);
}

void OverrideManager::addNeededFiles(std::set<std::string>& needed) { m_impl->addNeededFiles(needed); }

void OverrideManager::addWantedFiles(std::set<std::string>& wanted) { m_impl->addWantedFiles(wanted); }

void OverrideManager::configReady() { m_impl->configReady(); }

}  // namespace Vrn::UIJson
