#pragma once
// The arena's own battle notes: what it announces to the screens (the battle's files are in, the
// battle starts) and the combat dialogue's begin and end. They carry no data.

namespace Vrn::Combat {

namespace Event {

// Every file of the battle has been loaded.
struct JsonsReady {};
// The runner is about to start; the loading screen closes.
struct Start {};
// The combat camera moved to another node; tooltips over the combatants hide.
struct HideTooltips {};

}  // namespace Event

namespace CombatUI {

// The combat dialogue is on screen (it ends with DialogEnded).
struct DialogBegan {};
// Damage numbers wait this many seconds; nothing posts it yet.
struct DamagesDelay {
    float seconds = 0.0f;
};

}  // namespace CombatUI

}  // namespace Vrn::Combat
