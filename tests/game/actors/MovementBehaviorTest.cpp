// The small behaviours of walking actors: the facing rule of the travel behaviours, waiting in
// the idle animation, timed behaviours and the invisible stay.

#include <gtest/gtest.h>

#include <memory>

#include "ActorsFixture.h"
#include "CharacterSkinFactory.h"
#include "DirectionalBehavior.h"
#include "TimedCharacterBehavior.h"
#include "TimedInvisibleBehavior.h"
#include "WaitBehavior.h"
#include "WalkStage.h"

namespace ActorsTest {
namespace {

TEST(DirectionIndexTest, AnglesGiveTheFourFacings)
{
    const std::pair<float, int> cases[] = {
        {0.0f, 0},   {45.0f, 0},  {46.0f, 3},   {135.0f, 3},  {136.0f, 2},  {225.0f, 2},  {226.0f, 1},
        {315.0f, 1}, {316.0f, 0}, {359.0f, 0},  {-45.0f, 1},  {-90.0f, 1},  {-180.0f, 2}, {405.0f, 0},
        {500.0f, 0}, {720.0f, 0}, {-3600.0f, 0}, {-3690.0f, 1},
    };
    for (const auto& [angle, index] : cases) EXPECT_EQ(Vrn::DirectionalBehavior::directionIndex(angle), index) << angle;
}

class WaitingTest : public ActorsFixture {
protected:
    void SetUp() override
    {
        actors(R"({"s0": {"skinId": "s0", "modelId": "m0", "idleAnimId": "idle0"},
                   "s1": {"skinId": "s1", "modelId": "m1", "idleAnimId": "idle1"}})",
               R"({"hero": {"characterId": "hero", "class": "ZOActor", "defaultSkinId": "s0"}})");
        hero = actor("hero");
    }
    std::shared_ptr<Vrn::ZOActor> hero;
};

TEST_F(WaitingTest, AWaitPlaysTheWornSkinsIdleUntilFinished)
{
    EXPECT_EQ(Vrn::WaitBehavior(0, hero.get()).getName(), "idle0");
    hero->setOverrideSkin(Vrn::CharacterSkinFactory::instance().getConfig("s1"));
    Vrn::WaitBehavior wait(0, hero.get());
    EXPECT_EQ(wait.getName(), "idle1");

    EXPECT_EQ(wait.update(0.1), Vrn::Behavior::Running);
    EXPECT_EQ(wait.update(100.0), Vrn::Behavior::Running);
    wait.finish();
    EXPECT_EQ(wait.update(0.0), Vrn::Behavior::Finished);

    // Finished before its first update: that update ends it.
    Vrn::WaitBehavior early(0, hero.get());
    early.finish();
    EXPECT_EQ(early.update(0.1), Vrn::Behavior::Finished);
}

TEST(TimedBehaviorTest, EndsOnlyOnceTheRemainingTimeDropsBelowZero)
{
    struct Case {
        float seconds;
        std::vector<double> steps;
        int finishesAt;  // index of the update that finishes; -1 for none
    };
    const Case cases[] = {
        {0.0f, {0.0, 0.0, 0.1}, 2},   // dt 0 leaves a 0 s behaviour running
        {1.0f, {0.5, 0.5, 0.01}, 2},  // exactly 0 left still runs
        {1.0f, {0.4, 0.4}, -1},
    };
    for (const Case& c : cases) {
        Vrn::TimedCharacterBehavior timed(0, nullptr, c.seconds);
        EXPECT_EQ(timed.getName(), "");
        int finished = -1;
        for (std::size_t i = 0; i < c.steps.size() && finished < 0; ++i)
            if (timed.update(c.steps[i]) == Vrn::Behavior::Finished) finished = int(i);
        EXPECT_EQ(finished, c.finishesAt) << c.seconds;
    }
}

TEST_F(WaitingTest, AnInvisibleStayHidesTheActorForItsTimeAndPlaysNothing)
{
    hero->setDefaultBehavior(std::make_shared<Vrn::SimpleAnimationBehavior>(1, "idle0", hero.get(), "idle0", 0));
    hero->pushBehavior(std::make_shared<Vrn::TimedInvisibleBehavior>(3, hero.get(), 0.3f));
    EXPECT_FALSE(hero->isVisible());
    EXPECT_TRUE(hero->isHidden());
    EXPECT_EQ(hero->getAnimationState(nullptr), "");

    hero->passTime(0.2);
    EXPECT_FALSE(hero->isVisible());
    hero->passTime(0.2);
    EXPECT_TRUE(hero->isVisible());
    EXPECT_FALSE(hero->isHidden());
    EXPECT_EQ(hero->getAnimationState(nullptr), "idle0");
}

}  // namespace
}  // namespace ActorsTest
