#pragma once
// Combat stats: the stat curves ("CombatStatCurve", a script expression of the level), a
// combatant's stats record ("CombatStats": damage type, curves with rank and rarity multipliers,
// ratio stats), and the stats computed from them at a level, rank and rarity.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "combat/CombatAbilityParam.h"
#include "combat/CombatTypes.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {
class JsonMap;
}

namespace Vrn::Combat {

class NpcInfo;
class RosterHero;
class StatBoostGroup;

// A script expression of the level ("%1%" is the level), run as "return " + text.
class StatCurve {
public:
    void initFromJson(const JsonMap& json);

    // The value at a level; nothing when the expression gives no single number.
    std::optional<float> tryEvaluate(int64_t level) const;
    // The value at a level; fails with "Failed expression: %s" when there is none.
    float evaluate(int64_t level) const;

    std::string m_expression;
    float m_defaultValue = 0.0f;
};

// A growing stat: its curve and the multipliers by rank and by rarity tier (entry i for i + 1).
class StatCurveRef {
public:
    // Multipliers at a 0-based index, clamped to the list.
    float rankMultiplier(int64_t index) const;
    float rarityMultiplier(int64_t index) const;
    // trunc(rarity × (rank × curve)) in 32-bit floats.
    int64_t value(int64_t level, int64_t rankIndex, int64_t rarityIndex) const;

    std::string m_curveId;
    std::vector<float> m_rankMultipliers{1.0f};
    std::vector<float> m_rarityMultipliers{1.0f};
};

// The "CombatStats" record of one combatant (hero or NPC), keyed by the combatant's id.
class StatsInfo {
public:
    void initFromJson(const JsonMap& json);

    std::string m_id;
    std::string m_damageType;
    int32_t m_slotOrder = 0;
    StatCurveRef m_health;
    StatCurveRef m_speed;
    StatCurveRef m_energy;
    StatCurveRef m_attack;
    float m_evasion = 0.0f;
    float m_accuracy = 0.0f;
    float m_critAccuracy = 0.0f;
    float m_critMultiplier = 0.0f;
    std::string m_typeIcon;
};

// The "CombatStatCurve" table.
class StatCurveFactory : public ConfigObjectFactory<StatCurve, StatCurveFactory> {
public:
    static StatCurveFactory& instance();

private:
    StatCurveFactory() : ConfigObjectFactory("CombatStatCurve", "id") {}
};

// The "CombatStats" table.
class StatsFactory : public ConfigObjectFactory<StatsInfo, StatsFactory> {
public:
    static StatsFactory& instance();

private:
    StatsFactory() : ConfigObjectFactory("CombatStats", "id") {}
};

// A combatant's stat values at a level, rank and rarity (all 1-indexed).
class Stats {
public:
    Stats(const StatsInfo* info, int64_t level, int64_t rank, int64_t rarity, std::set<AbilityParam> abilities);
    // A hero's stats at its current level, rank and rarity tier, or at the given ones.
    static Stats forCombatant(const RosterHero& hero);
    static Stats forCombatantAtLevel(const RosterHero& hero, int64_t level);
    static Stats forCombatantAt(const RosterHero& hero, int64_t level, int64_t rank, int64_t rarity);
    // An enemy's stats at its record's level, rank and rarity, each of which may be overridden.
    static Stats forNpc(const NpcInfo& npc, std::optional<int64_t> level = std::nullopt,
                        std::optional<int64_t> rank = std::nullopt, std::optional<int64_t> rarity = std::nullopt);

    // Raises the stats of this combatant's damage type by the group's fractions.
    void applyBoosts(const StatBoostGroup& boosts);
    // The value the hero screens show: ratios in percent (clamped to 0-100 but the crit multiplier).
    int64_t displayValue(StatType type) const;

    const StatsInfo* m_info = nullptr;
    int64_t m_level = 0;
    int64_t m_rank = 0;
    int64_t m_rarity = 0;
    std::set<AbilityParam> m_abilities;
    int64_t m_health = 0;
    int64_t m_speed = 0;
    int64_t m_energy = 0;
    int64_t m_attack = 0;
    float m_accuracy = 0.0f;
    float m_evasion = 0.0f;
    float m_critAccuracy = 0.0f;
    float m_critMultiplier = 0.0f;
};

// A hero's eight stats at its current progress, as the hero screens show them, Health first.
std::vector<std::pair<StatType, int64_t>> statList(const RosterHero& hero);

// Localisation tokens: "COMBAT_PROPERTY_" + a name, or + a stat's key.
std::string propertyToken(const std::string& name);
std::string statPropertyToken(StatType type);

}  // namespace Vrn::Combat
