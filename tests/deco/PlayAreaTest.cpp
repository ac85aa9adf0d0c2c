#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/Scene/IsoMath.h"
#include "core/AppConfig.h"
#include "2d/Camera.h"
#include "base/Event.h"
#include "base/EventDispatcher.h"
#include "base/Touch.h"
#include "deco/PlayTouchRecognizer.h"
#include "deco/SelectionCursor.h"
#include "deco/Tooltip.h"
#include "deco/TooltipFactory.h"
#include "deco/TargetRequester.h"
#include "math/Ray.h"
#include "deco/TooltipLayer.h"
#include "view/ViewController.h"
#include "view/ViewLayerNotes.h"
#include "PlayAreaFixture.h"

namespace {

using namespace Vrn;
using namespace DecoTest;

constexpr float kNothing = std::numeric_limits<float>::max();

auto& nc() { return Notif::NC<Notif::Generic>::instance(); }

void expectAt(const DecoPlayArea& view, float x, float y)
{
    EXPECT_FLOAT_EQ(view.getPositionRef().x, x);
    EXPECT_FLOAT_EQ(view.getPositionRef().y, y);
}

// A tooltip 1000 points square around its entity.
class WideTooltip : public Tooltip {
public:
    explicit WideTooltip(const TooltipDetails& details) : Tooltip(details)
    {
        setContentSize(sg::Size(1000.0f, 1000.0f));
        setAnchor(sg::Vec2(0.5f, 0.5f));
        autorelease();
    }
};

class WideTooltips : public TooltipFactory {
public:
    Tooltip* createSpriteTooltip(Entity*, const TooltipDetails& details) override { return new WideTooltip(details); }
};

sg::AABB box(float x0, float y0, float z0, float x1, float y1, float z1)
{
    return sg::AABB(sg::Vec3(x0, y0, z0), sg::Vec3(x1, y1, z1));
}

// --- Zoom and position ------------------------------------------------------------------------

TEST_F(PlayAreaTest, ZoomStaysWithinItsLimits)
{
    DecoPlayArea& view = makeArea();
    struct Case {
        float minimum, maximum, request, expected;
    };
    for (const Case& c : {Case{0.5f, 2.0f, 3.0f, 2.0f}, Case{0.5f, 2.0f, 0.1f, 0.5f}, Case{0.5f, 2.0f, 1.3f, 1.3f},
                          Case{1.2f, 1.0f, 0.7f, 1.2f}, Case{1.2f, 1.0f, 5.0f, 1.2f}}) {
        view.PlayAreaNode::setMinScale(c.minimum);
        view.setMaxScale(c.maximum);
        view.setUniformScale(c.request);
        EXPECT_FLOAT_EQ(view.getUniformScale(), c.expected) << c.minimum << ".." << c.maximum << " <- " << c.request;
    }
}

// The screen the game interface measures with (it keeps the first size it reads).
sg::Size screen()
{
    return GameInterface::getInstance().getVisibleRectAt(sg::Vec2(0.0f, 0.0f), 1.0f).size;
}

TEST_F(PlayAreaTest, BackgroundRaisesTheMinimumAndBoundsThePosition)
{
    DecoPlayArea& view = makeArea();
    EXPECT_FLOAT_EQ(view.getMinScale(), 0.5f);
    // Bounds x -320..320, y -480..256: the fit is the larger of W / 640 and H / 736.
    view.setBackground(BkgNode::create(space.get()));
    const sg::Size s = screen();
    const float fit = std::max(0.5f, std::max(s.width / 640.0f, s.height / 736.0f));
    EXPECT_FLOAT_EQ(view.getMinScale(), fit);
    view.setUniformScale(fit - 0.1f);
    EXPECT_FLOAT_EQ(view.getUniformScale(), fit);

    // Whatever is asked, the visible rectangle stays within the bounds; a position within them stays.
    for (float zoom : {1.0f, 2.0f}) {
        view.setUniformScale(zoom);
        for (sg::Vec2 request : {sg::Vec2(0.0f, 0.0f), sg::Vec2(1000.0f, 1000.0f), sg::Vec2(-2000.0f, -900.0f)}) {
            view.setPositionFromVec2(request);
            const sg::Rect visible = view.visibleRectAt(view.getPositionRef(), zoom);
            EXPECT_GE(visible.getMinX(), -320.0f - 1e-3f) << zoom;
            EXPECT_LE(visible.getMaxX(), 320.0f + 1e-3f) << zoom;
            EXPECT_GE(visible.getMinY(), -480.0f - 1e-3f) << zoom;
            EXPECT_LE(visible.getMaxY(), 256.0f + 1e-3f) << zoom;
            EXPECT_EQ(view.visibleRectAt(request, zoom).origin.x, visible.origin.x);
        }
    }
    view.setUniformScale(1.0f);
    view.setPositionFromVec2({200.0f, 100.0f});
    expectAt(view, 200.0f, 100.0f);
}

class Popup : public ViewController {
public:
    bool isPopup() const override { return true; }
};

TEST_F(PlayAreaTest, TheVisibleRectangleGoesOutOnlyWhenThePositionChanges)
{
    TapPiece* piece = add("hut", {0.0f, 0.0f});
    PanRecordingArea& view = makeArea();
    BoxSprite* sprite = spriteOf(piece);
    ASSERT_NE(sprite, nullptr);
    view.setPositionFromVec2({10.0f, 20.0f});
    EXPECT_EQ(view.applied, 1);
    ASSERT_EQ(sprite->rects.size(), 1u);
    EXPECT_FLOAT_EQ(sprite->rects[0].first.origin.x, -10.0f);
    EXPECT_FLOAT_EQ(sprite->rects[0].first.size.width, screen().width);
    view.setPositionFromVec2({10.0f, 20.0f});
    EXPECT_EQ(view.applied, 1);
    // Without a background a zoom change keeps the position: nothing goes out either.
    view.setUniformScale(1.5f);
    EXPECT_EQ(view.applied, 1);

    // A popup on top gives every sprite the empty rectangle; without it the real one comes back.
    auto popup = std::make_shared<Popup>();
    ViewControllerManager::getInstance().pushViewController(popup, false);
    nc().post(ViewChangedNote{});
    EXPECT_EQ(sprite->rects.back().first.size.width, 0.0f);
    EXPECT_EQ(sprite->rects.back().second, 0.0f);
    ViewControllerManager::getInstance().closeAll();
    nc().post(ViewChangedNote{});
    EXPECT_FLOAT_EQ(sprite->rects.back().first.size.width, screen().width / 1.5f);
}

TEST_F(PlayAreaTest, PinchesPanOnlyAtTheirTargetZoom)
{
    DecoPlayArea& view = makeArea();
    view.setUniformScale(1.0f);
    view.setPositionFromVec2({0.0f, 0.0f});
    // One finger: factor 1 always moves.
    view.panAndZoom(sg::Vec3(5.0f, -3.0f, 0.0f), {}, {}, 1.0f, 0.0f);
    expectAt(view, 5.0f, -3.0f);
    // A pinch within the limits zooms and moves.
    view.panAndZoom(sg::Vec3(1.0f, 1.0f, 0.0f), {}, {}, 1.5f, 0.0f);
    EXPECT_FLOAT_EQ(view.getUniformScale(), 1.5f);
    expectAt(view, 6.0f, -2.0f);
    // A pinch past the maximum is clamped and moves nothing.
    view.panAndZoom(sg::Vec3(1.0f, 1.0f, 0.0f), {}, {}, 2.0f, 0.0f);
    EXPECT_FLOAT_EQ(view.getUniformScale(), 2.0f);
    expectAt(view, 6.0f, -2.0f);
}

TEST_F(PlayAreaTest, EndOfAPinchSnapsTheZoomAndCutsThePosition)
{
    DecoPlayArea& view = makeArea();
    ViewControllerManager::getInstance().setPlayAreaDragging(true);
    struct Case {
        float zoom, expected;
    };
    for (const Case& c : {Case{1.46f, 1.5f}, Case{1.35f, 1.35f}, Case{0.93f, 1.0f}, Case{1.75f, 1.75f}}) {
        view.setUniformScale(c.zoom);
        view.panAndZoomEnded();
        EXPECT_FLOAT_EQ(view.getUniformScale(), c.expected) << c.zoom;
    }
    EXPECT_FALSE(ViewControllerManager::getInstance().isPlayAreaDragging());
    view.setPositionFromVec2({10.7f, -3.9f});
    view.panAndZoomEnded();
    expectAt(view, 10.0f, -3.0f);
}

TEST_F(PlayAreaTest, PanToAndTheNotesThatAskForIt)
{
    PanRecordingArea& view = makeArea();
    view.setUniformScale(1.5f);
    // Duration 0: at once; a negative zoom keeps the current one.
    view.panTo({2.0f, 3.0f}, 0.5f, 0.5f, 0.0f, -1.0f);
    const sg::Vec2 world = IsoMath::tileToWorld(sg::Vec2(2.0f, 3.0f));
    const sg::Size virtualSize = ScreenScale::getVirtualSize();
    EXPECT_FLOAT_EQ(view.getUniformScale(), 1.5f);
    EXPECT_FLOAT_EQ(view.getPositionRef().x, virtualSize.width / 2 - world.x * 1.5f);
    EXPECT_FLOAT_EQ(view.getPositionRef().y, virtualSize.height / 2 - world.y * 1.5f);
    view.panTo({2.0f, 3.0f}, 0.5f, 0.5f, 0.0f, 7.0f);
    EXPECT_FLOAT_EQ(view.getUniformScale(), 2.0f);

    // Auto durations follow the distance from the current position: at least 0.4, at most 0.9 s.
    view.pans.clear();
    const sg::Vec2 at = view.getPositionRef();
    nc().post(PanToTileNote{at.x + 40.0f, at.y, 1.0f, 3.0f, true, false});
    nc().post(PanToTileNote{at.x + 1000.0f, at.y, 1.0f, 3.0f, true, true});
    nc().post(PanToTileNote{at.x + 150.0f, at.y, 1.25f, 3.0f, true, false});
    nc().post(PanToTileNote{1.0f, 1.0f, 1.0f, 0.3f, false, false});
    ASSERT_EQ(view.pans.size(), 4u);
    EXPECT_FLOAT_EQ(view.pans[0].duration, 0.4f);
    EXPECT_FLOAT_EQ(view.pans[1].duration, 0.9f);
    EXPECT_FLOAT_EQ(view.pans[1].zoom, view.getUniformScale());
    EXPECT_FLOAT_EQ(view.pans[2].duration, 0.75f);
    EXPECT_FLOAT_EQ(view.pans[2].zoom, 1.25f);
    EXPECT_FLOAT_EQ(view.pans[3].duration, 0.3f);
    EXPECT_EQ(view.pans[3].anchorX, 0.5f);

    // A world position is centred in the free screen in half a second at the current zoom.
    view.pans.clear();
    nc().post(PanToPosNote{sg::Vec2(100.0f, 50.0f)});
    nc().post(ZoomTo{1.0f});
    ASSERT_EQ(view.pans.size(), 2u);
    EXPECT_FLOAT_EQ(view.pans[0].duration, 0.5f);
    EXPECT_FLOAT_EQ(view.pans[0].zoom, -1.0f);
    EXPECT_FLOAT_EQ(view.pans[0].anchorX, 0.5f);
    EXPECT_FLOAT_EQ(view.pans[0].tile.x, IsoMath::worldToTile(sg::Vec2(100.0f, 50.0f)).x);
    EXPECT_FLOAT_EQ(view.pans[1].duration, 0.25f);
    EXPECT_FLOAT_EQ(view.pans[1].zoom, 1.0f);
}

// --- Sprites kept in step with the space ------------------------------------------------------

TEST_F(PlayAreaTest, OneSpritePerPlaceableAndShownActor)
{
    WideTooltips tooltips;
    game->tooltipFactory = &tooltips;
    TapPiece* hut = add("hut", {0.0f, 0.0f});
    auto walker = std::make_shared<TapActor>(sg::Vec2(3.0f, 3.0f));
    space->addActor(walker);
    PanRecordingArea& view = makeArea();
    EXPECT_EQ(view.getPlaceableSprites().size(), 1u);
    EXPECT_EQ(view.getActorSprites().size(), 1u);
    EXPECT_EQ(game->sprites.made, 2);

    TapPiece* well = add("well", {4.0f, 0.0f});
    EXPECT_EQ(view.getPlaceables().size(), 2u);
    BoxSprite* wellSprite = spriteOf(well);
    ASSERT_NE(wellSprite, nullptr);
    EXPECT_EQ(wellSprite->getParentNode(), &view);
    Tooltip* wellTooltip = view.getTooltipLayer()->getTooltip(well);
    ASSERT_NE(wellTooltip, nullptr);
    EXPECT_NE(view.getTooltipLayer()->getTooltip(hut), nullptr);

    // A move replaces the sprite; a removal drops it.
    const int before = game->sprites.made;
    well->setPlacement({6.0f, 0.0f}, {1.0f, 1.0f}, 0.0f);
    ASSERT_TRUE(space->movePlaceable(well, {4.0f, 0.0f}, {1.0f, 1.0f}, 0.0f));
    EXPECT_EQ(game->sprites.made, before + 1);
    EXPECT_NE(spriteOf(well), nullptr);
    EXPECT_NE(view.getTooltipLayer()->getTooltip(well), nullptr);
    space->removePlaceable(hut);
    EXPECT_EQ(view.findNodeForEntity(hut, true), nullptr);
    EXPECT_EQ(view.getTooltipLayer()->getTooltip(hut), nullptr);
    EXPECT_EQ(view.getPlaceables(), (std::vector<Placeable*>{well}));

    // Notes of another space change nothing.
    GroundSpace other(player.get());
    nc().post(PlaceableRemovedNote{&other, well});
    nc().post(Space::ActorRemoved{&other, walker.get()});
    EXPECT_NE(spriteOf(well), nullptr);
    EXPECT_EQ(view.getActorSprites().size(), 1u);

    // Rebuilding makes every placeable sprite again.
    nc().post(PlaceablesMoved{space.get()});
    EXPECT_EQ(view.getPlaceableSprites().size(), 1u);

    auto* walkerSprite = static_cast<BoxSprite*>(view.findNodeForEntity(walker.get(), false));
    const int updates = walkerSprite->positionUpdates;
    view.updateActorSprites();
    EXPECT_EQ(walkerSprite->positionUpdates, updates + 1);
    space->removeActor(walker);
    EXPECT_TRUE(view.getActorSprites().empty());
}

class NoActorsArea : public PanRecordingArea {
public:
    using PanRecordingArea::PanRecordingArea;
    bool canShowActor(Actor*) override { return false; }
};

TEST_F(PlayAreaTest, ActorsTheGameDoesNotShowGetNoSprite)
{
    area = new NoActorsArea(space.get());
    ASSERT_TRUE(area->init());
    space->addActor(std::make_shared<TapActor>(sg::Vec2(1.0f, 1.0f)));
    EXPECT_TRUE(area->getActorSprites().empty());
    EXPECT_EQ(game->sprites.made, 0);
}

// --- Hit tests --------------------------------------------------------------------------------

TEST_F(PlayAreaTest, FindEntityAtTable)
{
    struct Case {
        const char* what;
        std::vector<sg::Vec2> pieces;  // 1 x 1 placeables, in list order
        sg::Vec2 tap;
        float zoom;
        int expected;  // index into pieces, -1 for none
    };
    const Case cases[] = {
        {"equal distances keep the earlier", {{0.0f, 0.0f}, {2.0f, 0.0f}}, {1.5f, 0.5f}, 1.0f, 0},
        {"a footprint holding the point beats a nearer one", {{0.0f, 0.0f}, {0.6f, 1.2f}}, {0.9f, 0.95f}, 1.0f, 0},
        {"zoom 0.5 accepts 1.8 tiles", {{0.0f, 0.0f}}, {2.3f, 0.5f}, 0.5f, 0},
        {"zoom 2 wants the footprint", {{0.0f, 0.0f}}, {2.3f, 0.5f}, 2.0f, -1},
        {"zoom 2 with the footprint", {{0.0f, 0.0f}}, {0.9f, 0.9f}, 2.0f, 0},
        {"beyond 10 tiles nothing", {{0.0f, 0.0f}}, {11.0f, 0.5f}, 0.5f, -1},
        {"nothing at all", {}, {0.0f, 0.0f}, 1.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        space = std::make_unique<GroundSpace>(player.get());
        space->getFloorPlan()->extendBounds({-20.0f, -20.0f}, {40.0f, 40.0f}, 0);
        std::vector<TapPiece*> pieces;
        for (std::size_t i = 0; i < c.pieces.size(); ++i) pieces.push_back(add("p" + std::to_string(i), c.pieces[i]));
        dropArea();
        DecoPlayArea& view = makeArea();
        view.setMaxScale(4.0f);
        view.PlayAreaNode::setMinScale(0.1f);
        view.setUniformScale(c.zoom);
        TiledEntity* found = view.findEntityAt(c.tap);
        EXPECT_EQ(found, c.expected < 0 ? nullptr : pieces[c.expected]);
    }
}

TEST_F(PlayAreaTest, FindEntityAtLeavesActorsOfVisitedSpacesOut)
{
    auto walker = std::make_shared<TapActor>(sg::Vec2(0.0f, 0.0f));
    space->addActor(walker);
    DecoPlayArea& view = makeArea();
    EXPECT_EQ(view.findEntityAt({0.2f, 0.2f}), walker.get());
    player->setRemote(true);
    EXPECT_EQ(view.findEntityAt({0.2f, 0.2f}), nullptr);
}

TEST_F(PlayAreaTest, NarrowToNearestKeepsTheNearOnesInARandomOrder)
{
    TapPiece a("a"), b("b"), c("c");
    const auto single = DecoPlayArea::narrowToNearest({{&a, 7.0f}});
    EXPECT_EQ(single, (std::vector<DecoPlayArea::EntityAndDistance>{{&a, 7.0f}}));
    std::set<TiledEntity*> firsts;
    for (int i = 0; i < 32; ++i) {
        const auto kept = DecoPlayArea::narrowToNearest({{&c, 3.02f}, {&b, 3.005f}, {&a, 3.0f}});
        ASSERT_EQ(kept.size(), 2u);
        EXPECT_NE(kept[0].first, &c);
        EXPECT_NE(kept[1].first, &c);
        firsts.insert(kept[0].first);
    }
    EXPECT_EQ(firsts.size(), 2u);  // either may come first
    EXPECT_FATAL(DecoPlayArea::narrowToNearest({{&a, NAN}, {&b, NAN}}), "entityAndDistances filtered away");
}

TEST_F(PlayAreaTest, RayPickTable)
{
    TapPiece* near = add("near", {0.0f, 0.0f});
    TapPiece* far = add("far", {5.0f, 0.0f}, {2.0f, 2.0f});
    PanRecordingArea& view = makeArea();
    BoxSprite* nearSprite = spriteOf(near);
    BoxSprite* farSprite = spriteOf(far);
    ASSERT_TRUE(nearSprite && farSprite);

    // Along -z (angle 0): the ray distance decides.
    const sg::Ray flat(sg::Vec3(0.5f, 0.5f, 10.0f), sg::Vec3(0.0f, 0.0f, -1.0f));
    // Straight down (angle 180): the tile distance to (x + 0.75 w, y + 0.25 h), or the box-centre rule.
    const sg::Ray down(sg::Vec3(0.5f, 10.0f, 0.5f), sg::Vec3(0.0f, -1.0f, 0.0f));
    struct Case {
        const char* what;
        sg::AABB nearBox, farBox;
        sg::Ray ray;
        sg::Vec2 tile;
        TiledEntity* expected;
        float distance;
    };
    const sg::AABB empty;
    const Case cases[] = {
        {"nearer box along the ray", box(0, 0, 0, 1, 1, 1), box(0, 0, 4, 1, 1, 5), flat, {}, far, 5.0f},
        {"a ray starting inside a box drops it", box(0, 0, 9, 1, 1, 11), box(0, 0, 0, 1, 1, 1), flat, {}, far, 9.0f},
        {"missed boxes give nothing", box(5, 5, 5, 6, 6, 6), empty, flat, {}, nullptr, kNothing},
        {"downward: the tile distance", box(0, 0, 0, 1, 1, 1), box(0, 2, 0, 1, 3, 1), down, {6.0f, 0.5f}, far,
         0.5f},
        {"downward: the other tile", box(0, 0, 0, 1, 1, 1), box(0, 2, 0, 1, 3, 1), down, {0.75f, 0.25f}, near,
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nearSprite->box = c.nearBox;
        farSprite->box = c.farBox;
        const DecoPlayArea::Pick pick = view.pickEntityOnRay(c.ray, c.tile, view.getPlaceableSprites());
        EXPECT_EQ(pick.entity, c.expected);
        EXPECT_FLOAT_EQ(pick.distance, c.distance);
        EXPECT_TRUE(pick.name.empty());
    }

    // The box-centre rule (an elevation above 6): the distance from the box centre to the ray's line.
    far->setElevation(7.5f);
    nearSprite->box = box(0, 0, 0, 1, 1, 1);
    farSprite->box = box(0, 2, 0, 1, 3, 1);
    const sg::Ray slanted(sg::Vec3(0.5f, 10.0f, 0.5f), sg::Vec3(0.0f, -1.0f, 0.0f));
    const DecoPlayArea::Pick centre = view.pickEntityOnRay(slanted, {6.0f, 0.5f}, view.getPlaceableSprites());
    EXPECT_NEAR(centre.distance, 0.0f, 1e-5f);

    // Entities that do not respond to touches are skipped, except in decorate mode.
    far->setElevation(0.0f);
    far->setTouchRules(false, false);
    nearSprite->box = empty;
    farSprite->box = box(0, 0, 4, 1, 1, 5);
    EXPECT_EQ(view.pickEntityOnRay(flat, {}, view.getPlaceableSprites()).entity, nullptr);
    view.setDecorateMode(true, nullptr, false, -1);
    EXPECT_EQ(view.pickEntityOnRay(flat, {}, view.getPlaceableSprites()).entity, far);
}

// --- Taps -------------------------------------------------------------------------------------

TEST_F(PlayAreaTest, TapOrder)
{
    TapPiece* hut = add("hut", {0.0f, 0.0f});
    auto walker = std::make_shared<TapActor>(sg::Vec2(3.0f, 3.0f));
    space->addActor(walker);
    PanRecordingArea& view = makeArea();
    spriteOf(hut)->box = box(0, 0, 0, 1, 1, 1);
    auto* walkerSprite = static_cast<BoxSprite*>(view.findNodeForEntity(walker.get(), false));
    walkerSprite->box = box(0, 0, 4, 1, 1, 5);
    const sg::Ray flat(sg::Vec3(0.5f, 0.5f, 10.0f), sg::Vec3(0.0f, 0.0f, -1.0f));
    const sg::Ray miss(sg::Vec3(50.0f, 50.0f, 10.0f), sg::Vec3(0.0f, 0.0f, -1.0f));

    // The touch flag is set at the start of a tap and cleared at its end.
    view.tapBegan({0.5f, 0.5f}, flat);
    EXPECT_TRUE(ViewControllerManager::getInstance().isPlayAreaDragging());
    // The actor in front is tapped; then nothing hit reaches the ground.
    view.tapEnded({0.5f, 0.5f}, flat);
    EXPECT_FALSE(ViewControllerManager::getInstance().isPlayAreaDragging());
    EXPECT_EQ(walker->taps, (std::vector<std::string>{"select"}));
    EXPECT_TRUE(hut->taps.empty());
    view.tapEnded({40.0f, 40.0f}, miss);
    EXPECT_EQ(space->ground, (std::vector<std::string>{"ground"}));

    // In decorate mode actors are passed over and the cursor moves the placeable behind them.
    view.setDecorateMode(true, nullptr, false, -1);
    game->cursor->calls.clear();
    view.tapEnded({0.5f, 0.5f}, flat);
    EXPECT_EQ(game->cursor->calls, (std::vector<std::string>{"tryEndEditing", "beginMoving:hut:sprite"}));
    // A cursor that keeps editing ends the tap; no ground tap in decorate mode.
    game->cursor->endEditing = false;
    game->cursor->calls.clear();
    view.tapEnded({0.5f, 0.5f}, flat);
    view.tapEnded({40.0f, 40.0f}, miss);
    EXPECT_EQ(game->cursor->calls, (std::vector<std::string>{"tryEndEditing", "tryEndEditing"}));
    EXPECT_EQ(space->ground.size(), 1u);
    view.setDecorateMode(false, nullptr, false, -1);

    // In a visited space the entity's hook runs instead, and the ground is the remote one.
    walkerSprite->box = sg::AABB();
    player->setRemote(true);
    view.tapEnded({0.5f, 0.5f}, flat);
    view.tapEnded({40.0f, 40.0f}, miss);
    EXPECT_EQ(hut->taps, (std::vector<std::string>{"entityHook"}));
    EXPECT_EQ(space->ground, (std::vector<std::string>{"ground", "remoteGround"}));
}

class Requester : public TargetRequester {
public:
    void targetChosen(Placeable* p) override { calls.push_back("chosen:" + p->getId()); }
    void targetCancelled() override { calls.push_back("cancelled"); }
    std::vector<std::string> calls;
};

TEST_F(PlayAreaTest, TargetModePicksACandidateOnce)
{
    TapPiece* hut = add("hut", {0.0f, 0.0f});
    TapPiece* well = add("well", {4.0f, 0.0f});
    PanRecordingArea& view = makeArea();
    spriteOf(hut)->box = box(0, 0, 0, 1, 1, 1);
    spriteOf(well)->box = box(4, 0, 0, 5, 1, 1);
    NoteCounter<SelectionModeNote> modes;
    Requester requester;
    nc().post(TargetNeededNotification{&requester, {well}});
    EXPECT_TRUE(view.isTargetMode());
    EXPECT_TRUE(view.isHighlightActive());
    EXPECT_EQ(view.modeName(), "selection");
    EXPECT_TRUE(ViewControllerManager::getInstance().isQueuePaused());

    // Not a candidate: nothing; the candidate: chosen, and target mode ends.
    view.tapEnded({0.5f, 0.5f}, sg::Ray(sg::Vec3(0.5f, 0.5f, 10.0f), sg::Vec3(0.0f, 0.0f, -1.0f)));
    EXPECT_TRUE(requester.calls.empty());
    EXPECT_TRUE(hut->taps.empty());
    view.tapEnded({4.5f, 0.5f}, sg::Ray(sg::Vec3(4.5f, 0.5f, 10.0f), sg::Vec3(0.0f, 0.0f, -1.0f)));
    EXPECT_EQ(requester.calls, (std::vector<std::string>{"chosen:well"}));
    EXPECT_FALSE(view.isTargetMode());
    EXPECT_FALSE(view.isHighlightActive());
    EXPECT_FALSE(ViewControllerManager::getInstance().isQueuePaused());
    EXPECT_EQ(modes.count, 2);

    // A cancelled pick ends target mode without a choice.
    nc().post(TargetNeededNotification{&requester, {well}});
    nc().post(TargetCancelledNotification{});
    EXPECT_FALSE(view.isTargetMode());
    EXPECT_EQ(requester.calls.size(), 1u);
    EXPECT_FALSE(view.getSelectionCursor()->isPicking());
}

// --- Modes ------------------------------------------------------------------------------------

TEST_F(PlayAreaTest, DecorateModeSwitchesOnceAndStartsTheCursor)
{
    TapPiece* hut = add("hut", {0.0f, 0.0f});
    space->addActor(std::make_shared<TapActor>(sg::Vec2(3.0f, 3.0f)));
    PanRecordingArea& view = makeArea();
    NoteCounter<DecoModeNote> modes;
    view.setDecorateMode(false, nullptr, false, -1);
    EXPECT_EQ(modes.count, 0);

    view.setDecorateMode(true, hut, false, -1);
    EXPECT_EQ(modes.count, 1);
    EXPECT_EQ(view.modeName(), "decorateSelect");
    EXPECT_EQ(spriteOf(hut)->overlaysHiddenCalls, (std::vector<bool>{true}));
    EXPECT_FALSE(view.getActorSprites().begin()->second->isVisible());
    EXPECT_EQ(game->cursor->calls, (std::vector<std::string>{"show", "beginMoving:hut:sprite"}));
    // Again with nothing new: no change.
    view.setDecorateMode(true, hut, false, -1);
    EXPECT_EQ(modes.count, 1);
    // Placing new goes on even when the mode is already on.
    auto* fresh = new TapPiece("fresh");
    view.setDecorateMode(true, fresh, true, 3);
    EXPECT_EQ(game->cursor->calls.back(), "beginDecorating:fresh:3");
    fresh->setLinkedPlaceable(hut);
    view.setDecorateMode(true, fresh, true, 2);
    EXPECT_EQ(game->cursor->calls.back(), "beginDecorating:fresh:2:sprite");
    delete fresh;

    // Drags go to the cursor in decorate mode only.
    EXPECT_TRUE(view.dragBegan({1.0f, 1.0f}));
    view.setDecorateMode(false, nullptr, false, -1);
    EXPECT_TRUE(view.getActorSprites().begin()->second->isVisible());
    EXPECT_FALSE(view.dragBegan({1.0f, 1.0f}));
    EXPECT_EQ(view.modeName(), "");
    EXPECT_FATAL(view.onDecorateCursorRefresh(nullptr, hut), "Implement this in your subclass");
}

TEST_F(PlayAreaTest, HighlightRaisesOnlyEntitiesWithSprites)
{
    TapPiece* hut = add("hut", {0.0f, 0.0f});
    TapPiece loose("loose");
    PanRecordingArea& view = makeArea();
    const int base = spriteOf(hut)->getLocalOrder();
    nc().post(HighlightEnter{{&loose, hut}});
    EXPECT_TRUE(view.isHighlightActive());
    EXPECT_EQ(spriteOf(hut)->getLocalOrder(), base + 1000);
    EXPECT_FALSE(view.getTooltipLayer()->isVisible());
    nc().post(HighlightExit{});
    EXPECT_FALSE(view.isHighlightActive());
    EXPECT_EQ(spriteOf(hut)->getLocalOrder(), base);
    EXPECT_TRUE(view.getTooltipLayer()->isVisible());
}


// --- End to end: touches through the recognizer, tooltips, idle time, the factory --------------

// The director's window under the 2D projection and an orthographic camera looking straight down:
// the view point (x, y) shows the ground point (x - 240, 0, y - 160).
class InjectedTouchTest : public PlayAreaTest {
protected:
    void SetUp() override
    {
        PlayAreaTest::SetUp();
        sg::Director* director = sg::Director::getInstance();
        director->setWindowSize(sg::Size(480.0f, 320.0f));
        director->getEventDispatcher()->setDispatchEnabled(true);
        camera = sg::Camera::make();
        camera->retain();
        camera->initOrthographic(480.0f, 320.0f, 1.0f, 1000.0f);
        camera->setPosition3D(sg::Vec3(-240.0f, 500.0f, 160.0f));
        camera->lookAtPoint(sg::Vec3(-240.0f, 0.0f, 160.0f), sg::Vec3(0.0f, 0.0f, -1.0f));
        root = sg::Node::make();
        root->retain();
    }
    ~InjectedTouchTest() override
    {
        // The root is never drained from the autorelease pool here: the area leaves it now.
        if (area) area->detachFromParentWithCleanup(true);
        camera->release();
        root->release();
    }
    PanRecordingArea& stage()
    {
        PanRecordingArea& view = makeArea();
        view.setCamera(camera);
        root->attachChild(&view);
        return view;
    }
    void tap(float x, float y)
    {
        auto* touch = new sg::Touch();
        touch->recordPosition(0, x, y);
        for (sg::EventTouch::Phase phase : {sg::EventTouch::Phase::Began, sg::EventTouch::Phase::Ended}) {
            sg::EventTouch event;
            event.setPhase(phase);
            event.addTouch(touch);
            sg::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
        }
        touch->release();
    }
    static sg::Vec2 tileAt(float x, float y) { return IsoMath::worldToTile(x - 240.0f, -(y - 160.0f)); }

    sg::Camera* camera = nullptr;
    sg::Node* root = nullptr;
};

TEST_F(InjectedTouchTest, TapsReachTheEntityUnderTheFingerOrTheGround)
{
    TapPiece* hut = add("hut", tileAt(100.0f, 100.0f));
    PanRecordingArea& view = stage();
    EXPECT_EQ(PlayTouchRecognizer::getInstance().getTopDelegate(), &view);

    tap(100.0f, 100.0f);
    ASSERT_EQ(space->tiles.size(), 1u);
    EXPECT_NEAR(space->tiles[0].x, tileAt(100.0f, 100.0f).x, 1e-3f);
    EXPECT_NEAR(space->tiles[0].y, tileAt(100.0f, 100.0f).y, 1e-3f);
    EXPECT_TRUE(hut->taps.empty());

    // A box under the finger: the hut is tapped, the ground is not.
    spriteOf(hut)->box = box(-1000, -1, -1000, 1000, 1, 1000);
    tap(100.0f, 100.0f);
    EXPECT_EQ(hut->taps, (std::vector<std::string>{"select"}));
    EXPECT_EQ(space->tiles.size(), 1u);
    EXPECT_FALSE(ViewControllerManager::getInstance().isPlayAreaDragging());
}

TEST_F(PlayAreaTest, ATooltipTakesTheTapUnlessAHighlightIsShown)
{
    WideTooltips tooltips;
    game->tooltipFactory = &tooltips;
    TapPiece* hut = add("hut", {0.0f, 0.0f});
    TapPiece* well = add("well", {4.0f, 0.0f});
    PanRecordingArea& view = makeArea();
    ASSERT_NE(view.getTooltipLayer()->getTooltip(hut), nullptr);
    spriteOf(well)->box = box(0, 0, 0, 1, 1, 1);
    const sg::Ray flat(sg::Vec3(0.5f, 0.5f, 10.0f), sg::Vec3(0.0f, 0.0f, -1.0f));

    view.tapEnded({0.0f, 0.0f}, flat);
    EXPECT_FALSE(hut->taps.empty());
    EXPECT_TRUE(well->taps.empty());

    hut->taps.clear();
    nc().post(HighlightEnter{{well}});
    view.tapEnded({0.0f, 0.0f}, flat);
    EXPECT_TRUE(hut->taps.empty());
    EXPECT_EQ(well->taps, (std::vector<std::string>{"select"}));
}

TEST_F(PlayAreaTest, IdleTimeHidesTheTooltipsUntilADragBegins)
{
    PanRecordingArea& view = makeArea();
    const std::string key = "DecoPlayArea.idleTooltips";
    view.tapEnded({40.0f, 40.0f}, sg::Ray(sg::Vec3(40, 40, 10), sg::Vec3(0, 0, -1)));
    EXPECT_FALSE(view.isKeyScheduled(key));  // no "idleTime": never

    JsonMap config;
    config.setInt("idleTime", 5);
    AppConfig::set(config);
    view.panAndZoomEnded();
    EXPECT_TRUE(view.isKeyScheduled(key));
    view.getTooltipLayer()->setVisible(false);
    EXPECT_FALSE(view.dragBegan({1.0f, 1.0f}));
    EXPECT_FALSE(view.isKeyScheduled(key));
    EXPECT_TRUE(view.getTooltipLayer()->isVisible());
    // In decorate mode a drag leaves them hidden.
    view.setDecorateMode(true, nullptr, false, -1);
    view.dragEnded({1.0f, 1.0f}, sg::Ray());
    view.dragBegan({1.0f, 1.0f});
    EXPECT_FALSE(view.getTooltipLayer()->isVisible());
    EXPECT_TRUE(view.isKeyScheduled(key));
    AppConfig::set(JsonMap());
}

TEST_F(PlayAreaTest, TheEngineFactoryMakesPlaySprites)
{
    TapPiece* hut = add("hut", {0.0f, 0.0f});
    PanRecordingArea& view = makeArea();
    SpriteFactory engine;
    PlaySprite* plain = engine.createSprite(hut, &view);
    PlaySprite* hidden = engine.createSprite(hut, &view, true);
    ASSERT_TRUE(plain && hidden);
    EXPECT_FALSE(plain->areOverlaysHidden());
    EXPECT_TRUE(hidden->areOverlaysHidden());
    EXPECT_EQ(plain->getParentNode(), &view);
}

}  // namespace
