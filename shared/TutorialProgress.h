#pragma once
// The one door through which the game reports tutorial progress events ("dooberTapped",
// "dooberCollect", "allDoobersCollected", ...). It posts them as a note, which the tutorial
// subscribes to. Main thread.

#include <string>

namespace Vrn {

// A tutorial progress event with its parameter.
struct TutorialProgressNote {
    std::string event;
    std::string parameter;
};

// Posts the event.
void updateTutorialProgress(const std::string& event, const std::string& parameter);

}  // namespace Vrn
