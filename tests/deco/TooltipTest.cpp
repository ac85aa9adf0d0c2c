// Tooltip nodes and the tooltip factory: the kind table, sticky placement over an elevated
// entity, progress bars that run or stand, and the scale and anchor rules of each class.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DecoFixtures.h"
#include "view/ViewTestSupport.h"
#include "common/Scene/IsoMath.h"
#include "deco/BasicSpriteTooltip.h"
#include "deco/ProgressLinearTooltip.h"
#include "deco/StickyBillboardTooltip.h"
#include "deco/TooltipFactory.h"
#include "deco/View3DTooltip.h"
#include "view/ProgressLinear.h"
#include "view/Sprite.h"
#include "view/View.h"
#include "view/View3D.h"

namespace {

using namespace Vrn;

int tileSize() { return 200; }

// An entity that is not on the tile grid.
class Marker : public Entity {
public:
    void onSelected(bool) override {}
    SpaceInterface* getSpace() override { return nullptr; }
    sg::Vec2 getPosition() const override { return {}; }
    void setPosition(const sg::Vec2&) override {}
};

// A tile that fills the progress records it is asked for.
class TimedTile : public DecoTest::Tile {
public:
    void fillProgressDetails(const std::shared_ptr<ProgressLinearDetails>& details) override
    {
        details->barImage = "tt-bar.png";
        details->totalSeconds = total;
        details->remainingSeconds = remaining;
    }
    void fillStaticProgressDetails(const std::shared_ptr<ProgressLinearStaticDetails>& details) override
    {
        details->barImage = "tt-bar.png";
        details->fraction = fraction;
    }
    int64_t total = 0;
    int64_t remaining = 0;
    float fraction = 0.0f;
};

class TooltipTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        IsoMath::setTileSizeSource(&tileSize);
        viewtest::writePng("tt-tip.png", 12, 10, 255, 255, 255);
        viewtest::writePng("tt-other.png", 20, 6, 255, 0, 0);
        viewtest::writePng("tt-bar.png", 8, 8, 255, 255, 255);
    }
    static TooltipDetails details(int kind, const std::string& image = "tt-tip.png")
    {
        TooltipDetails d;
        d.kind = kind;
        d.imageName = image;
        return d;
    }
    static int countImageSprites(sg::Node* node)
    {
        int count = 0;
        for (sg::Node* child : node->getChildNodesConst()) {
            auto* sprite = dynamic_cast<Sprite*>(child);
            if (sprite && sprite->getAugmentedName() == "BBSprite") ++count;
            count += countImageSprites(child);
        }
        return count;
    }

    ModelTest::TestGame game;
    TooltipFactory factory;
};

TEST_F(TooltipTest, FactoryBuildsByKindAndImage)
{
    TimedTile tile;
    Marker marker;
    enum Made { None, SpriteTip, Sticky, Billboard, Progress };
    struct Case {
        int kind;
        std::string image;
        Entity* entity;
        Made made;
    } cases[] = {
        {0, "tt-tip.png", &tile, SpriteTip},
        {0, "tt-tip.png", nullptr, SpriteTip},
        {0, "", &tile, None},
        {1, "tt-tip.png", &tile, Sticky},
        {1, "tt-tip.png", &marker, Billboard},
        {1, "tt-tip.png", nullptr, Billboard},
        {1, "", &tile, None},
        {2, "", &tile, Progress},
        {3, "", &tile, Progress},
        {4, "tt-tip.png", &tile, None},
        {5, "tt-tip.png", &tile, None},
        {6, "tt-tip.png", &tile, None},
        {-1, "tt-tip.png", &tile, None},
    };
    for (const Case& c : cases) {
        Tooltip* tooltip = factory.createTooltip(c.entity, details(c.kind, c.image));
        const std::string label = "kind " + std::to_string(c.kind) + " image '" + c.image + "'";
        switch (c.made) {
        case None: EXPECT_EQ(tooltip, nullptr) << label; break;
        case SpriteTip: EXPECT_NE(dynamic_cast<BasicSpriteTooltip*>(tooltip), nullptr) << label; break;
        case Sticky: EXPECT_NE(dynamic_cast<StickyBillboardTooltip*>(tooltip), nullptr) << label; break;
        case Billboard:
            ASSERT_NE(dynamic_cast<BasicBillboardTooltip*>(tooltip), nullptr) << label;
            EXPECT_EQ(dynamic_cast<StickyBillboardTooltip*>(tooltip), nullptr) << label;
            break;
        case Progress: EXPECT_NE(dynamic_cast<ProgressLinearTooltip*>(tooltip), nullptr) << label; break;
        }
        if (tooltip) {
            EXPECT_EQ(tooltip->getDetails().kind, c.kind);
            EXPECT_TRUE(tooltip->isCascadeOpacityEnabled());
            EXPECT_FALSE(tooltip->limitsZoomScale());
        }
    }
}

TEST_F(TooltipTest, SpriteTooltipTakesItsImageSize)
{
    auto* tooltip = dynamic_cast<BasicSpriteTooltip*>(factory.createTooltip(nullptr, details(0)));
    ASSERT_NE(tooltip, nullptr);
    ASSERT_NE(tooltip->getSprite(), nullptr);
    EXPECT_EQ(tooltip->getContentSize().width, 12.0f);
    EXPECT_EQ(tooltip->getContentSize().height, 10.0f);
    EXPECT_TRUE(viewtest::samePoint(tooltip->getSprite()->getAnchor(), 0.0f, 0.0f));
    EXPECT_EQ(tooltip->getTouchView(), nullptr);
}

TEST_F(TooltipTest, StickyTooltipFollowsTheElevationOfItsEntity)
{
    DecoTest::Tile tile;
    tile.setPosition(sg::Vec2(3.0f, 1.0f));
    tile.setElevation(2.0f);
    TooltipDetails d = details(1);
    d.heightOffset = 300.0f;
    d.offsetX = 15.0f;
    auto* tooltip = dynamic_cast<StickyBillboardTooltip*>(factory.createTooltip(&tile, d));
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->getDetails().heightOffset, -100.0f) << "the elevation part is taken out";

    const sg::Vec3 ground = playSpaceTo3D(tile.getPosition(), 0.0f);
    tooltip->updatePosition();
    EXPECT_FLOAT_EQ(tooltip->getPosition3D().y, 300.0f);
    EXPECT_FLOAT_EQ(tooltip->getPosition3D().x, ground.x) << "offsets belong to the layer's first placement";
    EXPECT_FLOAT_EQ(tooltip->getPosition3D().z, ground.z);

    tooltip->setBounceOffset(18.0f);
    EXPECT_FLOAT_EQ(tooltip->getPosition3D().y, 318.0f);
    tooltip->setBounceOffset(0.0f);
    tile.setElevation(0.0f);
    tooltip->updatePosition();
    EXPECT_FLOAT_EQ(tooltip->getPosition3D().y, -100.0f) << "the stored offset over the ground";

    tile.setPosition(sg::Vec2(5.0f, 5.0f));
    tooltip->updatePosition();
    EXPECT_FLOAT_EQ(tooltip->getPosition3D().x, playSpaceTo3D(tile.getPosition(), 0.0f).x);
    EXPECT_FLOAT_EQ(tooltip->getPosition3D().z, playSpaceTo3D(tile.getPosition(), 0.0f).z);
}

TEST_F(TooltipTest, BillboardTakesAnchorScaleAndImages)
{
    auto* tooltip = dynamic_cast<BasicBillboardTooltip*>(factory.createTooltip(nullptr, details(1)));
    ASSERT_NE(tooltip, nullptr);
    View3D* billboard = tooltip->getBillboard();
    ASSERT_NE(billboard, nullptr);
    EXPECT_EQ(tooltip->getTouchView(), billboard->getView());
    EXPECT_TRUE(viewtest::samePoint(billboard->getAnchor(), 0.5f, 0.0f));
    EXPECT_EQ(tooltip->getContentSize().width, 12.0f);

    const sg::Vec2 own = tooltip->getAnchor();
    tooltip->setAnchor(sg::Vec2(0.25f, 0.75f));
    EXPECT_TRUE(viewtest::samePoint(billboard->getAnchor(), 0.25f, 0.75f));
    EXPECT_TRUE(viewtest::samePoint(tooltip->getAnchor(), own.x, own.y));

    tooltip->setUniformScale(2.0f);
    EXPECT_EQ(tooltip->getUniformScale(), 2.0f);

    tooltip->setImage("tt-other.png");
    tooltip->setImage("tt-other.png");
    EXPECT_EQ(countImageSprites(billboard), 1);
    EXPECT_EQ(tooltip->getContentSize().width, 20.0f);
    EXPECT_EQ(tooltip->getDetails().imageName, "tt-tip.png") << "the details keep their image";
}

TEST_F(TooltipTest, TooltipWithoutBillboardIgnoresAnchorsAndImages)
{
    View3DTooltip* tooltip = View3DTooltip::create(details(1, ""));
    EXPECT_EQ(tooltip->getBillboard(), nullptr);
    tooltip->setAnchor(sg::Vec2(1.0f, 1.0f));
    tooltip->setImage("tt-other.png");
    EXPECT_EQ(tooltip->getChildCount(), 0u);
    EXPECT_EQ(tooltip->getTouchView(), nullptr);
    EXPECT_FALSE(tooltip->containsTouch(nullptr));
}

TEST_F(TooltipTest, SetViewAddsASecondBillboard)
{
    View3DTooltip* tooltip = View3DTooltip::create(details(1));
    View3D* first = tooltip->getBillboard();
    ASSERT_NE(first, nullptr);
    View* view = View::create();
    view->setContentSize(sg::Size(30.0f, 8.0f));
    tooltip->setView(view);
    EXPECT_NE(tooltip->getBillboard(), first);
    EXPECT_EQ(tooltip->getBillboard()->getView(), view);
    int billboards = 0;
    for (sg::Node* child : tooltip->getChildNodesConst()) billboards += dynamic_cast<View3D*>(child) != nullptr;
    EXPECT_EQ(billboards, 2);
    EXPECT_EQ(tooltip->getContentSize().width, tooltip->getBillboard()->getContentSize().width);
}

TEST_F(TooltipTest, RunningProgressRisesToFullOverTheRemainingTime)
{
    TimedTile tile;
    tile.total = 100;
    tile.remaining = 25;
    auto* tooltip = dynamic_cast<ProgressLinearTooltip*>(factory.createTooltip(&tile, details(2, "tt-back.png")));
    ASSERT_NE(tooltip, nullptr);
    scene_ptr<sg::Node> held(tooltip);
    ASSERT_NE(tooltip->getBar(), nullptr);
    tooltip->onEnterScene();
    EXPECT_FLOAT_EQ(tooltip->getBar()->getPercentage(), 75.0f);
    tick(0.0f);
    tick(12.5f);
    EXPECT_NEAR(tooltip->getBar()->getPercentage(), 87.5f, 0.01f);
    tick(12.5f);
    EXPECT_FLOAT_EQ(tooltip->getBar()->getPercentage(), 100.0f);
    tooltip->onExitScene();

    TimedTile unstarted;
    auto* empty = dynamic_cast<ProgressLinearTooltip*>(factory.createTooltip(&unstarted, details(2)));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getBar()->getPercentage(), 0.0f) << "no total time starts empty";
}

TEST_F(TooltipTest, StaticProgressStandsAndProgressScaleStopsAtOne)
{
    TimedTile tile;
    tile.fraction = 0.4f;
    auto* tooltip = dynamic_cast<ProgressLinearTooltip*>(factory.createTooltip(&tile, details(3)));
    ASSERT_NE(tooltip, nullptr);
    scene_ptr<sg::Node> held(tooltip);
    tooltip->onEnterScene();
    EXPECT_FLOAT_EQ(tooltip->getBar()->getPercentage(), 40.0f);
    tick(0.0f);
    tick(30.0f);
    EXPECT_FLOAT_EQ(tooltip->getBar()->getPercentage(), 40.0f);
    tooltip->onExitScene();

    tooltip->setUniformScale(1.6f);
    EXPECT_EQ(tooltip->getUniformScale(), 1.0f);
    tooltip->setUniformScale(0.5f);
    EXPECT_EQ(tooltip->getUniformScale(), 0.5f);

    tooltip->setAnchor(sg::Vec2(0.5f, 0.0f));
    EXPECT_TRUE(viewtest::samePoint(tooltip->getAnchor(), 0.5f, 0.0f));
    EXPECT_TRUE(viewtest::samePoint(tooltip->getBar()->getAnchor(), 0.5f, 0.0f));
    EXPECT_TRUE(viewtest::samePoint(tooltip->getBackground()->getAnchor(), 0.5f, 0.0f));
}

}  // namespace
