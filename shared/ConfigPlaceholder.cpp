#include "ConfigPlaceholder.h"

#include <algorithm>

#include "common/BsonView.h"
#include "common/DLog.h"
#include "core/BinaryObjectFactory.h"
#include "core/ConfigObjectFactory.h"
#include "core/ConfigurationSet.h"

namespace Vrn {

namespace {

// A record kept as its JSON object until its owner brings its own type.
struct JsonRecord {
    JsonMap json;
    void initFromJson(const JsonMap& object) { json = object; }
};

struct BsonRecord {
    void initFromBson(const Bson::View&) {}
};

using KeyedTable = ConfigObjectFactory<JsonRecord, DefaultFactory>;
using BinaryTable = BinaryObjectFactory<BsonRecord, DefaultFactory>;

// A keyed table that leaves its section in the set for the readers that share it.
class InPlaceTable : public KeyedTable {
public:
    InPlaceTable(std::string section, std::string key) : KeyedTable(std::move(section), std::move(key)) {}

    void reload() override
    {
        m_ids.clear();
        m_cache.clear();
        m_configs = read(m_sectionName);
        for (std::string& id : m_configs.getKeys()) m_ids.insert(std::move(id));
    }

private:
    JsonMap read(const std::string& section) const
    {
        auto& set = ConfigurationSet::getInstance();
        if (set.getType(section) == JsonValueType::Array) return JsonMap(set.getArray(section, true), m_idKey);
        return set.getMap(section, true);
    }
};

std::map<std::string, std::unique_ptr<ConfigPlaceholder>>& readers()
{
    static std::map<std::string, std::unique_ptr<ConfigPlaceholder>> all;
    return all;
}

}  // namespace

struct ConfigPlaceholder::Table {
    std::unique_ptr<KeyedTable> keyed;
    std::unique_ptr<BinaryTable> binary;
};

ConfigPlaceholder& ConfigPlaceholder::instance(const Shape& shape)
{
    auto& all = readers();
    auto found = all.find(shape.name);
    if (found == all.end())
        found = all.emplace(shape.name, std::unique_ptr<ConfigPlaceholder>(new ConfigPlaceholder(shape))).first;
    return *found->second;
}

ConfigPlaceholder* ConfigPlaceholder::find(const std::string& name)
{
    const auto found = readers().find(name);
    return found == readers().end() ? nullptr : found->second.get();
}

ConfigPlaceholder::ConfigPlaceholder(Shape shape) : m_shape(std::move(shape)), m_table(std::make_unique<Table>())
{
    const std::string section = m_shape.sections.empty() ? std::string() : m_shape.sections.front();
    if (m_shape.kind == Kind::Keyed) m_table->keyed = std::make_unique<KeyedTable>(section, m_shape.key);
    if (m_shape.kind == Kind::KeyedInPlace)
        m_table->keyed = std::make_unique<InPlaceTable>(section, m_shape.key);
    if (m_shape.kind == Kind::Binary) m_table->binary = std::make_unique<BinaryTable>(section, m_shape.key);
}

ConfigPlaceholder::~ConfigPlaceholder() = default;

std::vector<std::string> ConfigPlaceholder::ids() const
{
    if (!m_table->keyed) return {};
    const auto& ids = m_table->keyed->getIds();
    return {ids.begin(), ids.end()};
}

void ConfigPlaceholder::load()
{
    ++m_loads;
    switch (m_shape.kind) {
    case Kind::Keyed:
    case Kind::KeyedInPlace:
        m_table->keyed->reload();
        return;
    case Kind::Binary:
        m_table->binary->reload();
        return;
    case Kind::Action:
        return;
    case Kind::Sections:
    case Kind::LevelSets:
    case Kind::ActiveTabs:
        m_maps.clear();
        m_arrays.clear();
        for (const std::string& section : m_shape.sections) loadSection(section);
        return;
    }
}

void ConfigPlaceholder::loadSection(const std::string& section)
{
    auto& set = ConfigurationSet::getInstance();
    const bool optional = !m_shape.required;
    if (m_shape.kind == Kind::ActiveTabs) {
        // Taken optionally: a missing section gives the default tab order.
        const JsonMap tabs = set.takeMap(section, true);
        checkActiveTabs(tabs);
        m_maps[section] = tabs;
        return;
    }
    if (m_shape.kind == Kind::LevelSets || set.getType(section) == JsonValueType::Array) {
        const JsonArray records = set.takeArray(section, optional);
        if (m_shape.kind == Kind::LevelSets) checkLevelSets(records);
        m_arrays[section] = records;
        return;
    }
    m_maps[section] = set.takeMap(section, optional);
}

void ConfigPlaceholder::checkLevelSets(const JsonArray& records) const
{
    const std::string& section = m_shape.sections.front();
    // Per set: (level, the growing value) in reading order.
    std::map<std::string, std::vector<std::pair<int64_t, double>>> sets;
    for (std::size_t i = 0; i < records.getSize(); ++i) {
        if (records.getType(i) != JsonValueType::Object) continue;
        const JsonMap record = records.getMap(i);
        const double grows = m_shape.increasingKey.empty() ? 0.0 : record.getDoubleOr(m_shape.increasingKey, 0.0);
        sets[record.getString(m_shape.key)].emplace_back(record.getInt64Or(m_shape.levelKey, 0), grows);
    }
    for (auto& [setId, levels] : sets) {
        std::sort(levels.begin(), levels.end());
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (levels[i].first != static_cast<int64_t>(i) + 1)
                VRN_FAIL("%s set '%s' must start at %s 1 and have no gaps (found %lld at position %zu)", section.c_str(),
                         setId.c_str(), m_shape.levelKey.c_str(), static_cast<long long>(levels[i].first), i + 1);
            if (i > 0 && !m_shape.increasingKey.empty() && levels[i].second <= levels[i - 1].second)
                VRN_FAIL("%s set '%s' %s %lld needs more %s than the one before", section.c_str(), setId.c_str(),
                         m_shape.levelKey.c_str(), static_cast<long long>(levels[i].first), m_shape.increasingKey.c_str());
        }
    }
}

void ConfigPlaceholder::checkActiveTabs(const JsonMap& tabs) const
{
    bool anyTab = false;
    for (const std::string& tab : tabs.getKeys()) {
        if (tabs.getType(tab) != JsonValueType::Object) continue;
        anyTab = true;
        if (tabs.getMap(tab).getBoolOr("active", false)) return;
    }
    // No tab entries at all: the default order, no error.
    if (!anyTab) return;
    VRN_FAIL("Could not find any valid and active tabs from %s.", m_shape.sections.front().c_str());
}

}  // namespace Vrn
