#pragma once
// The attack calculation: hit chance, base damage, crit chance and crit bonus of one attacker
// against one target, from their levels, effective stats and damage types and the combat globals.

#include <cstdint>
#include <string>

namespace Vrn::Combat {

class Calculator {
public:
    // What the calculation reads of a combatant in battle: its level, effective stats (the three
    // ratios within [0, 1], the crit multiplier at least 0) and damage type.
    struct Combatant {
        int64_t level = 1;
        int64_t attack = 0;
        float accuracy = 0.0f;
        float evasion = 0.0f;
        float critAccuracy = 0.0f;
        float critMultiplier = 0.0f;
        std::string damageType;
    };

    // max(1 - (effective evasion - effective accuracy), 0); not capped at 1.
    static float hitChance(const Combatant& attacker, const Combatant& target);
    // trunc(attack × modifier × effectiveness); the modifier must be above 0.
    static int64_t baseDamage(const Combatant& attacker, const Combatant& target, float modifier);
    // max(level difference × constant + crit accuracy, 0); not capped at 1.
    static float critChance(const Combatant& attacker, const Combatant& target);
    // trunc(damage × crit multiplier).
    static int64_t critBonus(int64_t damage, const Combatant& attacker);
};

}  // namespace Vrn::Combat
