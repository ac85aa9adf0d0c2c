#pragma once
// Notes of the scripted tutorial: those that start it and delay it (posted by script actions),
// those the tutorial progress manager posts as steps change, and the finger requests of screens.

#include <string>

namespace Vrn {

// Starts the tutorial at the step with this id ("startTutorial").
struct StartTutorialNote {
    std::string m_stepId;
};

// Queues "nuxDelay" after this many seconds of the game's pass-time ("nuxDelay").
struct NuxDelay {
    float m_delay = 0.0f;
};

// The manager's current step changed (also to none at the end of a group).
struct TutorialStepChangedNote {};

// A tutorial group's last step completed.
struct TutorialGroupCompleted {};

// Screens show the finger of this "FingerInfo" id.
struct ShowFingerModalNote {
    std::string m_fingerId;
};

// Screens remove every finger they show.
struct RemoveFingerModalNote {};

namespace Gacha {

// A reveal screen starts opening the box with this id.
struct StartedOpenNote {
    std::string m_boxId;
};

// A reveal screen finished its reveal.
struct FinishedOpenNote {};

}  // namespace Gacha

}  // namespace Vrn
