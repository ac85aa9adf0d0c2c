#pragma once
// The attack calculation: hit chance, base damage, crit chance and crit bonus of one attacker
// against one target, from their levels, effective stats and damage types and the combat globals.

#include <cstdint>

namespace Vrn::Combat {

class Ant;

class Calculator {
public:
    // max(1 - (effective evasion - effective accuracy), 0); not capped at 1.
    static float hitChance(const Ant& attacker, const Ant& target);
    // trunc(attack × modifier × effectiveness); the modifier must be above 0.
    static int64_t baseDamage(const Ant& attacker, const Ant& target, float modifier);
    // max(level difference × constant + crit accuracy, 0); not capped at 1.
    static float critChance(const Ant& attacker, const Ant& target);
    // trunc(damage × crit multiplier).
    static int64_t critBonus(int64_t damage, const Ant& attacker);
};

}  // namespace Vrn::Combat
