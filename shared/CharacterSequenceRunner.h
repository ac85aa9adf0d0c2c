#pragma once
// Plays one character action sequence on an actor by turning each node it enters into a
// behaviour pushed onto the actor: an animation with a drawn loop count (fitted to the action's
// remaining time), a travel along a route, a walk through a building's locators, a wait, a spell
// of invisibility, or a walk to a wander target. The runners of one lockstep action agree on
// their loop counts through LockStep notes. Points at its actor, group and action record without
// owning them; owns its note subscription, which ends with it.

#include <memory>
#include <string>
#include <vector>

#include "ZOSequenceRunner.h"
#include "common/Lifetime.h"
#include "math/Vec2.h"

namespace Vrn {

class CharacterActionInfo;

// The loop count that the first runner of a lockstep group drew for its animation node, for the
// runner playing on the character.
struct LockStep {
    Character* character = nullptr;
    int loops = 0;
};

class CharacterSequenceRunner : public ZOSequenceRunner {
public:
    // The group is the other characters of the action; the action record (may be null) is read
    // for its lockstep flag. The actor's own sequences have no group and no record.
    CharacterSequenceRunner(std::shared_ptr<CharActionAnimSequence> sequence, ZOActor* actor, Building* building,
                            bool useLoadEdge, int behaviorType, const std::vector<Character*>& group,
                            const CharacterActionInfo* actionInfo);
    ~CharacterSequenceRunner() override;

    // The walk
    // Steps, then pushes the behaviour of the node entered (again, when the node repeats).
    void step() override;
    // Only while this runner is its actor's current sequence.
    void finish() override;
    // The next edge is the end edge; a running non-resting behaviour plays its last loop.
    void stop() override;
    // The end edge at once; the runner is finished and the ending's animation plays.
    void skipToEnd() override;
    std::string mapAnimation(const std::string& name) override;

    // Services for the sequence coordinator
    // Faces an action's root-motion animation along the character's action slot.
    void resetTransformations();
    // Ends the current wait and every later visit of the sequence's wait nodes.
    void releaseWaits();
    // A travel along the path (direct: the planner's straight fallback), pushed onto the actor.
    void insertMoveBehavior(const std::vector<sg::Vec2>& path, bool direct);

    // State
    const std::string& modelSizeKey() const { return m_modelSizeKey; }
    int pendingLoops() const { return m_pendingLoops; }
    const std::vector<Character*>& group() const { return m_group; }
    const CharacterActionInfo* actionInfo() const { return m_actionInfo; }
    // The token of the runner's note subscription.
    const std::shared_ptr<Lifetime::tag>& lifetime() const { return m_lifetime; }

    // The key of a group's model sizes: the actor's size, ':', the members' sizes sorted and
    // joined; empty when there is no group or any size is empty.
    static std::string makeModelSizeKey(const ZOActor* actor, const std::vector<Character*>& group);

private:
    void applyCurrentNode();
    void pushAnimationBehavior(const CharActionNode* node);
    int drawLoops(const CharActionNode& node);
    void applyLockstep(int& loops);
    void applyWalkNode();
    // Picks a target for a wander walk and records it as the actor's destination.
    sg::Vec2 pickWanderTarget();
    void moveToPoint(const sg::Vec2& target);
    void onLockStep(const LockStep& note);

    std::shared_ptr<Lifetime::tag> m_lifetime;
    const CharacterActionInfo* m_actionInfo;
    std::vector<Character*> m_group;
    int m_pendingLoops = -1;
    std::string m_modelSizeKey;
};

}  // namespace Vrn
