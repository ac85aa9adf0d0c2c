// The arena's handlers that act on the combatants' actors and sprites: the teams entering, idle
// sequences and tints, the sleep pulse, flinch flashes, defeat fades, and the occlusion target.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArenaSceneFixture.h"
#include "CharacterSequenceRunner.h"
#include "combat/CombatAction.h"
#include "combat/CombatAntActor.h"
#include "combat/CombatAntSprite.h"
#include "combat/CombatArenaEvents.h"
#include "combat/CombatCombatant.h"
#include "combat/CombatCoordinatedAnimation.h"
#include "combat/CombatEvents.h"
#include "Camera/CombatCamera.h"
#include "deco/Animator.h"
#include "support/FailureText.h"
#include "view/Model3D.h"

using namespace Vrn;
using namespace Vrn::Combat;
using arenatest::centre;

namespace {

class ArenaSpritesTest : public arenatest::ArenaSceneFixture {
protected:
    // Both teams entered (their intro animations played out).
    void enter()
    {
        start();
        for (bool players : {true, false}) {
            if (players)
                centre().post(Event::PlayerIntro{});
            else
                centre().post(Event::EnemyIntro{});
            ASSERT_NE(battle->activeAnimation(), nullptr);
            for (int i = 0; i < 100 && battle->activeAnimation(); ++i) battle->passTime(0.016);
            ASSERT_EQ(battle->activeAnimation(), nullptr);
        }
        heroAnt = battle->runner()->findCombatant(hero);
        goonAnt = battle->runner()->findCombatant(goon);
        ASSERT_NE(heroAnt, nullptr);
        ASSERT_NE(goonAnt, nullptr);
    }
    Model3D* spriteOf(const Ant& combatant)
    {
        return dynamic_cast<Model3D*>(area->findNodeForEntity(combatant.getActor().get(), false));
    }
    void idle(const Ant& combatant, IdleState state)
    {
        centre().post(Event::CombatantsIdleUpdated{{CombatantIdleState{&combatant, state}}});
    }
    static std::string idleOf(const Ant& combatant)
    {
        return combatant.getActor()->sequenceStack().back()->sequence()->sequenceId();
    }
    // Counts the notes heard by name.
    template <class Note>
    void listen(const std::string& name)
    {
        centre().subscribe<Note>(
            LifetimeCallback<void()>([name](ArenaSpritesTest& self) { self.heard.push_back(name); }, *this));
    }

    Ant* heroAnt = nullptr;
    Ant* goonAnt = nullptr;
    std::vector<std::string> heard;
};

TEST_F(ArenaSpritesTest, EnteringCombatantsGetSpritesIdlesAndBecomeOccluders)
{
    enter();
    for (const Ant* combatant : {heroAnt, goonAnt}) {
        ASSERT_NE(combatant->getActor(), nullptr);
        Model3D* sprite = spriteOf(*combatant);
        ASSERT_NE(sprite, nullptr) << combatant->getId();
        ASSERT_NE(dynamic_cast<AntSprite*>(sprite), nullptr) << "the arena sprite";
        EXPECT_EQ(sprite->getAugmentedName(), combatant->getActor()->getId()) << "named after its actor";
        EXPECT_EQ(idleOf(*combatant), "idle_a");
        EXPECT_EQ(combatant->getActor()->sequenceStack().size(), 1u) << "popped back to the idle";
    }
    EXPECT_EQ(area->occlusion().occluders().size(), 2u);

    centre().post(Event::RegisterOcclusionTarget{heroAnt});
    EXPECT_EQ(area->occlusion().target(), spriteOf(*heroAnt));
    centre().post(Event::ClearOcclusionTarget{});
    EXPECT_EQ(area->occlusion().target(), nullptr);
}

TEST_F(ArenaSpritesTest, IdleUpdatesChangeTheIdleAndTintAndARecoveryPlaysOnTheReturnToNormal)
{
    enter();
    Model3D& sprite = *spriteOf(*heroAnt);
    idle(*heroAnt, IdleState::Sleep);
    EXPECT_EQ(idleOf(*heroAnt), "idle_b");
    sg::Action* sleepTint = sprite.findActionWithTag(2);
    ASSERT_NE(sleepTint, nullptr);
    idle(*heroAnt, IdleState::Sleep);
    EXPECT_EQ(sprite.findActionWithTag(2), sleepTint) << "the running tint of the same state is kept";
    EXPECT_EQ(heroAnt->getActor()->sequenceStack().size(), 1u);
    frames(0.6f);
    EXPECT_EQ(sprite.getColor(), sg::Color3B(0, 0, 255));

    idle(*heroAnt, IdleState::Normal);
    EXPECT_EQ(idleOf(*heroAnt), "idle_a");
    ASSERT_EQ(heroAnt->getActor()->sequenceStack().size(), 2u) << "recovery on top";
    EXPECT_EQ(heroAnt->getActor()->currentSequence()->sequence()->sequenceId(), "jab");
    EXPECT_EQ(sprite.findActionWithTag(2), nullptr);
    EXPECT_NE(sprite.findActionWithTag(0), nullptr);
    idle(*heroAnt, IdleState::Normal);
    EXPECT_EQ(heroAnt->getActor()->sequenceStack().size(), 2u) << "no second recovery for the same idle";

    EXPECT_EQ(TestSupport::failure([&] { idle(*heroAnt, static_cast<IdleState>(7)); }),
              "Idle state '7' unrecognized for combatant 'hero'");
}

TEST_F(ArenaSpritesTest, TheSleepPulseAnswersWhenItEnds)
{
    enter();
    listen<CombatUI::SleepEnded>("SleepEnded");
    centre().post(Event::Sleep{heroAnt});
    frames(1.1f);
    EXPECT_TRUE(heard.empty());
    frames(0.3f);
    EXPECT_EQ(heard, (std::vector<std::string>{"SleepEnded"}));
    EXPECT_FLOAT_EQ(spriteOf(*heroAnt)->getUniformScale(), 1.0f);
}

TEST_F(ArenaSpritesTest, AFlashReturnsASleepingCombatantToItsTintAndHitsPlayTheFlinch)
{
    enter();
    Model3D& sprite = *spriteOf(*heroAnt);
    idle(*heroAnt, IdleState::Sleep);
    frames(0.6f);
    ASSERT_EQ(sprite.getColor(), sg::Color3B(0, 0, 255));

    listen<CombatAnimation::FlinchEnded>("FlinchEnded");
    // Kinds by hit: 0 resisted.
    centre().post(Event::Flinch{{TargetReaction{static_cast<ReactionType>(0), hero}}});
    EXPECT_EQ(battle->activeAnimation(), nullptr) << "a flash alone plays no animation";
    frames(0.5f);
    EXPECT_NE(sprite.getColor(), sg::Color3B(0, 0, 255)) << "flashing";
    frames(0.6f);
    EXPECT_EQ(sprite.getColor(), sg::Color3B(0, 0, 255)) << "back to blue, not white";
    battle->passTime(0.9);
    EXPECT_TRUE(heard.empty());
    battle->passTime(0.2);
    EXPECT_EQ(heard, (std::vector<std::string>{"FlinchEnded"}));

    // A hit on a combatant with a flinch sequence plays the "flinch" animation on its actor.
    centre().post(Event::Flinch{{TargetReaction{static_cast<ReactionType>(2), goon}}});
    ASSERT_NE(battle->activeAnimation(), nullptr);
    EXPECT_EQ(battle->activeAnimation()->getName(), "flinch");
    EXPECT_EQ(goonAnt->getActor()->currentSequence()->sequence()->sequenceId(), "jab");
}

TEST_F(ArenaSpritesTest, DefeatedCombatantsFadeForTheShareOfOpacityLeftThenTheRunnerHears)
{
    enter();
    Model3D& sprite = *spriteOf(*goonAnt);
    std::vector<std::vector<const Ant*>> answers;
    centre().subscribe<CombatAnimation::CombatantsDefeatedEnded>(
        LifetimeCallback<void(const CombatAnimation::CombatantsDefeatedEnded&)>(
            [&answers](ArenaSpritesTest&, const CombatAnimation::CombatantsDefeatedEnded& note) {
                answers.push_back(note.combatants);
            },
            *this));

    goonAnt->reduceHealth(goonAnt->getHealth());
    sprite.setOpacity(128);
    centre().post(Event::CombatantsDefeated{{goonAnt}});
    ASSERT_NE(battle->activeAnimation(), nullptr);
    EXPECT_EQ(battle->activeAnimation()->getName(), "defeated_combatants");
    EXPECT_EQ(area->occlusion().occluders().size(), 1u) << "the defeated sprite leaves the occluders";

    for (int i = 0; i < 100 && battle->activeAnimation(); ++i) battle->passTime(0.016);
    ASSERT_EQ(battle->activeAnimation(), nullptr);
    ASSERT_NE(sprite.findActionWithTag(100), nullptr);
    EXPECT_TRUE(answers.empty());
    // 128 of 255 left: about half a second.
    frames(0.4f);
    EXPECT_TRUE(answers.empty());
    frames(0.2f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], (std::vector<const Ant*>{goonAnt}));
    EXPECT_EQ(sprite.getOpacity(), 0);

    // Nothing left to fade: answered at once, with an empty list.
    centre().post(Event::CombatantsDefeated{{goonAnt}});
    for (int i = 0; i < 100 && battle->activeAnimation(); ++i) battle->passTime(0.016);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[1].empty());
}

TEST_F(ArenaSpritesTest, AnAttackStartsAfterItsMarkersAndEndsWithItsAttacker)
{
    enter();
    listen<CombatAnimation::AttackEnded>("AttackEnded");
    listen<Event::ClearOcclusionTarget>("ClearOcclusionTarget");
    const ActionInfo* punch = ActionInfoFactory::instance().getConfig("punch");
    centre().post(Event::Attack{heroAnt, punch, false, {{TargetReaction{ReactionType::Damage, goon}}}});
    EXPECT_EQ(battle->activeAnimation(), nullptr) << "the markers flash first";
    ASSERT_NE(battle->nextAttackLoader(), nullptr);
    EXPECT_EQ(TestSupport::failure([&] { centre().post(Event::Attack{heroAnt, punch, false, {}}); }),
              "Next attack loader already queued. Failed for 'hero[" + std::to_string(hero) + "]'");

    battle->passTime(0.5);
    EXPECT_EQ(battle->activeAnimation(), nullptr);
    battle->passTime(0.6);
    ASSERT_NE(battle->activeAnimation(), nullptr);
    EXPECT_EQ(battle->activeAnimation()->getName(), "attack_" + std::to_string(hero));
    EXPECT_EQ(battle->nextAttackLoader(), nullptr);
    EXPECT_EQ(heroAnt->getActor()->currentSequence()->sequence()->sequenceId(), "s");
    EXPECT_FLOAT_EQ(static_cast<CombatCamera*>(camera)->getFieldOfView(), 30.0f) << "the combat camera's settings";

    // The attacker's swing ends: it is back on its idle, and the runner hears.
    battle->passTime(0.016);
    ASSERT_EQ(heroAnt->getActor()->currentSequence()->currentAnimation(), "swing");
    Animator own(*heroAnt->getActor(), nullptr, heroAnt->getActor()->getId());
    heroAnt->getActor()->onAnimationFinished(&own);
    EXPECT_TRUE(heard.empty());
    battle->passTime(0.016);
    EXPECT_EQ(battle->activeAnimation(), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"ClearOcclusionTarget", "AttackEnded"}));

    // Without target lists the attack starts inside the note's delivery.
    centre().post(Event::Attack{goonAnt, punch, true, {}});
    ASSERT_NE(battle->activeAnimation(), nullptr);
    EXPECT_EQ(battle->activeAnimation()->getName(), "crit_attack_" + std::to_string(goon));
}

TEST_F(ArenaSpritesTest, ACombatantBetweenTheCameraAndTheAttackerFadesForTheAttackOnly)
{
    // Every combatant is a box 100 across; the camera looks from beyond the goon at the hero.
    enter();
    heroAnt->getActor()->setPosition(sg::Vec2(0.0f, 0.0f));
    goonAnt->getActor()->setPosition(sg::Vec2(0.0f, 2.0f));
    area->updateActorSprites();
    Model3D& front = *spriteOf(*goonAnt);
    Model3D& back = *spriteOf(*heroAnt);
    const sg::AABB& frontBox = front.currentBounds(true);
    const sg::AABB& backBox = back.currentBounds(true);
    ASSERT_FALSE(backBox.isEmpty());
    const sg::Vec3 frontMiddle = (frontBox.min + frontBox.max) * 0.5f;
    const sg::Vec3 backMiddle = (backBox.min + backBox.max) * 0.5f;
    ASSERT_GT(frontMiddle.distance(backMiddle), 150.0f) << "apart";
    CombatCamera& view = *area->getCombatCamera();
    view.setPosition3D(backMiddle + (frontMiddle - backMiddle) * 4.0f);
    view.lookAtPoint(backMiddle, sg::Vec3(0.0f, 1.0f, 0.0f));

    centre().post(Event::RegisterOcclusionTarget{heroAnt});
    area->updateActorSprites();
    EXPECT_TRUE(area->occlusion().isFaded(&front));
    EXPECT_FALSE(area->occlusion().isFaded(&back));
    frames(0.6f);
    EXPECT_EQ(front.getOpacity(), 0);
    centre().post(Event::ClearOcclusionTarget{});
    EXPECT_EQ(front.getOpacity(), 255);
    EXPECT_FALSE(area->occlusion().isFaded(&front));
}

TEST_F(ArenaSpritesTest, APlayAreaOutlivingTheFinishedArenaKeepsNoSpriteOfItsCombatants)
{
    enter();
    centre().post(Event::Exit{Outcome::Victory});
    director->getScheduler()->tick(0.016f);
    ASSERT_FALSE(player->hasArenaSpace());
    EXPECT_EQ(area->occlusion().occluders().size(), 0u);
    // Refreshing sprites of actors that are gone would read freed memory.
    area->updateActorSprites();
    frames(0.1f);
}

}  // namespace
