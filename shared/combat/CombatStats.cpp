#include "combat/CombatStats.h"

#include <algorithm>
#include <boost/format.hpp>
#include <cmath>
#include <sstream>

#include "combat/CombatJson.h"
#include "combat/CombatNpc.h"
#include "combat/CombatRosterHero.h"
#include "combat/CombatStatBoostGroup.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Lua/LuaScriptManager.h"

namespace Vrn::Combat {

namespace {

float multiplierAt(const std::vector<float>& list, int64_t index, const char* container)
{
    if (list.empty())
        VRN_FAIL("Invalid key/index '%s' with value '%lld' for container '%s'", "index",
                 static_cast<long long>(index), container);
    const auto last = static_cast<int64_t>(list.size()) - 1;
    return list[static_cast<std::size_t>(std::clamp<int64_t>(index, 0, last))];
}

// The number elements of the "rank" or "rarity" list of a multiplier object.
std::vector<float> multipliers(const JsonMap& json, const char* objectKey, const char* listKey)
{
    if (json.getType(objectKey) != JsonValueType::Object) return {};
    return json.getMap(objectKey).getFloatList(listKey);
}

void readCurve(const JsonMap& json, const std::string& id, const char* curveKey, const char* multKey,
               StatCurveRef& out)
{
    out.m_curveId = Json::stringAt(json, curveKey);
    VRN_ASSERT(!out.m_curveId.empty(), "CombatStats '%s' > Curve key '%s' is empty.", id.c_str(), curveKey);
    const std::pair<const char*, std::vector<float>*> lists[] = {{"rank", &out.m_rankMultipliers},
                                                                 {"rarity", &out.m_rarityMultipliers}};
    for (const auto& [listKey, target] : lists) {
        std::vector<float> list = multipliers(json, multKey, listKey);
        if (list.empty()) list = multipliers(json, "fallbackMult", listKey);
        VRN_ASSERT(!list.empty(), "CombatStats '%s' > Curve '%s' requires at least a fallback or an override for key = '%s'",
                   id.c_str(), curveKey, listKey);
        *target = std::move(list);
    }
}

}  // namespace

void StatCurve::initFromJson(const JsonMap& json)
{
    m_expression = Json::stringAt(json, "expression");
    m_defaultValue = 0.0f;
    VRN_ASSERT(!m_expression.empty(), "Missing 'expression' for id = '%s'", Json::stringAt(json, "id").c_str());
}

std::optional<float> StatCurve::tryEvaluate(int64_t level) const
{
    if (m_expression.empty()) return m_defaultValue;
    std::string text;
    try {
        boost::format format(m_expression);
        format.exceptions(boost::io::all_error_bits ^ boost::io::too_many_args_bit);
        text = (format % static_cast<long long>(level)).str();
    } catch (const boost::io::format_error&) {
        return std::nullopt;
    }
    return Lua::detail::callExpression<float>(text);
}

float StatCurve::evaluate(int64_t level) const
{
    const std::optional<float> value = tryEvaluate(level);
    if (!value) VRN_FAIL("Failed expression: %s", m_expression.c_str());
    return *value;
}

float StatCurveRef::rankMultiplier(int64_t index) const
{
    return multiplierAt(m_rankMultipliers, index, "m_rankMultipliers");
}

float StatCurveRef::rarityMultiplier(int64_t index) const
{
    return multiplierAt(m_rarityMultipliers, index, "m_rarityMultipliers");
}

int64_t StatCurveRef::value(int64_t level, int64_t rankIndex, int64_t rarityIndex) const
{
    const float r = rankMultiplier(rankIndex);
    const float t = rarityMultiplier(rarityIndex);
    const float c = StatCurveFactory::instance().getConfig(m_curveId)->evaluate(level);
    const float product = t * (r * c);
    return static_cast<int64_t>(std::trunc(product));
}

void StatsInfo::initFromJson(const JsonMap& json)
{
    m_id = Json::stringAt(json, "id");
    m_damageType = Json::stringAt(json, "damageType");
    m_slotOrder = json.getType("slotOrder") == JsonValueType::Integer ? json.getIntOr("slotOrder", 0) : 0;
    readCurve(json, m_id, "healthCurve", "healthMult", m_health);
    readCurve(json, m_id, "speedCurve", "speedMult", m_speed);
    readCurve(json, m_id, "energyCurve", "energyMult", m_energy);
    readCurve(json, m_id, "attackDamageCurve", "attackDamageMult", m_attack);
    m_evasion = Json::floatAt(json, "evasion", 0.25f);
    m_accuracy = Json::floatAt(json, "accuracy", 0.75f);
    m_critAccuracy = Json::floatAt(json, "critAccuracy", 0.2f);
    m_critMultiplier = Json::floatAt(json, "critMultiplier", 1.0f);
    m_typeIcon = Json::stringAt(json, "typeIcon");
}

StatCurveFactory& StatCurveFactory::instance()
{
    static StatCurveFactory factory;
    return factory;
}

StatsFactory& StatsFactory::instance()
{
    static StatsFactory factory;
    return factory;
}

Stats::Stats(const StatsInfo* info, int64_t level, int64_t rank, int64_t rarity, std::set<AbilityParam> abilities)
    : m_info(info), m_level(level), m_rank(rank), m_rarity(rarity), m_abilities(std::move(abilities))
{
    const char* id = info->m_id.c_str();
    VRN_ASSERT(level > 0, "Stats for '%s' expects level to be a 1-indexed value. Received = %lld", id,
               static_cast<long long>(level));
    VRN_ASSERT(rank > 0, "Stats for '%s' expects rank to be a 1-indexed value. Received = %lld", id,
               static_cast<long long>(rank));
    VRN_ASSERT(rarity > 0, "Stats for '%s' expects rarity to be a 1-indexed value. Received = %lld", id,
               static_cast<long long>(rarity));
    m_health = info->m_health.value(level, rank - 1, rarity - 1);
    VRN_ASSERT(m_health > 0, "Stats for '%s' expects total computed health stat to be >0. Received = %lld", id,
               static_cast<long long>(m_health));
    m_speed = info->m_speed.value(level, rank - 1, rarity - 1);
    m_energy = info->m_energy.value(level, rank - 1, rarity - 1);
    m_attack = info->m_attack.value(level, rank - 1, rarity - 1);
    m_accuracy = info->m_accuracy;
    m_evasion = info->m_evasion;
    m_critAccuracy = info->m_critAccuracy;
    m_critMultiplier = info->m_critMultiplier;
}

Stats Stats::forCombatant(const RosterHero& hero)
{
    return forCombatantAt(hero, hero.getLevel(), hero.getRank(), hero.getRarityTier());
}

Stats Stats::forCombatantAtLevel(const RosterHero& hero, int64_t level)
{
    return forCombatantAt(hero, level, hero.getRank(), hero.getRarityTier());
}

Stats Stats::forCombatantAt(const RosterHero& hero, int64_t level, int64_t rank, int64_t rarity)
{
    return Stats(StatsFactory::instance().getConfig(hero.getId()), level, rank, rarity, hero.getAbilities());
}

std::vector<std::pair<StatType, int64_t>> statList(const RosterHero& hero)
{
    const Stats stats = Stats::forCombatant(hero);
    std::vector<std::pair<StatType, int64_t>> list;
    for (int32_t type = static_cast<int32_t>(StatType::Health); type <= static_cast<int32_t>(StatType::CritMultiplier);
         ++type)
        list.emplace_back(static_cast<StatType>(type), stats.displayValue(static_cast<StatType>(type)));
    return list;
}

Stats Stats::forNpc(const NpcInfo& npc, std::optional<int64_t> level, std::optional<int64_t> rank,
                    std::optional<int64_t> rarity)
{
    return Stats(StatsFactory::instance().getConfig(npc.m_id), level.value_or(npc.m_level), rank.value_or(npc.m_rank),
                 rarity.value_or(npc.m_rarity), npc.m_abilities);
}

void Stats::applyBoosts(const StatBoostGroup& boosts)
{
    const auto raise = [](int64_t& stat, float x) {
        stat = static_cast<int64_t>(std::trunc((x + 1.0f) * static_cast<float>(stat)));
    };
    for (const auto& [type, x] : boosts.boostsFor(m_info->m_damageType)) {
        switch (type) {
        case StatType::Health: raise(m_health, x); break;
        case StatType::Speed: raise(m_speed, x); break;
        case StatType::Energy: raise(m_energy, x); break;
        case StatType::Attack: raise(m_attack, x); break;
        case StatType::Accuracy: m_accuracy *= x + 1.0f; break;
        case StatType::Evasion: m_evasion *= x + 1.0f; break;
        case StatType::CritAccuracy: m_critAccuracy *= x + 1.0f; break;
        case StatType::CritMultiplier: m_critMultiplier *= x + 1.0f; break;
        default: {
            std::ostringstream unused;
            unused << type;
        }
        }
    }
}

int64_t Stats::displayValue(StatType type) const
{
    const auto percent = [](float x) { return static_cast<int64_t>(std::trunc(x * 100.0f)); };
    switch (type) {
    case StatType::Health: return m_health;
    case StatType::Speed: return m_speed;
    case StatType::Energy: return m_energy;
    case StatType::Attack: return m_attack;
    case StatType::Accuracy: return std::clamp<int64_t>(percent(m_accuracy), 0, 100);
    case StatType::Evasion: return std::clamp<int64_t>(percent(m_evasion), 0, 100);
    case StatType::CritAccuracy: return std::clamp<int64_t>(percent(m_critAccuracy), 0, 100);
    case StatType::CritMultiplier: return percent(m_critMultiplier);
    }
    std::ostringstream unused;
    unused << type;
    return 0;
}

std::string propertyToken(const std::string& name) { return "COMBAT_PROPERTY_" + name; }

std::string statPropertyToken(StatType type) { return std::string("COMBAT_PROPERTY_") + statKey(type); }

}  // namespace Vrn::Combat
