#pragma once
// The notes through which a battle reports to the combat HUD (namespace UI): meters, turns,
// defeats, status effects and proc results, with the printed forms the HUD floats. They only
// report; nothing waits for an answer to them. Pointers in a note own nothing and hold only
// while the note is delivered.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "combat/CombatDeferredNotification.h"
#include "combat/CombatTypes.h"

namespace Vrn::Combat {

class Ant;
class ProcInfo;
class StatusEffect;
class StatusEffectInfo;
struct Turn;

// The class of a type-effectiveness multiplier.
enum class Effectiveness : int32_t { Ineffective = 0, Normal = 1, Effective = 2 };

// Below 1 Ineffective, above 1 Effective, else Normal.
Effectiveness effectivenessOf(float multiplier);

namespace UI {

// Turns left before the arena's turn limit.
struct SyncTurns {
    int64_t turnsRemaining = 0;
};

struct HideAttackPicker {};

// The runner queued this combatant's ultimate turn.
struct UltimateActivated {
    int64_t uid = 0;
};

struct ActiveAttackerChanged {
    const Turn* turn = nullptr;
    const std::string* turnIndicatorModel = nullptr;
};

// A health or energy meter moved; the amount the HUD shows is |new - old| + excess.
struct MeterChanged {
    MeterChanged(const Ant* combatant, MeterChangeType type, int64_t oldValue, int64_t newValue, int64_t maxValue,
                 int64_t excess, bool critical, Effectiveness effectiveness);
    MeterChanged(const Ant* combatant, MeterChangeType type, int64_t oldValue, int64_t newValue, int64_t maxValue,
                 Effectiveness effectiveness);

    const Ant* combatant = nullptr;
    MeterChangeType type = MeterChangeType::Damage;
    int64_t oldValue = 0;
    int64_t newValue = 0;
    int64_t maxValue = 0;
    int64_t excess = 0;  // never negative
    bool critical = false;
    Effectiveness effectiveness = Effectiveness::Normal;
};

// The combatants defeated since the last report, in the order of their defeats.
struct CombatantsDefeated {
    std::vector<const Ant*> combatants;
};

// One defeat; only ever the payload of a defeat note, never posted.
struct CombatantDefeated {
    const Ant* combatant = nullptr;
};

// The first cell of the turn queue blinks for an enemy's turn.
struct FlashActive {
    float duration = 0.5f;
    int32_t blinks = 10;
};

struct OutOfTurns {};

struct StatusEffectChanged {
    const Ant* combatant = nullptr;
    const StatusEffectInfo* effect = nullptr;
    int64_t effectUid = 0;
    bool added = false;
};

struct StatusEffectTicked {
    StatusEffectTicked() = default;
    // From an effect that has just ticked: a timed effect had one turn more before.
    StatusEffectTicked(const Ant& combatant, const StatusEffect& effect);

    const Ant* combatant = nullptr;
    int32_t remainingBefore = 0;
    int32_t remainingAfter = 0;
    const StatusEffectInfo* effect = nullptr;
    int64_t effectUid = 0;
};

struct ProcSuccess {
    const Ant* combatant = nullptr;
    const ProcInfo* proc = nullptr;
};

struct ProcFailed {
    // Only Resist and Miss are failures.
    ProcFailed(const Ant* combatant, const ProcInfo* proc, HitDependency failure);

    const Ant* combatant = nullptr;
    const ProcInfo* proc = nullptr;
    HitDependency failure = HitDependency::Miss;
};

// Heard by the HUD, posted by nothing of the runner.
struct TurnWarning {};
// A meter moved by a tick; the same fields as MeterChanged.
struct MeterChangeTicked : MeterChanged {
    using MeterChanged::MeterChanged;
};
// A line of text shown in the middle of the HUD for about the duration.
struct DisplayText {
    std::string text;
    float duration = 0.0f;
};

// Printed forms: {[id='scout',uid=3],[effect='burn',uid=12],state=removed} and
// {[id='scout',uid=3],effect='burn',uid=12,remaining=2..1}.
std::ostream& operator<<(std::ostream& out, const StatusEffectChanged& note);
std::ostream& operator<<(std::ostream& out, const StatusEffectTicked& note);

}  // namespace UI

// [id='scout',uid=3]
void printCombatant(std::ostream& out, const Ant& combatant);

// The defeat note the runner collects at its defeat step.
class DeferredDefeatedNotification : public DeferredNotification<UI::CombatantDefeated, DeferredType::Defeated> {
public:
    explicit DeferredDefeatedNotification(const Ant* combatant)
        : DeferredNotification(UI::CombatantDefeated{combatant})
    {
    }
    ~DeferredDefeatedNotification() override = default;
};

}  // namespace Vrn::Combat
