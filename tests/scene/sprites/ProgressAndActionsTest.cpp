#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "2d/ActionFrame.h"
#include "2d/Animation.h"
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "SpriteTestSupport.h"
#include "base/EventDispatcher.h"
#include "base/EventListener.h"
#include "renderer/Renderer.h"

namespace {

using spritetest::SpriteTest;

class ProgressTest : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        sprite = sg::Sprite::makeWithTextureArea(makeTexture(64, 64), sg::Rect(0, 0, 64, 64), false);
        timer = new sg::ProgressTimer();
        timer->initFromSprite(sprite);
    }
    void TearDown() override {
        timer->release();
        SpriteTest::TearDown();
    }
    // Unit-square points of the vertices (positions over the 64-point sprite).
    std::vector<sg::Vec2> points() const {
        std::vector<sg::Vec2> out;
        for (int i = 0; i < timer->getVertexCount(); ++i) {
            const sg::Vec2& p = timer->getVertexData()[i].position;
            out.emplace_back(p.x / 64.0f, p.y / 64.0f);
        }
        return out;
    }
    void expectPoints(const std::vector<sg::Vec2>& expected) const {
        const auto actual = points();
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << i;
        }
    }

    sg::Sprite* sprite = nullptr;
    sg::ProgressTimer* timer = nullptr;
};

TEST_F(ProgressTest, RadialSweepsClockwiseFromTwelve) {
    EXPECT_EQ(timer->getVertexData(), nullptr);  // nothing until the percentage changes
    EXPECT_TRUE(timer->getFillOrigin().equals(sg::Vec2(0.5f, 0.5f)));

    timer->setPercentage(25);
    expectPoints({{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}});
    timer->setPercentage(100);
    expectPoints({{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.5f, 1}});
    timer->setPercentage(0);
    expectPoints({{0.5f, 0.5f}, {0.5f, 1}, {0.5f, 1}});
}

TEST_F(ProgressTest, RadialRewritesOnlyTheHitWhileOnTheSameEdge) {
    timer->setPercentage(5);
    const sg::FlatCorner* before = timer->getVertexData();
    EXPECT_EQ(timer->getVertexCount(), 3);
    timer->setPercentage(10);
    EXPECT_EQ(timer->getVertexCount(), 3);
    EXPECT_EQ(timer->getVertexData(), before);
    EXPECT_GT(points()[2].x, 0.5f);
    timer->setPercentage(20);
    EXPECT_EQ(timer->getVertexCount(), 4);
    EXPECT_NEAR(points()[3].x, 1.0f, 1e-5f);
}

TEST_F(ProgressTest, BarGrowsFromTheOrigin) {
    struct Case {
        sg::Vec2 origin, rate;
        float percent;
        sg::Vec2 lo, hi;
    };
    const Case cases[] = {
        {{0, 0}, {1, 0}, 40, {0, 0}, {0.4f, 1}},
        {{0.5f, 0.5f}, {1, 1}, 50, {0.25f, 0.25f}, {0.75f, 0.75f}},
        {{1, 0}, {1, 0}, 30, {0.7f, 0}, {1, 1}},
    };
    timer->setFillMode(sg::ProgressTimer::Bar);
    for (const Case& c : cases) {
        timer->setFillOrigin(c.origin);
        timer->setBarGrowthRate(c.rate);
        timer->setPercentage(c.percent + 1);
        timer->setPercentage(c.percent);
        expectPoints({{c.lo.x, c.hi.y}, {c.lo.x, c.lo.y}, {c.hi.x, c.hi.y}, {c.hi.x, c.lo.y}});
    }
}

TEST_F(ProgressTest, PercentageIsClampedAndColourFollowsTheSprite) {
    timer->setPercentage(-5);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0.0f);
    timer->setPercentage(250);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100.0f);

    timer->setColor(sg::Color3B(10, 20, 30));
    EXPECT_EQ(sprite->getColor().g, 20);
    EXPECT_EQ(timer->getColor().b, 30);
    timer->setOpacity(100);
    EXPECT_EQ(timer->getOpacity(), 100);
    EXPECT_EQ(timer->getVertexData()[0].color.a, sprite->getQuad().tl.colors.a);
    EXPECT_EQ(timer->getVertexData()[0].color.r, sprite->getQuad().tl.colors.r);
}

TEST_F(ProgressTest, RotatedSpriteSwapsOnlyTextureCoordinates) {
    sg::Sprite* rotated = sg::Sprite::makeWithTextureArea(makeTexture(64, 64), sg::Rect(0, 0, 32, 16), true);
    timer->setSourceSprite(rotated);
    const sg::Tex2F uv = timer->texCoordAt(sg::Vec2(1, 0));
    const sg::Tex2F& bl = rotated->getQuad().bl.texCoords;
    const sg::Tex2F& tr = rotated->getQuad().tr.texCoords;
    EXPECT_FLOAT_EQ(uv.u, bl.u);
    EXPECT_FLOAT_EQ(uv.v, tr.v);
    EXPECT_FLOAT_EQ(timer->vertexAt(sg::Vec2(1, 0)).x, rotated->getQuad().tr.vertices.x);
}

TEST_F(ProgressTest, DrawsWithDepthTestOffAndRestoresIt) {
    sg::Renderer* renderer = director->getRenderer();
    const std::size_t before = renderer->queuedCommandCount();
    timer->draw(renderer, sg::Mat4::IDENTITY, 0);
    EXPECT_EQ(renderer->queuedCommandCount(), before);  // no geometry yet

    timer->setPercentage(50);
    timer->draw(renderer, sg::Mat4::IDENTITY, 0);
    EXPECT_EQ(renderer->queuedCommandCount(), before + 1);
    glEnable(GL_DEPTH_TEST);
    renderer->render();
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    renderer->clean();
}

// ---- actions

TEST_F(ProgressTest, ProgressActions) {
    timer->setPercentage(100);
    auto* to = sg::ProgressTo::make(1.0f, 100);
    to->startWithTarget(timer);
    to->applyProgress(0.5f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100.0f);
    EXPECT_EQ(to->makeReverse(), nullptr);

    auto* back = sg::ProgressFromTo::make(1.0f, 0, 100)->makeReverse();
    back->startWithTarget(timer);
    back->applyProgress(0.25f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 75.0f);
    auto* copy = back->cloneAction();
    copy->startWithTarget(timer);
    copy->applyProgress(1.0f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0.0f);
}

class AnimateTest : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        texture = makeTexture(64, 64);
        for (int i = 0; i < 4; ++i)
            frames.push_back(sg::SpriteFrame::makeWithTexture(texture, sg::Rect(i * 8.0f, 0, 8, 8), false, {}, sg::Size(8, 8)));
        sprite = sg::Sprite::makeFromFrame(frames[0]);
    }
    sg::Texture2D* texture = nullptr;
    std::vector<sg::SpriteFrame*> frames;
    sg::Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, SplitTimesAndLoops) {
    sg::Animate* animate = sg::Animate::make(sg::Animation::makeFromSpriteFrames(frames, 0.1f, 2));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
    const std::vector<float> expected{0, 0.25f, 0.5f, 0.75f};
    ASSERT_EQ(animate->getSplitTimes().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(animate->getSplitTimes()[i], expected[i]);

    animate->startWithTarget(sprite);
    animate->applyProgress(0.3f);  // loop 1, t = 0.6
    EXPECT_EQ(sprite->getDisplayedFrame(), frames[2]);
    animate->applyProgress(0.55f);  // loop 2, t = 0.1
    EXPECT_EQ(sprite->getDisplayedFrame(), frames[0]);
    EXPECT_EQ(animate->getExecutedLoops(), 1u);
    animate->applyProgress(1.0f);
    EXPECT_EQ(sprite->getDisplayedFrame(), frames[3]);
}

TEST_F(AnimateTest, FramesWithInformationAreAnnounced) {
    std::vector<sg::AnimationFrame*> animationFrames;
    sg::ValueMap info{{"sound", sg::Value("step")}};
    animationFrames.push_back(sg::AnimationFrame::makeWithFrame(frames[0], 1, {}));
    animationFrames.push_back(sg::AnimationFrame::makeWithFrame(frames[1], 1, info));
    sg::Animate* animate = sg::Animate::make(sg::Animation::makeFromAnimationFrames(animationFrames, 0.1f, 2));

    int heard = 0;
    sg::Event* firstEvent = nullptr;
    auto* listener = sg::EventListenerCustom::make(sg::kAnimationFrameDisplayedNotification, [&](sg::EventCustom* event) {
        auto* payload = static_cast<sg::FrameDisplayedInfo*>(event->getUserData());
        EXPECT_EQ(payload->target, sprite);
        EXPECT_EQ(payload->userInfo->at("sound").toString(), "step");
        EXPECT_EQ(sprite->getDisplayedFrame(), frames[1]);  // shown before it is announced
        if (!firstEvent) firstEvent = event;
        EXPECT_EQ(event, firstEvent);
        ++heard;
    });
    director->getEventDispatcher()->setEnabled(true);
    director->getEventDispatcher()->addListenerWithFixedPriority(listener, 1);

    animate->startWithTarget(sprite);
    animate->applyProgress(0.1f);
    EXPECT_EQ(heard, 0);
    animate->applyProgress(0.3f);
    EXPECT_EQ(heard, 1);
    animate->applyProgress(0.6f);  // second loop, first frame again
    animate->applyProgress(0.8f);
    EXPECT_EQ(heard, 2);
    director->getEventDispatcher()->removeListener(listener);
}

TEST_F(AnimateTest, RestoringAnimationPutsBackTheStartFrame) {
    sg::Animation* animation = sg::Animation::makeFromSpriteFrames({frames[2], frames[3]}, 0.1f, 1);
    animation->setRestoresStartFrame(true);
    sg::Animate* animate = sg::Animate::make(animation);
    animate->startWithTarget(sprite);
    animate->applyProgress(0.9f);
    EXPECT_EQ(sprite->getDisplayedFrame(), frames[3]);
    animate->stopAction();
    EXPECT_TRUE(sprite->isShowingFrame(frames[0]));
}

TEST_F(AnimateTest, ReverseAndCopy) {
    sg::Animation* animation = sg::Animation::makeFromSpriteFrames(frames, 0.1f, 1);
    sg::Animate* animate = sg::Animate::make(animation);
    sg::Animate* reverse = animate->makeReverse();
    ASSERT_NE(reverse, nullptr);
    const auto& reversed = reverse->getAnimation()->getAnimationFrames();
    ASSERT_EQ(reversed.size(), 4u);
    EXPECT_TRUE(reversed[0]->getShownFrame()->getArea().equals(frames[3]->getArea()));
    EXPECT_NE(reversed[0]->getShownFrame(), frames[3]);  // cloned frames

    sg::Animate* copy = animate->cloneAction();
    EXPECT_NE(copy->getAnimation(), animation);
    EXPECT_EQ(copy->getAnimation()->getAnimationFrames()[0], animation->getAnimationFrames()[0]);
}

TEST_F(AnimateTest, FlipActions) {
    sg::FlipX* flip = sg::FlipX::make(true);
    flip->startWithTarget(sprite);
    EXPECT_FALSE(sprite->isFlipHorizontal());  // nothing happens at start
    flip->advanceBy(0.0f);
    EXPECT_TRUE(sprite->isFlipHorizontal());
    sg::FlipX* undo = flip->makeReverse();
    undo->startWithTarget(sprite);
    undo->advanceBy(0.0f);
    EXPECT_FALSE(sprite->isFlipHorizontal());

    sg::FlipY* flipY = sg::FlipY::make(true)->cloneAction();
    flipY->startWithTarget(sprite);
    flipY->advanceBy(0.0f);
    EXPECT_TRUE(sprite->isFlipVertical());
}

}  // namespace
