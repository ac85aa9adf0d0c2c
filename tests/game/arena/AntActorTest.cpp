// The ant actor: its idle runner at the bottom of the stack, one-shot runners stepped between
// animations and on its own animator's ends, the animation it answers, no behaviours, and the
// tooltip anchor over its combatant in the running battle.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ArenaSceneFixture.h"
#include "CharacterSequenceRunner.h"
#include "combat/CombatAntActor.h"
#include "combat/CombatCombatant.h"
#include "deco/Animator.h"
#include "deco/TooltipDetails.h"
#include "deco/ai/SimpleAnimationBehavior.h"
#include "support/FailureText.h"
#include "view/CharActionAnimSequence.h"
#include "view/CharAnimSequenceFactory.h"

using namespace Vrn;
using namespace Vrn::Combat;

namespace {

// The scene fixture's sequences: looping "idle_a" and "idle_b", and the one-shot "jab".
class AntActorTest : public arenatest::ArenaSceneFixture {
protected:

    // A one-shot runner of the sequence pushed on the actor, as a coordinated animation pushes it.
    static ZOActor::RunnerPtr push(AntActor& actor, const std::string& sequenceId)
    {
        auto runner = std::make_shared<CharacterSequenceRunner>(CharAnimSequenceFactory::instance().get(sequenceId),
                                                                &actor, nullptr, false, 100,
                                                                std::vector<Character*>{}, nullptr);
        runner->setOneShotOverride(true);
        runner->startDownload();
        actor.pushSequence(runner);
        return runner;
    }
};

TEST_F(AntActorTest, IdentityAndSharedDefaults)
{
    const std::shared_ptr<AntActor> one = AntActor::make("skin_a", "model_a", 11);
    const std::shared_ptr<AntActor> two = AntActor::make("skin_a", "model_b", 12);
    EXPECT_EQ(one->getId(), "skin_a");
    EXPECT_EQ(two->getId(), "skin_a") << "two combatants of one skin share the id";
    EXPECT_EQ(one->getName(), "model_a");
    EXPECT_EQ(one->getModelName(), "model_a");
    EXPECT_EQ(two->getUid(), 12);
    EXPECT_EQ(one->getSkin(), two->getSkin()) << "one default skin for all";
    EXPECT_EQ(one->getInfo(), two->getInfo()) << "one default record for all";
    EXPECT_TRUE(one->sequenceStack().empty()) << "no idle built from the record";
}

TEST_F(AntActorTest, IdleIsReplacedAlwaysBySetButByChangeOnlyForAnotherSequence)
{
    const std::shared_ptr<AntActor> actor = AntActor::make("hero", "m", 1);
    EXPECT_TRUE(actor->changeIdleSequence("idle_a")) << "an empty stack gets its idle";
    ASSERT_EQ(actor->sequenceStack().size(), 1u);
    const ZOActor::RunnerPtr first = actor->currentSequence();
    EXPECT_EQ(first->behaviorType(), 1);
    EXPECT_TRUE(first->isReady()) << "its download was started";

    EXPECT_FALSE(actor->changeIdleSequence("idle_a"));
    EXPECT_EQ(actor->currentSequence(), first) << "nothing built for the running idle";

    actor->setIdleSequence("idle_a");
    const ZOActor::RunnerPtr fresh = actor->currentSequence();
    EXPECT_NE(fresh, first) << "set always installs a new runner";

    // Under a one-shot runner the idle at the bottom is what change compares and replaces.
    const ZOActor::RunnerPtr jab = push(*actor, "jab");
    EXPECT_FALSE(actor->changeIdleSequence("idle_a"));
    EXPECT_TRUE(actor->changeIdleSequence("idle_b"));
    ASSERT_EQ(actor->sequenceStack().size(), 2u);
    EXPECT_EQ(actor->sequenceStack().back()->sequence()->sequenceId(), "idle_b");
    EXPECT_EQ(actor->currentSequence(), jab);

    EXPECT_NE(TestSupport::failure([&] { actor->setIdleSequence(""); }), "");
}

TEST_F(AntActorTest, TheTopRunnerMovesBetweenAnimationsByFrameAndInsideOneByItsOwnAnimatorsEnd)
{
    const std::shared_ptr<AntActor> actor = AntActor::make("hero", "m", 1);
    actor->setIdleSequence("idle_a");
    EXPECT_EQ(actor->getAnimationState(nullptr), "rest");

    const ZOActor::RunnerPtr jab = push(*actor, "jab");
    ASSERT_EQ(actor->currentSequence(), jab);
    EXPECT_EQ(jab->currentAnimation(), "") << "on the blank wind-up";
    actor->passTime(0.016);
    EXPECT_EQ(jab->currentAnimation(), "swing") << "stepped by the frame";
    actor->passTime(0.016);
    actor->passTime(0.016);
    EXPECT_EQ(jab->currentAnimation(), "swing") << "inside an animation the frame does not step";
    EXPECT_EQ(actor->getAnimationState(nullptr), "swing");

    Animator other(*actor, nullptr, "someone_else");
    actor->onAnimationFinished(&other);
    EXPECT_EQ(actor->currentSequence(), jab) << "another animator's end changes nothing";
    EXPECT_EQ(jab->currentAnimation(), "swing");

    Animator own(*actor, nullptr, "hero");
    actor->onAnimationFinished(&own);
    ASSERT_EQ(actor->sequenceStack().size(), 1u) << "the finished one-shot is popped";
    EXPECT_EQ(actor->currentSequence()->sequence()->sequenceId(), "idle_a");

    // The idle is never popped, whatever moves it.
    for (int i = 0; i < 3; ++i) actor->onAnimationFinished(&own);
    EXPECT_EQ(actor->sequenceStack().size(), 1u);
}

TEST_F(AntActorTest, AnimationAnswerWithoutStackAndBehavioursDropped)
{
    const std::shared_ptr<AntActor> actor = AntActor::make("hero", "m", 1);
    Animator own(*actor, nullptr, "hero");
    EXPECT_EQ(actor->getAnimationState(&own), "") << "empty stack, no override";
    actor->onAnimationFinished(&own);
    actor->passTime(0.016);
    EXPECT_TRUE(actor->sequenceStack().empty());

    auto behavior = std::make_shared<SimpleAnimationBehavior>(1, "wave", actor.get(), "wave", 0);
    EXPECT_TRUE(actor->pushBehavior(behavior));
    EXPECT_TRUE(actor->replaceBehavior(behavior));
    EXPECT_EQ(actor->getCurrentBehavior(), nullptr) << "neither stored nor started";
}

TEST_F(AntActorTest, TooltipAnchorsOverItsLivingCombatantOnly)
{
    const std::shared_ptr<AntActor> loose = AntActor::make("hero", "m", 1);
    TooltipDetails details;
    EXPECT_EQ(TestSupport::failure([&] { loose->tooltipInfo(details, false); }), "Combat ArenaSpace does not exist.");

    loadScripted();
    ArenaSpace* launched = launchAsPlayer();
    ASSERT_NE(launched, nullptr);

    Ant* hero = nullptr;
    launched->runner()->visitCombatants([&hero](Ant& combatant) {
        if (combatant.getTeam() == Team::Team0) hero = &combatant;
        return true;
    });
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->getActor(), nullptr) << "the arena's combatants have actors";
    const std::shared_ptr<AntActor> actor = hero->getActor();

    // A uid the battle does not hold leaves the record as it was.
    TooltipDetails untouched;
    untouched.kind = 9;
    const std::shared_ptr<AntActor> stranger = AntActor::make("hero", "m", 987654);
    stranger->tooltipInfo(untouched, false);
    EXPECT_EQ(untouched.kind, 9);

    actor->setPosition(sg::Vec2(3.0f, 4.0f));
    TooltipDetails living;
    actor->tooltipInfo(living, false);
    EXPECT_EQ(living.kind, 4);
    EXPECT_FLOAT_EQ(living.position.x, 3.0f);
    EXPECT_FLOAT_EQ(living.position.y, 4.0f);
    EXPECT_FLOAT_EQ(living.anchor.x, 0.5f);
    EXPECT_FLOAT_EQ(living.anchor.y, 0.0f);
    EXPECT_FLOAT_EQ(living.heightOffset, hero->getSkin()->m_tooltipHeight) << "elevation 0";
    EXPECT_FLOAT_EQ(living.heightOffset, 225.0f);

    hero->reduceHealth(hero->getHealth());
    ASSERT_TRUE(hero->isDefeated());
    TooltipDetails defeated;
    defeated.kind = 9;
    actor->tooltipInfo(defeated, false);
    EXPECT_EQ(defeated.kind, 9);

    area.reset();
    game.area = nullptr;
}

}  // namespace
