// Behaviour sequences (children in order, disabled ones skipped, failures, repeats and the room
// they reserve) and the animation behaviours (loop counts, root motion turned into the play
// space).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "BehaviorTestSupport.h"
#include "deco/Actor.h"
#include "deco/Actor3D.h"
#include "deco/OverlayInfo.h"
#include "deco/ai/AnimationMovementBehavior.h"
#include "deco/ai/BehaviorSequence.h"
#include "deco/ai/SimpleAnimationBehavior.h"

namespace {

using DecoTest::CallLog;
using DecoTest::RecordingBehavior;
using Vrn::Behavior;
using Vrn::BehaviorSequence;

class BehaviorSequenceTest : public testing::Test {
protected:
    std::shared_ptr<RecordingBehavior> child(const std::string& name) { return DecoTest::recording(log, name, &actor); }
    // A sequence of the named children; the log starts empty.
    std::shared_ptr<BehaviorSequence> sequence(std::vector<std::shared_ptr<RecordingBehavior>> children,
                                               std::size_t room = 4, int repeat = 0, int continueAfterFailure = 0)
    {
        auto made = std::make_shared<BehaviorSequence>(5, "seq", &actor, room, repeat, continueAfterFailure);
        for (const auto& c : children) made->addBehavior(c);
        log.clear();
        return made;
    }

    CallLog log;
    Vrn::Actor actor{"walker", sg::Vec2(0.0f, 0.0f)};
};

TEST_F(BehaviorSequenceTest, AnEmptySequenceStartsAndFinishesAtOnce)
{
    auto seq = sequence({});
    EXPECT_EQ(seq->start(&actor), Behavior::Running);
    EXPECT_FALSE(seq->isRunning());
    EXPECT_EQ(seq->update(0.1), Behavior::Finished);
    EXPECT_EQ(seq->getInfo(), nullptr);
    try {
        seq->getBehavior();
        ADD_FAILURE() << "no running child";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(
                      "BehaviorSequence error: Sequence seq has no current behavior but getBehavior() was called."),
                  std::string::npos);
    }
}

TEST_F(BehaviorSequenceTest, ChildrenRunInOrderPassingOverDisabledOnes)
{
    auto a = child("A"), b = child("B"), c = child("C");
    b->setEnabled(false);
    auto seq = std::make_shared<BehaviorSequence>(5, "seq", &actor, 4, 0, 0);
    seq->addBehavior(a);
    EXPECT_EQ(log, (CallLog{"A:begin", "A:start"})) << "a child added to an idle sequence starts it";
    seq->addBehavior(nullptr);
    seq->addBehavior(b);
    seq->addBehavior(c);
    EXPECT_EQ(seq->size(), 4u);
    EXPECT_EQ(seq->getBehavior(), a);
    log.clear();

    EXPECT_EQ(seq->update(0.1), Behavior::Running);
    a->status = Behavior::Finished;
    EXPECT_EQ(seq->update(0.1), Behavior::Running);
    EXPECT_EQ(log, (CallLog{"A:update", "A:update", "A:end", "C:begin", "C:start"}));
    EXPECT_EQ(c->startedWith, &actor);

    log.clear();
    c->status = Behavior::Finished;
    EXPECT_EQ(seq->update(0.1), Behavior::Finished);
    EXPECT_EQ(log, (CallLog{"C:update", "C:end"}));
    EXPECT_FALSE(seq->isRunning());
    EXPECT_EQ(seq->update(0.1), Behavior::Finished);
}

TEST_F(BehaviorSequenceTest, AFailedChildStopsTheSequenceUnlessFailuresAreSkipped)
{
    struct Case {
        int continueAfterFailure;
        int firstResult;
        CallLog calls;
        const char* running;
        int lastResult;  // when the last child fails too
    };
    const Case cases[] = {
        {0, Behavior::Failed, {"A:update"}, "A", Behavior::Failed},
        {1, Behavior::Running, {"A:update", "A:end", "B:begin", "B:start"}, "B", Behavior::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.continueAfterFailure);
        auto a = child("A"), b = child("B");
        auto seq = sequence({a, b}, 4, 0, c.continueAfterFailure);
        a->status = Behavior::Failed;
        EXPECT_EQ(seq->update(0.1), c.firstResult);
        EXPECT_EQ(log, c.calls);
        EXPECT_EQ(seq->getBehavior()->getName(), c.running);
        b->status = Behavior::Failed;
        if (c.continueAfterFailure) {
            EXPECT_EQ(seq->update(0.1), c.lastResult);
        }
    }
}

TEST_F(BehaviorSequenceTest, RepeatModeOneStartsOverAfterTheLastChild)
{
    auto a = child("A"), b = child("B");
    auto seq = sequence({a, b}, 4, 1);
    a->status = Behavior::Finished;
    b->status = Behavior::Finished;
    EXPECT_EQ(seq->update(0.1), Behavior::Running);
    log.clear();
    EXPECT_EQ(seq->update(0.1), Behavior::Running);
    EXPECT_EQ(log, (CallLog{"B:update", "B:end", "A:begin", "A:start"}));

    // With nothing enabled there is nothing to repeat.
    a->setEnabled(false);
    b->setEnabled(false);
    EXPECT_EQ(seq->update(0.1), Behavior::Finished);
}

TEST_F(BehaviorSequenceTest, OutgrowingTheRoomRestartsFromTheFirstChild)
{
    auto a = child("A"), b = child("B");
    auto seq = sequence({a, b}, 2);
    a->status = Behavior::Running;
    seq->addBehavior(child("C"));
    EXPECT_EQ(log, (CallLog{"A:end", "A:begin", "A:start"}));
    EXPECT_EQ(seq->size(), 3u);
    EXPECT_GE(seq->room(), 3u);

    // Room to spare: appended without a call.
    log.clear();
    seq->addBehavior(child("D"));
    EXPECT_TRUE(log.empty());
    // Reserving more ends the running child and starts again; reserving less does nothing.
    seq->reserve(2);
    EXPECT_TRUE(log.empty());
    seq->reserve(seq->room() + 4);
    EXPECT_EQ(log, (CallLog{"A:end", "A:begin", "A:start"}));

    log.clear();
    seq->clear();
    EXPECT_EQ(log, (CallLog{"A:end"}));
    EXPECT_EQ(seq->size(), 0u);
    EXPECT_FALSE(seq->isRunning());
}

TEST_F(BehaviorSequenceTest, AChildThatEmptiesTheSequenceWhileUpdatingEndsIt)
{
    auto a = child("A"), b = child("B");
    auto seq = sequence({a, b});
    BehaviorSequence* raw = seq.get();
    a->duringUpdate = [raw] { raw->clear(); };
    a->status = Behavior::Finished;
    EXPECT_EQ(seq->update(0.1), Behavior::Finished);
    EXPECT_EQ(log, (CallLog{"A:update", "A:end"}));
    EXPECT_FALSE(seq->isRunning());
}

// A sequence with its own callbacks around its children.
class GatedSequence : public BehaviorSequence {
public:
    GatedSequence(CallLog& log, Vrn::Actor* actor) : BehaviorSequence(5, "S", actor, 4, 0, 0)
    {
        m_onBegin = [&log] { log.push_back("S:begin"); };
        m_onEnd = [&log] { log.push_back("S:end"); };
        m_onUpdate = [this](double) { return gate; };
    }
    int gate = Running;
};

TEST_F(BehaviorSequenceTest, ItsOwnCallbacksWrapTheRunningChild)
{
    auto a = child("A");
    GatedSequence seq(log, &actor);
    seq.addBehavior(a);
    log.clear();
    seq.onBegin();
    seq.onEnd();
    EXPECT_EQ(log, (CallLog{"S:begin", "A:begin", "A:end", "S:end"}));

    // Its own update answer wins over the child's, which is then not asked.
    log.clear();
    seq.gate = Behavior::Failed;
    EXPECT_EQ(seq.update(0.1), Behavior::Failed);
    EXPECT_TRUE(log.empty());
}

class InfoChild : public RecordingBehavior {
public:
    using RecordingBehavior::RecordingBehavior;
    std::shared_ptr<Vrn::OverlayInfo> getInfo() override { return info; }
    void receiveInfo(const std::shared_ptr<void>& first, const std::shared_ptr<void>&) override { received = first; }
    std::shared_ptr<Vrn::OverlayInfo> info = std::make_shared<Vrn::OverlayInfo>();
    std::shared_ptr<void> received;
};

TEST_F(BehaviorSequenceTest, VisitorsHandlesRecordsAndPlaceablesReachTheChildren)
{
    auto inner = std::make_shared<BehaviorSequence>(5, "inner", &actor, 2, 0, 0);
    auto info = std::make_shared<InfoChild>(log, "I", &actor);
    inner->addBehavior(child("B"));
    auto seq = std::make_shared<BehaviorSequence>(5, "outer", &actor, 4, 0, 0);
    seq->addBehavior(info);
    seq->addBehavior(nullptr);
    seq->addBehavior(inner);
    log.clear();

    std::string visited;
    seq->visit([&](Behavior& behavior) { visited += behavior.getName() + ","; });
    EXPECT_EQ(visited, "I,B,inner,outer,");

    EXPECT_EQ(seq->getInfo(), info->info);
    const auto handle = std::make_shared<int>(3);
    seq->receiveInfo(handle, nullptr);
    EXPECT_EQ(info->received, handle);

    seq->onPlaceableRemoved(nullptr);
    EXPECT_EQ(log, (CallLog{"I:removed", "B:removed"}));
}

TEST_F(BehaviorSequenceTest, AnActorRunsASequenceToItsEnd)
{
    auto idle = child("D");
    actor.setDefaultBehavior(idle);
    auto a = child("A"), b = child("B");
    auto seq = std::make_shared<BehaviorSequence>(5, "seq", &actor, 2, 0, 0);
    actor.pushBehavior(seq);
    seq->addBehavior(a);
    seq->addBehavior(b);
    a->status = Behavior::Finished;
    b->status = Behavior::Finished;
    log.clear();
    actor.passTime(0.1);
    EXPECT_EQ(actor.getCurrentBehavior(), seq);
    actor.passTime(0.1);
    EXPECT_EQ(log, (CallLog{"A:update", "A:end", "B:begin", "B:start", "B:update", "B:end", "D:begin", "D:start"}));
    EXPECT_EQ(actor.getCurrentBehavior(), idle);
}

// --- Animation behaviours -------------------------------------------------------------------

TEST(AnimationBehaviorTest, ASimpleAnimationRunsUntilEndedFromOutside)
{
    Vrn::SimpleAnimationBehavior wave(1, "wave", nullptr, "c_wave01", 3);
    EXPECT_EQ(wave.getAnimationName(), "c_wave01");
    EXPECT_EQ(wave.getLoopCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(wave.update(10.0), Behavior::Running);
}

TEST(AnimationBehaviorTest, RootMotionIsTurnedByTheStartYawAndTheFacing)
{
    constexpr double kPi = 3.14159265358979323846;
    struct Case {
        sg::Vec2 facing;
        double startYaw;
        sg::Vec2 delta;
        sg::Vec2 moved;
    };
    const Case cases[] = {
        {{1.0f, 0.0f}, 0.0, {1.0f, 0.0f}, {0.0f, -1.0f}},
        {{1.0f, 0.0f}, kPi / 2, {1.0f, 0.0f}, {1.0f, 0.0f}},
        {{0.0f, 1.0f}, 0.0, {1.0f, 0.0f}, {1.0f, 0.0f}},
        {{0.0f, -1.0f}, 0.0, {0.0f, 2.0f}, {0.0f, -2.0f}},
        // A facing a hair longer than 1 still has an angle.
        {{1.0000001f, 0.0f}, 0.0, {1.0f, 0.0f}, {0.0f, -1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.facing.x << "," << c.facing.y << " yaw " << c.startYaw);
        Vrn::Actor3D walker("walker", sg::Vec2(5.0f, 5.0f));
        walker.setFacing(c.facing);
        Vrn::AnimationMovementBehavior walk(1, "walk", &walker, 2);
        EXPECT_EQ(walk.getAnimationName(), "walk");
        EXPECT_EQ(walk.getLoopCount(), 2);
        walk.setStartYaw(c.startYaw);
        EXPECT_FLOAT_EQ(walk.getStartYaw(), float(c.startYaw));
        walk.moveBy(c.delta);
        EXPECT_NEAR(walker.getPosition().x, 5.0f + c.moved.x, 1e-5f);
        EXPECT_NEAR(walker.getPosition().y, 5.0f + c.moved.y, 1e-5f);
    }
}

TEST(AnimationBehaviorTest, TurningRotatesAndNormalisesTheFacing)
{
    Vrn::Actor3D walker("walker", sg::Vec2(0.0f, 0.0f));
    Vrn::AnimationMovementBehavior walk(1, "walk", &walker, 1);
    walk.rotateBy(1.5707963267948966);
    EXPECT_NEAR(walker.getFacing().x, 0.0f, 1e-6f);
    EXPECT_NEAR(walker.getFacing().y, 1.0f, 1e-6f);
    walker.setFacing(sg::Vec2(3.0f, 4.0f));
    walk.rotateBy(0.0);
    EXPECT_NEAR(walker.getFacing().x, 0.6f, 1e-6f);
    EXPECT_NEAR(walker.getFacing().y, 0.8f, 1e-6f);
    // Nothing to turn: the facing stays.
    walker.setFacing(sg::Vec2(0.0f, 0.0f));
    walk.rotateBy(1.0);
    EXPECT_EQ(DecoTest::xy(walker.getFacing()), DecoTest::xy(sg::Vec2(0.0f, 0.0f)));
    // The direction is the mover's business.
    EXPECT_EQ(DecoTest::xy(walker.getDirection()), DecoTest::xy(sg::Vec2(1.0f, 0.0f)));
}

}  // namespace
