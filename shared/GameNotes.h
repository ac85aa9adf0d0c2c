#pragma once
// Notes the game object listens to.

namespace Vrn {

// The player's account was linked to a social sign-in.
struct AccountLinkedNote {};

// The loading screen has left the screen.
struct LoadingScreenDismissedNote {};

// The play area shown has changed.
struct GameLayerChangedNote {};

}  // namespace Vrn
