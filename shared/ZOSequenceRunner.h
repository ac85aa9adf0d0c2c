#pragma once
// The game's runner of one character action sequence on an actor, on a building, or on an actor
// inside a building: the engine's walk through the graph plus what the game decides of it, which
// edge comes next (start, load, stop, steering and time-out rules), what each edge action does to
// the actor, the building, their props and the combat camera, and how animation and model names
// are mapped for the subject. Points at its actor and building without owning them; owned by
// shared pointers to its concrete class.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "view/SequenceRunnerBase.h"

namespace Vrn {

class Building;
class Character;
class ZOActor;

class ZOSequenceRunner : public SequenceRunnerBase {
public:
    // The listener runs whenever a ready runner becomes the top of its actor's stack and after
    // each finish step; empty for none.
    ZOSequenceRunner(std::shared_ptr<CharActionAnimSequence> sequence, ZOActor* actor, Building* building,
                     bool useLoadEdge, std::function<void()> listener);
    ~ZOSequenceRunner() override;

    // The walk
    // Nothing before the runner is ready; a walk node plays its walk animation.
    void step() override;
    const CharActionEdge* chooseNextEdge() override;
    // Every action of the edge, told whether the edge is the sequence's load edge.
    void runEdgeActions(const CharActionEdge& edge) override;
    // One action, not on the load edge; always handled.
    bool runEvent(const EdgeAnimAction& action) override;
    // The prop instance of the id off the subject; nothing for an id without one.
    void removeProp(const std::string& propId) override;
    // The actor's props, then (with a building) the building's props.
    void removeAllProps() override;

    // Names for the subject's model
    std::string mapAnimation(const std::string& name) override;
    std::string mapPropModel(const std::string& name) override;

    // The actor's stack
    int behaviorType() const { return m_behaviorType; }
    void setBehaviorType(int type) { m_behaviorType = type; }
    // Back to no node, the props taken off.
    virtual void resetToStart() { reset(); }
    // The listener, when the runner is ready.
    virtual void notifyListener() { notifyAdvanced(); }
    void setListener(std::function<void()> listener) { setAdvanceHook(std::move(listener)); }
    // Runs when the runner leaves the top of the actor's stack.
    virtual void runLeaveHook() { notifyEnded(); }
    void setLeaveHook(std::function<void()> hook) { setEndHook(std::move(hook)); }

    // Steering: the next edge leads to this node of the current one (empty for none).
    void setNextDestination(std::string nodeId) { m_nextDestination = std::move(nodeId); }
    const std::string& nextDestination() const { return m_nextDestination; }

    ZOActor* actor() const { return m_actor; }
    Building* building() const { return m_building; }
    bool usesLoadEdge() const { return m_useLoadEdge; }

protected:
    // One action; the load flag is handed to the building's sequences.
    void runEdgeAction(const EdgeAnimAction& action, bool onLoadEdge);
    // The actor as a character, or null.
    Character* actorAsCharacter() const;
    // Seconds left of the character's current action: its own answer when it has one, else the
    // action its campus's coordinator runs for it; none without an action.
    static std::optional<double> actionTimeLeft(Character& character);

    bool m_useLoadEdge;
    ZOActor* m_actor;
    Building* m_building;
    std::string m_nextDestination;
    int m_behaviorType = 0;

private:
    void runCharacterAction(const EdgeAnimAction& action, bool onLoadEdge);
    void runBuildingSequenceAction(const EdgeAnimAction& action);
    // Fatal without a building, then fatal when the actor is not a character.
    Character& requireBuildingAndCharacter();
    Building& requireBuilding();
};

}  // namespace Vrn
