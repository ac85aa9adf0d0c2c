// A campus over two districts: set-up from an empty save, unlocking, the area tests and the
// bounded random points.

#include <gmock/gmock.h>

#include "DistrictNotes.h"
#include "ZOEvent.h"
#include "ZOEventManager.h"
#include "ZOPlayer.h"
#include "model/ModelFixtures.h"
#include "DistrictCampusFixture.h"
#include "ZOFloorPlan.h"
#include "common/Random.h"

namespace CampusTest {
namespace {

using ::testing::HasSubstr;

class DistrictCampusTest : public DistrictCampusFixture {};

TEST_F(DistrictCampusTest, AnEmptySaveGivesTheConfiguredDistrictsAndTheirPlacements)
{
    const auto campus = fresh();
    EXPECT_EQ(campus->unlockedDistrictIds(), (std::set<std::string>{"home", "yard"}));
    EXPECT_EQ(campus->lockedDistrictIds(), (std::set<std::string>{"east"}));
    // Episode placements wait for their episode; the locked district shows its own.
    EXPECT_THAT(placed(*campus), ::testing::UnorderedElementsAre("road@1,1", "bench@3,3", "bench@10,2"));
    for (const Vrn::Placeable* p : campus->getPlaceables())
        if (p->getId() == "bench") {
            EXPECT_EQ(p->getAngle(), 90.0f);
        }
    // The open district's covered tiles are squares; the locked bench opened its turned footprint.
    const Vrn::ZOFloorPlan& plan = campus->floorPlan();
    EXPECT_TRUE(plan.hasSquare(7, 7));
    EXPECT_TRUE(plan.hasSquare(10, 2));
    EXPECT_TRUE(plan.hasSquare(10, 3));
    EXPECT_FALSE(plan.hasSquare(11, 2));
    EXPECT_FALSE(plan.hasSquare(12, 5));
    // Walk graph: locked, opened walkable.
    EXPECT_EQ(campus->pathfinder().markAt(12, 5).kind, Vrn::ZOPathfinder::kLocked);
    EXPECT_EQ(campus->pathfinder().markAt(2, 2).kind, Vrn::ZOPathfinder::kWalkableDistrict);
    EXPECT_EQ(campus->pathfinder().markAt(2, 2).cost, 3);
    // Bounds around every available district.
    EXPECT_EQ(campus->tileBounds().min, sg::Vec2(0.0f, 0.0f));
    EXPECT_EQ(campus->tileBounds().max, sg::Vec2(28.0f, 8.0f));
}

TEST_F(DistrictCampusTest, AreaTestsAndTheUnlockOrder)
{
    const auto campus = fresh();
    struct Case {
        sg::Vec2 point;
        bool unlocked, locked, walkable;
    };
    const Case cases[] = {
        {{4, 4}, true, false, true},
        {{8, 4}, true, true, true},  // the shared edge belongs to both
        {{12, 4}, false, true, false},
        {{24, 0}, true, false, false},
        {{40, 40}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point.x);
        EXPECT_EQ(campus->isInUnlockedDistrict(c.point), c.unlocked);
        EXPECT_EQ(campus->isInLockedDistrict(c.point), c.locked);
        EXPECT_EQ(campus->isInWalkableDistrict(c.point), c.walkable);
        EXPECT_FALSE(campus->isInEventArea(c.point));
    }
    EXPECT_EQ(campus->lockedDistrictAt({12, 4})->getId(), "east");
    EXPECT_EQ(campus->lockedDistrictWithId("east")->campus(), campus.get());
    EXPECT_EQ(campus->lockedDistrictsWithGoal("open_east").size(), 1u);
    EXPECT_EQ(campus->firstLockedDistrictId(), "east");
    EXPECT_TRUE(campus->districtAllowsPlaceable("home", "road"));
}

TEST_F(DistrictCampusTest, ClearingOpensTheDistrictOnTheTickLastQueuedFirst)
{
    const auto campus = fresh();
    NoteLog log;
    std::vector<std::string> cleared;
    log.follow<Vrn::DistrictClearedNote>("cleared",
                                         [&](const Vrn::DistrictClearedNote& n) { cleared.push_back(n.district->getId()); });
    const std::shared_ptr<Vrn::District> east = campus->lockedDistrictWithId("east");
    campus->queueDistrictClear(east);
    campus->queueDistrictClear(east);
    campus->passTime(0.1);
    EXPECT_EQ(cleared, (std::vector<std::string>{"east"}));
    EXPECT_TRUE(campus->isDistrictUnlocked("east"));
    EXPECT_TRUE(campus->lockedDistrictIds().empty());
    EXPECT_EQ(campus->lastClearedDistrictId(), "east");
    EXPECT_EQ(campus->pendingDistrictClears().size(), 1u);
    EXPECT_TRUE(campus->floorPlan().hasSquare(12, 5));
    EXPECT_EQ(campus->pathfinder().markAt(12, 5).kind, Vrn::ZOPathfinder::kWalkableDistrict);
    EXPECT_EQ(campus->firstLockedDistrictId(), "");
    // The second entry clears again on a later tick and still announces it.
    for (int i = 0; i < 3; ++i) campus->passTime(0.1);
    EXPECT_EQ(cleared.size(), 2u);
    EXPECT_TRUE(campus->pendingDistrictClears().empty());
    EXPECT_THAT(failure([&] { campus->clearDistrict(nullptr); }), HasSubstr("Trying to clear a non-existant block"));
}

TEST_F(DistrictCampusTest, RandomSearchesAreBounded)
{
    const auto campus = fresh();
    // A source that always draws the same square: the open district's first one is suitable.
    Vrn::setRandomSource([] { return 0u; });
    const sg::Vec2 tile = campus->randomUnlockedTile(false);
    EXPECT_TRUE(campus->isInWalkableDistrict(tile));

    // A district without area answers its corner at once; an unknown id a random tile.
    EXPECT_EQ(campus->randomPointInDistrict("yard"), sg::Vec2(20.0f, 0.0f));
    EXPECT_TRUE(campus->isInWalkableDistrict(campus->randomPointInDistrict("nowhere")));
    // Covered everywhere: the 32nd draw is taken.
    setLand(R"([{"id": "home", "corners": [1, 1, 3, 1, 3, 2, 1, 2]}])", R"([{"id": "home"}])", "[]",
            R"([{"id": "default"}])");
    EXPECT_TRUE(Vrn::DistrictManager::instance().getConfig("home")->containsPoint(campus->randomPointInDistrict("home")));
}

TEST_F(DistrictCampusTest, ACampusWithoutSuitableSquaresFallsBackToADistrictCentre)
{
    setLand(R"([{"id": "yard", "corners": [0, 0, 4, 0, 4, 4, 0, 4]}])", R"([{"id": "yard", "isWalkable": false}])", "[]",
            R"([{"id": "default"}])");
    const auto campus = fresh();
    EXPECT_EQ(campus->randomUnlockedTile(true), sg::Vec2(2.0f, 2.0f));

    Vrn::Campus locked(nullptr);
    EXPECT_THAT(failure([&] { locked.randomUnlockedTile(true); }), HasSubstr("Cannot search on a completely locked map."));
}

TEST_F(DistrictCampusTest, SavedUnlockedIdsAreKeptAndEventDistrictsWithoutTheirEventDropped)
{
    setLand(kLandMaps, R"([{"id": "home"}, {"id": "east", "unlockGoalId": "g", "eventId": "fair"}, {"id": "yard"}])", "[]",
            R"([{"id": "default"}])");
    KestrinMessages::Campus saved;
    for (const char* id : {"home", "east", "retired"}) saved.add_unlocked_district_ids(id);
    const int before = reports("Unlocked event district '%s' found in save without active event '%s'");
    Vrn::Campus campus(nullptr);
    campus.load(saved);
    EXPECT_EQ(reports("Unlocked event district '%s' found in save without active event '%s'"), before + 1);
    // The event's district is neither locked nor unlocked; an id the table lost stays for the save.
    EXPECT_EQ(campus.unlockedDistrictIds(), (std::set<std::string>{"home", "retired", "yard"}));
    EXPECT_TRUE(campus.lockedDistrictIds().empty());
    EXPECT_FALSE(campus.isInUnlockedDistrict({12, 4}));
}

// The live event "fair" brings the district "east".
class EventDistrictTest : public DistrictCampusFixture {
protected:
    // With running set the event runs before the campus loads, else it starts afterwards.
    void startFair(const char* eastRecord, bool running = true)
    {
        setLand(kLandMaps, std::string(R"([{"id": "home"}, )") + eastRecord + "]", "[]", R"([{"id": "default"}])");
        auto& set = Vrn::ConfigurationSet::getInstance();
        set.setSection("ZOEvent", Vrn::JsonArray(R"([{"eventId": "fair", "currencyId": "tokens",
                                                      "eventDistrictIds": ["east"]}])").node());
        set.setSection("ZOEventCurrency", Vrn::JsonArray(R"([{"id": "tokens"}])").node());
        Vrn::ZOEventFactory::instance().reload();
        player = std::make_shared<Vrn::ZOPlayer>();
        KestrinMessages::ZOEventManager events;
        events.set_current_event_id("fair");
        if (running) player->eventManager().load(events);
        campus = std::make_unique<Vrn::Campus>(player.get());
        campus->load(KestrinMessages::Campus());
        if (running) return;
        player->eventManager().load(events);
        campus->onEventStarted(*player->eventManager().currentEvent());
    }
    void TearDown() override
    {
        campus.reset();
        player.reset();
        Vrn::ZOEventManager::setEventStatus(Vrn::ZOEventManager::EventStatus::Unset);
        Vrn::ConfigurationSet::getInstance().clear();
        Vrn::ZOEventFactory::instance().reload();
        DistrictCampusFixture::TearDown();
    }

    ModelTest::Environment environment;
    std::shared_ptr<Vrn::ZOPlayer> player;
    std::unique_ptr<Vrn::Campus> campus;
};

TEST_F(EventDistrictTest, AnOpenEventDistrictIsTheEventAreaUntilTheEventEnds)
{
    startFair(R"({"id": "east", "eventId": "fair"})");
    EXPECT_TRUE(campus->isDistrictUnlocked("east"));
    EXPECT_TRUE(campus->isInEventArea({12, 4}));
    EXPECT_FALSE(campus->isInEventArea({4, 4}));
    const auto benches = campus->getPlaceablesWithId("bench");
    ASSERT_EQ(benches.size(), 2u);
    EXPECT_EQ(placed(*campus).size(), 3u);

    campus->onEventEnded(*player->eventManager().currentEvent());
    // What the event placed is gone, and so is the district with its open ground.
    EXPECT_FALSE(campus->isDistrictUnlocked("east"));
    EXPECT_THAT(placed(*campus), ::testing::UnorderedElementsAre("road@1,1", "bench@3,3"));
    EXPECT_EQ(campus->pathfinder().markAt(12, 4).kind, Vrn::ZOPathfinder::kClosedDistrict);
    EXPECT_EQ(campus->tileBounds().max, sg::Vec2(8.0f, 8.0f));
    EXPECT_EQ(campus->playSpaceId(), "default");
}

TEST_F(EventDistrictTest, AnEventStartedLaterOpensItsDistrictOnce)
{
    startFair(R"({"id": "east", "eventId": "fair"})", false);
    EXPECT_TRUE(campus->isDistrictUnlocked("east"));
    EXPECT_TRUE(campus->floorPlan().hasSquare(12, 4));
    EXPECT_EQ(campus->tileBounds().max, sg::Vec2(16.0f, 8.0f));
    EXPECT_EQ(campus->getPlaceablesWithId("bench").size(), 2u);
    campus->onEventStarted(*player->eventManager().currentEvent());
    EXPECT_EQ(campus->getPlaceablesWithId("bench").size(), 2u);
}

TEST_F(EventDistrictTest, ALockedEventDistrictIsTheEventAreaAndLeavesWithTheEvent)
{
    startFair(R"({"id": "east", "eventId": "fair", "unlockGoalId": "g"})");
    EXPECT_EQ(campus->lockedDistrictIds(), (std::set<std::string>{"east"}));
    EXPECT_TRUE(campus->isInEventArea({12, 4}));
    EXPECT_FALSE(campus->isInEventArea({4, 4}));
    campus->onEventEnded(*player->eventManager().currentEvent());
    EXPECT_TRUE(campus->lockedDistrictIds().empty());
    EXPECT_FALSE(campus->isInLockedDistrict({12, 4}));
    EXPECT_EQ(campus->getPlaceablesWithId("bench").size(), 1u);
}

}  // namespace
}  // namespace CampusTest
