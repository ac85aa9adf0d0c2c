#include "combat/CombatCalculator.h"

#include <algorithm>
#include <cmath>

#include "combat/CombatCombatant.h"
#include "combat/CombatEffectiveness.h"
#include "combat/CombatGlobals.h"
#include "common/DLog.h"

namespace Vrn::Combat {

namespace {

float levelDifference(const Ant& from, const Ant& to)
{
    return static_cast<float>(from.getLevel()) - static_cast<float>(to.getLevel());
}

}  // namespace

float Calculator::hitChance(const Ant& attacker, const Ant& target)
{
    const Globals& globals = Globals::instance();
    const float evasion =
        std::max(levelDifference(target, attacker) * globals.evasionConstant() + target.getEvasion(), 0.0f);
    const float accuracy =
        std::max(levelDifference(attacker, target) * globals.accuracyConstant() + attacker.getAccuracy(), 0.0f);
    return std::max(1.0f - (evasion - accuracy), 0.0f);
}

int64_t Calculator::baseDamage(const Ant& attacker, const Ant& target, float modifier)
{
    VRN_ASSERT(modifier > 0.0f, "Expects attack power modifier to be greater than 0, received = %f",
               static_cast<double>(modifier));
    const float effectiveness = EffectivenessTable::instance().multiplier(attacker, target);
    return static_cast<int64_t>(std::trunc((static_cast<float>(attacker.getAttack()) * modifier) * effectiveness));
}

float Calculator::critChance(const Ant& attacker, const Ant& target)
{
    return std::max(levelDifference(attacker, target) * Globals::instance().critAccuracyConstant() +
                        attacker.getCritAccuracy(),
                    0.0f);
}

int64_t Calculator::critBonus(int64_t damage, const Ant& attacker)
{
    return static_cast<int64_t>(std::trunc(static_cast<float>(damage) * attacker.getCritMultiplier()));
}

}  // namespace Vrn::Combat
