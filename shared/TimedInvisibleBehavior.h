#pragma once
// A timed behaviour that keeps its actor out of sight for its time: on begin the actor's sprite
// stops drawing it and its saved hidden flag is set, on end both are undone. It plays no
// animation (its name is empty). The character sequence runner makes one for each
// timed-invisible node; the coordinator uses them for the short teleports through doors. It
// does not own its actor.

#include "TimedCharacterBehavior.h"

namespace Vrn {

class ZOActor;

class TimedInvisibleBehavior : public TimedCharacterBehavior {
public:
    TimedInvisibleBehavior(int type, ZOActor* actor, float duration);
    ~TimedInvisibleBehavior() override;

    // The base begin, then hides; the base end, then shows.
    void onBegin() override;
    void onEnd() override;

private:
    ZOActor* m_zoActor;
};

}  // namespace Vrn
