#pragma once
// The combat vocabulary: the enumerations every combat module shares, with their fixed numbers,
// their printed names (log and failure messages only) and the parsers of their configuration keys.

#include <cstdint>
#include <iosfwd>
#include <string>

namespace Vrn::Combat {

// The two sides of a battle.
enum class Team : int32_t { Team0 = 0, Team1 = 1 };

// The battle runner's states.
enum class State : int32_t {
    Loading = 0,
    Intro = 1,
    PlayerIntro = 2,
    EnemyIntro = 3,
    EnemyIntroDialog = 4,
    Passives = 5,
    AttackPhaseBegan = 6,
    TurnBeginningFeedback = 7,
    AttackSelect = 8,
    AttackSkip = 9,
    AttackBegan = 10,
    AttackEnded = 11,
    TurnEndingFeedback = 12,
    AttackPhaseEnded = 13,
    VictoryOutcome = 14,
    VictoryDialog = 15,
    VictoryOutro = 16,
    DefeatedOutcome = 17,
    DefeatedDialog = 18,
    DefeatedOutro = 19,
    FailedTurnsOutcome = 20,
    FailedTurnsDialog = 21,
    FailedTurnsOutro = 22,
    Victory = 23,
    Defeated = 24,
    FailedTurns = 25,
};

// How the runner proceeds to the next attack.
enum class NextAttackState : int32_t { QueueTurnBegan = 0, QueueTurnEnded = 1, HoldTurnBegan = 2, HoldTurnEnded = 3, Auto = 4 };

// The idle look of a combatant in the arena.
enum class IdleState : int32_t { Normal = 0, LowHealth = 1, Sleep = 2, Charmed = 3 };

// The playback rate in percent of normal speed (0 stops the battle's clock).
enum class PlaybackSpeed : int32_t { Paused = 0, Normal = 100, Fast = 200, Bonkers = 400 };

// The result of an attack roll that a proc may depend on.
enum class HitDependency : int32_t { Resist = 0, Miss = 1, Hit = 2, Crit = 3 };

// What a proc does to its target.
enum class ImpactType : int32_t { Damage = 0, Heal = 1, Dispel = 2, StatusEffect = 3 };

// The kind of a status effect: 0-6 multiply a stat, 7-8 act each turn, 8-10 harm, 11-13 resist.
enum class StatusEffectType : int32_t {
    ModHealth = 0,
    ModEnergy = 1,
    ModAttack = 2,
    ModEvasion = 3,
    ModAccuracy = 4,
    ModCritAccuracy = 5,
    ModCritMultiplier = 6,
    HoT = 7,
    DoT = 8,
    Sleep = 9,
    Charm = 10,
    ModResistDoT = 11,
    ModResistSleep = 12,
    ModResistCharm = 13,
    Any = 14,
};

// Which meter of a combatant a display note changes.
enum class MeterChangeType : int32_t { Damage = 0, Heal = 1, Energy = 2 };

// The eight stats of a combatant.
enum class StatType : int32_t {
    Health = 0,
    Speed = 1,
    Energy = 2,
    Attack = 3,
    Accuracy = 4,
    Evasion = 5,
    CritAccuracy = 6,
    CritMultiplier = 7,
};

// The result of a battle; None while there is none yet.
enum class Outcome : int32_t { None = 0, Victory = 1, Defeated = 2, FailedTurns = 3 };

// The battle events that can remove a status effect.
enum class RemovalSource : int32_t { Dispel = 0, ReceiveDamage = 1, DealDamage = 2, AttemptAction = 3, Countdown = 4 };

// The moments of a turn at which a status effect counts down or strikes.
enum class TurnPhase : int32_t { Began = 0, Ended = 1, ReceiveDamage = 2, DealDamage = 3 };

// The kind of a combat arena.
enum class ArenaType : int32_t { Standard = 0, Boss = 1, Nux = 2 };

// Printed names ("StatType::Health"); a value outside its enumeration fails.
std::ostream& operator<<(std::ostream& out, Team value);
std::ostream& operator<<(std::ostream& out, State value);
std::ostream& operator<<(std::ostream& out, NextAttackState value);
std::ostream& operator<<(std::ostream& out, IdleState value);
std::ostream& operator<<(std::ostream& out, PlaybackSpeed value);
std::ostream& operator<<(std::ostream& out, HitDependency value);
std::ostream& operator<<(std::ostream& out, ImpactType value);
std::ostream& operator<<(std::ostream& out, StatusEffectType value);
std::ostream& operator<<(std::ostream& out, MeterChangeType value);
std::ostream& operator<<(std::ostream& out, StatType value);

// Configuration keys, matched exactly; an unknown key fails naming the parser and the key.
Outcome keyToOutcome(const std::string& key);
HitDependency keyToHitDependency(const std::string& key);
ImpactType keyToImpactType(const std::string& key);
RemovalSource keyToRemovalSource(const std::string& key);
TurnPhase keyToTurnPhase(const std::string& key);
StatusEffectType keyToStatusEffectType(const std::string& key);
ArenaType keyToArenaType(const std::string& key);
StatType keyToStatType(const std::string& key);

// The key of a stat type ("health"), empty for a value without one.
const char* statKey(StatType type);

// The opposing side.
Team otherTeam(const Team& team);

}  // namespace Vrn::Combat
