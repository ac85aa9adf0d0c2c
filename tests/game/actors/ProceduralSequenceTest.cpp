#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "BuildingMovementInfo.h"
#include "CharacterSequenceRunner.h"
#include "ProceduralSequence.h"
#include "SequenceStage.h"
#include "view/CharActionAnimationNode.h"
#include "view/CharActionBlankNode.h"
#include "view/CharActionStopNode.h"
#include "view/CharActionTravelBuildingNode.h"
#include "view/CharActionTravelNode.h"
#include "view/CharActionWaitNode.h"
#include "view/CharTimedInvisibleNode.h"

using namespace Vrn;

namespace {

class ProceduralSequenceTest : public ActorsTest::SequenceStage {};

TEST_F(ProceduralSequenceTest, EachBuilderMakesItsOneNodeSequenceAndStartsItsRunner)
{
    auto actor = hero("hero", "tall");
    ZOActor* a = actor.get();
    auto movement = std::make_shared<BuildingMovementInfo>();
    using P = ProceduralSequence;
    const struct {
        std::function<P::RunnerPtr()> make;
        const char* sequenceId;
        const char* nodeId;
        const std::type_info& nodeClass;
        const char* endId;
        int behaviorType;
        bool oneShot;
    } cases[] = {
        {[&] { return P::makeTravelSequence(a, {{1, 1}, {2, 1}}, true, "walk"); }, "ProceduralTravelSequence",
         "Travel", typeid(CharActionTravelNode), "Stop", 0, true},
        {[&] { return P::makeTravelBuildingSequence(3, "walk", a, movement, {"door", "desk"}); },
         "ProceduralTravelBuildingSequence", "TravelBuilding", typeid(CharActionTravelBuildingNode), "Stop", 3, true},
        {[&] { return P::makeInvisibleSequence(3, a, 0.4f); }, "ProceduralInvisibleSequence", "Invisible",
         typeid(CharTimedInvisibleNode), "Stop", 3, true},
        {[&] { return P::makeSimpleAnimationSequence(a, "cheer", true, 5); }, "ProceduralSimpleAnimation",
         "SimpleAnimation", typeid(CharActionAnimationNode), "Stop", 5, true},
        {[&] { return P::makeSimpleAnimationSequence(a, "cheer", false, 1); }, "ProceduralSimpleAnimation",
         "SimpleAnimation", typeid(CharActionAnimationNode), "Blank", 1, false},
        {[&] { return P::makeWaitSequence(a, "hold"); }, "ProceduralWaitSequence", "Wait", typeid(CharActionWaitNode),
         "Stop", 0, true},
        {[&] { return P::makeMovementSequence(a, "hop", true); }, "ProceduralMovementSequence", "Movement",
         typeid(CharActionAnimationNode), "Stop", 0, true},
        {[&] { return P::makeMovementSequence(a, "hop", false); }, "ProceduralMovementSequence", "Movement",
         typeid(CharActionAnimationNode), "Blank", 0, false},
    };
    for (const auto& c : cases) {
        const P::RunnerPtr runner = c.make();
        const CharActionAnimSequence& s = *runner->sequence();
        SCOPED_TRACE(c.sequenceId);
        EXPECT_EQ(s.sequenceId(), c.sequenceId);
        EXPECT_EQ(s.type(), CharAnimSequenceType::Character);
        EXPECT_EQ(s.startEdge()->m_destinationId, c.nodeId);
        ASSERT_EQ(s.nodes().size(), 2u);
        const CharActionNode& node = s.getNode(c.nodeId);
        EXPECT_EQ(typeid(node), c.nodeClass);
        ASSERT_EQ(node.edges().size(), 1u);
        EXPECT_EQ(node.edges()[0].m_destinationId, c.endId);
        const CharActionNode& end = s.getNode(c.endId);
        EXPECT_EQ(std::string(c.endId) == "Stop", dynamic_cast<const CharActionStopNode*>(&end) != nullptr);
        EXPECT_EQ(runner->behaviorType(), c.behaviorType);
        EXPECT_EQ(runner->isOneShot(), c.oneShot);
        EXPECT_TRUE(runner->isReady()) << "its download is started (nothing to fetch)";
        EXPECT_EQ(runner->actor(), a);
        EXPECT_EQ(runner->building(), nullptr);
    }
}

TEST_F(ProceduralSequenceTest, NodeFieldsAreCopiedAndTheMovementShared)
{
    auto actor = hero("hero", "tall");
    auto movement = std::make_shared<BuildingMovementInfo>();
    const auto travel = ProceduralSequence::makeTravelSequence(actor.get(), {{4, 4}}, true, "walk");
    const auto& route = static_cast<const CharActionTravelNode&>(travel->sequence()->getNode("Travel"));
    ASSERT_EQ(route.m_route.size(), 1u) << "a one-point route still builds";
    EXPECT_EQ(route.m_route[0].x, 4.0f);
    EXPECT_TRUE(route.m_directRoute);
    EXPECT_EQ(route.m_walkAnimName, "walk");

    {
        const auto inside = ProceduralSequence::makeTravelBuildingSequence(0, "walk", actor.get(), movement, {"a", "b"});
        const auto& node = static_cast<const CharActionTravelBuildingNode&>(inside->sequence()->getNode("TravelBuilding"));
        EXPECT_EQ(node.m_movement, movement);
        EXPECT_EQ(node.m_locators, (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(movement.use_count(), 2);
    }
    EXPECT_EQ(movement.use_count(), 1) << "the sequence lets go of the record with it";

    const auto invisible = ProceduralSequence::makeInvisibleSequence(0, actor.get(), 0.4f);
    const auto& hidden = static_cast<const CharTimedInvisibleNode&>(invisible->sequence()->getNode("Invisible"));
    EXPECT_FLOAT_EQ(hidden.m_duration, 0.4f);
    EXPECT_EQ(hidden.animationName(), "") << "so an invisible sequence fetches no animation";

    const auto once = ProceduralSequence::makeSimpleAnimationSequence(actor.get(), "cheer", true, 0);
    const auto endless = ProceduralSequence::makeSimpleAnimationSequence(actor.get(), "cheer", false, 0);
    const auto& one = static_cast<const CharActionAnimationNode&>(once->sequence()->getNode("SimpleAnimation"));
    const auto& ever = static_cast<const CharActionAnimationNode&>(endless->sequence()->getNode("SimpleAnimation"));
    EXPECT_EQ(one.m_maxLoops, 1);
    EXPECT_FALSE(one.m_allowRootTransforms);
    EXPECT_EQ(ever.m_minLoops, 2147483647);
    EXPECT_EQ(ever.m_maxLoops, 2147483647);
    EXPECT_NE(once->sequence(), endless->sequence()) << "two builds with one id are two sequences";
    const auto hopRunner = ProceduralSequence::makeMovementSequence(actor.get(), "hop", true);
    const auto& hop = static_cast<const CharActionAnimationNode&>(hopRunner->sequence()->getNode("Movement"));
    EXPECT_TRUE(hop.m_allowRootTransforms);
}

TEST_F(ProceduralSequenceTest, AnEndlessAnimationNeverCompletesAndAOnceAnimationDoes)
{
    auto actor = hero("hero", "tall");
    const auto endless = ProceduralSequence::makeSimpleAnimationSequence(actor.get(), "cheer", false, 0);
    actor->pushSequence(endless);
    for (int i = 0; i < 5; ++i) actor->passTime(10.0);
    const auto* playing = dynamic_cast<const SimpleAnimationBehavior*>(actor->getCurrentBehavior().get());
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->getLoopCount(), 2147483647);
    EXPECT_FALSE(endless->isFinished());

    auto other = hero("other", "tall");
    const auto once = ProceduralSequence::makeSimpleAnimationSequence(other.get(), "cheer", true, 0);
    other->pushSequence(once);
    EXPECT_EQ(other->getCurrentBehavior()->getName(), "cheer");
    other->clearBehaviors();
    once->step();
    EXPECT_TRUE(once->isFinished());
}

}  // namespace
