#pragma once
// The small one-node sequences the game builds in code to move and animate characters (travel,
// walks through a building, invisibility, waits, simple and root-motion animations), each
// wrapped in a character runner whose download is started; the caller pushes the runner on the
// actor. The sequences are not registered with the sequence table: every build is its own.

#include <memory>
#include <string>
#include <vector>

#include "math/Vec2.h"

namespace Vrn {

struct BuildingMovementInfo;
class CharActionAnimSequence;
class CharActionNode;
class CharacterSequenceRunner;
class Character;
class ZOActor;

class ProceduralSequence {
public:
    using RunnerPtr = std::shared_ptr<CharacterSequenceRunner>;

    // A sequence of the node and an end node ("Stop" when stopAtEnd, else "Blank") that the node
    // leads to; the start edge enters the node.
    static std::shared_ptr<CharActionAnimSequence> makeProceduralSequence(const std::string& sequenceId,
                                                                          std::unique_ptr<CharActionNode> node,
                                                                          bool stopAtEnd);

    // Runners of one node each, started. One-shot unless said otherwise.
    // Walks the route ("ProceduralTravelSequence"); direct when it is the planner's straight line.
    static RunnerPtr makeTravelSequence(ZOActor* actor, const std::vector<sg::Vec2>& route, bool directRoute,
                                        const std::string& walkAnimName);
    // Walks the building's locators in order ("ProceduralTravelBuildingSequence").
    static RunnerPtr makeTravelBuildingSequence(int behaviorType, const std::string& walkAnimName, ZOActor* actor,
                                                std::shared_ptr<BuildingMovementInfo> movement,
                                                const std::vector<std::string>& locators);
    // Hides the actor for the time ("ProceduralInvisibleSequence").
    static RunnerPtr makeInvisibleSequence(int behaviorType, ZOActor* actor, float seconds);
    // The animation once, or for ever without completing ("ProceduralSimpleAnimation").
    static RunnerPtr makeSimpleAnimationSequence(ZOActor* actor, const std::string& animName, bool once,
                                                 int behaviorType);
    // The animation until the wait is released ("ProceduralWaitSequence").
    static RunnerPtr makeWaitSequence(ZOActor* actor, const std::string& animName);
    // A root-motion animation, once or for ever ("ProceduralMovementSequence").
    static RunnerPtr makeMovementSequence(ZOActor* actor, const std::string& animName, bool once);
    // A runner of the configured sequence for the character's actor; neither its one-shot nor its
    // download is set.
    static RunnerPtr makeSequenceRunnerById(const std::string& sequenceId, Character* character,
                                            int behaviorType);

private:
    static RunnerPtr wrap(std::shared_ptr<CharActionAnimSequence> sequence, ZOActor* actor, int behaviorType,
                          bool oneShot);
};

}  // namespace Vrn
