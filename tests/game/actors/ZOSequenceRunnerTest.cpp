#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ActorSpriteNotes.h"
#include "Building.h"
#include "BuildingNotes.h"
#include "SequenceStage.h"
#include "ZOSequenceRunner.h"
#include "common/Notif/NC.h"
#include "view/CharActionNode.h"
#include "view/EdgeAnimAction.h"

using namespace Vrn;

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

// An actor that is not a character.
struct PlainActor : ZOActor {
    PlainActor() : ZOActor("npc", sg::Vec2(0.0f, 0.0f)) { setId("npc"); }
};

class ZOSequenceRunnerTest : public ActorsTest::SequenceStage {
protected:
    // A started runner (ready at once: the sequences fetch nothing).
    static std::unique_ptr<ZOSequenceRunner> started(const std::shared_ptr<CharActionAnimSequence>& sequence,
                                                     ZOActor* actor, Building* building = nullptr,
                                                     bool useLoadEdge = false)
    {
        auto runner = std::make_unique<ZOSequenceRunner>(sequence, actor, building, useLoadEdge, nullptr);
        runner->startDownload();
        return runner;
    }
    static std::string nodeOf(const ZOSequenceRunner& runner)
    {
        return runner.currentNode() ? runner.currentNode()->nodeId() : "(none)";
    }
};

const char* const kTwoNodes = R"("nodes": [
    {"type": "Animation", "nodeId": "a", "animName": "sit", "edges": [{"destinationId": "a"}]},
    {"type": "Animation", "nodeId": "b", "animName": "nap", "edges": [{"destinationId": "b"}]}])";

TEST_F(ZOSequenceRunnerTest, FirstEdgeIsTheLoadEdgeOnlyWhenAskedForAndPresent)
{
    const struct {
        const char* data;
        bool useLoadEdge;
        const char* node;
    } cases[] = {
        {R"("startNode": "a", "loadEdge": {"destinationId": "b"},)", true, "b"},
        {R"("startNode": "a", "loadEdge": {"destinationId": "b"},)", false, "a"},
        {R"("startNode": "a",)", true, "a"},
        // Neither edge: no first node, nothing fatal.
        {"", true, "(none)"},
        // Starting edges alone are not consulted.
        {R"("startingEdges": [{"destinationId": "b"}],)", false, "(none)"},
    };
    for (const auto& c : cases) {
        const auto runner = started(sequence(std::string(R"({"sequenceId": "s", "data": {)") + c.data + kTwoNodes + "}}"),
                                    nullptr, nullptr, c.useLoadEdge);
        EXPECT_TRUE(runner->isReady());
        EXPECT_EQ(nodeOf(*runner), c.node) << c.data << " load edge " << c.useLoadEdge;
    }
}

TEST_F(ZOSequenceRunnerTest, TimeOutRuleLeadsTowardTheTimeOutNodeWhenTheActionRunsShort)
{
    const auto build = [this] {
        auto s = sequence(R"({"sequenceId": "t", "data": {"startNode": "a", "timeoutNodeId": "out", "nodes": [
            {"type": "Animation", "nodeId": "a", "animName": "sit",
             "edges": [{"destinationId": "a", "weight": 100}, {"destinationId": "out", "weight": 0}]},
            {"type": "Animation", "nodeId": "out", "animName": "leave", "edges": [{"destinationId": "a"}]}]}})");
        // a: 2 s long, 10 s from the time-out node; the time-out node: 1 s, 1 s.
        s->getNode("a").setAnimationDuration(2.0f);
        s->getNode("a").setTimeToTimeoutNode(10.0f);
        s->getNode("a").setNextNodeTowardTimeout("out");
        s->getNode("out").setAnimationDuration(1.0f);
        s->getNode("out").setTimeToTimeoutNode(1.0f);
        return s;
    };
    const struct {
        float timeLeft;  // below 0: no action
        const char* after;
    } cases[] = {
        {100.0f, "a"},  // 93 is not below 8: the weighted edge
        {15.1f, "a"},   // 8.1
        {14.9f, "out"}, // 7.9
        {5.0f, "out"},
        {-1.0f, "out"}, // no action counts as no time left
    };
    for (const auto& c : cases) {
        auto character = hero("hero");
        character->timeLeft = c.timeLeft;
        const auto runner = started(build(), character.get());
        runner->step();
        EXPECT_EQ(nodeOf(*runner), c.after) << c.timeLeft << " s left";
    }

    // On the time-out node itself there is no next edge: the runner stays.
    auto character = hero("hero");
    character->timeLeft = 1.0f;
    const auto runner = started(build(), character.get());
    runner->step();
    runner->step();
    runner->step();
    EXPECT_EQ(nodeOf(*runner), "out");
    EXPECT_EQ(runner->currentAnimation(), "leave");

    // An actor that is not a character knows no action time.
    PlainActor plain;
    const auto other = started(build(), &plain);
    other->step();
    EXPECT_EQ(nodeOf(*other), "a");
}

TEST_F(ZOSequenceRunnerTest, SteeringAndStopChooseTheEdge)
{
    const std::string text = std::string(R"({"sequenceId": "s", "data": {"startNode": "a", "exitAnim": "bye", "nodes": [
        {"type": "Animation", "nodeId": "a", "animName": "sit",
         "edges": [{"destinationId": "a", "weight": 100}, {"destinationId": "b", "weight": 0}]},
        {"type": "Animation", "nodeId": "b", "animName": "nap", "edges": [{"destinationId": "a"}]}]}})");
    auto character = hero("hero");
    const auto runner = started(sequence(text), character.get());
    runner->setNextDestination("b");
    runner->step();
    EXPECT_EQ(nodeOf(*runner), "b");
    EXPECT_EQ(runner->nextDestination(), "b") << "kept while the step leaves an animation";

    runner->setNextDestination("nowhere");
    EXPECT_EQ(failure([&] { runner->step(); }),
              "Trying to get non-existent edge with destination 'nowhere' for node 'b'");

    runner->setNextDestination("");
    runner->stop();
    runner->step();
    EXPECT_EQ(runner->currentAnimation(), "bye") << "the end edge's exit animation";
}

TEST_F(ZOSequenceRunnerTest, EachRunnerAttachesItsOwnPropInstanceAndRemovesOnlyItsOwn)
{
    const std::string text = R"({"sequenceId": "hatted", "data": {
        "startEdge": {"destinationId": "a", "actions": [{"type": "AttachProp", "id": "hat", "target": "jt_head"},
                                                         {"type": "PlayPropAnim", "id": "hat", "target": "tip"}]},
        "nodes": [{"type": "Animation", "nodeId": "a", "animName": "sit", "edges": [{"destinationId": "a"}]}]}})";
    auto character = hero("hero");
    const auto shared = sequence(text);
    const auto first = started(shared, character.get());
    const auto second = started(shared, character.get());

    const std::string one = first->propInstances().at("hat");
    const std::string two = second->propInstances().at("hat");
    EXPECT_NE(one, two);
    EXPECT_EQ(one.rfind("hat", 0), 0u);
    ASSERT_EQ(character->propNames(), (std::vector<std::string>{std::min(one, two), std::max(one, two)}));
    EXPECT_EQ(character->findProp(one)->jointName, "jt_head");

    first->resetToStart();
    EXPECT_EQ(character->propNames(), std::vector<std::string>{two});
    second->removeProp("unknown");
    EXPECT_EQ(character->propNames(), std::vector<std::string>{two}) << "an id without an instance changes nothing";
}

TEST_F(ZOSequenceRunnerTest, ActorActionsSwitchShadowOutlineAndTrailingBounds)
{
    auto character = hero("hero");
    std::vector<int64_t> windows;
    Lifetime notes;
    nc().subscribe<SetTrailingAABBNote>(LifetimeCallback<void(const SetTrailingAABBNote&)>(
        [&windows](Lifetime&, const SetTrailingAABBNote& note) { windows.push_back(note.window); }, notes));

    const auto runner = started(sequence(std::string(R"({"sequenceId": "s", "data": {"startNode": "a",)") +
                                         kTwoNodes + "}}"),
                                character.get());
    using T = EdgeAnimActionType;
    runner->runEvent(EdgeAnimAction(T::RemoveShadow, "", ""));
    runner->runEvent(EdgeAnimAction(T::DisableOutlineFloor, "", ""));
    runner->runEvent(EdgeAnimAction(T::SetTrailingAABB, "", "", 40));
    EXPECT_FALSE(character->isShadowVisible());
    EXPECT_FALSE(character->outlinesFloor());
    EXPECT_EQ(windows, std::vector<int64_t>{40});
    runner->runEvent(EdgeAnimAction(T::AddShadow, "", ""));
    runner->runEvent(EdgeAnimAction(T::EnableOutlineFloor, "", ""));
    EXPECT_TRUE(character->isShadowVisible());
    EXPECT_TRUE(character->outlinesFloor());

    // No combat camera and unknown actions: nothing happens.
    EXPECT_TRUE(runner->runEvent(EdgeAnimAction(T::AttachCamProp, "cam", "")));
    EXPECT_TRUE(runner->runEvent(EdgeAnimAction(T::Unknown, "x", "y")));
    EXPECT_TRUE(character->propNames().empty());
}

TEST_F(ZOSequenceRunnerTest, BuildingActionsNeedABuildingFirstAndACharacterSecond)
{
    const auto shared = sequence(std::string(R"({"sequenceId": "s", "data": {"startNode": "a",)") + kTwoNodes + "}}");
    auto character = hero("hero");
    PlainActor plain;
    Building building;
    ZOSequenceRunner homeless(shared, character.get(), nullptr, false, nullptr);
    ZOSequenceRunner notACharacter(shared, &plain, &building, false, nullptr);
    ZOSequenceRunner neither(shared, &plain, nullptr, false, nullptr);
    const std::string noBuilding = "Trying to play building animation on character '%s' which has no building.";
    const auto noBuildingFor = [&](const char* id) {
        std::string text = noBuilding;
        return text.replace(text.find("%s"), 2, id);
    };

    using T = EdgeAnimActionType;
    for (T type : {T::PlayBuildingAnim, T::StopBuildingAnim, T::AttachBuildingProp, T::RemoveBuildingProp,
                   T::PlayBuildingPropAnim, T::StopBuildingPropAnim, T::AddBuildingSequence,
                   T::RemoveBuildingSequence}) {
        EXPECT_EQ(failure([&] { homeless.runEvent(EdgeAnimAction(type, "x", "y")); }), noBuildingFor("hero"))
            << int(type);
    }
    for (T type : {T::PlayBuildingAnim, T::StopBuildingAnim, T::AttachBuildingProp}) {
        EXPECT_EQ(failure([&] { notACharacter.runEvent(EdgeAnimAction(type, "x", "y")); }),
                  "Only characters can do PlayBuildingAnimation")
            << int(type);
        EXPECT_EQ(failure([&] { neither.runEvent(EdgeAnimAction(type, "x", "y")); }), noBuildingFor("npc"))
            << "the building is checked first";
    }
}

TEST_F(ZOSequenceRunnerTest, BuildingAnimationOutsideAnActionPlaysBuildingWideAndPropsGoToTheTarget)
{
    auto character = hero("hero");
    Building building;
    std::vector<std::string> played;
    Lifetime notes;
    nc().subscribe<PlayBuildingAnimNote>(LifetimeCallback<void(const PlayBuildingAnimNote&)>(
        [&played](Lifetime&, const PlayBuildingAnimNote& note) { played.push_back(note.animatorName + "@" + note.target); },
        notes));
    const auto runner = started(sequence(std::string(R"({"sequenceId": "s", "data": {"startNode": "a",)") +
                                         kTwoNodes + "}}"),
                                character.get(), &building);
    using T = EdgeAnimActionType;
    runner->runEvent(EdgeAnimAction(T::PlayBuildingAnim, "glow", ""));
    EXPECT_EQ(played, std::vector<std::string>{"glow@"});

    // Nobody inside: the prop goes to the named joint.
    runner->runEvent(EdgeAnimAction(T::AttachBuildingProp, "lamp", "jt_roof"));
    const std::vector<std::string> names = building.propNames();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(building.findProp(names[0])->jointName, "jt_roof");
    EXPECT_TRUE(character->propNames().empty());
}

TEST_F(ZOSequenceRunnerTest, BuildingSequencesWorkOnTheBuildingAndCleanItsProps)
{
    Building building;
    const auto runner = started(sequence(R"({"sequenceId": "b", "type": "Building", "data": {
        "startEdge": {"destinationId": "a", "actions": [{"type": "AttachProp", "id": "flag", "target": "jt_pole"},
                                                         {"type": "AddShadow"}]},
        "nodes": [{"type": "Animation", "nodeId": "a", "animName": "wave", "edges": [{"destinationId": "a"}]}]}})"),
                                nullptr, &building);
    const std::string instance = runner->propInstances().at("flag");
    ASSERT_NE(building.findProp(instance), nullptr);
    EXPECT_EQ(building.findProp(instance)->jointName, "jt_pole");
    runner->resetToStart();
    EXPECT_TRUE(building.propNames().empty());
}

TEST_F(ZOSequenceRunnerTest, AWalkNodeWithoutWalkNamePlaysTheSkinsWalkUnmapped)
{
    auto character = hero("hero", "tall");
    const auto runner = started(sequence(R"({"sequenceId": "w", "data": {"startNode": "w", "nodes": [
        {"type": "Walk", "nodeId": "w", "edges": [{"destinationId": "s"}]},
        {"type": "Walk", "nodeId": "s", "walkAnimName": "stride", "edges": [{"destinationId": "w"}]}]}})"),
                                character.get());
    EXPECT_EQ(runner->currentAnimation(), "walk_t");
    runner->step();
    EXPECT_EQ(runner->currentAnimation(), "stride");
}

}  // namespace
