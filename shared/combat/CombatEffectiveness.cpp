#include "combat/CombatEffectiveness.h"

#include "combat/CombatCombatant.h"
#include "combat/CombatJson.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"

namespace Vrn::Combat {

namespace {

const char* const kSection = "CombatEffectiveness";

using Json::stringAt;

}  // namespace

void EffectivenessInfo::initFromJson(const JsonMap& json)
{
    const std::string id = stringAt(json, "id");
    m_src = stringAt(json, "src");
    m_dst = stringAt(json, "dst");
    m_mult = Json::floatAt(json, "mult", 0.0f);
    VRN_ASSERT(!m_src.empty(), "%s: '%s' is missing key = 'src'", kSection, id.c_str());
    VRN_ASSERT(!m_dst.empty(), "%s: '%s' is missing key = 'dst'", kSection, id.c_str());
    VRN_ASSERT(m_mult > 0.0f, "%s: '%s' expects 'mult' > 0, received = %f", kSection, id.c_str(),
               static_cast<double>(m_mult));
}

EffectivenessTable& EffectivenessTable::instance()
{
    static EffectivenessTable table;
    return table;
}

void EffectivenessTable::reload()
{
    auto& set = ConfigurationSet::getInstance();
    std::map<std::pair<std::string, std::string>, EffectivenessInfo> rows;
    const auto add = [&rows](const std::string& key, const JsonMap& json) {
        EffectivenessInfo row;
        row.initFromJson(json);
        const auto [it, added] = rows.emplace(std::make_pair(row.m_src, row.m_dst), row);
        if (!added)
            VRN_FAIL("%s: Failed to add id = '%s' since an existing value for [src='%s', dst='%s', mult=%f] already exists.",
                     kSection, key.c_str(), it->second.m_src.c_str(), it->second.m_dst.c_str(),
                     static_cast<double>(it->second.m_mult));
    };
    const JsonMap section = set.takeMap(kSection, true);
    if (!section.isEmpty()) {
        for (const std::string& key : section.getKeys())
            if (section.getType(key) == JsonValueType::Object) add(key, section.getMap(key));
    } else {
        const JsonArray list = set.takeArray(kSection, true);
        for (std::size_t i = 0; i < list.getSize(); ++i)
            if (list.getType(i) == JsonValueType::Object) add(list.getMap(i).getStringOr("id", ""), list.getMap(i));
    }
    m_rows = std::move(rows);
}

float EffectivenessTable::multiplier(const std::string& src, const std::string& dst) const
{
    if (src.empty() || dst.empty()) return 1.0f;
    const auto it = m_rows.find({src, dst});
    return it == m_rows.end() ? 1.0f : it->second.m_mult;
}

float EffectivenessTable::multiplier(const Ant& attacker, const Ant& defender) const
{
    return multiplier(attacker.getDamageType(), defender.getDamageType());
}

}  // namespace Vrn::Combat
