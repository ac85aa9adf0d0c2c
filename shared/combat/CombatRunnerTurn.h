#pragma once
// One turn of a battle: the combatant that acts, whether an ultimate made the turn, whether an
// ultimate interrupted it and it was put back, and its uid within the runner.

#include <cstdint>

#include "combat/CombatTypes.h"

namespace Vrn::Combat {

class Ant;

struct Turn {
    Turn(int64_t uid, Ant* combatant) : combatant(combatant), uid(uid) {}
    Turn(int64_t uid, Ant* combatant, bool ultimate) : combatant(combatant), ultimate(ultimate), uid(uid) {}

    Team team() const;

    // Turns are told apart by their uids alone.
    bool operator==(const Turn& other) const { return uid == other.uid; }

    Ant* combatant = nullptr;
    bool ultimate = false;
    bool resumed = false;
    int64_t uid = 0;
};

// Whether a turn belongs to the combatant of this uid.
struct TurnOfCombatant {
    int64_t uid = 0;
    bool operator()(const Turn& turn) const;
};

}  // namespace Vrn::Combat
