// The game's sprite factory: the sprite class of each entity kind in the tested order, actors,
// and the flash effects' timing and self-removal.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "Building.h"
#include "BuildingSprite.h"
#include "BuildingSpriteStage.h"
#include "Character.h"
#include "Debris.h"
#include "DebrisSprite.h"
#include "CharacterSkinFactory.h"
#include "Doober.h"
#include "PriceFactory.h"
#include "DooberSprite.h"
#include "Road.h"
#include "RoadSprite.h"
#include "ZOActorSprite.h"
#include "ZOSpriteFactory.h"
#include "2d/Action.h"
#include "2d/Sprite.h"
#include "deco/Actor3D.h"
#include "deco/PlaySprite.h"

using namespace Vrn;

namespace {

// A tiled entity of no game class.
class Plain : public TiledEntity {
public:
    Plain() : TiledEntity("hutModel") {}
    sg::Vec2 getPosition() const override { return {}; }
    void setPosition(const sg::Vec2&) override {}
    SpaceInterface* getSpace() override { return nullptr; }
    void onSelected(bool) override {}
};

class ZOSpriteFactoryTest : public displaytest::BuildingSpriteStage {
protected:
    void SetUp() override
    {
        BuildingSpriteStage::SetUp();
        viewtest::writePng("placeholder.png", 4, 4, 255, 255, 255);
        section("Price", R"([{"priceId": "p"}])");
        Vrn::PriceFactory::instance().reload();
        placeables(R"({
            "hut": {"id": "hut", "class": "Building", "modelName": "hutModel", "footprint": [1, 1]},
            "board": {"id": "board", "class": "OrderBoard", "modelName": "hutModel", "footprint": [1, 1]},
            "rubble": {"id": "rubble", "class": "Debris", "modelName": "hutModel", "footprint": [1, 1],
                       "priceId": "p"},
            "path": {"id": "path", "class": "Road", "modelName": "hutModel", "footprint": [1, 1]}})");
    }

    ZOSpriteFactory factory;
};

TEST_F(ZOSpriteFactoryTest, PlaceablesGetTheirSpriteClass)
{
    auto hut = make<Building>("hut");
    auto board = make<Building>("board");
    auto rubble = make<Debris>("rubble");
    auto path = make<Road>("path");
    Plain plain;
    EXPECT_NE(dynamic_cast<BuildingSprite*>(factory.createSprite(hut.get(), area, false)), nullptr);
    // Order boards are buildings until their own sprite comes.
    EXPECT_NE(dynamic_cast<BuildingSprite*>(factory.createSprite(board.get(), area, false)), nullptr);
    EXPECT_NE(dynamic_cast<DebrisSprite*>(factory.createSprite(rubble.get(), area, false)), nullptr);
    EXPECT_NE(dynamic_cast<RoadSprite*>(factory.createSprite(path.get(), area, false)), nullptr);
    PlaySprite* other = factory.createSprite(&plain, area, false);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(typeid(*other), typeid(PlaySprite)) << "anything else is the engine's plain sprite";
    EXPECT_EQ(other->getParentNode(), area);
}

TEST_F(ZOSpriteFactoryTest, ActorsGetActorSpritesAndOthersAreABadCast)
{
    section("CharacterSkin", R"({"s": {"skinId": "s", "characterId": "hero", "modelId": "hutModel"}})");
    CharacterSkinFactory::instance().reload();
    auto hero = std::make_unique<Character>("hero", sg::Vec2(0, 0));
    hero->setSkin(CharacterSkinFactory::instance().getConfig("s"));
    EXPECT_NE(dynamic_cast<ZOActorSprite*>(factory.createSprite(hero.get(), area)), nullptr);
    auto stranger = std::make_unique<Actor3D>("hutModel", sg::Vec2(0, 0));
    EXPECT_THROW(factory.createSprite(stranger.get(), area), std::bad_cast);
}

TEST_F(ZOSpriteFactoryTest, ADooberSpriteJoinsItsParentAndReportsItsImage)
{
    viewtest::writePng("coin.png", 12, 16, 255, 200, 0);
    auto doober = std::make_shared<Doober>(FloaterType::SoftCurrency, DooberSpaceType::Campus, 1, "coin.png", "", "",
                                           "", 5.0f);
    DooberSprite* ready = nullptr;
    DooberSprite* sprite = factory.createDooberSprite(doober, area, [&ready](DooberSprite* s) { ready = s; });
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParentNode(), area);
    EXPECT_EQ(sprite->doober(), doober);
    ASSERT_TRUE(waitFor([&] { return ready != nullptr; }));
    EXPECT_EQ(ready, sprite);
    sprite->detachFromParentWithCleanup(true);
}

TEST_F(ZOSpriteFactoryTest, EffectsFadeAtTheirEnd)
{
    const struct {
        float duration, hold, fade;
    } cases[] = {{0.6f, 0.48f, 0.12f}, {2.0f, 1.8f, 0.2f}, {-1.0f, 0.5f, 0.25f}};
    for (const auto& c : cases) {
        const ZOSpriteFactory::EffectTiming timing = ZOSpriteFactory::effectTiming(c.duration);
        EXPECT_FLOAT_EQ(timing.hold, c.hold) << c.duration;
        EXPECT_FLOAT_EQ(timing.fade, c.fade) << c.duration;
    }
}

TEST_F(ZOSpriteFactoryTest, AnEffectHoldsForItsAnimationFadesAndRemovesItself)
{
    sg::Sprite* burst = factory.createTouchBurst(sg::Vec2(10, 20));
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getParentNode(), nullptr) << "the caller adds it";
    EXPECT_FLOAT_EQ(burst->getPositionX(), 10.0f);
    // The shipped sheet plays at once; its length sets the hold and the fade.
    auto* animation = dynamic_cast<sg::FiniteTimeAction*>(burst->findActionWithTag(ZOSpriteFactory::kEffectTag));
    ASSERT_NE(animation, nullptr);
    const ZOSpriteFactory::EffectTiming timing = ZOSpriteFactory::effectTiming(animation->getDuration());
    area->attachChild(burst);
    tick(0.0f);
    tick(timing.hold * 0.5f);
    EXPECT_EQ(burst->getOpacity(), 255) << "still holding";
    tick(timing.hold * 0.5f + timing.fade * 0.5f);
    EXPECT_LT(burst->getOpacity(), 255) << "fading";
    tick(timing.fade);
    tick(0.0f);
    EXPECT_TRUE(area->getChildNodesConst().end() ==
                std::find(area->getChildNodesConst().begin(), area->getChildNodesConst().end(), burst));
    EXPECT_NE(factory.createLightBurst(sg::Vec2(0, 0)), nullptr);
}

}  // namespace
