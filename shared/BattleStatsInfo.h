#pragma once
// The battle stats of a combatant: one record of the table "BattleStats" (BattleStatsFactory).
// Base values that the combatant passes through its battle buffs, its heal rate, its battle
// class with the class buffs, and the regeneration rules that apply to it. Immutable once read.

#include <cstdint>
#include <string>
#include <vector>

namespace Vrn {

class JsonMap;

struct BattleStatsInfo {
    // Missing keys and values of another kind keep the defaults below.
    void initFromJson(const JsonMap& record);

    std::string id;
    // Base stats
    float health = 0;
    float attackVal = 0;
    float attackModifier = 0;  // spread of an attack's random variation
    float defenseVal = 0;
    float critChance = 0;
    float critModifier = 0;    // extra damage factor of a critical hit
    // Healing outside battle, unless a regeneration rule replaces it.
    float healSecsPerPercent = 60;
    float poweredAttackModifier = 2.0f;
    // The owned skin whose stats have the lowest priority is the one a character shows.
    int64_t priority = 0;
    // Class buffs ("BattleBuff" ids) and the class they are judged against.
    std::string battleClass;
    std::vector<std::string> classBuff;
    // "BattlePredicatedRegen" ids, in the order they are tried.
    std::vector<std::string> predicatedRegenId;
};

}  // namespace Vrn
