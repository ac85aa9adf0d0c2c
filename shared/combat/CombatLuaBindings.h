#pragma once
// The combat script bindings: the Lua tables "combat", "combat.mappable" and "attrib" through
// which combat expressions read the battle in progress (selectors of combatant uids, filters
// over a selection, values of one combatant). They change nothing of the battle but the
// runner's random engine, which the random selectors draw from.

#include <functional>

namespace Vrn::Combat {
class Runner;
}

namespace Vrn::CombatLuaBindings {

// Creates (or reuses) the three tables in the script manager's state and stores every function.
void registerFunctions();

// The live battle's runner, or null; the game registers where it lives. A simulation in
// progress is read before it.
void setLiveRunnerSource(std::function<Combat::Runner*()> source);

}  // namespace Vrn::CombatLuaBindings
