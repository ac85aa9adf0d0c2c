#pragma once
// The script action that hurts heroes from content: "setBattleDamage" takes a JSON object of the
// "characters" to hurt (ids of the local player's current campus) and the "damage", the share of
// each one's maximum health that becomes its health deficit.

#include <string>

namespace Vrn::BattleDamageAction {

// Each listed character in order; an id with no character on the campus is logged and skipped.
void setBattleDamage(const std::string& argument);

}  // namespace Vrn::BattleDamageAction
