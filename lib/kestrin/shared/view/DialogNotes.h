#pragma once
// Notes of the engine's dialog manager.

#include <string>

namespace Vrn {

// Starts the slide show of this id (an empty id only ends the running one). Valid only during
// delivery.
struct StartSlides {
    const std::string& slideShowId;
};

// The realtime connection dropped: the dialog manager tells the player.
struct RealtimeConnectionLost {};

}  // namespace Vrn
