#pragma once
// Runs one animation sequence for an actor: the engine's sequence walk with the actor's behaviour
// type, a listener called once the runner is ready and a hook run when the actor leaves it. Plays
// no props and performs no edge events of its own yet; the actor's sequence stack drives it.

#include <functional>
#include <memory>

#include "view/SequenceRunnerBase.h"

namespace Vrn {

class ZOActor;

class CharacterSequenceRunner : public SequenceRunnerBase {
public:
    CharacterSequenceRunner(ZOActor* actor, std::shared_ptr<CharActionAnimSequence> sequence, int behaviorType);
    ~CharacterSequenceRunner() override;

    // The actor's stack
    int behaviorType() const { return m_behaviorType; }
    void setBehaviorType(int type) { m_behaviorType = type; }
    // Back to the start of the sequence.
    virtual void resetToStart() { reset(); }
    void setListener(std::function<void()> listener) { m_listener = std::move(listener); }
    // Calls the listener when the runner is ready and has one.
    virtual void notifyListener();
    void setLeaveHook(std::function<void()> hook) { m_leaveHook = std::move(hook); }
    virtual void runLeaveHook();

    // The walk's hooks: no props, no events.
    void removeAllProps() override {}
    void removeProp(const std::string&) override {}
    bool runEvent(const EdgeAnimAction&) override { return false; }

    ZOActor* actor() const { return m_actor; }

private:
    ZOActor* m_actor;
    int m_behaviorType;
    std::function<void()> m_listener;
    std::function<void()> m_leaveHook;
};

}  // namespace Vrn
