// Editing the campus on a headless play area, as the player does it: press and hold a building to
// move it with the game's cursor (footprint colours read back), store or abandon the move, place
// bought decorations one after another, paint roads in road mode and clear them.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CampusEditStage.h"
#include "Decoration.h"
#include "HoldIndicator.h"
#include "MoveModeBar.h"
#include "Road.h"
#include "ZOGenericModal.h"
#include "model/WalletPrice.h"
#include "view/ViewControllerManager.h"

using namespace Vrn;

namespace CampusEdit {
namespace {

using Pixel = std::vector<uint8_t>;

// Green and red at alpha 127 over black.
bool isGreen(const Pixel& p)
{
    return p.size() == 4 && p[0] < 10 && p[1] > 110 && p[1] < 145 && p[2] < 10;
}
bool isRed(const Pixel& p)
{
    return p.size() == 4 && p[0] > 110 && p[0] < 145 && p[1] < 10 && p[2] < 10;
}
std::string text(const Pixel& p)
{
    std::string out;
    for (uint8_t c : p) out += std::to_string(c) + " ";
    return out;
}

class CampusEditingTest : public CampusEditStage {
protected:
    // Presses the building at the tile until move mode takes it, then lifts the finger.
    void holdToMove(const sg::Vec2& tile)
    {
        press(tile, 1.7f);
        release(tile);
    }
    Button* barButton(int kind) { return cursor->bar().buttonFor(kind); }
};

TEST_F(CampusEditingTest, HoldingABuildingMovesItWhereItFitsAndConfirmingPlacesIt)
{
    ZOPlaceable* hall = put("hall", 2.0f, 2.0f);  // 2 x 3: far corner (4, 5)
    ZOPlaceable* block = put("block", 10.0f, 2.0f);

    // The hold fills after its delay; only its end enters move mode, with the pressed building.
    press({3.0f, 3.0f}, 1.0f);
    ASSERT_NE(area->holdIndicator(), nullptr);
    EXPECT_TRUE(area->holdIndicator()->hasBegunFilling());
    EXPECT_FALSE(area->inDecorateMode());
    run(0.7f);
    ASSERT_TRUE(area->inDecorateMode());
    release({3.0f, 3.0f});
    EXPECT_EQ(area->holdIndicator(), nullptr) << "a release after the fill removes the indicator";
    ASSERT_EQ(cursor->getPlaceable(), hall);
    EXPECT_TRUE(cursor->isVisible());
    EXPECT_FALSE(area->spriteOf(hall)->isVisible()) << "the working copy stands in for it";
    EXPECT_NE(cursor->footprints().footprintOf(block), nullptr) << "the other movable building shows its footprint";
    EXPECT_EQ(cursor->bar().currentKinds(),
              (std::vector<int>{MoveModeBar::Store, MoveModeBar::Rotate, MoveModeBar::Confirm}));
    EXPECT_TRUE(isGreen(footprintColour())) << text(footprintColour());

    // Onto the block: red, Confirm refused; beside it: green again.
    drag({3.0f, 3.0f}, {{3.0f, 3.0f}, {11.0f, 3.0f}});
    EXPECT_EQ(cursor->getPreviewEntity()->getPosition(), sg::Vec2(10.0f, 2.0f));
    EXPECT_TRUE(isRed(footprintColour())) << text(footprintColour());
    EXPECT_FALSE(barButton(MoveModeBar::Confirm)->isEnabled());
    drag({11.0f, 3.0f}, {{11.0f, 3.0f}, {7.0f, 9.0f}});
    EXPECT_EQ(cursor->getPreviewEntity()->getPosition(), sg::Vec2(6.0f, 8.0f));
    EXPECT_TRUE(isGreen(footprintColour())) << text(footprintColour());
    EXPECT_EQ(hall->getPosition(), sg::Vec2(2.0f, 2.0f)) << "nothing moves before the confirmation";

    tap(barButton(MoveModeBar::Rotate));
    const std::shared_ptr<TiledEntity> copy = cursor->getPreviewEntity();
    ASSERT_EQ(copy->getRotatedFootprint().width, 3.0f);
    const sg::Vec2 target = copy->getPosition();
    const float angle = copy->getAngle();
    ASSERT_TRUE(isGreen(footprintColour())) << text(footprintColour());

    tap(barButton(MoveModeBar::Confirm));
    EXPECT_EQ(hall->getPosition(), target);
    EXPECT_EQ(hall->getAngle(), angle);
    EXPECT_EQ(cursor->getPlaceable(), nullptr);
    EXPECT_TRUE(area->spriteOf(hall)->isVisible());
    EXPECT_EQ(occupantAt(static_cast<int>(target.x) + 2, static_cast<int>(target.y) + 1), hall);
    EXPECT_EQ(occupantAt(2, 2), nullptr) << "its old squares are free";
    EXPECT_TRUE(area->inDecorateMode()) << "move mode stays for the next building";
}

TEST_F(CampusEditingTest, StoringPutsTheBuildingInTheInventoryAndAbandoningAMoveRestoresIt)
{
    ZOPlaceable* hall = put("hall", 2.0f, 2.0f);
    ZOPlaceable* other = put("hall", 8.0f, 2.0f);

    // Abandoned after a move: back where it stood, its squares still its own.
    holdToMove({3.0f, 3.0f});
    ASSERT_EQ(cursor->getPlaceable(), hall);
    drag({3.0f, 3.0f}, {{3.0f, 3.0f}, {13.0f, 13.0f}});
    ASSERT_EQ(cursor->getPreviewEntity()->getPosition(), sg::Vec2(12.0f, 12.0f));
    cursor->cancel(true);
    EXPECT_EQ(cursor->getPlaceable(), nullptr);
    EXPECT_EQ(hall->getPosition(), sg::Vec2(2.0f, 2.0f));
    EXPECT_EQ(occupantAt(2, 2), hall);
    EXPECT_EQ(occupantAt(12, 12), nullptr);
    EXPECT_TRUE(area->spriteOf(hall)->isVisible());

    // Stored from move mode: into the inventory, off the campus, tracked as a building.
    area->setDecorateMode(false, nullptr, false, -1);
    holdToMove({9.0f, 3.0f});
    ASSERT_EQ(cursor->getPlaceable(), other);
    ASSERT_TRUE(barButton(MoveModeBar::Store)->isEnabled());
    env.events.clear();
    tap(barButton(MoveModeBar::Store));
    EXPECT_EQ(player->numPlaceablesWithId("hall"), 1);
    const auto& left = campus->getPlaceables();
    EXPECT_EQ(std::count(left.begin(), left.end(), static_cast<Placeable*>(other)), 0);
    EXPECT_EQ(occupantAt(8, 2), nullptr);
    EXPECT_EQ(cursor->getPlaceable(), nullptr);
    ASSERT_FALSE(env.events.empty());
    EXPECT_EQ(env.events.front().name, "storeItem");
    EXPECT_EQ(env.events.front().object, "hall");
}

TEST_F(CampusEditingTest, RepeatedPlacementBuysEachPieceAndStepsAlongTheLastMove)
{
    player->getWallet().earn(WalletPrice("regular", 10));
    ZOPlaceable* fence = ZOPlaceableManager::instance().newObjectForId("fence");
    fence->setCampus(campus);
    area->setDecorateMode(true, fence, true, 3);
    ASSERT_EQ(cursor->getPlaceable(), fence);
    const MoveModeBar::Layout* row = cursor->bar().layoutFor(3);
    ASSERT_EQ(cursor->bar().currentLayout(), row);
    EXPECT_EQ(barButton(MoveModeBar::Cancel), row->slots[0]) << "the placing buttons";
    EXPECT_EQ(barButton(MoveModeBar::Confirm), row->slots[2]);

    // The first piece where the finger put it; the next one waits one footprint along +x.
    cursor->moveTo(5.0f, 5.0f);
    tap(barButton(MoveModeBar::Confirm));
    EXPECT_EQ(occupantAt(4, 4), fence);
    EXPECT_EQ(dynamic_cast<Decoration*>(fence)->state(), Building::Built);
    ASSERT_NE(cursor->getPreviewEntity(), nullptr);
    EXPECT_EQ(cursor->getPreviewEntity()->getPosition(), sg::Vec2(5.0f, 4.0f));

    // Moved one footprint along +y instead: the third follows that step.
    cursor->moveTo(5.0f, 6.0f);
    tap(barButton(MoveModeBar::Confirm));
    ASSERT_NE(occupantAt(4, 5), nullptr);
    EXPECT_NE(occupantAt(4, 5), fence);
    ASSERT_NE(cursor->getPreviewEntity(), nullptr);
    EXPECT_EQ(cursor->getPreviewEntity()->getPosition(), sg::Vec2(4.0f, 6.0f));

    // The last of the count ends placing and move mode.
    tap(barButton(MoveModeBar::Confirm));
    EXPECT_NE(occupantAt(4, 6), nullptr);
    EXPECT_EQ(player->getWallet().getAmount("regular"), 7);
    EXPECT_EQ(campus->getPlaceablesWithClass("Decoration").size(), 3u);
    EXPECT_FALSE(area->inDecorateMode());
}

TEST_F(CampusEditingTest, RoadModePaintsAlongADragRefusesBlockedPiecesAndClearsMovableRoads)
{
    ZOPlaceable* block = put("block", 5.0f, 2.0f);
    put("road", 2.0f, 2.0f);
    ZOPlaceable* fixed = put("fixedroad", 12.0f, 12.0f);
    area->setDecorateMode(true, nullptr, false, -1);
    tap(cursor->roadModeOffButton());
    ASSERT_TRUE(area->isRoadMode());
    EXPECT_EQ(area->spriteOf(block)->getOpacity(), 128) << "buildings fade while roads are edited";
    EXPECT_TRUE(cursor->roadModeOnButton()->isVisible());

    // A drag from the road paints to the block, which refuses its square with the red marker.
    drag({2.5f, 2.5f}, {{3.5f, 2.5f}, {4.5f, 2.5f}, {5.5f, 2.5f}});
    EXPECT_EQ(occupantAt(3, 2)->getClassName(), "Road");
    EXPECT_EQ(occupantAt(4, 2)->getClassName(), "Road");
    EXPECT_EQ(occupantAt(5, 2), block);
    EXPECT_EQ(occupantAt(2, 2)->getClassName(), "Road") << "a drag never removes a road";
    ASSERT_EQ(cursor->invalidRoadHolder()->getParentNode(), area);
    ASSERT_EQ(cursor->invalidRoadView()->getChildNodesConst().size(), 1u);
    EXPECT_EQ(cursor->invalidRoadView()->getChildNodesConst()[0]->getColor(), sg::Color3B(180, 0, 0));
    EXPECT_FALSE(area->dragBegan({9.0f, 9.0f})) << "off a road the camera pans";

    // The confirmation clears the movable roads only.
    cursor->nukeButtonTapped();
    auto modal = std::dynamic_pointer_cast<ZOGenericModal>(ViewControllerManager::getInstance().getTopViewController());
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->modalName(), "ConfigConfirm");
    EXPECT_EQ(modal->title(), "GAME_CONFIRM_NUKE_ROADS_TITLE");
    modal->onButton(0);
    const Space::PlaceableList roads = campus->getPlaceablesWithClass("Road");
    EXPECT_EQ(roads, Space::PlaceableList{fixed});
    EXPECT_EQ(occupantAt(5, 2), block);

    // Leaving road mode takes the marker away and brings the buildings back.
    tap(cursor->roadModeOnButton());
    EXPECT_FALSE(area->isRoadMode());
    EXPECT_EQ(cursor->invalidRoadHolder()->getParentNode(), nullptr);
    EXPECT_EQ(area->spriteOf(block)->getOpacity(), 255);
}

TEST_F(CampusEditingTest, OutsideRoadModeTheConfirmationStoresEveryStorableBuilding)
{
    put("hall", 2.0f, 2.0f);
    put("hall", 8.0f, 2.0f);
    ZOPlaceable* block = put("block", 14.0f, 2.0f);
    ZOPlaceable* road = put("road", 2.0f, 10.0f);
    area->setDecorateMode(true, nullptr, false, -1);
    cursor->nukeButtonTapped();
    auto modal = std::dynamic_pointer_cast<ZOGenericModal>(ViewControllerManager::getInstance().getTopViewController());
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->title(), "GAME_CONFIRM_NUKE_DECOS_TITLE");
    EXPECT_EQ(modal->message(), "GAME_CONFIRM_NUKE_DECOS");
    modal->onButton(0);
    EXPECT_EQ(player->numPlaceablesWithId("hall"), 2);
    EXPECT_EQ(campus->getPlaceables(), (Space::PlaceableList{block, road}));
}

}  // namespace
}  // namespace CampusEdit
