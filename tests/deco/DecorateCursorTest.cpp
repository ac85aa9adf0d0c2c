// The decorate cursor over a real play area: footprint tiles and their colours, the marker,
// drags snapped to whole tiles, the edits end to end (placing and buying, moving and
// committing), the purchase outcome and the notes of other senders, cancel and the fatal
// requests; and the selection cursor's pick and back button.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "common/PlayEffect.h"
#include "core/Download/DownloadQueue.h"
#include "view/ModelTestSupport.h"
#include "deco/DecoPlayAreaNotes.h"
#include "deco/DecorateCursorNotes.h"
#include "deco/PlaySprite.h"
#include "deco/TargetRequester.h"
#include "math/AABB.h"
#include "math/Ray.h"
#include "view/Sprite.h"
#include "view/ViewLayerNotes.h"
#include "CursorFixture.h"

namespace {

using namespace Vrn;
using namespace DecoTest;

auto& nc() { return Notif::NC<Notif::Generic>::instance(); }

bool contains(const std::vector<std::string>& log, const std::string& entry)
{
    return std::find(log.begin(), log.end(), entry) != log.end();
}

::testing::AssertionResult sameVec3(const sg::Vec3& a, const sg::Vec3& b)
{
    if (a.x == b.x && a.y == b.y && a.z == b.z) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

std::vector<std::string> effects(const NoteCounter<PlayEffect>& counter)
{
    std::vector<std::string> names;
    for (const PlayEffect& e : counter.notes) names.push_back(e.m_name);
    return names;
}

// --- Footprint, colours and marker -------------------------------------------------------------

TEST_F(CursorTest, FootprintTilesAreLaidOutBackwardsFromTheFarCorner)
{
    makeArea();
    struct Tile {
        float keyX, keyY;
        float width;  // which image: 10 footbox, 12 corner, 14 edge, 16 middle
        float angle;
    };
    struct Case {
        sg::Size footprint;
        std::vector<Tile> tiles;
    } cases[] = {
        {{1, 1}, {{0, 0, 10, 0}}},
        // Column i, row j answer to (w - 1 - i, h - 1 - j).
        {{3, 2},
         {{2, 1, 12, 0}, {0, 1, 12, 90}, {2, 0, 12, -90}, {0, 0, 12, 180}, {1, 1, 14, 0}, {1, 0, 14, 180}}},
        {{3, 3}, {{1, 1, 16, 0}, {2, 1, 14, -90}, {0, 1, 14, 90}}},
    };
    for (const Case& c : cases) {
        Block* block = add("b", {2, 2}, c.footprint);
        area->setDecorateMode(true, block, false, -1);
        const auto& tiles = cursor().getFootprintTiles();
        EXPECT_EQ(tiles.size(), static_cast<size_t>(c.footprint.width * c.footprint.height));
        for (const Tile& t : c.tiles) {
            const auto it = tiles.find({t.keyX, t.keyY});
            ASSERT_NE(it, tiles.end()) << t.keyX << "," << t.keyY;
            EXPECT_EQ(it->second->getContentSize().width, t.width) << t.keyX << "," << t.keyY;
            EXPECT_EQ(it->second->getRotation3D().x, 90.0f);
            EXPECT_EQ(it->second->getRotation3D().y, t.angle) << t.keyX << "," << t.keyY;
        }
        area->setDecorateMode(false, nullptr, false, -1);
        space->removePlaceable(block);
    }

    // Tile size 200: a 2 x 1 footprint has column 0 at x -100 under (1, 0), column 1 at -300.
    Block* wide = add("wide", {2, 2}, {2, 1});
    area->setDecorateMode(true, wide, false, -1);
    const auto& tiles = cursor().getFootprintTiles();
    EXPECT_TRUE(sameVec3(tiles.at({1.0f, 0.0f})->getPosition3D(), sg::Vec3(-100.0f, 0.0f, -100.0f)));
    EXPECT_TRUE(sameVec3(tiles.at({0.0f, 0.0f})->getPosition3D(), sg::Vec3(-300.0f, 0.0f, -100.0f)));
    // The holder stands on the far corner, half a unit up; the preview draws above everything.
    sg::Vec3 expected = playSpaceTo3D({4.0f, 3.0f}, 0.0f);
    expected.y = 0.5f;
    EXPECT_TRUE(sameVec3(cursor().getRoot()->getPosition3D(), expected));
    EXPECT_EQ(cursor().getRoot()->getParentNode(), area);
    EXPECT_EQ(cursor().getPreviewSprite()->getLocalOrder(), 2147483647);
    EXPECT_EQ(cursor().getPreviewSprite()->getOpacity(), 200);
    EXPECT_NE(cursor().getPreviewSprite()->getEntity(), wide);
    // The placeable's own sprite hides during the edit and comes back after it.
    EXPECT_FALSE(area->findNodeForEntity(wide, true)->isVisible());
    area->setDecorateMode(false, nullptr, false, -1);
    EXPECT_TRUE(area->findNodeForEntity(wide, true)->isVisible());
    EXPECT_EQ(cursor().getRoot()->getParentNode(), nullptr);
    EXPECT_EQ(cursor().getPreviewSprite(), nullptr);
}

TEST_F(CursorTest, SquaresAreColouredFreeBlockedOrClearable)
{
    makeArea();
    Block* rock = add("rock", {5, 5});
    rock->clearable = true;
    add("wall", {6, 5});
    Block* mover = add("mover", {0, 0}, {2, 1});
    area->setDecorateMode(true, mover, false, -1);

    const sg::Color3B green(0, 255, 0), red(255, 0, 0), yellow(255, 255, 0), white(255, 255, 255);
    struct Case {
        float x;  // the preview's position on row 5
        sg::Color3B left, right;
        sg::Color3B marker;
        bool okEnabled;
        bool clearable;
    } cases[] = {
        {8, green, green, white, true, false},
        {4, green, yellow, white, true, true},
        {6, red, green, red, false, false},
        // Blocked and clearable together: red marker, OK still enabled, nothing to clear.
        {5, yellow, red, red, true, false},
    };
    for (const Case& c : cases) {
        cursor().placeAt({c.x + 2.0f, 6.0f});
        const auto& tiles = cursor().getFootprintTiles();
        EXPECT_EQ(tiles.at({0.0f, 0.0f})->getColor(), c.left) << c.x;
        EXPECT_EQ(tiles.at({1.0f, 0.0f})->getColor(), c.right) << c.x;
        EXPECT_EQ(tiles.at({0.0f, 0.0f})->getOpacity(), 255);
        EXPECT_EQ(cursor().getMarker()->getColor(), c.marker) << c.x;
        EXPECT_EQ(button("okButton")->isEnabled(), c.okEnabled) << c.x;
        EXPECT_EQ(cursor().hasClearableTile(), c.clearable) << c.x;
    }

    // One colour for every square from the placement test; the marker stays white.
    cursor().setPerTileCheck(false);
    mover->valid = [](TiledEntity*) { return false; };
    cursor().placeAt({10.0f, 6.0f});
    for (const auto& [offset, tile] : cursor().getFootprintTiles()) EXPECT_EQ(tile->getColor(), red);
    EXPECT_EQ(cursor().getMarker()->getColor(), white);
    EXPECT_FALSE(button("okButton")->isEnabled());
}

TEST_F(CursorTest, MarkerGrowsBeyondAFourSquareSide)
{
    makeArea();
    const struct {
        sg::Size footprint;
        float scale;
    } cases[] = {{{1, 1}, 1.0f}, {{4, 2}, 1.0f}, {{6, 2}, 1.5f}, {{2, 8}, 2.0f}};
    for (const auto& c : cases) {
        Block* block = add("b", {1, 1}, c.footprint);
        area->setDecorateMode(true, block, false, -1);
        EXPECT_FLOAT_EQ(cursor().getMarker()->getUniformScale(), c.scale);
        area->setDecorateMode(false, nullptr, false, -1);
        space->removePlaceable(block);
    }
}

// --- Following the finger ----------------------------------------------------------------------

TEST_F(CursorTest, DragPointsSnapToWholeTilesAndDragsStartNearThePreview)
{
    makeArea();
    Block* hut = add("hut", {2, 2});
    area->setDecorateMode(true, hut, false, -1);
    const struct {
        sg::Vec2 point, corner;
    } cases[] = {
        {{2.5f, 2.49f}, {3.0f, 2.0f}},
        {{-2.5f, -0.4f}, {-3.0f, 0.0f}},
        {{5.0f, 6.5f}, {5.0f, 7.0f}},
    };
    for (const auto& c : cases) {
        area->dragMoved(c.point, sg::Ray());
        EXPECT_TRUE(viewtest::samePoint(farCorner(), c.corner.x, c.corner.y)) << c.point.x << "," << c.point.y;
    }

    // The preview is dragged from within 2.1 tiles of its centre at zoom 1, 1.05 at zoom 2.
    area->dragMoved({3.0f, 3.0f}, sg::Ray());
    EXPECT_TRUE(area->dragBegan({4.5f, 2.5f}));
    EXPECT_FALSE(area->dragBegan({4.75f, 2.5f}));
    area->setUniformScale(2.0f);
    EXPECT_TRUE(area->dragBegan({3.5f, 2.5f}));
    EXPECT_FALSE(area->dragBegan({3.75f, 2.5f}));

    // A placeable that may not move ignores drags.
    hut->setMovable(false);
    area->dragMoved({8.0f, 8.0f}, sg::Ray());
    area->dragEnded({8.0f, 8.0f}, sg::Ray());
    EXPECT_TRUE(viewtest::samePoint(farCorner(), 3.0f, 3.0f));
}

TEST_F(CursorTest, DropsOffThePlanArePulledBackOnlyWithSnapBack)
{
    makeArea();
    Block* hut = add("hut", {2, 2});
    area->setDecorateMode(true, hut, false, -1);
    area->dragEnded({-3.0f, -3.0f}, sg::Ray());
    EXPECT_TRUE(viewtest::samePoint(cursor().getPreviewEntity()->getPosition(), 2.0f, 2.0f));
    EXPECT_TRUE(cursor().isPositionValid());
    // The end point off the plan but the position on it: the preview stays.
    area->dragEnded({10.0f, 10.0f}, sg::Ray());
    EXPECT_TRUE(viewtest::samePoint(cursor().getPreviewEntity()->getPosition(), 9.0f, 9.0f));
    EXPECT_TRUE(cursor().isPositionValid());

    cursor().setSnapBackOffPlan(false);
    area->dragEnded({-3.0f, -3.0f}, sg::Ray());
    EXPECT_TRUE(viewtest::samePoint(cursor().getPreviewEntity()->getPosition(), -4.0f, -4.0f));
    EXPECT_FALSE(cursor().isPositionValid());
}

TEST_F(CursorTest, LiveMoveFollowsValidStepsAndTheFloorPlanChangesAtTheEnd)
{
    makeArea();
    add("wall", {6, 6});
    Block* hut = add("hut", {2, 2});
    area->setDecorateMode(false, nullptr, false, -1);
    cursor().setLiveMove(true);
    area->setDecorateMode(true, hut, false, -1);

    area->dragMoved({5.0f, 5.0f}, sg::Ray());
    EXPECT_TRUE(viewtest::samePoint(hut->getPosition(), 4.0f, 4.0f));
    EXPECT_EQ(space->getFloorPlan()->getOccupant(2, 2), hut);
    area->dragMoved({7.0f, 7.0f}, sg::Ray());  // onto the wall: the placeable stays
    EXPECT_TRUE(viewtest::samePoint(hut->getPosition(), 4.0f, 4.0f));
    area->dragEnded({7.0f, 7.0f}, sg::Ray());  // ends there: the preview comes back
    EXPECT_TRUE(viewtest::samePoint(cursor().getPreviewEntity()->getPosition(), 4.0f, 4.0f));

    EXPECT_TRUE(cursor().tryEndEditing());
    EXPECT_EQ(space->getFloorPlan()->getOccupant(4, 4), hut);
    EXPECT_EQ(space->getFloorPlan()->getOccupant(2, 2), nullptr);
}

// --- Placing and buying ------------------------------------------------------------------------

TEST_F(CursorTest, PlaceAndBuyEndToEnd)
{
    makeArea();
    NoteCounter<PlayEffect> sounds;
    Block* hut = fresh("hut", {2, 2});
    area->setDecorateMode(true, hut, true, 1);

    // A new placeable starts with its far corner under the centre of the screen.
    const sg::Vec2 centre = DecoPlayArea::centreTileOf(area);
    EXPECT_TRUE(viewtest::samePoint(farCorner(), std::round(centre.x), std::round(centre.y)));
    EXPECT_EQ(cursor().getContextName(), "decorateSelect");
    EXPECT_TRUE(button("cancelButton")->isVisible());
    EXPECT_TRUE(button("okButton")->isVisible());
    EXPECT_FALSE(button("sellButton")->isVisible());
    EXPECT_FALSE(button("inventoryButton")->isVisible());

    // Dragged to (3, 3)..(5, 5) and confirmed: the space is asked to buy it there.
    const sg::Vec2 grip = cursor().getPreviewEntity()->getCenter();
    ASSERT_TRUE(area->dragBegan(grip));
    area->dragMoved({4.0f, 4.0f}, sg::Ray());
    area->dragEnded({5.0f, 5.0f}, sg::Ray());
    ASSERT_TRUE(cursor().isPositionValid());
    press("okButton");
    ASSERT_EQ(space->purchases, (std::vector<Placeable*>{hut}));
    EXPECT_TRUE(viewtest::samePoint(hut->getPosition(), 3.0f, 3.0f));
    EXPECT_FALSE(cursor().isPlacingNew());
    EXPECT_TRUE(area->isDecorateMode());

    // The game's purchase adds it and reports: selected, decorate mode off, the edit torn down.
    NoteCounter<ViewChangedNote> views;
    ViewControllerManager::getInstance().setQueuePaused(true);
    space->addPlaceable(hut);
    nc().post(EntityBoughtNote{true});
    EXPECT_TRUE(contains(log, "select:hut"));
    EXPECT_FALSE(contains(log, "deleted:hut"));
    EXPECT_GE(views.count, 1);
    EXPECT_FALSE(ViewControllerManager::getInstance().isQueuePaused());
    EXPECT_FALSE(area->isDecorateMode());
    EXPECT_EQ(cursor().getPreviewEntity(), nullptr);
    EXPECT_EQ(cursor().getPlaceable(), nullptr);
    EXPECT_EQ(space->getFloorPlan()->getOccupant(4, 4), hut);
    EXPECT_EQ(effects(sounds), (std::vector<std::string>{"cancelTapped"}));
}

TEST_F(CursorTest, PlacementModeTwoStartsWhereThePlaceableStandsAndPans)
{
    makeArea();
    NoteCounter<PanToPosNote> pans;
    Block* hut = fresh("hut");
    hut->setPosition({6.0f, 7.0f});
    cursor().setPlacementMode(2);
    area->setDecorateMode(true, hut, true, 1);
    EXPECT_TRUE(viewtest::samePoint(cursor().getPreviewEntity()->getPosition(), 6.0f, 7.0f));
    ASSERT_EQ(pans.count, 1);
    const sg::Vec2 world = IsoMath::tileToWorld(sg::Vec2(6.0f, 7.0f));
    EXPECT_TRUE(viewtest::samePoint(pans.notes[0].position, world.x, world.y));
    area->setDecorateMode(false, nullptr, false, -1);
    EXPECT_TRUE(contains(log, "deleted:hut"));

    // Mode 1 acts as 2 unless the player's tutorial query answers true (the test player's: false).
    Block* shed = fresh("shed");
    shed->setPosition({1.0f, 1.0f});
    cursor().setPlacementMode(1);
    area->setDecorateMode(true, shed, true, 1);
    EXPECT_TRUE(viewtest::samePoint(cursor().getPreviewEntity()->getPosition(), 1.0f, 1.0f));
    EXPECT_EQ(pans.count, 2);
}

TEST_F(CursorTest, MultiPlaceBuysUntilTheCountRunsOut)
{
    makeArea();
    const struct {
        int64_t count;
        size_t purchases;
    } cases[] = {{3, 3}, {1, 1}, {0, 1}};
    for (const auto& c : cases) {
        space->purchases.clear();
        Block* bench = fresh("bench");
        bench->setMultiPlace(true);
        area->setDecorateMode(true, bench, true, c.count);
        area->dragEnded({9.0f, 9.0f}, sg::Ray());
        for (size_t n = 0; n < 5 && area->isDecorateMode(); ++n) {
            ASSERT_TRUE(cursor().isPositionValid()) << c.count << " copy " << n;
            cursor().finishDecorating();
            ASSERT_EQ(space->purchases.size(), n + 1);
            space->addPlaceable(space->purchases.back());
            nc().post(EntityBoughtNote{true});
        }
        EXPECT_EQ(space->purchases.size(), c.purchases) << c.count;
        EXPECT_FALSE(area->isDecorateMode());
        for (Placeable* p : std::vector<Placeable*>(space->getPlaceables())) space->removePlaceable(p);
    }

    // No limit: copies until the player cancels; the copy being placed then goes.
    const int before = Block::alive;
    Block* lamp = fresh("lamp");
    lamp->setMultiPlace(true);
    area->setDecorateMode(true, lamp, true, -1);
    area->dragEnded({9.0f, 9.0f}, sg::Ray());
    for (int n = 0; n < 4; ++n) {
        cursor().finishDecorating();
        space->addPlaceable(space->purchases.back());
        nc().post(EntityBoughtNote{true});
    }
    EXPECT_TRUE(area->isDecorateMode());
    EXPECT_TRUE(cursor().isPlacingNew());
    press("cancelButton");
    EXPECT_FALSE(area->isDecorateMode());
    EXPECT_EQ(space->getPlaceables().size(), 4u);
    EXPECT_EQ(Block::alive, before + 4);
}

TEST_F(CursorTest, OkOnABadPlaceOrOverClearableSquaresAsksFirst)
{
    makeArea();
    Block* rock = add("rock", {5, 5});
    rock->clearable = true;
    NoteCounter<DecoInvalidPlaceConfirmNote> refused;
    NoteCounter<ConfirmClearableNote> clear;
    Block* hut = fresh("hut");
    area->setDecorateMode(true, hut, true, 1);

    // Over the rock: the game is asked to clear it; nothing happens until it agrees.
    area->dragEnded({6.0f, 6.0f}, sg::Ray());
    press("okButton");
    ASSERT_EQ(clear.count, 1);
    EXPECT_EQ(clear.notes[0].preview, cursor().getPreviewEntity());
    EXPECT_TRUE(space->purchases.empty());
    // It agrees and the rock is gone: the placement goes ahead.
    space->removePlaceable(rock);
    clear.notes[0].apply();
    EXPECT_EQ(space->purchases, (std::vector<Placeable*>{hut}));
    EXPECT_EQ(refused.count, 0);
    // The game completes the purchase: the space holds the hut from here.
    space->addPlaceable(hut);
    nc().post(EntityBoughtNote{true});
    area->setDecorateMode(false, nullptr, false, -1);

    // On a place the placement test refuses: the refusal note, the edit stays open.
    Block* shed = fresh("shed");
    shed->valid = [](TiledEntity*) { return false; };
    shed->setPosition({1.0f, 1.0f});
    area->setDecorateMode(true, shed, true, 1);
    area->dragEnded({3.0f, 3.0f}, sg::Ray());
    cursor().finishDecorating();
    EXPECT_EQ(refused.count, 1);
    EXPECT_TRUE(viewtest::samePoint(shed->getPosition(), 1.0f, 1.0f));
    EXPECT_EQ(cursor().getPlaceable(), shed);
    EXPECT_EQ(space->purchases.size(), 1u);
}

// --- The purchase's outcome --------------------------------------------------------------------

TEST_F(CursorTest, OnlyTheAwaitedPurchaseCountsAndPlaceablesOfTheSpaceStay)
{
    makeArea();
    Block* hut = add("hut", {2, 2});
    area->setDecorateMode(true, hut, false, -1);
    // Someone else's purchase, failed or not, while a placeable of the space is moved.
    nc().post(EntityBoughtNote{false});
    nc().post(EntityBoughtNote{true});
    EXPECT_FALSE(contains(log, "deleted:hut"));
    EXPECT_EQ(cursor().getPlaceable(), hut);
    EXPECT_TRUE(area->isDecorateMode());
    EXPECT_EQ(cursor().getContextName(), "decorateSelect");
    area->setDecorateMode(false, nullptr, false, -1);

    // The cursor's own purchase fails: the new placeable goes and decorate mode ends.
    Block* shed = fresh("shed");
    area->setDecorateMode(true, shed, true, 1);
    area->dragEnded({8.0f, 8.0f}, sg::Ray());
    cursor().finishDecorating();
    ASSERT_EQ(space->purchases, (std::vector<Placeable*>{shed}));
    nc().post(EntityBoughtNote{false});
    EXPECT_TRUE(contains(log, "deleted:shed"));
    EXPECT_FALSE(area->isDecorateMode());
    EXPECT_EQ(cursor().getPlaceable(), nullptr);

    // A failure reported for a placeable the game put into the space anyway leaves it there.
    Block* barn = fresh("barn");
    area->setDecorateMode(true, barn, true, 1);
    area->dragEnded({8.0f, 8.0f}, sg::Ray());
    cursor().finishDecorating();
    space->addPlaceable(barn);
    nc().post(EntityBoughtNote{false});
    EXPECT_FALSE(contains(log, "deleted:barn"));
    EXPECT_EQ(space->getPlaceables().back(), barn);
    // Nothing awaited any more: later notes change nothing.
    nc().post(EntityBoughtNote{false});
    EXPECT_FALSE(contains(log, "deleted:barn"));

    // Decorate mode left while a purchase runs, then another edit: the late failure frees the
    // unbought placeable and leaves the new edit alone.
    Block* mill = fresh("mill");
    area->setDecorateMode(true, mill, true, 1);
    area->dragEnded({5.0f, 9.0f}, sg::Ray());
    cursor().finishDecorating();
    area->setDecorateMode(false, nullptr, false, -1);
    area->setDecorateMode(true, hut, false, -1);
    nc().post(EntityBoughtNote{false});
    EXPECT_TRUE(contains(log, "deleted:mill"));
    EXPECT_EQ(cursor().getPlaceable(), hut);
    EXPECT_TRUE(area->isDecorateMode());
}

TEST_F(CursorTest, CancelDeletesANewPlaceableAndLeavesDecorateMode)
{
    makeArea();
    NoteCounter<DecoPlayAreaDoneNote> done;
    NoteCounter<PlayEffect> sounds;
    Block* hut = fresh("hut");
    area->setDecorateMode(true, hut, true, 1);
    press("cancelButton");
    EXPECT_TRUE(contains(log, "deleted:hut"));
    EXPECT_EQ(done.count, 1);
    EXPECT_TRUE(contains(effects(sounds), "cancelTapped"));
    EXPECT_FALSE(area->isDecorateMode());
    EXPECT_EQ(cursor().getRoot()->getParentNode(), nullptr);
}

// --- Moving ------------------------------------------------------------------------------------

TEST_F(CursorTest, MoveAndCommitEndToEnd)
{
    makeArea();
    Block* hut = add("hut", {1, 1}, {2, 1});
    NoteCounter<PlaceableMovedNote> moves;
    NoteCounter<PlayEffect> sounds;
    area->setDecorateMode(true, hut, false, -1);
    EXPECT_TRUE(button("sellButton")->isVisible());
    EXPECT_TRUE(button("inventoryButton")->isVisible());
    EXPECT_TRUE(button("rotateButton")->isVisible());

    // The floor plan keeps the old squares while the preview moves.
    area->dragMoved({6.0f, 6.0f}, sg::Ray());
    area->dragEnded({6.0f, 6.0f}, sg::Ray());
    EXPECT_TRUE(viewtest::samePoint(hut->getPosition(), 1.0f, 1.0f));
    EXPECT_EQ(space->getFloorPlan()->getOccupant(1, 1), hut);
    press("okButton");
    EXPECT_TRUE(viewtest::samePoint(hut->getPosition(), 4.0f, 5.0f));
    EXPECT_EQ(space->getFloorPlan()->getOccupant(4, 5), hut);
    EXPECT_EQ(space->getFloorPlan()->getOccupant(1, 1), nullptr);
    EXPECT_EQ(moves.count, 1);
    EXPECT_EQ(effects(sounds), (std::vector<std::string>{"confirmTapped"}));
    EXPECT_TRUE(area->isDecorateMode());
    EXPECT_TRUE(cursor().isEditEnded());

    // Away and back to the same place, angle and footprint: no move is committed.
    cursor().beginMoving(hut, area->findNodeForEntity(hut, true));
    area->dragMoved({9.0f, 9.0f}, sg::Ray());
    area->dragEnded({6.0f, 6.0f}, sg::Ray());
    cursor().finishDecorating();
    EXPECT_EQ(moves.count, 1);

    // Turned: the preview turns, the placeable only on OK.
    cursor().beginMoving(hut, area->findNodeForEntity(hut, true));
    press("rotateButton");
    EXPECT_EQ(cursor().getPreviewEntity()->getRotatedFootprint().width, 1.0f);
    EXPECT_EQ(cursor().getPreviewEntity()->getRotatedFootprint().height, 2.0f);
    EXPECT_EQ(cursor().getFootprintTiles().count({0.0f, 1.0f}), 1u);
    EXPECT_EQ(hut->getAngle(), 0.0f);
    press("okButton");
    EXPECT_EQ(hut->getAngle(), 90.0f);
    EXPECT_EQ(moves.count, 2);

    // A tap elsewhere ends the edit too.
    cursor().beginMoving(hut, area->findNodeForEntity(hut, true));
    area->dragEnded({3.0f, 3.0f}, sg::Ray());
    area->tapEnded({9.5f, 9.5f}, sg::Ray(sg::Vec3(0.0f, 1000.0f, 0.0f), sg::Vec3(0.0f, 1.0f, 0.0f)));
    EXPECT_EQ(cursor().getPlaceable(), nullptr);
    EXPECT_TRUE(viewtest::samePoint(hut->getPosition(), 2.0f, 1.0f));
    EXPECT_EQ(moves.count, 3);
}

TEST_F(CursorTest, SellAndStoreGoToTheSpace)
{
    makeArea();
    Block* hut = add("hut", {1, 1});
    area->setDecorateMode(true, hut, false, -1);
    press("sellButton");
    EXPECT_EQ(space->sold, (std::vector<Placeable*>{hut}));
    EXPECT_EQ(cursor().getPlaceable(), nullptr);

    // A refused store keeps the edit open and offers Done; an accepted one ends it.
    cursor().setCloseAfterEdit(true);
    cursor().beginMoving(hut, area->findNodeForEntity(hut, true));
    space->storeAnswer = false;
    press("inventoryButton");
    EXPECT_EQ(cursor().getPlaceable(), hut);
    EXPECT_TRUE(button("doneButton")->isVisible());
    EXPECT_FALSE(button("cancelButton")->isVisible());
    space->storeAnswer = true;
    press("inventoryButton");
    EXPECT_EQ(space->stored, (std::vector<Placeable*>{hut, hut}));
    EXPECT_EQ(cursor().getPlaceable(), nullptr);
    // The stored placeable's sprite is not shown again.
    EXPECT_FALSE(area->findNodeForEntity(hut, true)->isVisible());
}

TEST_F(CursorTest, RequestsThatCannotBeMetAreFatal)
{
    makeArea();
    EXPECT_FATAL(cursor().rotateEntity(), "Tried to rotate a NULL entity");
    Block* hut = fresh("hut");
    area->setDecorateMode(true, hut, true, 1);
    EXPECT_FATAL(cursor().sellEntity(), "Can't sell unowned item");
    EXPECT_FATAL(cursor().storeEntity(), "Can't store unowned item");

    // A layout without an OK button; one with only the OK-and-close button will do.
    writeLayout("ui_hud_decorate.json", decorateLayout({"sellButton", "cancelButton", "inventoryButton"}));
    EXPECT_FATAL(cursor().createUI(View::create()), "no valid OK Button");
    writeLayout("ui_hud_decorate.json", decorateLayout({"sellButton", "cancelButton", "okAndCloseButton"}));
    View* other = View::create();
    cursor().createUI(other);
    auto* okAndClose = AugmentedNode::findChild<Button>(other, "okAndCloseButton");
    ASSERT_NE(okAndClose, nullptr);
    cursor().updateButtons();
    EXPECT_TRUE(okAndClose->isVisible());
}

TEST_F(CursorTest, MovingIsIgnoredForAPlaceableThatCanDoNothing)
{
    makeArea();
    Block* statue = add("statue", {1, 1});
    statue->setMovable(false);
    statue->setCanSell(false);
    statue->setRotationCount(1);
    area->setDecorateMode(true, statue, false, -1);
    EXPECT_EQ(cursor().getPlaceable(), nullptr);
    EXPECT_EQ(cursor().getPreviewEntity(), nullptr);
}

TEST_F(CursorTest, FootprintGapMeasuresTheSpaceBetweenRectangles)
{
    makeArea();
    const struct {
        sg::Vec2 a;
        sg::Size sa;
        sg::Vec2 b;
        sg::Size sb;
        float gap;
    } cases[] = {
        {{0, 0}, {2, 2}, {2, 0}, {1, 1}, 0.0f},  // sharing an edge
        {{0, 0}, {2, 2}, {1, 1}, {3, 3}, 0.0f},  // overlapping
        {{0, 0}, {2, 2}, {5, 0}, {1, 1}, 3.0f},
        {{0, 4}, {1, 1}, {0, 0}, {1, 2}, 2.0f},
        {{0, 0}, {1, 1}, {4, 5}, {1, 1}, 5.0f},  // corner to corner
    };
    for (const auto& c : cases) {
        Tile a, b;
        a.setPositionAndFootprint(c.a, c.sa);
        b.setPositionAndFootprint(c.b, c.sb);
        EXPECT_FLOAT_EQ(cursor().footprintGap(a, b), c.gap);
        EXPECT_FLOAT_EQ(cursor().footprintGap(b, a), c.gap);
    }
}

// --- Selection ---------------------------------------------------------------------------------

class Requester : public TargetRequester {
public:
    explicit Requester(DecoPlayArea*& area) : area(area) {}
    void targetChosen(Placeable* p) override { calls.push_back("chosen:" + p->getId()); }
    void targetCancelled() override
    {
        calls.push_back(area->isTargetMode() ? "cancelled in target mode" : "cancelled after");
    }
    DecoPlayArea*& area;
    std::vector<std::string> calls;
};

TEST_F(CursorTest, SelectionPicksACandidateOnceOrIsCancelledByBack)
{
    makeArea();
    Block* hut = add("hut", {0, 0});
    Block* well = add("well", {4, 0});
    static_cast<BoxSprite*>(area->findNodeForEntity(hut, true))->box = sg::AABB({0, 0, 0}, {1, 1, 1});
    static_cast<BoxSprite*>(area->findNodeForEntity(well, true))->box = sg::AABB({4, 0, 0}, {5, 1, 1});
    const sg::Ray onHut(sg::Vec3(0.5f, 0.5f, 10.0f), sg::Vec3(0.0f, 0.0f, -1.0f));
    const sg::Ray onWell(sg::Vec3(4.5f, 0.5f, 10.0f), sg::Vec3(0.0f, 0.0f, -1.0f));
    SelectionCursor& selection = *area->getSelectionCursor();
    View* overlay = selection.getUI();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_TRUE(button("backButton")->isVisible());

    // The well listed twice is chosen once; a tap on the hut does nothing.
    Requester requester(area);
    nc().post(TargetNeededNotification{&requester, {well, well}});
    EXPECT_TRUE(overlay->isVisible());
    area->tapEnded({0.5f, 0.5f}, onHut);
    EXPECT_TRUE(requester.calls.empty());
    EXPECT_TRUE(area->isTargetMode());
    area->tapEnded({4.5f, 0.5f}, onWell);
    area->tapEnded({4.5f, 0.5f}, onWell);
    EXPECT_EQ(requester.calls, (std::vector<std::string>{"chosen:well"}));
    EXPECT_FALSE(area->isTargetMode());
    EXPECT_FALSE(overlay->isVisible());

    // With no candidates only back ends the pick; the requester hears it first.
    requester.calls.clear();
    nc().post(TargetNeededNotification{&requester, {}});
    area->tapEnded({4.5f, 0.5f}, onWell);
    EXPECT_TRUE(requester.calls.empty());
    press("backButton");
    EXPECT_EQ(requester.calls, (std::vector<std::string>{"cancelled in target mode"}));
    EXPECT_FALSE(area->isTargetMode());
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(CursorTest, ALayoutStillDownloadingIsWiredWhenItArrives)
{
    // Not cached when the controls are built: the view asks the download queue for it (the
    // binary's content server has no such file) and is built from the cache when the request
    // ends, by which time the file is there.
    modeltest::loopbackServer();
    Vrn::FileCacheManager::getInstance().removeFile("ui_hud_decorate.json");
    Vrn::JsonCache::registry().erase("ui_hud_decorate.json");
    makeArea();
    EXPECT_EQ(button("okButton"), nullptr);
    writeLayout("ui_hud_decorate.json", decorateLayout({"sellButton", "cancelButton", "okButton"}));
    for (int i = 0; i < 1000 && !button("okButton"); ++i) {
        Download::detail::getQueue().step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_NE(button("okButton"), nullptr);
    // Wired: OK on a moved placeable commits the move.
    Block* hut = add("hut", {1, 1});
    area->setDecorateMode(true, hut, false, -1);
    area->dragEnded({5.0f, 5.0f}, sg::Ray());
    press("okButton");
    EXPECT_TRUE(viewtest::samePoint(hut->getPosition(), 4.0f, 4.0f));
}

// --- Options -----------------------------------------------------------------------------------

// A play area that takes the cursor's refreshes.
class RefreshArea : public DecoPlayArea {
public:
    using DecoPlayArea::DecoPlayArea;
    void onDecorateCursorRefresh(std::shared_ptr<TiledEntity> preview, Placeable* placeable) override
    {
        refreshes.emplace_back(preview.get(), placeable);
    }
    std::vector<std::pair<TiledEntity*, Placeable*>> refreshes;
};

TEST_F(CursorTest, OptionsOfTheCursor)
{
    RefreshArea& view = makeArea<RefreshArea>();
    Block* hut = add("hut", {1, 1}, {2, 3});

    // Refreshes reach the play area while asked for.
    cursor().setNotifyPlayArea(true);
    view.setDecorateMode(true, hut, false, -1);
    ASSERT_FALSE(view.refreshes.empty());
    EXPECT_EQ(view.refreshes.back().first, cursor().getPreviewEntity().get());
    EXPECT_EQ(view.refreshes.back().second, hut);
    cursor().setNotifyPlayArea(false);

    // Flat tiles stand in for footprint and marker, built once and tinted on each step.
    cursor().setFlatFootprint(true);
    cursor().refresh();
    std::vector<Sprite*> flat;
    for (sg::Node* child : cursor().getRoot()->getChildNodesConst())
        if (auto* sprite = dynamic_cast<Sprite*>(child); sprite && sprite != cursor().getMarker()) flat.push_back(sprite);
    ASSERT_EQ(flat.size(), 6u);
    EXPECT_EQ(flat[0]->getContentSize().width, 18.0f);
    EXPECT_EQ(flat[0]->getColor(), sg::Color3B(0, 255, 0));
    EXPECT_FALSE(cursor().getMarker()->isVisible());
    hut->valid = [](TiledEntity*) { return false; };
    cursor().placeAt({7.0f, 7.0f});
    EXPECT_EQ(cursor().getRoot()->getChildCount(), 8u);
    EXPECT_EQ(flat[5]->getColor(), sg::Color3B(255, 0, 0));
    view.setDecorateMode(false, nullptr, false, -1);
    EXPECT_EQ(cursor().getRoot()->getChildCount(), 2u);
    EXPECT_TRUE(cursor().getMarker()->isVisible());
    cursor().setFlatFootprint(false);
    hut->valid = nullptr;

    // A placement callback takes the next placed placeable instead of the purchase, once.
    std::vector<Placeable*> placed;
    cursor().setOnPlaced([&placed](Placeable* p) { placed.push_back(p); });
    Block* shed = fresh("shed");
    view.setDecorateMode(true, shed, true, 1);
    view.dragEnded({9.0f, 9.0f}, sg::Ray());
    cursor().finishDecorating();
    EXPECT_EQ(placed, (std::vector<Placeable*>{shed}));
    EXPECT_TRUE(space->purchases.empty());
    space->addPlaceable(shed);
    view.setDecorateMode(false, nullptr, false, -1);

    // OK-and-close applies and leaves decorate mode; the menu sign and close button follow.
    view.setDecorateMode(true, hut, false, -1);
    view.dragEnded({6.0f, 9.0f}, sg::Ray());
    cursor().close();
    EXPECT_FALSE(view.isDecorateMode());
    EXPECT_TRUE(viewtest::samePoint(hut->getPosition(), 4.0f, 6.0f));
    cursor().setMenuSignVisible(false);
    cursor().setCloseButtonVisible(false);
    EXPECT_FALSE(AugmentedNode::findChild<Sprite>(hud, "menu sign")->isVisible());
    EXPECT_FALSE(button("closeDecorateButton")->isVisible());
}

}  // namespace
