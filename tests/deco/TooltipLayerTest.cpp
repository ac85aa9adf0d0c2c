// The tooltip layer without a play area: building, placing, scaling and fading tooltips from
// the entity's details, the tooltip notes of its own space, bounce requests, floating texts and
// particle effects over entities, and taps on tooltips (plain ones and hosted views).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "2d/ActionInstant.h"
#include "DecoFixtures.h"
#include "DecoGameFixture.h"
#include "base/Director.h"
#include "common/Notif/NC.h"
#include "common/Scene/IsoMath.h"
#include "common/scene_ptr.h"
#include "deco/BasicSpriteTooltip.h"
#include "deco/FloatingTextIcon.h"
#include "deco/ParticleEffectSprite.h"
#include "deco/StickyBillboardTooltip.h"
#include "deco/TooltipBounceNote.h"
#include "deco/TooltipFactory.h"
#include "deco/TooltipLayer.h"
#include "view/Button.h"
#include "view/View.h"
#include "view/View3D.h"
#include "view/ViewControllerManager.h"
#include "view/ViewTestSupport.h"
#include "view/VrnTouch.h"

namespace {

using namespace Vrn;

int tileSize() { return 200; }

class TestSpace : public SpaceInterface {
public:
    bool isRemote() const override { return remote; }
    bool remote = false;
};

// A tile whose tooltip details the test writes; it records the remote flag it is given and
// its visiting-hook calls.
class TipTile : public DecoTest::Tile {
public:
    void tooltipInfo(TooltipDetails& details, bool remote) override
    {
        given.push_back(details);
        remoteFlags.push_back(remote);
        details.imageName = image;
        details.kind = kind;
        details.offsetX = offsetX;
        details.offsetZ = offsetZ;
        details.heightOffset = heightOffset;
        details.scale = scale;
    }
    void entityHook() override { ++hooks; }

    std::string image = "tl-tip.png";
    int kind = 0;
    float offsetX = 0.0f;
    float offsetZ = 0.0f;
    float heightOffset = 0.0f;
    float scale = 1.0f;
    std::vector<TooltipDetails> given;
    std::vector<bool> remoteFlags;
    int hooks = 0;
};

// A sprite tooltip that may cap its scale, counts its re-placements and may host a view.
class CountingTooltip : public BasicSpriteTooltip {
public:
    static CountingTooltip* create(const TooltipDetails& details)
    {
        return autoreleased(new CountingTooltip(details));
    }
    bool limitsZoomScale() const override { return caps; }
    void updatePosition() override { ++placements; }
    View* getTouchView() const override { return hosted; }

    bool caps = false;
    int placements = 0;
    View* hosted = nullptr;

protected:
    using BasicSpriteTooltip::BasicSpriteTooltip;
};

// Makes counting tooltips for kind 0 and the engine's tooltips otherwise; declines on request.
class TestTooltipFactory : public TooltipFactory {
public:
    Tooltip* createSpriteTooltip(Entity*, const TooltipDetails& details) override
    {
        if (decline || details.imageName.empty()) return nullptr;
        CountingTooltip* tooltip = CountingTooltip::create(details);
        tooltip->caps = caps;
        made.push_back(tooltip);
        return tooltip;
    }
    bool decline = false;
    bool caps = false;
    std::vector<CountingTooltip*> made;
};

// Floating texts come from the engine's node.
class TextFactory : public SpriteFactory {
public:
    sg::Node* createFloatingText(const FloatEventNote& note, float scale) override
    {
        scales.push_back(scale);
        FloatingTextIcon* node = FloatingTextIcon::create("", note.iconName, note.color, true, "");
        node->setUniformScale(scale);
        node->start(note.flip, note.delay, note.endScale);
        return node;
    }
    std::vector<float> scales;
};

class LayerGame : public DecoTest::TestDecoGame {
public:
    SpriteFactory* getSpriteFactory() override { return &texts; }
    TextFactory texts;
};

class TooltipLayerTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        IsoMath::setTileSizeSource(&tileSize);
        viewtest::writePng("tl-tip.png", 20, 10, 255, 255, 255);
        viewtest::writePng("tl-coin.png", 6, 6, 255, 255, 0);
        viewtest::writePng("tvk_arrow_special.png", 8, 8, 255, 0, 0);
        game.tooltipFactory = &factory;
        layer = TooltipLayer::create(&space, true);
        layer->onEnterScene();
    }
    void TearDown() override
    {
        layer->onExitScene();
        layer = nullptr;
        ViewTest::TearDown();
    }
    TipTile& tile(float x, float y)
    {
        tiles.push_back(std::make_unique<TipTile>());
        TipTile& t = *tiles.back();
        t.setPosition(sg::Vec2(x, y));
        t.space = &space;
        return t;
    }

    LayerGame game;
    TestTooltipFactory factory;
    TestSpace space;
    scene_ptr<TooltipLayer> layer;
    std::vector<std::unique_ptr<TipTile>> tiles;
};

TEST_F(TooltipLayerTest, BuildsPlacesAndOrdersTooltipsFromTheDetails)
{
    EXPECT_EQ(layer->getTag(), 42);
    space.remote = true;
    TipTile& t = tile(3.0f, 4.0f);
    t.offsetX = -10.0f;
    t.offsetZ = 6.0f;
    t.heightOffset = 50.0f;
    layer->updateTooltip(&t);

    ASSERT_EQ(t.given.size(), 1u);
    const TooltipDetails& given = t.given.front();
    EXPECT_EQ(given.kind, 0);
    EXPECT_TRUE(given.imageName.empty());
    EXPECT_TRUE(viewtest::samePoint(given.position, 3.0f, 4.0f));
    EXPECT_TRUE(viewtest::samePoint(given.anchor, 0.5f, 0.5f));
    EXPECT_EQ(given.scale, 1.0f);
    EXPECT_EQ(given.offsetX + given.offsetZ + given.height + given.heightOffset, 0.0f);
    EXPECT_EQ(t.remoteFlags, std::vector<bool>{true}) << "the space's remote flag";

    Tooltip* tooltip = layer->getTooltip(&t);
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->getParentNode(), layer.get());
    EXPECT_EQ(tooltip->getLocalOrder(), 7) << "x + y in world coordinates";
    const sg::Vec3 ground = playSpaceTo3D(sg::Vec2(3.0f, 4.0f), 0.0f);
    EXPECT_FLOAT_EQ(tooltip->getPosition3D().x, ground.x - 10.0f);
    EXPECT_FLOAT_EQ(tooltip->getPosition3D().y, 50.0f);
    EXPECT_FLOAT_EQ(tooltip->getPosition3D().z, ground.z + 6.0f);
    EXPECT_TRUE(viewtest::samePoint(tooltip->getAnchor(), -0.5f, 0.5f)) << "a negative x offset mirrors x";
    EXPECT_EQ(tooltip->getOpacity(), 255);

    TipTile& back = tile(1.0f, 2.0f);
    back.offsetZ = -1.0f;
    layer->updateTooltip(&back);
    EXPECT_TRUE(viewtest::samePoint(layer->getTooltip(&back)->getAnchor(), 0.5f, -0.5f));

    scene_ptr<TooltipLayer> flat(TooltipLayer::create(&space, false));
    flat->updateTooltip(&t);
    EXPECT_EQ(flat->getTooltip(&t)->getLocalOrder(), 4) << "y without world coordinates";
}

TEST_F(TooltipLayerTest, DeclinedTooltipKeepsTheOldOneAndRemovalForgetsIt)
{
    TipTile& t = tile(1.0f, 1.0f);
    layer->updateTooltip(&t);
    Tooltip* first = layer->getTooltip(&t);
    ASSERT_NE(first, nullptr);
    factory.decline = true;
    layer->updateTooltip(&t);
    EXPECT_EQ(layer->getTooltip(&t), first);
    factory.decline = false;
    layer->updateTooltip(&t);
    EXPECT_NE(layer->getTooltip(&t), first);
    EXPECT_EQ(layer->getChildCount(), 1u) << "the old tooltip left";

    TipTile& none = tile(2.0f, 2.0f);
    none.image.clear();
    layer->updateTooltip(&none);
    EXPECT_EQ(layer->getTooltip(&none), nullptr);
    layer->removeTooltip(&t);
    layer->removeTooltip(&t);
    EXPECT_EQ(layer->getTooltip(&t), nullptr);
    EXPECT_EQ(layer->getChildCount(), 0u);
}

TEST_F(TooltipLayerTest, ScalesWithTheZoomByTheRule)
{
    TipTile& big = tile(0.0f, 0.0f);
    big.scale = 2.0f;
    TipTile& zero = tile(1.0f, 0.0f);
    zero.scale = 0.0f;
    layer->setZoomScale(0.5f);
    layer->updateTooltip(&big);
    layer->updateTooltip(&zero);
    factory.caps = true;
    TipTile& capped = tile(2.0f, 0.0f);
    capped.scale = 3.0f;
    layer->updateTooltip(&capped);
    EXPECT_EQ(layer->getTooltip(&big)->getUniformScale(), 1.0f) << "2 x 0.5";
    EXPECT_EQ(layer->getTooltip(&zero)->getUniformScale(), 0.5f) << "min(zoom, 1)";
    EXPECT_EQ(layer->getTooltip(&capped)->getUniformScale(), 1.0f) << "capped at 1";

    layer->setZoomScale(2.0f);
    EXPECT_EQ(layer->getTooltip(&big)->getUniformScale(), 4.0f);
    EXPECT_EQ(layer->getTooltip(&zero)->getUniformScale(), 1.0f);
    EXPECT_EQ(layer->getTooltip(&capped)->getUniformScale(), 1.0f);

    layer->_tooltipScaleFunction = [&](const Tooltip* tooltip, float zoom) {
        return tooltip == layer->getTooltip(&big) ? std::numeric_limits<float>::quiet_NaN() : zoom / 4.0f;
    };
    layer->setZoomScale(1.0f);
    EXPECT_EQ(layer->getTooltip(&big)->getUniformScale(), 4.0f) << "not a number leaves it";
    EXPECT_EQ(layer->getTooltip(&zero)->getUniformScale(), 0.25f);

    layer->_scaleWithZoom = false;
    layer->setZoomScale(3.0f);
    EXPECT_EQ(layer->getZoomScale(), 3.0f);
    EXPECT_EQ(layer->getTooltip(&zero)->getUniformScale(), 0.25f);
    TipTile& late = tile(3.0f, 0.0f);
    layer->updateTooltip(&late);
    EXPECT_EQ(layer->getTooltip(&late)->getUniformScale(), 3.0f) << "new tooltips start at the zoom";
}

TEST_F(TooltipLayerTest, OpacityComesFromTheGameFunctions)
{
    TipTile& a = tile(0.0f, 0.0f);
    TipTile& b = tile(1.0f, 0.0f);
    layer->updateTooltip(&a);
    layer->_opacityFactorFunction = [] { return 0.5f; };
    layer->_tooltipOpacityFunction = [&](Entity* entity, float factor) { return entity == &a ? factor : 1.0f; };
    layer->refreshOpacityFactor();
    layer->updateTooltip(&b);
    EXPECT_EQ(layer->getTooltip(&a)->getOpacity(), 127);
    EXPECT_EQ(layer->getTooltip(&b)->getOpacity(), 255);
}

TEST_F(TooltipLayerTest, FollowsTheTooltipNotesOfItsOwnSpace)
{
    TipTile& t = tile(1.0f, 1.0f);
    t.notifyTooltipUpdated();
    CountingTooltip* built = dynamic_cast<CountingTooltip*>(layer->getTooltip(&t));
    ASSERT_NE(built, nullptr) << "an update without a tooltip builds one";
    t.notifyTooltipUpdated();
    EXPECT_EQ(layer->getTooltip(&t), built) << "an update with one only re-places it";
    EXPECT_EQ(built->placements, 1);

    t.notifyTooltipChanged();
    EXPECT_NE(layer->getTooltip(&t), built) << "a change rebuilds";

    TestSpace elsewhere;
    TipTile& stranger = tile(2.0f, 2.0f);
    stranger.space = &elsewhere;
    stranger.notifyTooltipChanged();
    stranger.notifyTooltipUpdated();
    EXPECT_EQ(layer->getTooltip(&stranger), nullptr);
}

TEST_F(TooltipLayerTest, BounceWaitsForTheModelAndKeepsTheLatestCount)
{
    TipTile& t = tile(1.0f, 1.0f);
    layer->updateTooltip(&t);
    Notif::NC<Notif::Generic>::instance().post(TooltipBounceNote{&t, 3, true});
    Notif::NC<Notif::Generic>::instance().post(TooltipBounceNote{&t, 5, false});
    ASSERT_EQ(layer->getPendingBounces().count(&t), 1u) << "no play area shows the model";
    EXPECT_EQ(layer->getPendingBounces().at(&t), 5);
    EXPECT_EQ(layer->getTooltip(&t)->countRunningActions(), 0);
}

TEST_F(TooltipLayerTest, BounceRisesFallsAndRestoresTheImage)
{
    DecoTest::Tile entity;
    TooltipDetails details;
    details.kind = 1;
    details.imageName = "tl-tip.png";
    scene_ptr<StickyBillboardTooltip> tooltip(StickyBillboardTooltip::create(&entity, details));
    tooltip->setUniformScale(0.5f);
    tooltip->onEnterScene();
    EXPECT_EQ(createTooltipBounce(nullptr, 3, false), nullptr);
    sg::Action* bounce = createTooltipBounce(tooltip.get(), 2, true);
    ASSERT_NE(bounce, nullptr);
    EXPECT_EQ(bounce->getTag(), 777);
    EXPECT_EQ(tooltip->getContentSize().width, 8.0f) << "the special arrow while it bounces";
    tooltip->runNodeAction(bounce);
    tick(0.0f);
    tick(0.2f);
    EXPECT_NEAR(tooltip->getBounceOffset(), 9.0f, 0.01f) << "18 x the scale";
    tick(0.8f);
    EXPECT_LT(tooltip->getBounceOffset(), 0.5f) << "back down";
    tick(0.2f);
    EXPECT_GT(tooltip->getBounceOffset(), 5.0f) << "the second bounce";
    EXPECT_EQ(tooltip->getContentSize().width, 8.0f);
    tick(0.85f);
    EXPECT_EQ(tooltip->getContentSize().width, 20.0f) << "its own image again";
    EXPECT_EQ(tooltip->countRunningActions(), 0);
    tooltip->onExitScene();
}

TEST_F(TooltipLayerTest, FloatingTextsStandAboveTheirEntity)
{
    TipTile& t = tile(2.0f, 3.0f);
    layer->setZoomScale(0.75f);
    t.showFloatingText("+5", "tl-coin.png", nullptr, false, 0.0f, 1.0f);
    ASSERT_EQ(layer->getChildCount(), 1u);
    sg::Node* onTile = layer->getChildNodesConst().front();
    EXPECT_EQ(game.texts.scales, std::vector<float>{0.75f});
    const sg::Vec2 world = IsoMath::tileToWorld(sg::Vec2(2.0f, 3.0f));
    EXPECT_FLOAT_EQ(onTile->getPositionX(), world.x);
    EXPECT_FLOAT_EQ(onTile->getPositionY(), world.y + 32.0f);
    EXPECT_EQ(onTile->getLocalOrder(), 6);

    class Marker : public Entity {
    public:
        void onSelected(bool) override {}
        SpaceInterface* getSpace() override { return nullptr; }
        sg::Vec2 getPosition() const override { return {10.0f, 10.0f}; }
        void setPosition(const sg::Vec2&) override {}
    } marker;
    marker.showFloatingText("+1", "tl-coin.png", nullptr, false, 0.0f, 1.0f);
    ASSERT_EQ(layer->getChildCount(), 2u);
    sg::Node* onMarker = layer->getChildNodesConst().back();
    EXPECT_TRUE(viewtest::samePoint(onMarker->getPositionRef(), 42.0f, 106.0f)) << "not converted";
    EXPECT_EQ(onMarker->getLocalOrder(), 21);

    layer->setZoomScale(2.0f);
    EXPECT_EQ(onMarker->getUniformScale(), 0.75f) << "zoom changes skip floating texts";
}

TEST_F(TooltipLayerTest, ParticleEffectsLeaveAfterTheirDurationOrWhenFinished)
{
    TipTile& t = tile(1.0f, 2.0f);
    t.playParticleEffect("fx-timed.plist", 30, 1.5f);
    t.playParticleEffect("fx-once.plist", 30, 0.0f);
    ASSERT_EQ(layer->getChildCount(), 2u);
    auto* timed = dynamic_cast<ParticleEffectSprite*>(layer->getChildNodesConst()[0]);
    auto* once = dynamic_cast<ParticleEffectSprite*>(layer->getChildNodesConst()[1]);
    ASSERT_NE(timed, nullptr);
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(timed->getPlistName(), "fx-timed.plist");
    EXPECT_EQ(timed->getPositionMode(), sg::ParticleSystem::Relative);
    EXPECT_TRUE(viewtest::samePoint(timed->getAnchor(), 0.5f, 0.0f));
    const sg::Vec2 world = IsoMath::tileToWorld(sg::Vec2(1.0f, 2.0f));
    EXPECT_TRUE(viewtest::samePoint(timed->getPositionRef(), world.x, world.y));
    EXPECT_EQ(timed->getLocalOrder(), 4);
    EXPECT_FALSE(timed->isRemoveWhenFinished());
    EXPECT_TRUE(once->isRemoveWhenFinished());

    tick(0.0f);
    tick(1.4f);
    EXPECT_EQ(layer->getChildCount(), 2u);
    tick(0.2f);
    EXPECT_EQ(layer->getChildCount(), 1u);
    EXPECT_EQ(layer->getChildNodesConst().front(), once);
}

TEST_F(TooltipLayerTest, PlainTooltipTapsSelectOrVisitTheirEntity)
{
    // Two overlapping tooltips: the first entity in the map's order takes the tap.
    TipTile& a = tile(0.0f, 0.0f);
    TipTile& b = tile(0.0f, 0.0f);
    layer->updateTooltip(&a);
    layer->updateTooltip(&b);
    for (Tooltip* tooltip : {layer->getTooltip(&a), layer->getTooltip(&b)}) {
        tooltip->setAnchor(sg::Vec2(0.0f, 0.0f));
        tooltip->setPositionXY(0.0f, 0.0f);
    }
    TipTile* first = &a < &b ? &a : &b;
    TipTile* second = first == &a ? &b : &a;
    EXPECT_TRUE(layer->handleTap(sg::Vec2(5.0f, 5.0f)));
    EXPECT_EQ(first->selections, std::vector<bool>{true});
    EXPECT_TRUE(second->selections.empty());
    EXPECT_FALSE(layer->handleTap(sg::Vec2(50.0f, 5.0f))) << "outside every tooltip";

    layer->_touchFocusEntity = second;
    EXPECT_FALSE(layer->handleTap(sg::Vec2(5.0f, 5.0f))) << "another entity has the focus";
    EXPECT_EQ(first->selections.size(), 1u);
    EXPECT_TRUE(second->selections.empty());
    layer->_touchFocusEntity = nullptr;

    layer->getTooltip(first)->setVisible(false);
    space.remote = true;
    EXPECT_TRUE(layer->handleTap(sg::Vec2(5.0f, 5.0f)));
    EXPECT_EQ(second->hooks, 1) << "a visited space calls the visiting hook";
    EXPECT_TRUE(second->selections.empty());
}

TEST_F(TooltipLayerTest, HostedViewsGetAMadeTouch)
{
    TipTile& t = tile(0.0f, 0.0f);
    layer->updateTooltip(&t);
    auto* tooltip = dynamic_cast<CountingTooltip*>(layer->getTooltip(&t));
    ASSERT_NE(tooltip, nullptr);
    tooltip->setAnchor(sg::Vec2(0.0f, 0.0f));
    tooltip->setPosition3D(sg::Vec3(0.0f, 0.0f, 0.0f));
    View* view = View::create();
    view->setContentSize(sg::Size(20.0f, 10.0f));
    tooltip->attachChild(view);
    tooltip->hosted = view;

    // A view that takes no touch: the entity is not tapped either, and the walk goes on.
    EXPECT_FALSE(layer->handleTap(sg::Vec2(5.0f, 5.0f)));
    EXPECT_TRUE(t.selections.empty());

    viewtest::writePng("tl-press.png", 20, 10, 0, 0, 255);
    Button* button = Button::create("tl-press.png");
    button->setAnchor(sg::Vec2(0.0f, 0.0f));
    int taps = 0;
    button->setTapAction([&] { ++taps; });
    view->attachChild(button);
    EXPECT_TRUE(layer->handleTap(sg::Vec2(5.0f, 5.0f)));
    EXPECT_EQ(taps, 1) << "began and ended in one call";
    EXPECT_TRUE(t.selections.empty());
    EXPECT_EQ(ViewControllerManager::getInstance().getActiveButton(), nullptr);
}

TEST_F(TooltipLayerTest, RayTapsReachBillboardsAndMadeTouchesAreClean)
{
    const sg::Ray nowhere(sg::Vec3(0.0f, 0.0f, 10.0f), sg::Vec3(0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(layer->tapTooltipAlongRay(nowhere, true));
    layer->capturedViewTouchMoved(nowhere);  // no captured view: nothing happens
    layer->capturedViewTouchEnded(nowhere);

    const std::shared_ptr<VrnTouch> made = VrnTouch::create(sg::Vec3(12.0f, 34.0f, 5.0f));
    sg::Touch* touch = made->getTouch();
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->getTouchId(), 0);
    EXPECT_TRUE(viewtest::samePoint(touch->getStartViewLocation(), 12.0f, 34.0f));
    EXPECT_TRUE(viewtest::samePoint(touch->getViewLocation(), 12.0f, 34.0f));
    EXPECT_TRUE(viewtest::samePoint(touch->getPreviousViewLocation(), 12.0f, 34.0f));
    EXPECT_EQ(touch->getForceValue(), 0.0f);
    EXPECT_EQ(touch->getForceMaximum(), 0.0f);
    EXPECT_TRUE(made->m_flag);
    EXPECT_EQ(made->m_vector.z, 5.0f);

    sg::Touch* layerTouch = layer->makeTouch(sg::Vec2(3.0f, 4.0f));
    EXPECT_EQ(layerTouch->getTouchId(), 0);
    const sg::Vec2 back = layer->touchToNodeSpace(layerTouch);
    EXPECT_NEAR(back.x, 3.0f, 1e-3f);
    EXPECT_NEAR(back.y, 4.0f, 1e-3f);
}

}  // namespace

namespace {

TEST_F(TooltipLayerTest, TooltipAndFloatingTextAreDrawn)
{
    viewtest::writePng("tl-red.png", 20, 10, 255, 0, 0);
    scene_ptr<TooltipLayer> flat(TooltipLayer::create(&space, false));
    flat->setPositionXY(32.0f, 32.0f);
    flat->onEnterScene();
    TipTile& t = tile(0.0f, 0.0f);
    t.image = "tl-red.png";
    flat->updateTooltip(&t);
    ASSERT_NE(flat->getTooltip(&t), nullptr);

    TipTile& low = tile(-20.0f, -40.0f);
    low.showFloatingText("", "tl-coin.png", nullptr, false, 0.0f, 1.0f);
    tick(0.0f);
    tick(0.01f);

    drawFrame(flat.get());
    EXPECT_EQ(pixel(32, 32), (std::vector<uint8_t>{255, 0, 0, 255})) << "the tooltip, centred on its entity";
    EXPECT_EQ(pixel(32, 40), (std::vector<uint8_t>{0, 0, 0, 255})) << "above it";
    // The coin stands left of (-20, -8) in the layer, 6 points wide and centred on its line.
    // The coin stands left of (-20, -8) in the layer, 6 points wide, centred on its line and
    // just starting to rise.
    int lowest = -1;
    auto yellow = [](const std::vector<uint8_t>& p) { return p[0] > 200 && p[1] > 200 && p[2] < 60; };
    for (int y = 16; y < 48 && lowest < 0; ++y)
        if (yellow(pixel(32 - 20 - 3, y))) lowest = y;
    EXPECT_GE(lowest, 32 - 8 - 3) << "the floating text's icon";
    EXPECT_LT(lowest, 32 - 8 + 8);
    EXPECT_EQ(pixel(32 - 20 + 2, lowest + 2), (std::vector<uint8_t>{0, 0, 0, 255})) << "right of it";
    flat->onExitScene();
}

}  // namespace

namespace {

TEST_F(TooltipLayerTest, BillboardsTakeRayTapsAndStickyOnesLoseTheirOffsetWhenReplaced)
{
    TipTile& t = tile(0.0f, 0.0f);
    t.kind = 1;
    t.offsetX = 15.0f;
    layer->updateTooltip(&t);
    auto* tooltip = dynamic_cast<StickyBillboardTooltip*>(layer->getTooltip(&t));
    ASSERT_NE(tooltip, nullptr);
    EXPECT_FLOAT_EQ(tooltip->getPosition3D().x, 15.0f) << "the layer's placement has the offset";
    t.notifyTooltipUpdated();
    EXPECT_FLOAT_EQ(tooltip->getPosition3D().x, 0.0f) << "the tooltip's own placement has not";

    // The billboard's view stands 20 x 10 above the origin, centred on x, facing +z.
    const sg::Ray through(sg::Vec3(0.0f, 5.0f, 100.0f), sg::Vec3(0.0f, 0.0f, -1.0f));
    const sg::Ray beside(sg::Vec3(40.0f, 5.0f, 100.0f), sg::Vec3(0.0f, 0.0f, -1.0f));
    EXPECT_FALSE(layer->tapTooltipAlongRay(beside, false));
    EXPECT_TRUE(layer->tapTooltipAlongRay(through, true));
    EXPECT_TRUE(t.selections.empty()) << "a probe activates nothing";
    EXPECT_TRUE(layer->tapTooltipAlongRay(through, false));
    EXPECT_EQ(t.selections, std::vector<bool>{true});

    layer->_capturedView = tooltip->getBillboard();
    layer->capturedViewTouchMoved(through);
    EXPECT_EQ(layer->_capturedView, tooltip->getBillboard());
    layer->capturedViewTouchEnded(through);
    EXPECT_EQ(layer->_capturedView, nullptr) << "an ended touch lets the view go";
}

}  // namespace
