#include "combat/CombatNpc.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "combat/CombatJson.h"
#include "common/DLog.h"
#include "common/JsonMap.h"

namespace Vrn::Combat {

namespace {

// At least 1; a number drops its fraction, another type gives 1.
int64_t countAt(const JsonMap& json, const char* key)
{
    if (!Json::isNumber(json.getType(key))) return 1;
    return std::max<int64_t>(static_cast<int64_t>(std::trunc(json.getDoubleOr(key, 1.0))), 1);
}

PackedAbility parsePacked(const JsonMap& object)
{
    const std::vector<std::string> names = object.getKeys();
    VRN_ASSERT(names.size() == 1, "JsonMap expects exactly 1 pair, received = %lu",
               static_cast<unsigned long>(names.size()));
    const std::string& name = names.front();
    VRN_ASSERT(!name.empty(), "Json expected a non-empty name. Received format: %s", object.toJsonString().c_str());
    const JsonValueType type = object.getType(name);
    VRN_ASSERT(Json::isNumber(type), "First type of a PackedAbility should be a number, received = %d",
               static_cast<int>(type));
    const auto level = static_cast<int32_t>(std::trunc(object.getDoubleOr(name, 0.0)));
    VRN_ASSERT(level >= 1, "PackedAbility expects level>=1, received = %d", level);
    return {name, level};
}

// A string or a one-member object; nothing for another type.
std::optional<PackedAbility> packedAt(JsonValueType type, const std::function<std::string()>& text,
                                      const std::function<JsonMap()>& object)
{
    if (type == JsonValueType::String) return PackedAbility{text(), std::nullopt};
    if (type == JsonValueType::Object) return parsePacked(object());
    return std::nullopt;
}

}  // namespace

void NpcInfo::initFromJson(const JsonMap& json)
{
    m_id = Json::stringAt(json, "id");
    m_level = countAt(json, "level");
    m_rank = countAt(json, "rank");
    m_rarity = countAt(json, "rarity");
    std::set<AbilityParam> abilities;
    const auto add = [&abilities](AbilityType type, const std::optional<PackedAbility>& packed) {
        if (packed) abilities.insert(AbilityParam(type, packed->m_name, packed->m_level));
    };
    const std::pair<const char*, AbilityType> lists[] = {{"actions", AbilityType::Action},
                                                         {"passives", AbilityType::Passive}};
    for (const auto& [key, type] : lists) {
        if (json.getType(key) != JsonValueType::Array) continue;
        const JsonArray list = json.getArray(key);
        for (std::size_t i = 0; i < list.getSize(); ++i)
            add(type, packedAt(list.getType(i), [&] { return list.getString(i); }, [&] { return list.getMap(i); }));
    }
    add(AbilityType::Ultimate, packedAt(json.getType("ultimate"), [&] { return json.getString("ultimate"); },
                                        [&] { return json.getMap("ultimate"); }));
    m_abilities = std::move(abilities);
    VRN_ASSERT(!m_abilities.empty(), "CombatNpc: Expected '%s' to have at least 1 ability.", m_id.c_str());
}

NpcInfoFactory& NpcInfoFactory::instance()
{
    static NpcInfoFactory factory;
    return factory;
}

}  // namespace Vrn::Combat
