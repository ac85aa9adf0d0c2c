// An actor's frame step in a play area: its sprite's animators advance before its behaviours,
// nothing advances in a frame where the play area shows no node for it, and switched-off
// behaviours leave the animators running.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "2d/Scene.h"
#include "BehaviorTestSupport.h"
#include "PlayAreaFixture.h"
#include "common/scene_ptr.h"
#include "deco/Animator.h"

namespace {

using DecoTest::CallLog;

// Counts its frame steps and logs them.
class CountingAnimator : public Vrn::Animator {
public:
    CountingAnimator(Vrn::AnimatorDataSource& source, CallLog& log) : Vrn::Animator(source, nullptr, "count"), m_log(log) {}
    void update(float) override { m_log.push_back("animator"); }

private:
    CallLog& m_log;
};

// A sprite whose animators the test hands it.
class AnimatedSprite : public DecoTest::BoxSprite {
public:
    static AnimatedSprite* make(Vrn::TiledEntity* entity, sg::Node* parent, bool overlaysHidden,
                                std::vector<std::weak_ptr<Vrn::Animator>> animators)
    {
        auto* sprite = new AnimatedSprite();
        sprite->animators = std::move(animators);
        sprite->initWithEntity(entity, parent, overlaysHidden, false);
        sprite->autorelease();
        return sprite;
    }
    std::vector<std::weak_ptr<Vrn::Animator>> getAnimators() override { return animators; }
    std::vector<std::weak_ptr<Vrn::Animator>> animators;
};

class AnimatedSpriteFactory : public Vrn::SpriteFactory {
public:
    Vrn::PlaySprite* createSprite(Vrn::TiledEntity* entity, sg::Node* parent, bool overlaysHidden) override
    {
        return AnimatedSprite::make(entity, parent, overlaysHidden, animators);
    }
    using Vrn::SpriteFactory::createSprite;
    std::vector<std::weak_ptr<Vrn::Animator>> animators;
};

class AnimatedGame : public DecoTest::PlayAreaGame {
public:
    Vrn::SpriteFactory* getSpriteFactory() override { return &animated; }
    AnimatedSpriteFactory animated;
};

class ActorPlayAreaTest : public DecoTest::PlayAreaTest {
protected:
    ActorPlayAreaTest()
    {
        game.reset();
        auto animatedGame = std::make_unique<AnimatedGame>();
        sprites = &animatedGame->animated;
        game = std::move(animatedGame);
        game->makePlayArea = [this](std::shared_ptr<Vrn::Player>) { return &makeArea(); };
    }
    ~ActorPlayAreaTest() override { game->detachPlayArea(); }

    void showPlayArea() { game->switchPlayArea(scene.get(), player); }
    // An actor with a recording default behaviour whose sprite, when it gets one, has the
    // animator (and one that is gone).
    std::shared_ptr<Vrn::Actor> makeActor()
    {
        auto actor = std::make_shared<DecoTest::TapActor>(sg::Vec2(2.0f, 2.0f));
        animator = std::shared_ptr<Vrn::Animator>(new CountingAnimator(*actor, log), [](Vrn::Animator* a) { a->release(); });
        auto gone = std::shared_ptr<Vrn::Animator>(new CountingAnimator(*actor, log), [](Vrn::Animator* a) { a->release(); });
        sprites->animators = {gone, animator};
        actor->setDefaultBehavior(DecoTest::recording(log, "idle", actor.get()));
        log.clear();
        return actor;
    }

    Vrn::scene_ptr<sg::Scene> scene{sg::Scene::make()};
    AnimatedSpriteFactory* sprites = nullptr;
    std::shared_ptr<Vrn::Animator> animator;
    CallLog log;
};

TEST_F(ActorPlayAreaTest, AnimatorsAdvanceBeforeTheBehaviours)
{
    showPlayArea();
    auto actor = makeActor();
    space->addActor(actor);
    ASSERT_NE(area->findNodeForEntity(actor.get(), false), nullptr);
    actor->passTime(0.1);
    EXPECT_EQ(log, (CallLog{"animator", "idle:update"}));

    log.clear();
    actor->setBehaviorsEnabled(false);
    actor->passTime(0.1);
    EXPECT_EQ(log, (CallLog{"animator"}));
    space->removeActor(actor);
}

TEST_F(ActorPlayAreaTest, WithoutANodeInThePlayAreaNothingAdvances)
{
    showPlayArea();
    auto actor = makeActor();
    actor->passTime(0.1);
    EXPECT_TRUE(log.empty());
}

TEST_F(ActorPlayAreaTest, WithoutAPlayAreaTheBehavioursStillAdvance)
{
    auto actor = makeActor();
    actor->passTime(0.1);
    EXPECT_EQ(log, (CallLog{"idle:update"}));
}

}  // namespace
