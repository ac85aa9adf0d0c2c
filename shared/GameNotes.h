#pragma once
// Notes the game object listens to.

#include <cstdint>

namespace Vrn {

// The player's account was linked to a social sign-in.
struct AccountLinkedNote {};

// The loading screen has left the screen.
struct LoadingScreenDismissedNote {};

// The play area shown has changed: layer 0 is the campus play space, 1 combat.
struct GameLayerChangedNote {
    int32_t layer = 0;
};

}  // namespace Vrn
