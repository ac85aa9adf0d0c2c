#pragma once
// Notes the campus posts around a character's arrival: the play area's tooltip layer hidden and
// shown again, and a hero whose bribe may now be offered.

namespace Vrn {

class Character;

// False hides the play-space tooltips, true shows them again.
struct TooltipVisibilityNote {
    bool visible = true;
};

// A spawn cut-scene ended; the hero, or null when the spawned actor is no hero.
struct BribeAvailableNote {
    Character* character = nullptr;
};

}  // namespace Vrn
