#pragma once
// The one door through which the game reports tutorial events ("dooberTapped", "dooberCollect",
// "allDoobersCollected", ...): they go to the local player's tutorial progress manager, and out
// as a note for whoever follows them. Main thread.

#include <string>

namespace Vrn {

// A tutorial progress event with its parameter.
struct TutorialProgressNote {
    std::string event;
    std::string parameter;
};

// Queues the event on the local player's tutorial (dropped while no step runs), then posts it.
void updateTutorialProgress(const std::string& event, const std::string& parameter);

}  // namespace Vrn
