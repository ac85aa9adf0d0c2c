// The 3D actor as its animators' data source: the wanted state from its props and current
// behaviour, the loop count, root motion on its own animator only, and an animation ending on
// that animator moving the behaviour list on (with a clip played on a real sprite).

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "AnimTestSupport.h"
#include "BehaviorTestSupport.h"
#include "PlaySpriteTestSupport.h"
#include "common/JsonMap.h"
#include "deco/Actor3D.h"
#include "deco/Animator.h"
#include "deco/PlaySprite.h"
#include "deco/ai/SimpleAnimationBehavior.h"

namespace {

using DecoTest::CallLog;
using Vrn::Actor3D;
using Vrn::Animator;

// An animator without a sprite, for its name only.
std::shared_ptr<Animator> animatorNamed(Actor3D& actor, const std::string& name)
{
    return std::shared_ptr<Animator>(new Animator(actor, nullptr, name), [](Animator* a) { a->release(); });
}

std::shared_ptr<Vrn::SimpleAnimationBehavior> animation(Actor3D& actor, const std::string& name, int loops)
{
    return std::make_shared<Vrn::SimpleAnimationBehavior>(0, name, &actor, name, loops);
}

TEST(Actor3DTest, StartsFacingAlongXAndStandsAtItsElevation)
{
    Actor3D actor("hero", sg::Vec2(3.0f, 5.0f));
    EXPECT_EQ(DecoTest::xy(actor.getDirection()), DecoTest::xy(sg::Vec2(1.0f, 0.0f)));
    EXPECT_EQ(DecoTest::xy(actor.getFacing()), DecoTest::xy(sg::Vec2(1.0f, 0.0f)));
    actor.setElevation(2.0f);
    const sg::Vec3 at = actor.getPosition3D();
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.y, 2.0f);
    EXPECT_FLOAT_EQ(at.z, 5.0f);
    actor.setDirection(0.0f, 2.0f);
    EXPECT_EQ(DecoTest::xy(actor.getDirection()), DecoTest::xy(sg::Vec2(0.0f, 2.0f))) << "stored as given";
}

TEST(Actor3DTest, TheWantedStateIsAPropsAnimationElseTheCurrentBehavioursName)
{
    Actor3D actor("hero", sg::Vec2(0.0f, 0.0f));
    actor.setId("hero_1");
    const auto own = animatorNamed(actor, "hero_1");
    const auto hat = animatorNamed(actor, "hat");
    EXPECT_EQ(actor.getAnimationState(own.get()), "") << "no behaviour and no prop";

    actor.setDefaultBehavior(animation(actor, "idle", 0));
    EXPECT_EQ(actor.getAnimationState(own.get()), "idle");
    EXPECT_EQ(actor.getAnimationState(hat.get()), "idle");

    actor.attachProp("hat", "hat", "jt_hat_bind");
    EXPECT_EQ(actor.getAnimationState(hat.get()), "") << "the prop's empty animation wins";
    actor.playPropAnimation("hat", "tip");
    EXPECT_EQ(actor.getAnimationState(hat.get()), "tip");
    EXPECT_EQ(actor.getAnimationState(own.get()), "idle");

    // Pushing changes the answer at once.
    actor.pushBehavior(animation(actor, "wave", 2));
    EXPECT_EQ(actor.getAnimationState(own.get()), "wave");
}

TEST(Actor3DTest, OnlyItsOwnAnimatorEndsBehavioursAndMovesIt)
{
    CallLog log;
    Actor3D actor("hero", sg::Vec2(0.0f, 0.0f));
    actor.setId("hero_1");
    actor.setDefaultBehavior(DecoTest::recording(log, "idle", &actor));
    actor.pushBehavior(DecoTest::recording(log, "wave", &actor));
    actor.pushBehavior(DecoTest::recording(log, "bow", &actor));
    log.clear();

    for (const char* other : {"Hero_1", "hero_1 ", "hero_", "hat"}) {
        SCOPED_TRACE(other);
        const auto animator = animatorNamed(actor, other);
        actor.onAnimationFinished(animator.get());
        EXPECT_FALSE(actor.usesRootMotion(animator.get()));
    }
    EXPECT_TRUE(log.empty());

    const auto own = animatorNamed(actor, "hero_1");
    EXPECT_TRUE(actor.usesRootMotion(own.get()));
    actor.onAnimationFinished(own.get());
    EXPECT_EQ(log, (CallLog{"wave:end", "bow:begin", "bow:start"}));
    actor.onAnimationFinished(own.get());
    actor.onAnimationFinished(own.get());
    EXPECT_EQ(actor.getCurrentBehavior()->getName(), "idle") << "the last behaviour stays";
    EXPECT_EQ(actor.getBehaviors().size(), 1u);
}

TEST(Actor3DBehaviorTest, ReplacingEndsTheCurrentBehaviourAndKeepsTheDefault)
{
    CallLog log;
    Actor3D actor("hero", sg::Vec2(0.0f, 0.0f));
    EXPECT_FALSE(actor.replaceBehavior(DecoTest::recording(log, "wave", &actor))) << "no list yet";
    actor.setDefaultBehavior(DecoTest::recording(log, "idle", &actor));
    log.clear();

    EXPECT_TRUE(actor.replaceBehavior(DecoTest::recording(log, "wave", &actor)));
    EXPECT_EQ(log, (CallLog{"idle:end", "wave:begin", "wave:start"})) << "over the default";
    log.clear();
    EXPECT_TRUE(actor.replaceBehavior(DecoTest::recording(log, "bow", &actor)));
    EXPECT_EQ(log, (CallLog{"wave:end", "bow:begin", "bow:start"}));
    EXPECT_FALSE(actor.replaceBehavior(nullptr));
    ASSERT_EQ(actor.getBehaviors().size(), 2u);
    EXPECT_EQ(actor.getBehaviors().back()->getName(), "idle");
}

TEST(Actor3DTest, TheLoopCountComesFromASimpleAnimationBehaviour)
{
    CallLog log;
    Actor3D actor("hero", sg::Vec2(0.0f, 0.0f));
    const auto own = animatorNamed(actor, "hero");
    EXPECT_EQ(actor.getAnimationLoopCount(own.get()), INT_MAX) << "no behaviour";
    actor.setDefaultBehavior(DecoTest::recording(log, "idle", &actor));
    EXPECT_EQ(actor.getAnimationLoopCount(own.get()), INT_MAX) << "another kind of behaviour";
    actor.pushBehavior(animation(actor, "wave", 3));
    EXPECT_EQ(actor.getAnimationLoopCount(own.get()), 3);
}

// --- A clip on a real sprite ----------------------------------------------------------------

class Actor3DClipTest : public DecoTest::SpriteStage {
protected:
    void SetUp() override
    {
        DecoTest::SpriteStage::SetUp();
        animtest::loadTransitions(R"({"DEFAULT": {"id": "DEFAULT", "transitionTime": 0, "type": "immediate"}})");
    }
    void TearDown() override
    {
        animtest::loadTransitions("[]");
        DecoTest::SpriteStage::TearDown();
    }
};

TEST_F(Actor3DClipTest, TheEndOfTheClipOnItsOwnAnimatorStartsTheNextBehaviour)
{
    loadConfiguration(R"({"walk": {"name": "walk", "fileName": "hero.c3t", "animName": "walk", "wrapMode": "clamp"},
        "idle": {"name": "idle", "fileName": "hero.c3t", "animName": "walk", "wrapMode": "loop"}})");
    Actor3D actor("hero", sg::Vec2(0.0f, 0.0f));
    actor.readJson(Vrn::JsonMap(R"({"modelName": "hero"})"));
    actor.setId("hero_1");
    actor.setDefaultBehavior(animation(actor, "idle", 0));
    actor.pushBehavior(animation(actor, "walk", 1));

    Vrn::PlaySprite* sprite = Vrn::PlaySprite::create(&actor, area, false);
    ASSERT_TRUE(runUntil([&] { return sprite->loadState() == Vrn::Model3D::Loaded; }));
    auto* other = new Animator(actor, sprite, "hero_2");
    auto* own = new Animator(actor, sprite, "hero_1");

    // Another animator plays the clip to its end and leaves the list alone.
    for (int i = 0; i < 4; ++i) other->update(0.4f);
    EXPECT_EQ(actor.getCurrentBehavior()->getName(), "walk");

    own->update(0.0f);
    EXPECT_EQ(own->getState(), "walk");
    own->update(0.6f);
    EXPECT_EQ(actor.getCurrentBehavior()->getName(), "walk");
    own->update(0.6f);
    EXPECT_EQ(actor.getCurrentBehavior()->getName(), "idle");
    own->update(0.1f);
    EXPECT_EQ(own->getState(), "idle");

    other->release();
    own->release();
}

}  // namespace
