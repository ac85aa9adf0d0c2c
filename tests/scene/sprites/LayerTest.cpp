#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "2d/Layer.h"
#include "SpriteTestSupport.h"
#include "base/EventListener.h"
#include "renderer/Renderer.h"

namespace {

using spritetest::SpriteTest;

void expectColor(const sg::Color4F& c, float r, float g, float b, float a) {
    EXPECT_NEAR(c.r, r, 1e-6f);
    EXPECT_NEAR(c.g, g, 1e-6f);
    EXPECT_NEAR(c.b, b, 1e-6f);
    EXPECT_NEAR(c.a, a, 1e-6f);
}

TEST_F(SpriteTest, LayerFillsTheWindowAndTurnsAboutItsCentre) {
    sg::Layer* layer = sg::Layer::make();
    EXPECT_FLOAT_EQ(layer->getContentSize().width, 480.0f);
    EXPECT_TRUE(layer->isIgnoreAnchorForPosition());
    EXPECT_TRUE(layer->getAnchor().equals(sg::Vec2(0.5f, 0.5f)));
    EXPECT_EQ(layer->getDescriptionText(), "<Layer | Tag = -1>");
    layer->setRotationDegrees(180);
    const sg::Vec2 corner = layer->nodePointToWorldSpace(sg::Vec2(0, 0));
    EXPECT_NEAR(corner.x, 480.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 320.0f, 1e-3f);
}

TEST_F(SpriteTest, TouchHookupFollowsModeAndSwallowing) {
    sg::Layer* layer = sg::Layer::make();
    layer->setTouchSwallowing(false);  // not enabled: only the flag
    EXPECT_EQ(layer->getTouchListener(), nullptr);

    layer->setTouchInputEnabled(true);
    sg::EventListener* first = layer->getTouchListener();
    EXPECT_NE(dynamic_cast<sg::EventListenerTouchAllAtOnce*>(first), nullptr);
    layer->setTouchInputEnabled(true);
    EXPECT_EQ(layer->getTouchListener(), first);

    layer->setTouchDispatchMode(1);
    auto* single = dynamic_cast<sg::EventListenerTouchOneByOne*>(layer->getTouchListener());
    ASSERT_NE(single, nullptr);
    EXPECT_TRUE(single->beganHandler(nullptr, nullptr));  // claims every touch
    layer->setTouchSwallowing(true);
    EXPECT_NE(layer->getTouchListener(), single);

    layer->setTouchInputEnabled(false);
    EXPECT_EQ(layer->getTouchListener(), nullptr);
}

TEST_F(SpriteTest, KeyboardAndAccelerationListeners) {
    sg::Layer* layer = sg::Layer::make();
    layer->setKeypadInputEnabled(true);
    EXPECT_TRUE(layer->isKeyboardInputEnabled());
    EXPECT_NE(dynamic_cast<sg::EventListenerKeyboard*>(layer->getKeyboardListener()), nullptr);
    layer->setKeyboardInputEnabled(false);
    EXPECT_EQ(layer->getKeyboardListener(), nullptr);

    layer->setAccelerationInterval(0.5);  // off: dropped
    layer->setAccelerationInputEnabled(true);
    EXPECT_NE(dynamic_cast<sg::EventListenerAcceleration*>(layer->getAccelerationListener()), nullptr);
    layer->setAccelerationInputEnabled(false);
    EXPECT_EQ(layer->getAccelerationListener(), nullptr);
}

TEST_F(SpriteTest, ColourLayerCornersColoursAndBlend) {
    sg::LayerColor* layer = sg::LayerColor::make(sg::Color4B(255, 0, 0, 128), 100, 50);
    const sg::Vec2* p = layer->getCornerPositions();
    EXPECT_TRUE(p[0].equals(sg::Vec2(0, 0)));
    EXPECT_TRUE(p[1].equals(sg::Vec2(100, 0)));
    EXPECT_TRUE(p[2].equals(sg::Vec2(0, 50)));
    EXPECT_TRUE(p[3].equals(sg::Vec2(100, 50)));
    for (int i = 0; i < 4; ++i) expectColor(layer->getCornerColors()[i], 1, 0, 0, 0.5019608f);
    EXPECT_EQ(layer->getBlend(), sg::kBlendAlphaNonPremultiplied);
    EXPECT_EQ(layer->getDescriptionText(), "<LayerColor | Tag = -1>");

    sg::LayerColor* plain = sg::LayerColor::make();
    EXPECT_FLOAT_EQ(plain->getCornerPositions()[3].x, 480.0f);
    expectColor(plain->getCornerColors()[0], 0, 0, 0, 0);
}

TEST_F(SpriteTest, ColourLayerDrawsWithDepthTestOffAndRestoresIt) {
    sg::LayerColor* layer = sg::LayerColor::make(sg::Color4B(255, 0, 0, 255), 10, 10);
    sg::Renderer* renderer = director->getRenderer();
    sg::Mat4 moved = sg::Mat4::IDENTITY;
    moved.m[12] = 5;
    layer->visitNode(renderer, moved, 1);
    EXPECT_FLOAT_EQ(layer->getTransformedCorners()[3].x, 15.0f);
    glEnable(GL_DEPTH_TEST);
    renderer->render();
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    renderer->clean();
}

class GradientProbe : public sg::LayerGradient {
public:
    static GradientProbe* make(const sg::Color4B& start, const sg::Color4B& end, const sg::Vec2& direction) {
        auto* layer = new GradientProbe();
        layer->initWithColors(start, end, direction);
        layer->autorelease();
        return layer;
    }
    void setCompressed(bool compressed) {
        compressedInterpolation = compressed;
        updateColor();
    }
};

TEST_F(SpriteTest, GradientCornersFollowTheDirection) {
    GradientProbe* layer = GradientProbe::make(sg::Color4B(255, 0, 0, 255), sg::Color4B(0, 0, 255, 255), sg::Vec2(1, 0));
    const sg::Color4F* c = layer->getCornerColors();
    expectColor(c[0], 1, 0, 0, 1);
    expectColor(c[2], 1, 0, 0, 1);
    expectColor(c[1], 0, 0, 1, 1);
    expectColor(c[3], 0, 0, 1, 1);

    layer->setCompressed(false);
    EXPECT_NEAR(c[0].r, 0.8535534f, 1e-6f);
    EXPECT_NEAR(c[1].r, 0.1464466f, 1e-6f);

    layer->setGradientDirection(sg::Vec2(0, 0));
    layer->setOpacity(128);
    expectColor(c[3], 1, 0, 0, 0.5019608f);

    layer->setGradientDirection(sg::Vec2(0, -1));
    layer->setCompressed(true);
    EXPECT_NEAR(c[2].a, 128 / 255.0f, 1e-6f);  // top edge: start colour at the node's opacity
    EXPECT_NEAR(c[2].r, 1.0f, 1e-6f);
    EXPECT_NEAR(c[0].b, 1.0f, 1e-6f);  // bottom edge: end colour

    sg::LayerGradient* plain = sg::LayerGradient::make();
    EXPECT_EQ(plain->getDescriptionText(), "<LayerGradient | Tag = -1>");
    EXPECT_EQ(plain->getOpacity(), 255);
}

}  // namespace
