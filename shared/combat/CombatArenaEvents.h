#pragma once
// The arena's own battle notes: what it announces to the screens (the battle's files are in, the
// battle starts), the camera and tooltip cues between the arena, its camera and its play area,
// and the combat dialogue's begin and end. Pointers in a note hold only during delivery.

namespace Vrn::Combat {

class Ant;

namespace Event {

// Every file of the battle has been loaded.
struct JsonsReady {};
// The runner is about to start; the loading screen closes.
struct Start {};
// The attacker whose figure must stay visible while its attack plays.
struct RegisterOcclusionTarget {
    const Ant* combatant = nullptr;
};
// The attack has ended: every faded figure comes back.
struct ClearOcclusionTarget {};
// The camera has settled (tactical view): the tooltips may show.
struct ShowTooltips {};
// The camera moved: the tooltips hide.
struct HideTooltips {};

}  // namespace Event

namespace CombatUI {

// The combat dialogue is on screen (it ends with DialogEnded).
struct DialogBegan {};
// Damage numbers wait this many seconds; nothing posts it yet.
struct DamagesDelay {
    float seconds = 0.0f;
};
// The wait of DamagesDelay is over.
struct DamagesDelayComplete {};

}  // namespace CombatUI

}  // namespace Vrn::Combat
