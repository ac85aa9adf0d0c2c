// The cursors driven by fingers injected into the director's event dispatcher: the play touch
// recognizer turns them into drags and taps of the play area, which hands them to the decorate
// cursor (a move and a purchase) and to the selection cursor (a pick).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "2d/Camera.h"
#include "base/Event.h"
#include "base/EventDispatcher.h"
#include "common/Scene/IsoMath.h"
#include "deco/DecoPlayAreaNotes.h"
#include "deco/DecorateCursorNotes.h"
#include "deco/TargetRequester.h"
#include "math/AABB.h"
#include "math/Ray.h"
#include "CursorFixture.h"

namespace {

using namespace Vrn;
using namespace DecoTest;

// A play area seen by a camera looking straight down on the ground, 30 world units a point.
class CameraArea : public DecoPlayArea {
public:
    using DecoPlayArea::DecoPlayArea;
    void useCamera(sg::Camera* camera) { m_camera = camera; }
};

class CursorTouchTest : public CursorTest {
protected:
    void SetUp() override
    {
        CursorTest::SetUp();
        director = sg::Director::getInstance();
        director->setProjectionMode(sg::Director::Projection2D);
        savedDispatch = dispatcher()->isDispatchEnabled();
        dispatcher()->setDispatchEnabled(true);
        camera = sg::Camera::make();
        camera->retain();
        camera->initOrthographic(480.0f * 30.0f, 320.0f * 30.0f, 1.0f, 20000.0f);
        camera->setPosition3D(sg::Vec3(0.0f, 10000.0f, 0.0f));
        camera->lookAtPoint(sg::Vec3(0.0f, 0.0f, 0.0f), sg::Vec3(0.0f, 0.0f, -1.0f));
        makeArea<CameraArea>().useCamera(camera);
    }
    void TearDown() override
    {
        for (auto& [id, touch] : fingers) touch->release();
        fingers.clear();
        camera->release();
        dispatcher()->setDispatchEnabled(savedDispatch);
        CursorTest::TearDown();
    }

    static sg::EventDispatcher* dispatcher() { return sg::Director::getInstance()->getEventDispatcher(); }

    // The view point (origin top left) over the tile point.
    sg::Vec2 viewPointOf(const sg::Vec2& tile)
    {
        const sg::Vec3 world = area->nodePointToWorldSpace3D(playSpaceTo3D(tile, 0.0f));
        const sg::Vec2 window = Vrn::worldToScreen(world, camera);
        return sg::Vec2(window.x, director->getWindowSize().height - window.y);
    }
    // One finger's event at the tile point.
    void send(sg::EventTouch::Phase phase, const sg::Vec2& tile)
    {
        const sg::Vec2 at = viewPointOf(tile);
        sg::Touch*& touch = fingers[0];
        if (!touch) touch = new sg::Touch();
        touch->recordPosition(0, at.x, at.y);
        sg::EventTouch event;
        event.setPhase(phase);
        event.addTouch(touch);
        dispatcher()->dispatchEvent(&event);
        if (phase == sg::EventTouch::Phase::Ended) {
            touch->release();
            fingers.erase(0);
        }
    }
    void drag(const sg::Vec2& from, const sg::Vec2& to)
    {
        send(sg::EventTouch::Phase::Began, from);
        send(sg::EventTouch::Phase::Moved, {(from.x + to.x) / 2, (from.y + to.y) / 2});
        send(sg::EventTouch::Phase::Moved, to);
        send(sg::EventTouch::Phase::Ended, to);
    }
    void tap(const sg::Vec2& tile)
    {
        send(sg::EventTouch::Phase::Began, tile);
        send(sg::EventTouch::Phase::Ended, tile);
    }

    sg::Director* director = nullptr;
    sg::Camera* camera = nullptr;
    std::map<int, sg::Touch*> fingers;
    bool savedDispatch = false;
};

TEST_F(CursorTouchTest, TheStageMapsTilesToFingersAndBack)
{
    // The recognizer's own cast gives back the tile a finger is put on.
    for (const sg::Vec2 tile : {sg::Vec2(2.0f, 3.0f), sg::Vec2(7.5f, 0.25f)}) {
        const sg::Vec2 back = IsoMath::nodePointToTile(Vrn::screenPointToRay(viewPointOf(tile), camera), area);
        EXPECT_NEAR(back.x, tile.x, 0.01f);
        EXPECT_NEAR(back.y, tile.y, 0.01f);
    }
}

TEST_F(CursorTouchTest, AFingerMovesAPlaceableAndATapElsewhereCommitsIt)
{
    Block* hut = add("hut", {2, 2});
    NoteCounter<PlaceableMovedNote> moves;
    area->setDecorateMode(true, hut, false, -1);

    // From the preview's centre to tile (6.2, 5.9): the far corner goes to (6, 6).
    drag({2.5f, 2.5f}, {6.2f, 5.9f});
    EXPECT_TRUE(viewtest::samePoint(cursor().getPreviewEntity()->getPosition(), 5.0f, 5.0f));
    EXPECT_TRUE(viewtest::samePoint(hut->getPosition(), 2.0f, 2.0f));
    EXPECT_EQ(moves.count, 0);

    // A drag that starts away from the preview pans instead and leaves it.
    drag({9.0f, 1.0f}, {9.0f, 3.0f});
    EXPECT_TRUE(viewtest::samePoint(cursor().getPreviewEntity()->getPosition(), 5.0f, 5.0f));

    // A tap on empty ground ends the edit: the move is committed once.
    tap({1.0f, 8.0f});
    EXPECT_EQ(cursor().getPlaceable(), nullptr);
    EXPECT_TRUE(viewtest::samePoint(hut->getPosition(), 5.0f, 5.0f));
    EXPECT_EQ(space->getFloorPlan()->getOccupant(5, 5), hut);
    EXPECT_EQ(moves.count, 1);
}

TEST_F(CursorTouchTest, AFingerPlacesANewPlaceableThatIsThenBought)
{
    Block* shed = fresh("shed", {2, 1});
    area->setDecorateMode(true, shed, true, 1);
    drag(cursor().getPreviewEntity()->getCenter(), {8.0f, 3.0f});
    EXPECT_TRUE(viewtest::samePoint(farCorner(), 8.0f, 3.0f));
    // Taps on the ground do not end the placing of a new placeable.
    tap({1.0f, 8.0f});
    EXPECT_EQ(cursor().getPlaceable(), shed);

    press("okButton");
    ASSERT_EQ(space->purchases, (std::vector<Placeable*>{shed}));
    space->addPlaceable(shed);
    Notif::NC<Notif::Generic>::instance().post(EntityBoughtNote{true});
    EXPECT_FALSE(area->isDecorateMode());
    EXPECT_EQ(space->getFloorPlan()->getOccupant(6, 2), shed);
    EXPECT_EQ(space->getFloorPlan()->getOccupant(7, 2), shed);
}

class Picker : public TargetRequester {
public:
    void targetChosen(Placeable* p) override { calls.push_back("chosen:" + p->getId()); }
    void targetCancelled() override { calls.push_back("cancelled"); }
    std::vector<std::string> calls;
};

TEST_F(CursorTouchTest, AFingerPicksATargetAndBackCancelsTheNext)
{
    Block* hut = add("hut", {2, 2});
    Block* well = add("well", {6, 2});
    // Each sprite's box covers its square on the ground.
    for (Block* block : {hut, well}) {
        const sg::Vec3 a = area->nodePointToWorldSpace3D(playSpaceTo3D(block->getPosition(), 0.0f));
        const sg::Vec3 b = area->nodePointToWorldSpace3D(playSpaceTo3D(block->getFarCorner(), 0.0f));
        const sg::Vec3 c = area->nodePointToWorldSpace3D(playSpaceTo3D({block->getPosition().x, block->getFarCorner().y}, 0.0f));
        const sg::Vec3 d = area->nodePointToWorldSpace3D(playSpaceTo3D({block->getFarCorner().x, block->getPosition().y}, 0.0f));
        static_cast<BoxSprite*>(area->findNodeForEntity(block, true))->box =
            sg::AABB(sg::Vec3(std::min({a.x, b.x, c.x, d.x}), 0.0f, std::min({a.z, b.z, c.z, d.z})),
                     sg::Vec3(std::max({a.x, b.x, c.x, d.x}), 50.0f, std::max({a.z, b.z, c.z, d.z})));
    }
    Picker picker;
    auto& nc = Notif::NC<Notif::Generic>::instance();
    nc.post(TargetNeededNotification{&picker, {well}});
    tap({2.5f, 2.5f});
    EXPECT_TRUE(picker.calls.empty());
    tap({6.5f, 2.5f});
    EXPECT_EQ(picker.calls, (std::vector<std::string>{"chosen:well"}));
    EXPECT_FALSE(area->isTargetMode());

    nc.post(TargetNeededNotification{&picker, {hut}});
    press("backButton");
    EXPECT_EQ(picker.calls, (std::vector<std::string>{"chosen:well", "cancelled"}));
    EXPECT_FALSE(area->isTargetMode());
}

}  // namespace
