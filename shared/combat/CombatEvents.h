#pragma once
// The notes between the battle runner and its presentation: the Event notes the runner posts
// for the arena (intros, dialogues, feedback, attacks, outros), the answers the arena and the
// HUD send back when a cue has played (CombatAnimation, CombatUI), and the reaction records the
// feedback carries. Pointers and references in a note own nothing and hold only during delivery.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "combat/CombatTypes.h"

namespace Vrn::Combat {

class Ant;
class ActionInfo;

// How a target reacted to an impact; Damage and Debuff harm, Heal and Buff help.
enum class ReactionType : int32_t { Heal = 0, Buff = 1, Damage = 2, Debuff = 3, Resist = 4, DispelAlly = 5, DispelEnemy = 6 };

// One reaction of the slot an impact reached; ordered by type, then uid.
struct TargetReaction {
    ReactionType type = ReactionType::Damage;
    int64_t uid = 0;

    bool operator<(const TargetReaction& other) const
    {
        return type != other.type ? type < other.type : uid < other.uid;
    }
    bool operator==(const TargetReaction&) const = default;
};

// The idle look of one living combatant.
struct CombatantIdleState {
    const Ant* combatant = nullptr;
    IdleState idleState = IdleState::Normal;
};

// What the runner asks the arena to show.
namespace Event {

struct ArenaIntro {};
struct PlayerIntro {};
struct ShowTurnOrder {};
struct HideTurnOrder {};
// The turn queue changed; receivers read it from the runner.
struct TurnOrderUpdated {};
struct EnemyIntro {};
// An empty id means there is no dialogue to show.
struct ShowDialog {
    const std::string& dialogId;
};
struct TacticalView {};
struct Flinch {
    std::set<TargetReaction> reactions;
};
struct CombatantsDefeated {
    std::vector<const Ant*> combatants;
};
struct Sleep {
    const Ant* combatant = nullptr;
};
// One layer of reactions per proc that found targets, in the order of resolution.
struct Attack {
    const Ant* attacker = nullptr;
    const ActionInfo* action = nullptr;
    bool crit = false;
    std::vector<std::vector<TargetReaction>> reactions;
};
struct CombatantsIdleUpdated {
    std::vector<CombatantIdleState> combatants;
};
struct ArenaOutro {
    Outcome outcome = Outcome::None;
};
struct Exit {
    Outcome outcome = Outcome::None;
};
struct PlaybackSpeedChanged {
    PlaybackSpeed speed = PlaybackSpeed::Normal;
};

}  // namespace Event

// The arena's answers: the cue it was asked for has played.
namespace CombatAnimation {

struct ArenaIntroEnded {};
struct PlayerIntroEnded {};
struct EnemyIntroEnded {};
struct AttackEnded {};
struct FlinchEnded {};
struct ArenaOutroEnded {};
// The combatants whose figures were faded out (may be empty).
struct CombatantsDefeatedEnded {
    std::vector<const Ant*> combatants;
};

}  // namespace CombatAnimation

// The HUD's answers and requests.
namespace CombatUI {

struct DialogEnded {};
struct SleepEnded {};
// The player pressed this combatant's ultimate button.
struct UltimateActivated {
    int64_t uid = 0;
};

}  // namespace CombatUI

// The end of the arena's animation of the combatants defeated in a turn.
struct GenericCoordinatedAnimationComplete {};

}  // namespace Vrn::Combat
