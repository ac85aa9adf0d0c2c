#pragma once
// A behaviour that keeps its actor in its skin's idle animation (the override skin's while one
// is worn) until told to finish. The character sequence runner makes one for each wait node and
// finishes it when the node is over. It owns nothing.

#include "deco/Behavior.h"

namespace Vrn {

class ZOActor;

class WaitBehavior : public Behavior {
public:
    // The name is the "idleAnimId" of the actor's current skin (empty without a skin).
    WaitBehavior(int type, ZOActor* actor);
    ~WaitBehavior() override;

    // Running (2) until finish, then finished (1); no update callback is run.
    int update(double dt) override;

    // Ends the behaviour at its next update.
    void finish() { m_finished = true; }
    bool isFinished() const { return m_finished; }

private:
    bool m_finished = false;
};

}  // namespace Vrn
