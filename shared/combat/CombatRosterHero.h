#pragma once
// What the combat rules read of a hero of the player's roster. The roster's combatant implements
// it in the game; the combat library sees heroes only through it.

#include <cstdint>
#include <set>
#include <string>

#include "combat/CombatAbilityParam.h"

namespace Vrn::Combat {

class RosterHero {
public:
    virtual ~RosterHero() = default;

    // Identity and looks: the id also keys the hero's "CombatStats" and "CombatSkin" records.
    virtual const std::string& getId() const = 0;
    virtual std::string getModelId() const = 0;
    virtual std::string getPortrait() const = 0;
    // The ultimate the hero has selected; empty when none is.
    virtual std::string getSelectedUltimate() const = 0;

    // Progress: the current level, rank and rarity tier, all counted from 1.
    virtual int64_t getLevel() const = 0;
    virtual int64_t getRank() const = 0;
    virtual int64_t getRarityTier() const = 0;
    // One ability per power, ordered by action id.
    virtual std::set<AbilityParam> getAbilities() const = 0;
};

}  // namespace Vrn::Combat
