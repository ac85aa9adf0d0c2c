#include "combat/CombatCalculator.h"

#include <algorithm>
#include <cmath>

#include "combat/CombatEffectiveness.h"
#include "combat/CombatGlobals.h"
#include "common/DLog.h"

namespace Vrn::Combat {

namespace {

float levelDifference(const Calculator::Combatant& from, const Calculator::Combatant& to)
{
    return static_cast<float>(from.level) - static_cast<float>(to.level);
}

float unit(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

float Calculator::hitChance(const Combatant& attacker, const Combatant& target)
{
    const Globals& globals = Globals::instance();
    const float evasion =
        std::max(levelDifference(target, attacker) * globals.evasionConstant() + unit(target.evasion), 0.0f);
    const float accuracy =
        std::max(levelDifference(attacker, target) * globals.accuracyConstant() + unit(attacker.accuracy), 0.0f);
    return std::max(1.0f - (evasion - accuracy), 0.0f);
}

int64_t Calculator::baseDamage(const Combatant& attacker, const Combatant& target, float modifier)
{
    VRN_ASSERT(modifier > 0.0f, "Expects attack power modifier to be greater than 0, received = %f",
               static_cast<double>(modifier));
    const float effectiveness = EffectivenessTable::instance().multiplier(attacker.damageType, target.damageType);
    return static_cast<int64_t>(std::trunc((static_cast<float>(attacker.attack) * modifier) * effectiveness));
}

float Calculator::critChance(const Combatant& attacker, const Combatant& target)
{
    return std::max(levelDifference(attacker, target) * Globals::instance().critAccuracyConstant() +
                        unit(attacker.critAccuracy),
                    0.0f);
}

int64_t Calculator::critBonus(int64_t damage, const Combatant& attacker)
{
    return static_cast<int64_t>(std::trunc(static_cast<float>(damage) * attacker.critMultiplier));
}

}  // namespace Vrn::Combat
