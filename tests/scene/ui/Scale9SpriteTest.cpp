#include <gtest/gtest.h>

#include <vector>

#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "UITestSupport.h"
#include "renderer/Texture2D.h"
#include "ui/UIScale9Sprite.h"

namespace {

using sg::ui::Scale9Sprite;

class Scale9SpriteTest : public uitest::UITest {
protected:
    // A white texture of the size; autoreleased.
    static sg::Texture2D* makeTexture(int w, int h) {
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 0xFF);
        auto* texture = new sg::Texture2D();
        texture->initWithData(pixels.data(), static_cast<ptrdiff_t>(pixels.size()),
                              sg::Texture2D::PixelFormat::RGBA8888, w, h, sg::Size(w, h));
        texture->autorelease();
        return texture;
    }
    Scale9Sprite* nineSlice(int w, int h, const sg::Rect& insets = sg::Rect::ZERO) {
        Scale9Sprite* node = Scale9Sprite::make();
        EXPECT_TRUE(node->initFromSpriteRect(sg::Sprite::make(makeTexture(w, h)), sg::Rect::ZERO, insets));
        return node;
    }
    static void expectRect(const sg::Rect& r, float x, float y, float w, float h) {
        EXPECT_FLOAT_EQ(r.origin.x, x);
        EXPECT_FLOAT_EQ(r.origin.y, y);
        EXPECT_FLOAT_EQ(r.size.width, w);
        EXPECT_FLOAT_EQ(r.size.height, h);
    }
};

TEST_F(Scale9SpriteTest, ZeroInsetsCutTheImageInThirds) {
    Scale9Sprite* node = nineSlice(90, 60);
    EXPECT_TRUE(node->isBuilt());
    expectRect(node->getInsetsInUse(), 30, 20, 30, 20);
    ASSERT_EQ(node->getSlices().size(), 9u);
    for (sg::Sprite* slice : node->getSlices()) {
        EXPECT_FLOAT_EQ(slice->getTextureArea().size.width, 30.0f);
        EXPECT_FLOAT_EQ(slice->getTextureArea().size.height, 20.0f);
    }
    expectRect(node->getTopLeft()->getTextureArea(), 0, 0, 30, 20);
    expectRect(node->getBottomRight()->getTextureArea(), 60, 40, 30, 20);
    EXPECT_FLOAT_EQ(node->getContentSize().width, 90.0f);
    EXPECT_FLOAT_EQ(node->getPreferredSize().height, 60.0f);
}

TEST_F(Scale9SpriteTest, StretchScalesEdgesAndCentre) {
    Scale9Sprite* node = nineSlice(90, 60);
    node->setTargetSize(sg::Size(210, 100));
    node->refreshSlices();
    sg::Sprite* centre = node->getCentre();
    EXPECT_FLOAT_EQ(centre->getHorizontalScale(), 5.0f);
    EXPECT_FLOAT_EQ(centre->getVerticalScale(), 3.0f);
    EXPECT_FLOAT_EQ(centre->getPositionRef().x, 105.0f);
    EXPECT_FLOAT_EQ(centre->getPositionRef().y, 50.0f);
    EXPECT_FLOAT_EQ(node->getTop()->getHorizontalScale(), 5.0f);
    EXPECT_FLOAT_EQ(node->getTop()->getVerticalScale(), 1.0f);
    EXPECT_FLOAT_EQ(node->getLeft()->getVerticalScale(), 3.0f);
    const sg::Sprite* topRight = node->getTopRight();
    EXPECT_FLOAT_EQ(topRight->getPositionRef().x, 180.0f);
    EXPECT_FLOAT_EQ(topRight->getPositionRef().y, 80.0f);
    EXPECT_FLOAT_EQ(topRight->getAnchor().x, 0.0f);
    EXPECT_FLOAT_EQ(node->getBottomLeft()->getAnchor().y, 1.0f);

    // Smaller than both corners: negative stretch.
    node->setTargetSize(sg::Size(40, 30));
    node->refreshSlices();
    EXPECT_LT(node->getCentre()->getHorizontalScale(), 0.0f);
    EXPECT_LT(node->getCentre()->getVerticalScale(), 0.0f);
}

TEST_F(Scale9SpriteTest, TrimmedFrameNarrowsTheCentreAndShiftsIt) {
    // Stored 50 x 60 of a 90 x 60 image, trimmed on the right by 40.
    Scale9Sprite* node = Scale9Sprite::make();
    ASSERT_TRUE(node->initFromSpriteFull(sg::Sprite::make(makeTexture(128, 128)), sg::Rect(0, 0, 50, 60), false,
                                         sg::Vec2(-20, 0), sg::Size(90, 60), sg::Rect::ZERO));
    expectRect(node->getCentre()->getTextureArea(), 30, 20, 20, 20);
    EXPECT_EQ(node->getRight(), nullptr);
    EXPECT_EQ(node->getTopRight(), nullptr);
    EXPECT_FLOAT_EQ(node->getCentreOffset().x, -5.0f);
    EXPECT_FLOAT_EQ(node->getCentreSize().width, 30.0f);
    node->setTargetSize(sg::Size(150, 60));  // hs = 3
    node->refreshSlices();
    EXPECT_FLOAT_EQ(node->getCentre()->getPositionRef().x, 30.0f + 45.0f - 15.0f);
    EXPECT_FLOAT_EQ(node->getTop()->getPositionRef().x, 60.0f);
}

TEST_F(Scale9SpriteTest, OverflowingInsetsIntersectOnlyWhenOneAxisFits) {
    sg::Sprite* sprite = sg::Sprite::make(makeTexture(128, 128));
    Scale9Sprite* node = Scale9Sprite::make();
    // Left plus centre wider than the image, heights fit: the right column is cut away.
    node->initFromSpriteFull(sprite, sg::Rect(0, 0, 90, 60), false, sg::Vec2::ZERO, sg::Size(90, 60),
                             sg::Rect(50, 20, 50, 20));
    expectRect(node->getCentre()->getTextureArea(), 50, 20, 40, 20);
    // Both overflow: nothing is intersected.
    Scale9Sprite* both = Scale9Sprite::make();
    both->initFromSpriteFull(sg::Sprite::make(makeTexture(128, 128)), sg::Rect(0, 0, 90, 60), false, sg::Vec2::ZERO,
                             sg::Size(90, 60), sg::Rect(50, 30, 50, 40));
    expectRect(both->getCentre()->getTextureArea(), 50, 30, 50, 40);
}

TEST_F(Scale9SpriteTest, RotatedFramesTurnTheSliceRectangles) {
    Scale9Sprite* node = Scale9Sprite::make();
    node->initFromSpriteFull(sg::Sprite::make(makeTexture(128, 128)), sg::Rect(10, 20, 90, 60), true,
                             sg::Vec2::ZERO, sg::Size(90, 60), sg::Rect::ZERO);
    // G = (10, 20, 90, 60): top-left (0, 0, 30, 20) -> (10 + 60 - 0 - 20, 20 + 0).
    expectRect(node->getTopLeft()->getTextureArea(), 50, 20, 30, 20);
    EXPECT_TRUE(node->getTopLeft()->isTextureAreaRotated());
}

TEST_F(Scale9SpriteTest, InsetsChangesAndFramesAndSwitchingOff) {
    Scale9Sprite* node = nineSlice(90, 60);
    node->setTargetSize(sg::Size(200, 100));
    node->changeCapInsets(sg::Rect(10, 10, 70, 40));
    EXPECT_FLOAT_EQ(node->getContentSize().width, 200.0f);
    EXPECT_FLOAT_EQ(node->getTopLeftSize().width, 10.0f);
    EXPECT_FLOAT_EQ(node->getBottomRightSize().height, 10.0f);

    sg::SpriteFrame* frame = sg::SpriteFrame::makeWithTexture(makeTexture(64, 64), sg::Rect(0, 0, 40, 30), false,
                                                              sg::Vec2::ZERO, sg::Size(40, 30));
    ASSERT_TRUE(node->setFrameWithInsets(frame, sg::Rect::ZERO));
    EXPECT_FLOAT_EQ(node->getContentSize().width, 40.0f);
    EXPECT_FLOAT_EQ(node->getContentSize().height, 30.0f);

    node->setNineSliceEnabled(false);
    EXPECT_TRUE(node->getSlices().empty());
    node->setContentSize(sg::Size(100, 50));
    node->setAnchor(sg::Vec2(0.25f, 1.0f));
    node->refreshSlices();
    EXPECT_FLOAT_EQ(node->getSourceSprite()->getAnchor().x, 0.25f);
    EXPECT_FLOAT_EQ(node->getSourceSprite()->getPositionRef().x, 25.0f);
    EXPECT_FLOAT_EQ(node->getSourceSprite()->getPositionRef().y, 50.0f);
    node->setNineSliceEnabled(true);
    EXPECT_EQ(node->getSlices().size(), 9u);
}

TEST_F(Scale9SpriteTest, MissingImagesBuildNothing) {
    Scale9Sprite* node = Scale9Sprite::make();
    EXPECT_FALSE(node->isBuilt());
    EXPECT_TRUE(node->initFromFile("/nonexistent/image.png"));
    EXPECT_FALSE(node->isBuilt());
    EXPECT_FALSE(node->initFromFrameName("no such frame"));
}

TEST_F(Scale9SpriteTest, OpacityAndColourReachTheSlices) {
    Scale9Sprite* node = nineSlice(90, 60);
    node->setOpacity(128);
    node->updateDisplayedOpacity(128);
    EXPECT_EQ(node->getDisplayedOpacity(), 64);
    EXPECT_EQ(node->getCentre()->getDisplayedOpacity(), 64);
    node->setColor(sg::Color3B(200, 100, 50));
    node->updateDisplayedColor(sg::Color3B(128, 255, 0));
    EXPECT_EQ(node->getTop()->getDisplayedColor().r, 100);
    EXPECT_EQ(node->getTop()->getDisplayedColor().g, 100);
    EXPECT_EQ(node->getTop()->getDisplayedColor().b, 0);
    node->setHorizontalScale(2.0f);
    node->setHorizontalFlip(true);
    EXPECT_FLOAT_EQ(node->Node::getHorizontalScale(), -2.0f);
    EXPECT_FLOAT_EQ(node->getHorizontalScale(), 2.0f);
}

}  // namespace
