// The play area's background bounds and its highlight overlay: the dim layer, raised sprites
// and the layer following the visible rectangle.

#include <gtest/gtest.h>

#include <memory>

#include "2d/Layer.h"
#include "DecoGameFixture.h"
#include "common/scene_ptr.h"
#include "deco/BkgNode.h"
#include "deco/DecoPlayArea.h"
#include "deco/HighlightOverlay.h"
#include "deco/Space.h"
#include "view/ViewTestSupport.h"

namespace {

using namespace Vrn;

class BackgroundAndOverlayTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        space = std::make_unique<Space>(nullptr);
        area = new DecoPlayArea(space.get());
        area->autorelease();
    }
    void TearDown() override
    {
        area = nullptr;
        space.reset();
        ViewTest::TearDown();
    }

    DecoTest::TestDecoGame game;
    std::unique_ptr<Space> space;
    scene_ptr<DecoPlayArea> area;
};

TEST_F(BackgroundAndOverlayTest, BackgroundCarriesTheDefaultBounds)
{
    BkgNode* background = BkgNode::create(space.get());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getSpace(), space.get());
    const BkgNode::Bounds& bounds = background->getBounds();
    EXPECT_EQ(bounds.minX, -320.0f);
    EXPECT_EQ(bounds.maxX, 320.0f);
    EXPECT_EQ(bounds.minY, -480.0f);
    EXPECT_EQ(bounds.maxY, 256.0f);
}

TEST_F(BackgroundAndOverlayTest, OverlayRaisesSpritesAndPutsThemBack)
{
    HighlightOverlay overlay(area.get());
    sg::LayerColor* layer = overlay.getLayer();
    ASSERT_EQ(layer->getParentNode(), area.get());
    EXPECT_EQ(layer->getLocalOrder(), 500);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(layer->getContentSize().width, 4096.0f);
    EXPECT_EQ(layer->getContentSize().height, 4096.0f);
    EXPECT_EQ(layer->getOpacity(), 128);
    EXPECT_EQ(layer->getColor(), sg::Color3B::BLACK);
    EXPECT_TRUE(viewtest::samePoint(layer->getPositionRef(), -2048.0f, -2048.0f));

    sg::Node* a = sg::Node::make();
    sg::Node* b = sg::Node::make();
    area->attachChildWithOrder(a, 1);
    area->attachChildWithOrder(b, 1);
    overlay.show({a, b});
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(a->getLocalOrder(), 1001);
    EXPECT_EQ(b->getLocalOrder(), 1001);
    overlay.hide();
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(a->getLocalOrder(), 1);
    EXPECT_EQ(b->getLocalOrder(), 1);
    EXPECT_EQ(overlay.getRaisedSprites().size(), 2u) << "the list is kept";

    overlay.show({});
    EXPECT_TRUE(layer->isVisible());
    overlay.hide();
    EXPECT_EQ(a->getLocalOrder(), 1);

    overlay.setVisibleRect(sg::Rect(100.0f, 50.0f, 960.0f, 640.0f));
    EXPECT_TRUE(viewtest::samePoint(layer->getPositionRef(), -1948.0f, -1998.0f));
}

}  // namespace
