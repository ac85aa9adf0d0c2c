#include "combat/CombatStatBoostGroup.h"

#include <algorithm>
#include <cmath>

#include "combat/CombatJson.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"

namespace Vrn::Combat {

namespace {

using Json::isNumber;

std::vector<std::string> sortedKeys(const JsonMap& json)
{
    std::vector<std::string> keys = json.getKeys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

StatBoostGroupFactory::LineageLevelSource& lineageLevelSource()
{
    static StatBoostGroupFactory::LineageLevelSource source;
    return source;
}

}  // namespace

StatBoostGroup::StatBoostGroup(const JsonMap& json)
{
    for (const std::string& groupKey : sortedKeys(json)) {
        if (json.getType(groupKey) != JsonValueType::Object) continue;
        const JsonMap stats = json.getMap(groupKey);
        StatMap values;
        for (const std::string& statKeyText : sortedKeys(stats)) {
            if (!isNumber(stats.getType(statKeyText))) continue;
            const auto value = static_cast<float>(stats.getDoubleOr(statKeyText, 0.0));
            if (!(value > 0.0f))
                VRN_FAIL("Boost for stat type = %s has an invalid value = %f", statKeyText.c_str(),
                         static_cast<double>(value));
            values.emplace(keyToStatType(statKeyText), value);
        }
        m_groups.emplace(groupKey, std::move(values));
    }
}

const StatBoostGroup::StatMap& StatBoostGroup::boostsFor(const std::string& groupKey) const
{
    static const StatMap empty;
    const auto it = m_groups.find(groupKey);
    return it == m_groups.end() ? empty : it->second;
}

void StatBoostGroup::combine(const StatBoostGroup& other)
{
    for (const auto& [key, stats] : other.m_groups) {
        auto [it, added] = m_groups.emplace(key, stats);
        if (added) continue;
        for (const auto& [type, value] : stats) {
            auto [stat, inserted] = it->second.emplace(type, value);
            if (!inserted) stat->second *= value;
        }
    }
}

void StatBoostGroupCollection::initFromJson(const JsonMap& json)
{
    m_id = Json::stringAt(json, "id");
    m_boosts.clear();
    if (json.getType("boost") == JsonValueType::Array) {
        const JsonArray boosts = json.getArray("boost");
        for (std::size_t i = 0; i < boosts.getSize(); ++i) {
            if (boosts.getType(i) == JsonValueType::Object) m_boosts.emplace_back(boosts.getMap(i));
        }
    }
    VRN_ASSERT(!m_boosts.empty(), "StatBoostGroup '%s' is missing boosts", m_id.c_str());
}

StatBoostGroupFactory::StatBoostGroupFactory() : ConfigObjectFactory("CombatStatBoostGroupCollection", "id") {}

StatBoostGroupFactory& StatBoostGroupFactory::instance()
{
    static StatBoostGroupFactory factory;
    return factory;
}

void StatBoostGroupFactory::setLineageLevelSource(LineageLevelSource source)
{
    lineageLevelSource() = std::move(source);
}

const StatBoostGroup& StatBoostGroupFactory::activeBoosts(bool force)
{
    if (m_activeBoosts && !force) return *m_activeBoosts;
    StatBoostGroup result;
    for (const std::string& id : getIds()) {
        const StatBoostGroupCollection* record = getConfig(id);
        const LineageLevelSource& source = lineageLevelSource();
        VRN_ASSERT(static_cast<bool>(source), "StatBoostGroupFactory has no campus to read building levels from");
        const int64_t level = source(record->m_id);
        if (level <= 0) continue;
        const int64_t count = static_cast<int64_t>(record->m_boosts.size());
        const int64_t index = std::max<int64_t>(std::min(level, count) - 1, 0);
        result.combine(record->m_boosts[static_cast<std::size_t>(index)]);
    }
    m_activeBoosts = std::move(result);
    return *m_activeBoosts;
}

void StatBoostGroupFactory::clearActiveBoosts() { m_activeBoosts.reset(); }

void StatBoostGroupFactory::reload()
{
    ConfigObjectFactory::reload();
    clearActiveBoosts();
}

void StatBoostGroupFactory::buildingChanged(const std::string& baseId)
{
    if (!hasConfig(baseId)) return;
    clearActiveBoosts();
    Notif::NC<Notif::Generic>::instance().post(PowerDisplayNote{});
}

}  // namespace Vrn::Combat
