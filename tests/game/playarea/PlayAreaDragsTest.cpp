// The campus play area's drags and decorate taps: which drags it takes (roads in road mode, the
// cursor's target in decorate mode), the tutorial's camera gate on decorate moves, the refusal of
// placeables that may not be edited, and a visited campus that touches never change.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "DialogNotes.h"
#include "HoldIndicator.h"
#include "TapAreaFixture.h"
#include "deco/FloorPlan.h"
#include "model/ModelFixtures.h"

namespace DragTest {
namespace {

using namespace Vrn;
using TapTest::box;
using TapTest::downAt;

// A cursor that answers hit tests as told and records its moves.
class DragCursor : public TapTest::RecordingCursor {
public:
    using TapTest::RecordingCursor::RecordingCursor;
    bool hitTest(const sg::Vec2&, float) override { return hit; }
    void placeAt(const sg::Vec2& tile) override { calls.push_back("place " + text(tile)); }
    void moveTo(const sg::Vec2& tile) override { calls.push_back("drop " + text(tile)); }
    static std::string text(const sg::Vec2& tile)
    {
        return std::to_string(int(tile.x)) + "," + std::to_string(int(tile.y));
    }
    bool hit = true;
};

// The tap-test play area with a cursor the test gives it.
class DragArea : public TapTest::TapArea {
public:
    using TapTest::TapArea::TapArea;
    void useCursor(std::shared_ptr<Vrn::DecorateCursor> cursor) { m_decorateCursor = std::move(cursor); }
};

// A player whose tutorial refuses the kinds the test lists.
class GatePlayer : public ModelTest::TestPlayer {
public:
    bool isInteractionAllowed(int kind, const std::string&) override { return !refused.count(kind); }
    std::set<int> refused;
};

class PlayAreaDragsTest : public TapTest::TapAreaFixture {
protected:
    void SetUp() override
    {
        TapAreaFixture::SetUp();
        area->cleanupNode();
        area->release();
        auto* made = new DragArea(campus.get());
        area = made;
        ASSERT_TRUE(area->init());
        area->useCamera(camera);
        dragCursor = std::make_shared<DragCursor>(area);
        made->useCursor(dragCursor);
        player = std::make_shared<GatePlayer>();
        Player::setCurrentPlayer(player);
    }
    void TearDown() override
    {
        Player::setCurrentPlayer(nullptr);
        TapAreaFixture::TearDown();
    }
    std::shared_ptr<DragCursor> dragCursor;
    std::shared_ptr<GatePlayer> player;
};

TEST_F(PlayAreaDragsTest, OnlyDecorateModeHandsTheDragToTheCursor)
{
    // Outside decorate and road mode the recognizer pans: the drag is not taken.
    EXPECT_FALSE(area->dragBegan({1.0f, 1.0f}));

    area->setDecorateFlag(true);
    dragCursor->hit = false;
    EXPECT_FALSE(area->dragBegan({1.0f, 1.0f})) << "nothing under the finger: the camera pans";
    dragCursor->hit = true;
    EXPECT_TRUE(area->dragBegan({1.0f, 1.0f}));

    // Moves follow the finger only while the tutorial lets the camera move.
    area->dragMoved({2.0f, 3.0f}, downAt(2, -3));
    player->refused = {6};
    area->dragMoved({4.0f, 4.0f}, downAt(4, -4));
    area->dragEnded({4.0f, 4.0f}, downAt(4, -4));
    player->refused = {};
    area->dragMoved({5.0f, 6.0f}, downAt(5, -6));
    area->dragEnded({5.0f, 6.0f}, downAt(5, -6));
    EXPECT_EQ(dragCursor->calls, (std::vector<std::string>{"place 2,3", "place 5,6", "drop 5,6"}));
    EXPECT_FALSE(ViewControllerManager::getInstance().isPlayAreaDragging());
}

TEST_F(PlayAreaDragsTest, ARoadModeDragIsTakenOnlyWhenItStartsOnARoad)
{
    Road road;
    road.setClassName("Road");
    road.setPlacement({3.0f, 3.0f}, {1.0f, 1.0f}, 0.0f);
    area->show(&road, box(0, 0, 0, 1, 1, 1));
    area->setDecorateFlag(true);
    area->setRoadMode(true);
    EXPECT_TRUE(area->dragBegan({3.5f, 3.5f}));
    EXPECT_FALSE(area->dragBegan({30.5f, 30.5f})) << "off a road the drag pans";
    // A road-mode drag never reaches the cursor.
    area->dragMoved({3.5f, 3.5f}, downAt(3, -3));
    area->dragEnded({3.5f, 3.5f}, downAt(3, -3));
    EXPECT_TRUE(dragCursor->calls.empty());
    area->setRoadMode(false);
    area->dropPlaceableSprites();
}

TEST_F(PlayAreaDragsTest, ARoadModeDragPaintsRoadsAlongTheFingerAndNeverLiftsOne)
{
    load(R"({"road": {"id": "road", "class": "Road", "footprint": [1, 1]}})", "{}", R"([{"modelId": "road_tile"}])");
    campus->getFloorPlan()->addSquares(0, 0, 10, 10, 0);
    ASSERT_TRUE(campus->toggleRoadAt(true, 1.5f, 6.5f));
    area->setDecorateFlag(true);
    area->setRoadMode(true);
    ASSERT_TRUE(area->dragBegan({1.5f, 6.5f}));
    // Over the road it started on, then along two empty tiles and back.
    for (const sg::Vec2 point : {sg::Vec2(1.5f, 6.5f), sg::Vec2(2.5f, 6.5f), sg::Vec2(3.5f, 6.5f), sg::Vec2(2.5f, 6.5f)})
        area->dragMoved(point, downAt(point.x, -point.y));
    area->dragEnded({2.5f, 6.5f}, downAt(2.5f, -6.5f));
    for (int x = 1; x <= 3; ++x)
        EXPECT_NE(dynamic_cast<Road*>(campus->getFloorPlan()->getOccupant(x, 6)), nullptr) << x;
    EXPECT_EQ(campus->getFloorPlan()->getOccupant(4, 6), nullptr);

    // On a visited campus the same drag paints nothing.
    campus->remote = true;
    area->dragMoved({5.5f, 6.5f}, downAt(5.5f, -6.5f));
    EXPECT_EQ(campus->getFloorPlan()->getOccupant(5, 6), nullptr);
    area->setRoadMode(false);
}

TEST_F(PlayAreaDragsTest, ADecorateTapOnAPlaceableThatMayNotBeEditedIsRefused)
{
    std::string dialogue;
    CampusTest::NoteLog notes;
    notes.follow<ShowHUDDialogueNote>("dialogue", [&dialogue](const ShowHUDDialogueNote& note) { dialogue = note.dialogueId; });

    TapTest::TapBuilding* quad = building("quad", {0.0f, 0.0f}, {2.0f, 2.0f}, false, box(-2, 0, -2, 2, 5, 2));
    area->setDecorateFlag(true);
    area->tapEnded({0.5f, 0.5f}, downAt(0, 0));
    EXPECT_EQ(dialogue, "cantEditQuadBuildings");
    EXPECT_TRUE(dragCursor->calls.empty()) << "the cursor is left alone";

    // A movable one is picked up by the cursor instead.
    dialogue.clear();
    quad->m_movable = true;
    area->tapEnded({0.5f, 0.5f}, downAt(0, 0));
    EXPECT_EQ(dialogue, "");
    EXPECT_EQ(dragCursor->calls, (std::vector<std::string>{"end", "move quad"}));
}

TEST_F(PlayAreaDragsTest, AVisitedCampusIsNeverEdited)
{
    campus->remote = true;
    building("hall", {0.0f, 0.0f}, {2.0f, 2.0f}, true, box(-2, 0, -2, 2, 5, 2));
    // A press shows no hold indicator, so holding never enters decorate mode.
    area->tapBegan({0.5f, 0.5f}, downAt(0, 0));
    EXPECT_EQ(area->holdIndicator(), nullptr);
    step(1.7f);
    EXPECT_FALSE(area->isDecorateMode());
    area->tapEnded({0.5f, 0.5f}, downAt(0, 0));

    // Decorate drags do not move anything there.
    area->setDecorateFlag(true);
    area->dragMoved({2.0f, 3.0f}, downAt(2, -3));
    area->dragEnded({2.0f, 3.0f}, downAt(2, -3));
    EXPECT_TRUE(dragCursor->calls.empty());
}

}  // namespace
}  // namespace DragTest
