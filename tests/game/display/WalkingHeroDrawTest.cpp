// A hero walking a route on the campus, drawn on the headless GL surface: its sprite, placed
// from the hero's tile position, shows it further along the route a few frames later.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CharacterSkinInfo.h"
#include "DisplayStage.h"
#include "TravelBehavior.h"
#include "ZOActor.h"
#include "ZOActorSprite.h"
#include "common/JsonMap.h"
#include "deco/ai/SimpleAnimationBehavior.h"
#include "game/actors/WalkStage.h"
#include "view/View.h"

using namespace Vrn;

namespace {

// The stage's hero model has no animation clips: its animators are asked for none, and the test
// hands the walk its root motion itself.
class WalkingHero : public ZOActor {
public:
    WalkingHero() : ZOActor("hero", sg::Vec2(0.0f, 0.0f)) { setId("walkingHero"); }
    const std::string& getAnimationState(Animator*) override
    {
        static const std::string none;
        return none;
    }
};

// The hero's red body is 16 units wide with its feet at the sprite's origin; the parent puts
// the tile origin at pixel (16, 14), and a tenth of a tile along x is about 14 pixels.
class WalkingHeroDrawTest : public DisplayTest::DisplayStage {
protected:
    void SetUp() override
    {
        DisplayStage::SetUp();
        skin.initFromJson(JsonMap(R"({"skinId": "plain", "modelId": "hero"})"));
        hero.setSkin(&skin);
        hero.setSpace(&campus);
        hero.setDefaultBehavior(std::make_shared<SimpleAnimationBehavior>(1, "idle", &hero, "idle", 0));
        parent = View::create();
        parent->retain();
        parent->setPositionFromVec2(sg::Vec2(16.0f, 14.0f));
        sprite = ZOActorSprite::create(&hero, parent, 0);
        ASSERT_TRUE(runUntil([&] { return sprite->loadState() == Model3D::Loaded; }));
        sprite->setUniformScale(1.0f);
        sprite->setHiddenUntilAnimated(false);
    }
    void TearDown() override
    {
        parent->removeAllChildNodesWithCleanup(true);
        parent->release();
        DisplayStage::TearDown();
    }
    // One frame: a root step of a tenth of a tile, the sprite placed from the hero, drawn.
    void walkFrame()
    {
        ActorsTest::frame(hero, 1.0 / 30.0, sg::Vec2(0.0f, 0.1f));
        show();
    }
    void show()
    {
        sprite->updatePosition();
        drawFrame(parent);
    }
    bool red(int x, int y) const
    {
        const std::vector<uint8_t> p = pixel(x, y);
        return p[0] > 200 && p[1] < 50 && p[2] < 50;
    }

    ActorsTest::WalkCampus campus{8, 8};
    CharacterSkinInfo skin;
    WalkingHero hero;
    View* parent = nullptr;
    ZOActorSprite* sprite = nullptr;
};

TEST_F(WalkingHeroDrawTest, TheWalkingHeroIsDrawnFurtherAlongItsRoute)
{
    auto walk = std::make_shared<TravelBehavior>(0, "walk", &hero, "walk", &campus,
                                                 TravelBehavior::Route{{0.0f, 0.0f}, {0.3f, 0.0f}}, 0, 0);
    walk->rebuild();
    ASSERT_TRUE(hero.pushBehavior(walk));

    show();
    EXPECT_TRUE(red(16, 24)) << "the hero stands at the route's start";
    EXPECT_FALSE(red(44, 24));

    walkFrame();
    walkFrame();
    EXPECT_FLOAT_EQ(hero.getPosition().x, 0.2f);
    EXPECT_EQ(hero.getPosition().y, 0.0f);
    EXPECT_FALSE(red(16, 24)) << "the hero has left its start";
    EXPECT_TRUE(red(44, 24)) << "the hero is drawn two tenths of a tile along";
    EXPECT_EQ(hero.getCurrentBehavior(), walk);
}

}  // namespace
