#pragma once
// A behaviour that runs for a fixed time and then finishes: an actor holding it waits that long
// before its next behaviour. A spawning character's walk-in ends with one, whose end callback
// finishes the arrival. Its name is empty, so a 3D actor plays no animation of it. It owns
// nothing; held through a shared pointer by its actor.

#include "deco/Behavior.h"

namespace Vrn {

class TimedCharacterBehavior : public Behavior {
public:
    TimedCharacterBehavior(int type, Actor* actor, float duration);
    ~TimedCharacterBehavior() override;

    // Counts the frame time down; finished once the remaining time is below 0.
    int update(double dt) override;

    float duration() const { return m_duration; }
    float remaining() const { return m_remaining; }

private:
    float m_duration;
    float m_remaining;
};

}  // namespace Vrn
