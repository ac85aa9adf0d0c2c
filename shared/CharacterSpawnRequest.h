#pragma once
// What the campus is asked to spawn: a character by id, with how it arrives and what it gets.

#include <string>

namespace Vrn {

struct CharacterSpawnRequest {
    std::string characterId;
    // Skip the spawn cut-scene even when the character's record names one.
    bool immediate = false;
    // Give the character a new level-progress record.
    bool freshLevel = false;
    // After it arrives, play no bribe animation and select nothing.
    bool quiet = false;
    // The skin to give and wear; empty: the record's default skin.
    std::string skinId;
};

}  // namespace Vrn
