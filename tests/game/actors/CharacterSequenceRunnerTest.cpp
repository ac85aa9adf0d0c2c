#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CharacterSequenceRunner.h"
#include "ProceduralSequence.h"
#include "SequenceStage.h"
#include "TravelBehavior.h"
#include "WaitBehavior.h"
#include "WalkStage.h"
#include "ZOActorNotes.h"
#include "common/Notif/NC.h"
#include "deco/ai/AnimationMovementBehavior.h"
#include "view/CharActionNode.h"
#include "view/CharActionWaitNode.h"

using namespace Vrn;

namespace {

using RunnerPtr = std::shared_ptr<CharacterSequenceRunner>;

class CharacterSequenceRunnerTest : public ActorsTest::SequenceStage {
protected:
    // A runner of the sequence for the character, started.
    static RunnerPtr make(const std::shared_ptr<CharActionAnimSequence>& sequence, Character& character,
                          const std::vector<Character*>& group = {}, const CharacterActionInfo* info = nullptr)
    {
        auto runner =
            std::make_shared<CharacterSequenceRunner>(sequence, &character, nullptr, false, 0, group, info);
        runner->startDownload();
        return runner;
    }
    // The same, pushed on the character.
    static RunnerPtr play(const std::shared_ptr<CharActionAnimSequence>& sequence, Character& character,
                          const std::vector<Character*>& group = {}, const CharacterActionInfo* info = nullptr)
    {
        RunnerPtr runner = make(sequence, character, group, info);
        character.pushSequence(runner);
        return runner;
    }
    // "dance" with the loop range, then "pause" twice, and round again.
    std::shared_ptr<CharActionAnimSequence> looping(int minLoops, int maxLoops, const std::string& extra = "")
    {
        return sequence(R"({"sequenceId": "loop", "data": {"startNode": "a",)" + extra + R"("nodes": [
            {"type": "Animation", "nodeId": "a", "animName": "dance", "minLoops": )" +
                        std::to_string(minLoops) + R"(, "maxLoops": )" + std::to_string(maxLoops) +
                        R"(, "edges": [{"destinationId": "z"}]},
            {"type": "Animation", "nodeId": "z", "animName": "pause", "minLoops": 2, "maxLoops": 2,
             "edges": [{"destinationId": "a"}]}]}})");
    }
    static int loopsOf(const Actor& actor)
    {
        const auto* animation = dynamic_cast<const SimpleAnimationBehavior*>(actor.getCurrentBehavior().get());
        return animation ? animation->getLoopCount() : -1;
    }
};

TEST_F(CharacterSequenceRunnerTest, ModelSizeKeyOfTheGroup)
{
    auto tall = hero("t", "tall");
    auto small = hero("s", "small");
    auto mid = hero("m", "mid");
    auto plain = hero("p", "plain");
    const struct {
        Character* actor;
        std::vector<Character*> group;
        const char* key;
    } cases[] = {
        {tall.get(), {small.get(), mid.get()}, "TALL:MIDSMALL"},
        {tall.get(), {}, ""},
        {tall.get(), {small.get(), plain.get()}, ""},
        {plain.get(), {small.get()}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CharacterSequenceRunner::makeModelSizeKey(c.actor, c.group), c.key) << c.actor->getId();
}

TEST_F(CharacterSequenceRunnerTest, TheFirstLockstepRunnerDecidesTheLoopsOfTheOthersOnce)
{
    auto first = hero("first", "tall");
    auto second = hero("second", "small");
    const CharacterActionInfo* together = action("together");
    const RunnerPtr a = make(looping(3, 3), *first, {second.get()}, together);
    const RunnerPtr b = make(looping(7, 7), *second, {first.get()}, together);
    first->pushSequence(a);
    EXPECT_EQ(loopsOf(*first), 3);
    EXPECT_EQ(a->pendingLoops(), -1);
    EXPECT_EQ(b->pendingLoops(), 3);

    second->pushSequence(b);
    EXPECT_EQ(loopsOf(*second), 3) << "the count the first runner drew";
    EXPECT_EQ(b->pendingLoops(), -1) << "used once";

    // The next node: now the second draws and tells the first.
    second->clearBehaviors();
    b->step();
    EXPECT_EQ(loopsOf(*second), 2);
    EXPECT_EQ(a->pendingLoops(), 2);

    // Without lockstep nobody listens.
    auto third = hero("third", "mid");
    const RunnerPtr c = play(looping(5, 5), *third, {first.get()}, action("apart"));
    EXPECT_EQ(loopsOf(*third), 5);
    EXPECT_EQ(a->pendingLoops(), 2);
}

TEST_F(CharacterSequenceRunnerTest, LoopsAreFittedToTheRemainingActionTime)
{
    // Duration 2 s, 4 s from the time-out node, loops drawn as 5 (the maximum).
    const struct {
        float timeLeft;  // below 0: no action
        float duration;
        int loops;
    } cases[] = {
        {8.0f, 2.0f, 3},    // floor((8 - 2) / 2)
        {12.0f, 2.0f, 5},   // 5 fits exactly
        {16.0f, 2.0f, 5},   // 7 is more than the maximum: the drawn count stays
        {2.0f, 2.0f, 1},    // 0 fits: at least once
        {-1.0f, 2.0f, 5},   // no action: no fitting
        {8.0f, 0.0f, 5},    // a node without a duration is not fitted
    };
    for (const auto& c : cases) {
        auto dancer = hero("dancer", "tall");
        dancer->timeLeft = c.timeLeft;
        auto s = looping(5, 5, R"("timeoutNodeId": "a",)");
        s->getNode("a").setAnimationDuration(c.duration);
        s->getNode("a").setTimeToTimeoutNode(4.0f);
        play(s, *dancer);
        EXPECT_EQ(loopsOf(*dancer), c.loops) << c.timeLeft << " s left, duration " << c.duration;
    }
}

TEST_F(CharacterSequenceRunnerTest, RootMotionNodesMoveAndOthersAnimate)
{
    auto dancer = hero("dancer", "tall");
    play(sequence(R"({"sequenceId": "r", "data": {"startNode": "a", "nodes": [
        {"type": "Animation", "nodeId": "a", "animName": "lunge", "allowRootTransforms": true,
         "edges": [{"destinationId": "a"}]}]}})"),
         *dancer);
    const auto* moving = dynamic_cast<const AnimationMovementBehavior*>(dancer->getCurrentBehavior().get());
    ASSERT_NE(moving, nullptr);
    EXPECT_EQ(moving->getAnimationName(), "lunge");
    EXPECT_EQ(moving->getType(), 0);
}

TEST_F(CharacterSequenceRunnerTest, StopEndsTheRunningLoopButNotTheRestingOne)
{
    std::vector<int32_t> loops;
    Lifetime notes;
    Notif::NC<Notif::Generic>::instance().subscribe<UpdateCurAnimLoopNote>(
        LifetimeCallback<void(const UpdateCurAnimLoopNote&)>(
            [&loops](Lifetime&, const UpdateCurAnimLoopNote& note) { loops.push_back(note.loop); }, notes));

    auto dancer = hero("dancer", "tall");
    const RunnerPtr runner = play(looping(4, 4, R"("exitAnim": "curtsy",)"), *dancer);
    const auto dance = dancer->getCurrentBehavior();
    runner->stop();
    EXPECT_EQ(dance->getType(), 3);
    EXPECT_EQ(runner->behaviorType(), 3);
    EXPECT_EQ(loops, std::vector<int32_t>{1});

    // The next step takes the end edge.
    dancer->clearBehaviors();
    runner->step();
    EXPECT_EQ(runner->currentAnimation(), "curtsy");

    // Resting: nothing to cut short.
    auto idle = hero("idle", "tall");
    const RunnerPtr waiting = std::make_shared<CharacterSequenceRunner>(looping(1, 1), idle.get(), nullptr, false, 0,
                                                                        std::vector<Character*>(), nullptr);
    loops.clear();
    waiting->stop();
    EXPECT_TRUE(loops.empty());
    EXPECT_EQ(idle->getCurrentBehavior()->getType(), 1);
}

TEST_F(CharacterSequenceRunnerTest, FinishOnlyWhileTheActorsCurrentSequence)
{
    auto dancer = hero("dancer", "tall");
    const RunnerPtr below = play(looping(1, 1), *dancer);
    const RunnerPtr top = play(looping(1, 1), *dancer);
    // The second push goes in before the bottom runner and runs first.
    ASSERT_EQ(dancer->currentSequence(), top);
    const CharActionNode* node = below->currentNode();
    below->finish();
    EXPECT_EQ(below->currentNode(), node) << "not current: nothing";
    dancer->clearBehaviors();
    top->finish();
    EXPECT_EQ(top->currentNode()->nodeId(), "z") << "current: it steps on";
    EXPECT_EQ(loopsOf(*dancer), 2);
}

TEST_F(CharacterSequenceRunnerTest, ExitNowPlaysTheEndingOnAClearedListAndFinishes)
{
    auto dancer = hero("dancer", "tall");
    const RunnerPtr runner = play(looping(9, 9, R"("exitAnim": "curtsy",)"), *dancer);
    runner->skipToEnd();
    EXPECT_TRUE(runner->isFinished());
    ASSERT_NE(dancer->getCurrentBehavior(), nullptr);
    EXPECT_EQ(dancer->getCurrentBehavior()->getName(), "curtsy");
    EXPECT_EQ(loopsOf(*dancer), 1);
}

TEST_F(CharacterSequenceRunnerTest, ReleasedWaitsEndNowAndLaterVisitsEndAtOnce)
{
    auto waiter = hero("waiter", "tall");
    const RunnerPtr runner = ProceduralSequence::makeWaitSequence(waiter.get(), "hold");
    waiter->pushSequence(runner);
    auto* wait = dynamic_cast<WaitBehavior*>(waiter->getCurrentBehavior().get());
    ASSERT_NE(wait, nullptr);
    EXPECT_FALSE(wait->isFinished());
    runner->releaseWaits();
    EXPECT_TRUE(wait->isFinished());
    EXPECT_TRUE(static_cast<const CharActionWaitNode&>(runner->sequence()->getNode("Wait")).m_released);

    runner->resetToStart();
    waiter->clearBehaviors();
    runner->step();
    auto* again = dynamic_cast<WaitBehavior*>(waiter->getCurrentBehavior().get());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isFinished());
}

TEST_F(CharacterSequenceRunnerTest, AWalkNodeWandersToARoadOverAPlannedRoute)
{
    ActorsTest::WalkCampus campus(12, 8);
    campus.roadManager().addRoadTile(sg::Vec2(8.0f, 5.0f));
    auto walker = hero("walker", "tall");
    walker->setSpace(&campus);
    walker->setPosition(sg::Vec2(1.5f, 1.5f));
    play(sequence(R"({"sequenceId": "wander", "data": {"startNode": "w", "nodes": [
        {"type": "Walk", "nodeId": "w", "edges": [{"destinationId": "w"}]}]}})"),
         *walker);
    const auto* travel = dynamic_cast<const TravelBehavior*>(walker->getCurrentBehavior().get());
    ASSERT_NE(travel, nullptr);
    EXPECT_EQ(travel->getName(), "walk_t");
    EXPECT_EQ(travel->getType(), 0);
    const sg::Vec2 target = walker->getDestination();
    EXPECT_EQ(std::floor(target.x), 8.0f) << "on the campus's only road tile";
    EXPECT_EQ(std::floor(target.y), 5.0f);
    ASSERT_FALSE(travel->path().empty());
    EXPECT_EQ(travel->path().back().x, target.x);
    EXPECT_EQ(travel->path().back().y, target.y);
    walker->setSpace(nullptr);
}

TEST_F(CharacterSequenceRunnerTest, CoordinatorServicesReportWhatTheyCannotDo)
{
    ActorsTest::WalkCampus campus(6, 6);
    auto walker = hero("walker", "tall");
    walker->setSpace(&campus);
    const RunnerPtr runner = make(looping(1, 1), *walker);

    // An empty path is reported, and the walk is still pushed.
    const int emptyPaths = reports("Error: insertMoveBehavior inserting a behavior with an empty path!");
    runner->insertMoveBehavior({}, false);
    EXPECT_EQ(reports("Error: insertMoveBehavior inserting a behavior with an empty path!"), emptyPaths + 1);
    EXPECT_NE(dynamic_cast<TravelBehavior*>(walker->getCurrentBehavior().get()), nullptr);

    // Resetting a root-motion animation needs a character running an action.
    const char* const noAction = "Can't reset transformations on '%s' when they are not running an action.";
    const int before = reports(noAction);
    walker->clearBehaviors();
    walker->pushBehavior(std::make_shared<AnimationMovementBehavior>(0, "lunge", walker.get(), 1));
    runner->resetTransformations();
    EXPECT_EQ(reports(noAction), before + 1);
    walker->setSpace(nullptr);
}

}  // namespace
