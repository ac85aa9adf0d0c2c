#include <gtest/gtest.h>

#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "2d/TextureLookup.h"
#include "renderer/Renderer.h"
#include "SpriteTestSupport.h"
#include "support/TempDir.h"

namespace {

using spritetest::SpriteTest;

void expectUV(const sg::QuadCorner& corner, float u, float v) {
    EXPECT_FLOAT_EQ(corner.texCoords.u, u);
    EXPECT_FLOAT_EQ(corner.texCoords.v, v);
}

void expectColor(const sg::Color4B& c, int r, int g, int b, int a) {
    EXPECT_EQ(c.r, r);
    EXPECT_EQ(c.g, g);
    EXPECT_EQ(c.b, b);
    EXPECT_EQ(c.a, a);
}

TEST_F(SpriteTest, EmptySpriteShowsTheStraightAlphaWhiteTexture) {
    sg::Sprite* sprite = sg::Sprite::makeEmpty();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTexture(), sg::TextureLookup::whiteTexture());
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 2);
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 0.0f);
    EXPECT_EQ(sprite->getBlend(), sg::kBlendAlphaNonPremultiplied);
    EXPECT_FALSE(sprite->isOpacityModifiesColor());
    EXPECT_TRUE(sprite->getAnchor().equals(sg::Vec2(0.5f, 0.5f)));
    EXPECT_EQ(sprite->getAtlasSlot(), -1);
    EXPECT_EQ(sprite->getDescriptionText(),
              "<Sprite | Tag = -1, TextureID = " + std::to_string(sprite->getTexture()->getName()) + ">");
}

TEST_F(SpriteTest, ReinitialisingWithTheSameTextureKeepsThePremultipliedBlend) {
    sg::Texture2D* texture = makeTexture(8, 8);
    sg::Sprite* sprite = sg::Sprite::make(texture);
    EXPECT_EQ(sprite->getBlend(), sg::kBlendAlphaNonPremultiplied);
    sprite->initFromTexture(texture);
    EXPECT_EQ(sprite->getBlend(), sg::kBlendAlphaPremultiplied);
    EXPECT_TRUE(sprite->isOpacityModifiesColor());

    sg::Sprite* premultiplied = sg::Sprite::make(makeTexture(4, 4, true));
    EXPECT_EQ(premultiplied->getBlend(), sg::kBlendAlphaPremultiplied);
    EXPECT_TRUE(premultiplied->isOpacityModifiesColor());
}

TEST_F(SpriteTest, OpacityPremultipliesTheCornerColours) {
    sg::Sprite* sprite = sg::Sprite::make(makeTexture(4, 4, true));
    sprite->setOpacity(128);
    sprite->updateColor();
    for (const sg::QuadCorner* c : {&sprite->getQuad().tl, &sprite->getQuad().bl, &sprite->getQuad().tr, &sprite->getQuad().br})
        expectColor(c->colors, 128, 128, 128, 128);
    sprite->setOpacityModifiesColor(false);
    expectColor(sprite->getQuad().br.colors, 255, 255, 255, 128);
}

TEST_F(SpriteTest, TextureAreaGivesCornersAndCoordinates) {
    sg::Sprite* sprite = sg::Sprite::makeWithTextureArea(makeTexture(256, 128), sg::Rect(16, 32, 64, 32), false);
    const sg::TexturedQuad& q = sprite->getQuad();
    EXPECT_FLOAT_EQ(q.bl.vertices.x, 0.0f);
    EXPECT_FLOAT_EQ(q.tr.vertices.x, 64.0f);
    EXPECT_FLOAT_EQ(q.tr.vertices.y, 32.0f);
    expectUV(q.tl, 16 / 256.0f, 32 / 128.0f);
    expectUV(q.br, 80 / 256.0f, 64 / 128.0f);

    sprite->setFlipHorizontal(true);
    expectUV(q.tl, 80 / 256.0f, 32 / 128.0f);
    expectUV(q.br, 16 / 256.0f, 64 / 128.0f);
    sprite->setFlipVertical(true);
    expectUV(q.tl, 80 / 256.0f, 64 / 128.0f);
}

TEST_F(SpriteTest, RotatedAreaTurnsTheCoordinates) {
    sg::Sprite* sprite = sg::Sprite::makeWithTextureArea(makeTexture(256, 256), sg::Rect(10, 20, 50, 40), true);
    const sg::TexturedQuad& q = sprite->getQuad();
    expectUV(q.bl, 10 / 256.0f, 20 / 256.0f);
    expectUV(q.br, 10 / 256.0f, 70 / 256.0f);
    expectUV(q.tl, 50 / 256.0f, 20 / 256.0f);
    expectUV(q.tr, 50 / 256.0f, 70 / 256.0f);
}

TEST_F(SpriteTest, TrimmedFrameSitsInsideTheUntrimmedSize) {
    sg::Texture2D* texture = makeTexture(256, 256);
    sg::SpriteFrame* frame =
        sg::SpriteFrame::makeWithTexture(texture, sg::Rect(0, 0, 50, 40), false, sg::Vec2(5, -3), sg::Size(100, 100));
    sg::Sprite* sprite = sg::Sprite::makeFromFrame(frame);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getDisplayedFrame(), frame);
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 100.0f);
    EXPECT_TRUE(sprite->getVertexOrigin().equals(sg::Vec2(30, 27)));
    EXPECT_FLOAT_EQ(sprite->getQuad().tr.vertices.x, 80.0f);
    EXPECT_FLOAT_EQ(sprite->getQuad().tr.vertices.y, 67.0f);

    sprite->setFlipHorizontal(true);
    EXPECT_TRUE(sprite->getVertexOrigin().equals(sg::Vec2(20, 27)));
    EXPECT_TRUE(sprite->isShowingFrame(frame));

    EXPECT_EQ(sg::Sprite::makeFromFrame(nullptr), nullptr);
}

TEST_F(SpriteTest, SettingTheSameFlipTwiceRecomputesNothing) {
    sg::Sprite* sprite = sg::Sprite::makeWithTextureArea(makeTexture(64, 64), sg::Rect(0, 0, 32, 32), false);
    sprite->setFlipHorizontal(true);
    // A changed area would be recomputed by a real flip; the repeated one keeps it.
    sprite->setVertexArea(sg::Rect(0, 0, 8, 8));
    sprite->setFlipHorizontal(true);
    EXPECT_FLOAT_EQ(sprite->getQuad().tr.vertices.x, 32.0f);
    sprite->setFlipHorizontal(false);
    EXPECT_FLOAT_EQ(sprite->getQuad().tr.vertices.x, 20.0f);  // 8 wide, centred in 32
}

TEST_F(SpriteTest, ShowingFrameComparesWithinEpsilon) {
    sg::Texture2D* texture = makeTexture(64, 64);
    sg::SpriteFrame* frame =
        sg::SpriteFrame::makeWithTexture(texture, sg::Rect(1, 2, 10, 10), false, sg::Vec2(0.5f, 0), sg::Size(10, 10));
    sg::Sprite* sprite = sg::Sprite::makeFromFrame(frame);
    sg::SpriteFrame* near =
        sg::SpriteFrame::makeWithTexture(texture, sg::Rect(1 + 5e-8f, 2, 10, 10), false, sg::Vec2(0.5f, 0), sg::Size(10, 10));
    sg::SpriteFrame* far =
        sg::SpriteFrame::makeWithTexture(texture, sg::Rect(1.01f, 2, 10, 10), false, sg::Vec2(0.5f, 0), sg::Size(10, 10));
    sg::SpriteFrame* otherTexture = sg::SpriteFrame::makeWithTexture(makeTexture(64, 64), sg::Rect(1, 2, 10, 10), false,
                                                                     sg::Vec2(0.5f, 0), sg::Size(10, 10));
    EXPECT_TRUE(sprite->isShowingFrame(near));
    EXPECT_FALSE(sprite->isShowingFrame(far));
    EXPECT_FALSE(sprite->isShowingFrame(otherTexture));
}

TEST_F(SpriteTest, CapturedFrameIsNewAndInPixels) {
    director->setContentScale(2.0f);
    sg::Texture2D* texture = makeTexture(128, 128);
    sg::SpriteFrame* frame =
        sg::SpriteFrame::makeWithTexture(texture, sg::Rect(8, 8, 40, 20), true, sg::Vec2(2, 4), sg::Size(60, 40));
    sg::Sprite* sprite = sg::Sprite::makeFromFrame(frame);
    sg::SpriteFrame* captured = sprite->captureDisplayFrame();
    EXPECT_NE(captured, frame);
    EXPECT_TRUE(captured->getPixelArea().equals(frame->getPixelArea()));
    EXPECT_TRUE(captured->isRotated());
    EXPECT_TRUE(captured->getTrimOffsetInPixels().equals(sg::Vec2(2, 4)));
    EXPECT_FLOAT_EQ(captured->getUntrimmedSizeInPixels().width, 60.0f);
    EXPECT_TRUE(sprite->isShowingFrame(captured));
}

TEST_F(SpriteTest, FramesByNameAndAnimationFrames) {
    sg::Texture2D* texture = makeTexture(64, 64);
    sg::SpriteFrame* a = sg::SpriteFrame::makeWithTexture(texture, sg::Rect(0, 0, 8, 8), false, {}, sg::Size(8, 8));
    sg::SpriteFrame* b = sg::SpriteFrame::makeWithTexture(texture, sg::Rect(8, 0, 8, 8), false, {}, sg::Size(8, 8));
    sg::SpriteFrameCache::getInstance()->insertFrame("a", a);
    sg::Sprite* sprite = sg::Sprite::makeEmpty();
    ASSERT_TRUE(sprite->initFromFrameName("a"));
    EXPECT_EQ(sprite->getDisplayedFrame(), a);
    sprite->setDisplayFrameByName("nothing");
    EXPECT_EQ(sprite->getDisplayedFrame(), a);

    sg::AnimationCache::getInstance()->addAnimation(sg::Animation::makeFromSpriteFrames({a, b}, 0.1f, 1), "run");
    sprite->showAnimationFrame("run", 1);
    EXPECT_EQ(sprite->getDisplayedFrame(), b);
    sprite->showAnimationFrame("run", 5);
    sprite->showAnimationFrame("walk", 0);
    EXPECT_EQ(sprite->getDisplayedFrame(), b);
    sg::AnimationCache::getInstance()->removeAnimation("run");
    sg::SpriteFrameCache::getInstance()->removeAllFrames();
}

TEST_F(SpriteTest, FileLoadingFailsSoftly) {
    Vrn::TestSupport::TempDir dir;
    const std::string path = dir.write("hero.png", spritetest::makePng(20, 10)).string();
    sg::Sprite* sprite = sg::Sprite::makeFromFile(path);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 20.0f);
    EXPECT_EQ(sg::Sprite::makeFromFile(dir.path().string() + "/none.png"), nullptr);

    sprite->setTextureFromFile(dir.path().string() + "/none.png");
    EXPECT_EQ(sprite->getTexture(), sg::TextureLookup::whiteTexture());
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 0.0f);
}

TEST_F(SpriteTest, DirtyRuleMarksTheSubtreeOnce) {
    sg::Texture2D* texture = makeTexture(8, 8);
    sg::Sprite* parent = sg::Sprite::make(texture);
    sg::Sprite* child = sg::Sprite::make(texture);
    parent->attachChild(child);
    parent->setDirtyRecursively(false);
    child->setDirtyRecursively(false);
    child->setQuadDirty(false);
    EXPECT_FALSE(parent->isQuadDirty());

    parent->setPositionXY(5, 5);
    EXPECT_TRUE(parent->isQuadDirty());
    EXPECT_TRUE(child->isQuadDirty());

    // Already marked: a second setter leaves the children alone.
    child->setQuadDirty(false);
    parent->setRotationDegrees(30);
    EXPECT_FALSE(child->isQuadDirty());
}

}  // namespace

namespace {

using spritetest::SpriteTest;

TEST_F(SpriteTest, DrawTestsVisibilityOnlyWhenTheTransformChanged) {
    sg::Texture2D* texture = makeTexture(8, 8);
    sg::Renderer* renderer = director->getRenderer();
    const std::size_t before = renderer->queuedCommandCount();

    sg::Sprite* fresh = sg::Sprite::make(texture);
    fresh->draw(renderer, sg::Mat4::IDENTITY, 0);  // never tested: visible
    EXPECT_EQ(renderer->queuedCommandCount(), before + 1);

    sg::Sprite* sprite = sg::Sprite::make(texture);
    sg::Mat4 away = sg::Mat4::IDENTITY;
    away.m[12] = 5000;
    sprite->draw(renderer, away, sg::VisitFlagTransform);
    EXPECT_FALSE(sprite->isInsideView());
    sprite->draw(renderer, sg::Mat4::IDENTITY, 0);  // the last result stands
    EXPECT_EQ(renderer->queuedCommandCount(), before + 1);
    sprite->setDepthTested(true);
    sprite->draw(renderer, sg::Mat4::IDENTITY, sg::VisitFlagTransform);
    EXPECT_EQ(renderer->queuedCommandCount(), before + 2);
    renderer->clean();
}

}  // namespace
