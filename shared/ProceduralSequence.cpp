#include "ProceduralSequence.h"

#include "Character.h"
#include "CharacterSequenceRunner.h"
#include "ZOActor.h"
#include "view/CharActionAnimSequence.h"
#include "view/CharActionAnimationNode.h"
#include "view/CharActionBlankNode.h"
#include "view/CharActionStopNode.h"
#include "view/CharActionTravelBuildingNode.h"
#include "view/CharActionTravelNode.h"
#include "view/CharActionWaitNode.h"
#include "view/CharAnimSequenceFactory.h"
#include "view/CharTimedInvisibleNode.h"

namespace Vrn {
namespace {

// Loops of an animation that plays until its runner leaves the actor.
constexpr int32_t kEndless = CharActionAnimationNode::kLoopForever;

}  // namespace

std::shared_ptr<CharActionAnimSequence> ProceduralSequence::makeProceduralSequence(const std::string& sequenceId,
                                                                                  std::unique_ptr<CharActionNode> node,
                                                                                  bool stopAtEnd)
{
    std::unique_ptr<CharActionNode> end;
    if (stopAtEnd) end = std::make_unique<CharActionStopNode>("Stop");
    else end = std::make_unique<CharActionBlankNode>("Blank");
    node->addEdge(CharActionEdge(end->nodeId()));

    auto sequence = std::make_shared<CharActionAnimSequence>();
    sequence->setSequenceId(sequenceId);
    sequence->setStartEdge(std::make_unique<CharActionEdge>(node->nodeId()));
    sequence->addNode(std::move(node));
    sequence->addNode(std::move(end));
    return sequence;
}

ProceduralSequence::RunnerPtr ProceduralSequence::wrap(std::shared_ptr<CharActionAnimSequence> sequence,
                                                       ZOActor* actor, int behaviorType, bool oneShot)
{
    auto runner =
        std::make_shared<CharacterSequenceRunner>(std::move(sequence), actor, nullptr, false, behaviorType,
                                                  std::vector<Character*>(), nullptr);
    runner->setOneShotOverride(oneShot);
    runner->startDownload();
    return runner;
}

ProceduralSequence::RunnerPtr ProceduralSequence::makeTravelSequence(ZOActor* actor,
                                                                     const std::vector<sg::Vec2>& route,
                                                                     bool directRoute, const std::string& walkAnimName)
{
    auto node = std::make_unique<CharActionTravelNode>("Travel");
    node->m_walkAnimName = walkAnimName;
    node->m_route = route;
    node->m_directRoute = directRoute;
    return wrap(makeProceduralSequence("ProceduralTravelSequence", std::move(node), true), actor, 0, true);
}

ProceduralSequence::RunnerPtr ProceduralSequence::makeTravelBuildingSequence(
    int behaviorType, const std::string& walkAnimName, ZOActor* actor, std::shared_ptr<BuildingMovementInfo> movement,
    const std::vector<std::string>& locators)
{
    auto node = std::make_unique<CharActionTravelBuildingNode>("TravelBuilding");
    node->m_walkAnimName = walkAnimName;
    node->m_movement = std::move(movement);
    node->m_locators = locators;
    return wrap(makeProceduralSequence("ProceduralTravelBuildingSequence", std::move(node), true), actor,
                behaviorType, true);
}

ProceduralSequence::RunnerPtr ProceduralSequence::makeInvisibleSequence(int behaviorType, ZOActor* actor,
                                                                        float seconds)
{
    auto node = std::make_unique<CharTimedInvisibleNode>("Invisible", seconds);
    return wrap(makeProceduralSequence("ProceduralInvisibleSequence", std::move(node), true), actor, behaviorType,
                true);
}

ProceduralSequence::RunnerPtr ProceduralSequence::makeSimpleAnimationSequence(ZOActor* actor,
                                                                              const std::string& animName, bool once,
                                                                              int behaviorType)
{
    auto node = std::make_unique<CharActionAnimationNode>("SimpleAnimation", animName);
    node->m_allowRootTransforms = false;
    node->m_minLoops = node->m_maxLoops = once ? 1 : kEndless;
    return wrap(makeProceduralSequence("ProceduralSimpleAnimation", std::move(node), once), actor, behaviorType,
                once);
}

ProceduralSequence::RunnerPtr ProceduralSequence::makeWaitSequence(ZOActor* actor, const std::string& animName)
{
    auto node = std::make_unique<CharActionWaitNode>("Wait", animName);
    return wrap(makeProceduralSequence("ProceduralWaitSequence", std::move(node), true), actor, 0, true);
}

ProceduralSequence::RunnerPtr ProceduralSequence::makeMovementSequence(ZOActor* actor, const std::string& animName,
                                                                       bool once)
{
    auto node = std::make_unique<CharActionAnimationNode>("Movement", animName);
    node->m_allowRootTransforms = true;
    node->m_minLoops = node->m_maxLoops = 1;
    return wrap(makeProceduralSequence("ProceduralMovementSequence", std::move(node), once), actor, 0, once);
}

ProceduralSequence::RunnerPtr ProceduralSequence::makeSequenceRunnerById(const std::string& sequenceId,
                                                                         Character* character, int behaviorType)
{
    return std::make_shared<CharacterSequenceRunner>(CharAnimSequenceFactory::instance().get(sequenceId), character,
                                                     nullptr, false, behaviorType, std::vector<Character*>(), nullptr);
}

}  // namespace Vrn
