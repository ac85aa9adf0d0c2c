#include <gtest/gtest.h>

#include <memory>

#include "Doober.h"
#include "DooberFixture.h"
#include "DooberSprite.h"
#include "2d/Camera.h"
#include "common/scene_ptr.h"
#include "view/AnimationSprite.h"
#include "view/Sprite.h"
#include "view/View.h"
#include "view/View3D.h"

using namespace Vrn;
using namespace DooberTest;

class DooberSpriteTest : public DooberFixture {
protected:
    void SetUp() override
    {
        DooberFixture::SetUp();
        viewtest::writePng("coin.png", 40, 60, 255, 200, 0);
        viewtest::writePng("placeholder.png", 8, 8, 255, 0, 255);
        parent = sg::Node::make();
    }
    void TearDown() override
    {
        parent->removeAllChildNodesWithCleanup(true);
        parent.reset();
        DooberFixture::TearDown();
    }

    DooberSprite* make(const std::string& image, int& ready)
    {
        auto doober = std::make_shared<Doober>(FloaterType::SoftCurrency, DooberSpaceType::Campus, 1, image, "", "", "",
                                               5.0f);
        return DooberSprite::create(doober, parent.get(), [&ready](DooberSprite*) { ++ready; });
    }

    scene_ptr<sg::Node> parent;
};

TEST_F(DooberSpriteTest, TapAreaGrowsAboutTheImageWhileBoundsStayTheImage)
{
    int ready = 0;
    DooberSprite* sprite = make("coin.png", ready);
    ASSERT_TRUE(waitFor([&] { return ready > 0; }));
    const sg::Vec2 centreBefore = sprite->imageSprite()->getPositionRef();
    sprite->setHitAreaScale(2.5f);
    EXPECT_EQ(sprite->getContentSize().width, 100.0f);
    EXPECT_EQ(sprite->getContentSize().height, 150.0f);
    EXPECT_EQ(sprite->rootView()->getContentSize().height, 150.0f);
    EXPECT_EQ(sprite->billboard()->getContentSize().width, 40.0f);
    EXPECT_EQ(sprite->billboard()->getPositionY(), 30.0f) << "the image stands on the sprite's origin";
    EXPECT_EQ(sprite->getBoundsInParent().size.width, 40.0f);
    EXPECT_EQ(sprite->getBoundsInParent().size.height, 60.0f);
    // The image keeps its place in the billboard: the root view grew evenly about its centre.
    const sg::Vec3 imageCentre = sprite->rootView()->nodePointToWorldSpace3D(
        sg::Vec3(sprite->imageSprite()->getPositionRef().x, sprite->imageSprite()->getPositionRef().y, 0.0f));
    EXPECT_NEAR(imageCentre.x, 0.0f, 1e-3f) << centreBefore.x;
    EXPECT_NEAR(imageCentre.y, 30.0f, 1e-3f);

    sprite->playCollectionCycle();
    sprite->playCollectionCycle();
    EXPECT_TRUE(sprite->collectionCycle()->isVisible());
    tick(0.1f);
    EXPECT_EQ(ready, 1) << "the ready callback runs once";
}

TEST_F(DooberSpriteTest, ScreenScaleOfAnImageDrawnAtItsOwnSize)
{
    int ready = 0;
    DooberSprite* sprite = make("coin.png", ready);
    ASSERT_TRUE(waitFor([&] { return ready > 0; }));
    scene_ptr<sg::Camera> camera(sg::Camera::make());
    const float scale = sprite->screenScale(camera.get(), sprite->imageSprite()->getContentSize());
    EXPECT_GT(scale, 0.0f);
    sprite->setUniformScale(2.0f);
    EXPECT_NEAR(sprite->screenScale(camera.get(), sprite->imageSprite()->getContentSize()), 2.0f * scale, 1e-3f * scale);
}

TEST_F(DooberSpriteTest, TheBillboardShowsTheImageOnScreen)
{
    viewtest::writePng("small_coin.png", 10, 10, 255, 200, 0);
    int ready = 0;
    DooberSprite* sprite = make("small_coin.png", ready);
    ASSERT_TRUE(waitFor([&] { return ready > 0; }));
    sprite->setPositionXY(32.0f, 20.0f);
    drawFrame(parent.get());
    const std::vector<uint8_t> inside = pixel(32, 25);
    EXPECT_EQ(inside[0], 255);
    EXPECT_EQ(inside[1], 200);
    const std::vector<uint8_t> outside = pixel(5, 5);
    EXPECT_EQ(outside[0], 0);
}
