#pragma once
// Notes for the sound manager, each with one name (PlayEffect itself lives in the foundation,
// whose error path posts it).

#include <string>

#include "common/PlayEffect.h"

namespace Vrn {

// Stops a looping effect: the name is its stop key, "STOP" followed by its trigger.
struct StopEffect {
    std::string m_name;
};

// Plays the ambient sound of a trigger.
struct PlayAmbient {
    std::string m_name;
};

// Switches the background music to the track of that name.
struct PlayBackgroundFile {
    std::string m_name;
};

}  // namespace Vrn
