// The campus play area's hit tests, entity lookup and taps: what a touch selects, in which order,
// and the press-and-hold indicator of a pressed building.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "2d/ActionInterval.h"
#include "DialogNotes.h"
#include "District.h"
#include "HoldIndicator.h"
#include "TapAreaFixture.h"
#include "model/ModelFixtures.h"

namespace TapTest {
namespace {

using namespace Vrn;

constexpr float kLargest = 3.4028235e38f;

// A ray along -z (slope angle -90: scored by the ray distance) from z = 10 at (x, y).
sg::Ray alongZ(float x, float y)
{
    return sg::Ray(sg::Vec3(x, y, 10.0f), sg::Vec3(0.0f, 0.0f, -1.0f));
}

// A ray whose slope angle is exactly 20 degrees, from the origin.
sg::Ray slopeOfTwenty()
{
    const float radians = 110.0f / 57.29578f;
    sg::Vec3 direction(std::sin(radians), std::cos(radians), 0.0f);
    // Nudge the y component until the angle is exactly 20 in single precision.
    for (int i = 0; i < 1000 && ZOPlayArea::slopeAngle(sg::Ray({}, direction)) != 20.0f; ++i)
        direction.y = std::nextafter(direction.y, ZOPlayArea::slopeAngle(sg::Ray({}, direction)) > 20.0f ? -1.0f : 1.0f);
    return sg::Ray(sg::Vec3(0.0f, 0.0f, 0.0f), direction);
}

float fromBits(uint32_t bits)
{
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

using TapAreaTest = TapAreaFixture;

TEST_F(TapAreaTest, SteepTouchesScoreByFootprintAnchorOrBoxCentre)
{
    // Both boxes lie under the straight-down touch at the world origin. Anchors: a (1.5, 0.5),
    // b (5.5, 0.5); box centres: a 3 from the touch line, b 1 from it.
    TapBuilding* a = building("a", {0.0f, 0.0f}, {2.0f, 2.0f}, false, box(-1, 0, -1, 7, 10, 1));
    TapBuilding* b = building("b", {4.0f, 0.0f}, {2.0f, 2.0f}, false, box(-1, 0, -1, 3, 10, 1));
    const sg::Ray down = downAt(0.0f, 0.0f);
    EXPECT_GT(ZOPlayArea::slopeAngle(down), 20.0f);
    EXPECT_EQ(area->hitTestSprites(down, {1.0f, 0.5f}, area->getPlaceableSprites()).entity, a);
    EXPECT_EQ(area->hitTestSprites(down, {5.0f, 0.5f}, area->getPlaceableSprites()).entity, b);

    // Any raised entity hit switches every candidate to the box-centre rule. An elevation
    // counts as raised unless it is 0 or its bit pattern is below 7 (negative ones are raised).
    const struct {
        float elevation;
        bool raised;
    } cases[] = {
        {0.0f, false}, {-0.0f, false}, {fromBits(6), false}, {fromBits(7), true}, {-fromBits(1), true}, {0.5f, true},
    };
    for (const auto& c : cases) {
        a->setElevation(c.elevation);
        EXPECT_EQ(area->hitTestSprites(down, {1.0f, 0.5f}, area->getPlaceableSprites()).entity, c.raised ? b : a)
            << c.elevation;
    }
    a->setElevation(0.0f);
    b->setBoxTouchRule(true);
    EXPECT_EQ(area->hitTestSprites(down, {1.0f, 0.5f}, area->getPlaceableSprites()).entity, b);
}

TEST_F(TapAreaTest, ShallowTouchesTakeTheRayDistanceAndDropVeryNearHits)
{
    const sg::Ray ray = slopeOfTwenty();
    ASSERT_EQ(ZOPlayArea::slopeAngle(ray), 20.0f);
    const sg::Vec3 d = ray.direction;
    // near: entered 0.05 along the ray (dropped); far: entered 3 along it.
    TapBuilding* near = building("near", {9.0f, 9.0f}, {1.0f, 1.0f}, false,
                                 box(d.x * 0.05f - 0.01f, d.y * 0.05f - 0.01f, -1, d.x * 0.05f + 0.01f,
                                     d.y * 0.05f + 0.01f, 1));
    TapBuilding* far = building("far", {0.0f, 0.0f}, {1.0f, 1.0f}, false,
                                box(d.x * 3.0f - 0.5f, d.y * 3.0f - 0.5f, -1, d.x * 3.0f + 0.5f, d.y * 3.0f + 0.5f, 1));
    // The tile point lies on near's anchor: the anchor rule would choose it.
    const DecoPlayArea::Pick hit = area->hitTestSprites(ray, {9.75f, 9.25f}, area->getPlaceableSprites());
    EXPECT_EQ(hit.entity, far);
    EXPECT_NEAR(hit.distance, 3.0f - 0.5f / d.x, 0.01f);
    (void)near;

    // Nothing hit: no entity at the largest distance.
    const DecoPlayArea::Pick none = area->hitTestSprites(alongZ(50.0f, 50.0f), {}, area->getPlaceableSprites());
    EXPECT_EQ(none.entity, nullptr);
    EXPECT_EQ(none.distance, kLargest);
    EXPECT_EQ(none.name, "");
}

TEST_F(TapAreaTest, NamedPartsAgainstWholeSprites)
{
    // Along -z from z = 10: the whole box's face at z = 4 scores 6, the part's face at z = 5 lies 5 away.
    TapBuilding* tower = building("tower", {0.0f, 0.0f}, {1.0f, 1.0f}, false, box(-1, -1, -2, 1, 1, 4));
    BoxSprite* sprite = area->spriteOf(tower);
    sprite->addPart("flag", box(-1, -1, 0, 1, 1, 5));
    DecoPlayArea::Pick hit = area->hitTestSprites(alongZ(0, 0), {}, area->getPlaceableSprites());
    EXPECT_EQ(hit.entity, tower);
    EXPECT_EQ(hit.name, "flag");
    EXPECT_FLOAT_EQ(hit.distance, 5.0f);

    // At equal values the whole sprite wins and carries no name.
    sprite->box = box(-1, -1, -2, 1, 1, 5);
    hit = area->hitTestSprites(alongZ(0, 0), {}, area->getPlaceableSprites());
    EXPECT_EQ(hit.entity, tower);
    EXPECT_EQ(hit.name, "");

    // The tap hands the part to the entity first.
    sprite->box = box(-1, -1, -2, 1, 1, 4);
    area->tapEnded({0.0f, 0.0f}, alongZ(0, 0));
    EXPECT_EQ(tower->log.taps, (std::vector<std::string>{"part flag"}));

    // Two parts at one distance rank by address, the lower first.
    TapBuilding* other = building("other", {3.0f, 3.0f}, {1.0f, 1.0f}, false, box(-1, -1, -2, 1, 1, 4));
    area->spriteOf(other)->addPart("flag2", box(-1, -1, 0, 1, 1, 5));
    TiledEntity* lower = std::less<TiledEntity*>()(tower, other) ? static_cast<TiledEntity*>(tower) : other;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(area->hitTestSprites(alongZ(0, 0), {}, area->getPlaceableSprites()).entity, lower);
}

TEST_F(TapAreaTest, NearlyEqualCandidatesAreChosenAtRandomAndAFartherOneNever)
{
    // Along -z: faces at z = 5, 4.995 and 4.98 (ray distances 5, 5.005, 5.02).
    TapActor* first = actor("first", {0.0f, 0.0f}, box(-1, -1, 0, 1, 1, 5.0f));
    TapActor* second = actor("second", {1.0f, 0.0f}, box(-1, -1, 0, 1, 1, 4.995f));
    actor("third", {2.0f, 0.0f}, box(-1, -1, 0, 1, 1, 4.98f));
    std::set<TiledEntity*> chosen;
    for (int i = 0; i < 200; ++i) chosen.insert(area->hitTestSprites(alongZ(0, 0), {}, area->getActorSprites()).entity);
    EXPECT_EQ(chosen, (std::set<TiledEntity*>{first, second}));
}

TEST_F(TapAreaTest, FindEntityAtReachesBuildingsByTheirHeightAndRoadsOnlyInRoadMode)
{
    // A wide building whose centre (10, 10) lies 13.4 tiles from the corner point it covers.
    TapBuilding* wide = building("wide", {0.0f, 0.0f}, {20.0f, 20.0f}, false, box(0, 0, 0, 1, 1, 1));
    const struct {
        float height;
        bool found;
    } cases[] = {{2.0f, false}, {13.0f, false}, {13.9f, false}, {14.0f, true}, {40.0f, true}};
    area->setDecorateFlag(true);
    for (const auto& c : cases) {
        wide->setHeight(c.height);
        EXPECT_EQ(area->findEntityAt({0.5f, 0.5f}, nullptr), c.found ? wide : nullptr) << c.height;
        EXPECT_EQ(area->findEntityAt({0.5f, 0.5f}, wide), nullptr) << "excluded";
    }
    area->setDecorateFlag(false);

    auto road = std::make_unique<Road>();
    road->setPlacement({30.0f, 30.0f}, {1.0f, 1.0f}, 0.0f);
    area->show(road.get(), box(0, 0, 0, 1, 1, 1));
    area->setDecorateFlag(true);
    EXPECT_EQ(area->findEntityAt({30.5f, 30.5f}, nullptr), nullptr);
    area->setRoadMode(true);
    EXPECT_EQ(area->findEntityAt({30.5f, 30.5f}, nullptr), road.get());
    area->setRoadMode(false);
    area->setDecorateFlag(false);
}

TEST_F(TapAreaTest, ATapSelectsTheCharacterBeforeTheBuildingBehindIt)
{
    TapBuilding* hall = building("hall", {0.0f, 0.0f}, {2.0f, 2.0f}, true, box(-2, 0, -2, 2, 5, 2));
    TapActor* hero = actor("hero", {0.0f, 0.0f}, box(-1, 0, -1, 1, 2, 1));
    area->setTapAwayPan(hall);
    area->tapBegan({0.5f, 0.5f}, downAt(0, 0));
    area->tapEnded({0.5f, 0.5f}, downAt(0, 0));
    EXPECT_EQ(hero->log.taps, (std::vector<std::string>{"select hero"}));
    EXPECT_TRUE(hall->log.taps.empty());
    EXPECT_FALSE(area->hasTapAwayPan());

    // Without the character the building is selected; the touch stops the camera's fling.
    actors.clear();
    area->dropActorSprites();
    camera->runNodeAction(sg::DelayTime::make(5.0f))->setTag(1123);
    area->tapBegan({0.5f, 0.5f}, downAt(0, 0));
    EXPECT_EQ(camera->findActionWithTag(1123), nullptr);
    EXPECT_EQ(area->pressedBuilding(), hall);
    area->tapEnded({0.5f, 0.5f}, downAt(0, 0));
    EXPECT_EQ(hall->log.taps, (std::vector<std::string>{"select hall"}));
    EXPECT_EQ(area->pressedBuilding(), nullptr);
}

TEST_F(TapAreaTest, OnAVisitedCampusCharactersGetTheirVisitHookAndRoadModeDoesNothing)
{
    campus->remote = true;
    TapActor* hero = actor("hero", {0.0f, 0.0f}, box(-1, 0, -1, 1, 2, 1));
    area->tapEnded({0.5f, 0.5f}, downAt(0, 0));
    EXPECT_EQ(hero->log.taps, (std::vector<std::string>{"visit hero"}));

    const std::size_t before = campus->getPlaceables().size();
    area->setRoadMode(true);
    area->tapEnded({2.5f, 6.5f}, downAt(20, 20));
    EXPECT_EQ(campus->getPlaceables().size(), before);
    EXPECT_EQ(hero->log.taps.size(), 1u);
}

TEST_F(TapAreaTest, RoadModeTogglesARoadAndSelectsNothing)
{
    TapBuilding* hall = building("hall", {2.0f, 6.0f}, {1.0f, 1.0f}, true, box(-2, 0, -2, 2, 5, 2));
    // Without a camera the new road's sprite loads no model.
    area->useCamera(nullptr);
    area->setRoadMode(true);
    const auto roadsAt = [this](float x, float y) {
        int count = 0;
        for (Placeable* p : campus->getPlaceables())
            if (dynamic_cast<Road*>(p) && p->getPosition().x == x && p->getPosition().y == y) ++count;
        return count;
    };
    ASSERT_EQ(roadsAt(2.0f, 4.0f), 0);
    area->tapBegan({2.5f, 4.5f}, downAt(0, 0));
    area->tapEnded({2.5f, 4.5f}, downAt(0, 0));
    EXPECT_EQ(roadsAt(2.0f, 4.0f), 1);
    EXPECT_TRUE(hall->log.taps.empty());
    EXPECT_EQ(area->holdIndicator(), nullptr);
}

TEST_F(TapAreaTest, ATapOnALockedDistrictKeepsTheTapAwayPan)
{
    CampusTest::NoteLog notes;
    notes.follow<ShowDistrictModalNote>("district");
    // "east" covers x 8..16 and is locked; nothing stands under the touch.
    area->setTapAwayPan(nullptr);
    area->tapEnded({10.0f, 4.0f}, downAt(100, 100));
    EXPECT_EQ(notes.names, (std::vector<std::string>{"district"}));
    EXPECT_TRUE(area->hasTapAwayPan());

    // Open ground: the tap reaches the campus and drops the pan.
    area->tapEnded({4.0f, 4.0f}, downAt(100, 100));
    EXPECT_EQ(notes.names.size(), 1u);
    EXPECT_FALSE(area->hasTapAwayPan());

    // A touch pointing away from the ground never selects a district.
    area->setTapAwayPan(nullptr);
    area->tapEnded({10.0f, 4.0f}, sg::Ray(sg::Vec3(100, 10, 100), sg::Vec3(0, 1, 0)));
    EXPECT_EQ(notes.names.size(), 1u);
    EXPECT_FALSE(area->hasTapAwayPan());

    // Nor does a tap after a pressed building.
    building("hut", {30.0f, 30.0f}, {1.0f, 1.0f}, false, box(-1, 0, -1, 1, 2, 1));
    area->tapBegan({30.5f, 30.5f}, downAt(0, 0));
    ASSERT_NE(area->pressedBuilding(), nullptr);
    area->tapEnded({10.0f, 4.0f}, downAt(100, 100));
    EXPECT_EQ(notes.names.size(), 1u);
}

TEST_F(TapAreaTest, HoldingAMovableBuilding)
{
    TapBuilding* hall = building("hall", {0.0f, 0.0f}, {2.0f, 2.0f}, true, box(-2, 0, -2, 2, 5, 2));
    const struct {
        float held;
        bool selected;
        bool decorating;
    } cases[] = {{0.30f, true, false}, {0.40f, false, false}, {1.70f, false, true}};
    for (const auto& c : cases) {
        hall->log.taps.clear();
        area->tapBegan({0.5f, 0.5f}, downAt(0, 0));
        HoldIndicator* indicator = area->holdIndicator();
        ASSERT_NE(indicator, nullptr);
        step(c.held);
        EXPECT_EQ(indicator->hasBegunFilling(), c.held > 0.35f) << c.held;
        EXPECT_EQ(area->isDecorateMode(), c.decorating) << c.held;
        if (!c.decorating) area->tapEnded({0.5f, 0.5f}, downAt(0, 0));
        EXPECT_EQ(hall->log.taps.empty(), !c.selected) << c.held;
        EXPECT_EQ(area->pressedBuilding(), c.decorating ? hall : nullptr) << c.held;
        if (c.selected) {
            // A quick tap stops the indicator where it is.
            EXPECT_EQ(area->holdIndicator(), indicator);
            EXPECT_FALSE(indicator->isTimerRunning());
        } else if (!c.decorating) {
            EXPECT_EQ(area->holdIndicator(), nullptr);
        }
        if (c.decorating) {
            // The cursor ends its edit, then takes the held building.
            EXPECT_EQ(area->cursor->calls, (std::vector<std::string>{"end", "show", "move hall"}));
            area->setDecorateMode(false, nullptr, false, -1);
        }
    }

    // A building that cannot move is pressed but shows no indicator.
    area->removeHoldIndicator();
    hall->m_movable = false;
    area->tapBegan({0.5f, 0.5f}, downAt(0, 0));
    EXPECT_EQ(area->pressedBuilding(), hall);
    EXPECT_EQ(area->holdIndicator(), nullptr);
}

// A player whose tutorial refuses the kinds the test lists; it records what it is asked.
class TutorialPlayer : public ModelTest::TestPlayer {
public:
    bool isInteractionAllowed(int kind, const std::string& id) override
    {
        asked.push_back(std::to_string(kind) + ":" + id);
        return !refused.count(kind);
    }
    std::set<int> refused;
    std::vector<std::string> asked;
};

TEST_F(TapAreaTest, TheTutorialGatesPressesAndTheCameraStop)
{
    auto player = std::make_shared<TutorialPlayer>();
    Player::setCurrentPlayer(player);
    building("hall", {0.0f, 0.0f}, {2.0f, 2.0f}, true, box(-2, 0, -2, 2, 5, 2));
    const auto pressWithDrift = [&] {
        camera->runNodeAction(sg::DelayTime::make(5.0f))->setTag(99);
        player->asked.clear();
        area->tapBegan({0.5f, 0.5f}, downAt(0, 0));
    };

    // Buildings refused: no press, no indicator, and the camera keeps drifting.
    player->refused = {3};
    pressWithDrift();
    EXPECT_EQ(area->pressedBuilding(), nullptr);
    EXPECT_EQ(area->holdIndicator(), nullptr);
    EXPECT_NE(camera->findActionWithTag(99), nullptr);
    EXPECT_EQ(player->asked, (std::vector<std::string>{"2:", "3:", "3:hall"}));
    area->tapEnded({0.5f, 0.5f}, downAt(0, 0));

    // Characters refused: kind 3 is not asked for the camera stop, the press still happens.
    player->refused = {2};
    pressWithDrift();
    EXPECT_NE(camera->findActionWithTag(99), nullptr);
    EXPECT_EQ(player->asked, (std::vector<std::string>{"2:", "3:hall"}));
    EXPECT_NE(area->pressedBuilding(), nullptr);
    area->tapEnded({0.5f, 0.5f}, downAt(0, 0));

    // Both allowed: the touch stops every camera action.
    player->refused = {};
    pressWithDrift();
    EXPECT_EQ(camera->findActionWithTag(99), nullptr);
    EXPECT_NE(area->holdIndicator(), nullptr);
    area->tapEnded({0.5f, 0.5f}, downAt(0, 0));
    Player::setCurrentPlayer(nullptr);
}

TEST_F(TapAreaTest, AHoldOnABuildingThatLostItsSpriteEntersNoMode)
{
    TapBuilding* hall = building("hall", {0.0f, 0.0f}, {2.0f, 2.0f}, true, box(-2, 0, -2, 2, 5, 2));
    area->tapBegan({0.5f, 0.5f}, downAt(0, 0));
    area->dropPlaceableSprites();
    step(1.7f);
    EXPECT_FALSE(area->isDecorateMode());
    (void)hall;
}

TEST_F(TapAreaTest, AHoldThatOutlivesThePlayAreaDoesNothing)
{
    building("hall", {0.0f, 0.0f}, {2.0f, 2.0f}, true, box(-2, 0, -2, 2, 5, 2));
    area->tapBegan({0.5f, 0.5f}, downAt(0, 0));
    HoldIndicator* indicator = area->holdIndicator();
    ASSERT_NE(indicator, nullptr);
    indicator->retain();
    // Shown on the screen on top, as with an open screen.
    sg::Node* screen = sg::Node::make();
    screen->retain();
    if (!indicator->getParentNode()) screen->attachChild(indicator);
    area->cleanupNode();
    area->release();
    area = nullptr;
    EXPECT_EQ(indicator->getParentNode(), nullptr) << "the indicator leaves the screen with the play area";
    EXPECT_FALSE(indicator->isTimerRunning());
    step(1.7f);
    indicator->release();
    screen->release();
}

}  // namespace
}  // namespace TapTest
