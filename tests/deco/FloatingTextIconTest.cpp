// Floating text icons: layout of text and icon, and the rise: hidden until the delay has
// passed, then up 100 points with a sideways drift and a fade over 2 seconds, then gone.

#include <gtest/gtest.h>

#include <cmath>

#include "common/JsonMap.h"
#include "common/scene_ptr.h"
#include "core/ConfigurationSet.h"
#include "deco/FloatingTextIcon.h"
#include "view/FontRegistry.h"
#include "view/Label.h"
#include "view/Sprite.h"
#include "view/ViewTestSupport.h"

namespace {

using namespace Vrn;

class FloatingTextIconTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        // The system font of floating texts.
        viewtest::installTestFont("Arial.ttf");
        ConfigurationSet::getInstance().setSection("FontMap", JsonArray("[]").node());
        FontRegistry::loadFontMap();
        viewtest::writePng("ft-coin.png", 10, 14, 255, 200, 0);
        parent = sg::Node::make();
        parent->onEnterScene();
    }
    void TearDown() override
    {
        parent->onExitScene();
        parent = nullptr;
        ViewTest::TearDown();
    }
    // Attaches the node and starts its rise; the scheduler's first tick only starts actions.
    void start(FloatingTextIcon* node, bool flip, float delay, float endScale)
    {
        parent->attachChild(node);
        node->start(flip, delay, endScale);
        tick(0.0f);
    }

    scene_ptr<sg::Node> parent;
};

TEST_F(FloatingTextIconTest, TextAloneRisesDriftsLeftAndFadesThenLeaves)
{
    FloatingTextIcon* node = FloatingTextIcon::create("+25", "", nullptr, true, "");
    Label* label = node->getLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(node->getIcon(), nullptr);
    EXPECT_EQ(label->getFontColor(), sg::Color3B::WHITE);
    EXPECT_TRUE(viewtest::samePoint(label->getAnchor(), 0.0f, 0.5f));
    EXPECT_EQ(label->getOpacity(), 0);
    EXPECT_EQ(label->getUniformScale(), 1.0f) << "no play area: zoom 1";
    EXPECT_TRUE(viewtest::samePoint(node->getAnchor(), 1.0f, 0.0f));
    const float width = label->getBoundsInParent().size.width;
    ASSERT_GT(width, 0.0f);
    EXPECT_EQ(node->getContentSize().width, float(int(width)));

    start(node, false, 0.5f, 1.0f);
    tick(0.4f);
    EXPECT_EQ(label->getOpacity(), 0) << "hidden while it waits";
    EXPECT_EQ(label->getPositionY(), 0.0f);
    tick(0.2f);
    EXPECT_GT(label->getOpacity(), 200) << "shown once the delay has passed";
    tick(1.85f);
    EXPECT_NEAR(label->getPositionY(), 100.0f, 2.0f);
    EXPECT_NEAR(label->getPositionX(), float(-(int(width) / 2)), 0.5f);
    EXPECT_LT(label->getOpacity(), 10);
    EXPECT_EQ(node->getParentNode(), parent.get());
    tick(0.1f);
    EXPECT_EQ(parent->getChildCount(), 0u) << "the node leaves its parent at the end";
}

TEST_F(FloatingTextIconTest, IconBesideTextAndTheirDrifts)
{
    const sg::Color3B green(0, 255, 0);
    struct Case {
        bool flip;
        float endScale;
    } cases[] = {{false, 1.0f}, {true, 1.0f}, {false, 1.5f}};
    for (const Case& c : cases) {
        FloatingTextIcon* node = FloatingTextIcon::create("+3", "ft-coin.png", &green, false, "");
        Label* label = node->getLabel();
        Sprite* icon = node->getIcon();
        ASSERT_NE(label, nullptr);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(label->getFontColor(), green);
        EXPECT_EQ(icon->getOpacity(), 0);
        const float textWidth = label->getBoundsInParent().size.width;
        const float textHeight = label->getBoundsInParent().size.height;
        EXPECT_EQ(icon->getPositionX(), 0.0f);
        EXPECT_EQ(label->getPositionX(), 10.0f) << "text after the icon";
        EXPECT_EQ(node->getContentSize().width, float(int(textWidth + 10.0f)));
        EXPECT_EQ(node->getContentSize().height, float(int(std::max(textHeight, 14.0f))));

        const float drift = float(-((int(textWidth) + 10) / 2));
        const float textDrift = c.flip ? -drift : drift;
        float iconDrift = drift + (c.endScale - 1.0f) * textWidth;
        if (c.flip) iconDrift = -iconDrift;
        start(node, c.flip, 0.0f, c.endScale);
        tick(1.999f);
        EXPECT_NEAR(label->getPositionX() - 10.0f, textDrift, 0.5f) << c.flip << " " << c.endScale;
        EXPECT_NEAR(icon->getPositionX(), iconDrift, 0.5f) << c.flip << " " << c.endScale;
        EXPECT_NEAR(icon->getUniformScale(), c.endScale, 0.01f);
        EXPECT_NEAR(icon->getPositionY(), 100.0f, 2.0f);
        tick(0.1f);
        EXPECT_EQ(parent->getChildCount(), 0u);
    }
}

TEST_F(FloatingTextIconTest, UnreadableFontLeavesTheIconAloneAndAnEmptyNodeStays)
{
    FloatingTextIcon* iconOnly = FloatingTextIcon::create("+1", "ft-coin.png", nullptr, true, "missing.fnt");
    EXPECT_EQ(iconOnly->getLabel(), nullptr);
    EXPECT_EQ(iconOnly->getFontLabel(), nullptr);
    ASSERT_NE(iconOnly->getIcon(), nullptr);
    start(iconOnly, false, 0.0f, 1.0f);
    tick(1.0f);
    EXPECT_GT(iconOnly->getIcon()->getPositionY(), 50.0f) << "the icon still rises";
    tick(1.1f);
    EXPECT_EQ(parent->getChildCount(), 0u);

    FloatingTextIcon* empty = FloatingTextIcon::create("", "", nullptr, true, "");
    start(empty, false, 0.0f, 1.0f);
    tick(5.0f);
    EXPECT_EQ(empty->getParentNode(), parent.get()) << "nothing runs, so nothing removes it";
}

}  // namespace
