#include "CampusTestStage.h"

#include "BossCharacter.h"
#include "BossGoonSquatter.h"
#include "Building.h"
#include "Character.h"
#include "CampusNotes.h"
#include "GoonCharacter.h"
#include "HideOutManager.h"
#include "RelicManager.h"
#include "Squatter.h"
#include "SquatterSpawner.h"
#include "ZOFloorPlan.h"
#include "ZOPlayer.h"
#include "model/ModelFixtures.h"

using namespace Vrn;

namespace CampusTest {
namespace {

class CampusTest : public CampusStage {
protected:
    void SetUp() override
    {
        CampusStage::SetUp();
        campus.floorPlan().addSquares(0, 0, 20, 20, 0);
    }

    std::shared_ptr<Squatter> squatter(const std::string& id, float x = 1.0f, float y = 1.0f)
    {
        const sg::Vec2 at{x, y};
        return campus.spawnSquatter(id, true, &at);
    }

    EventAreaCampus campus;
};

TEST_F(CampusTest, ANewCampusShowsTheDefaultPlaySpaceOnANonContiguousPlan)
{
    EXPECT_EQ(campus.playSpaceId(), "default");
    EXPECT_EQ(campus.contentIds().playspaceIds, std::set<std::string>{"default"});
    EXPECT_EQ(campus.getFloorPlan(), &campus.floorPlan());
    EXPECT_TRUE(campus.interactionUnlocked());
    EXPECT_FALSE(campus.hasRelicManager());
    campus.relicManager();
    EXPECT_TRUE(campus.hasRelicManager());
    // The road manager listens to the space: a road added is a road tile.
    put(campus, "road", 4.0f, 5.0f);
    EXPECT_EQ(campus.roadManager().roadTiles(), (std::set<RoadManager::Tile>{{4, 5}}));
}

TEST_F(CampusTest, TheMinuteCheckRunsOnTheFirstTickThenEverySixtySeconds)
{
    // A squatter that wants to leave is dismissed by the minute check and swept on a later tick.
    auto first = squatter("rat");
    ASSERT_NE(first, nullptr);
    first->setLeaveAnswer(true);
    campus.passTime(1.0);
    EXPECT_TRUE(first->isRemoved());
    EXPECT_EQ(campus.squatters().size(), 1u) << "the sweep runs before the minute check";
    campus.passTime(1.0);
    EXPECT_TRUE(campus.squatters().empty());
    EXPECT_EQ(campus.squatterSpawner().presentCount("rat"), 0);

    auto second = squatter("rat");
    second->setLeaveAnswer(true);
    // The check's own tick starts the count again at 0.
    campus.passTime(58.0);
    EXPECT_FALSE(second->isRemoved()) << "59 seconds since the last check";
    campus.passTime(1.0);
    EXPECT_TRUE(second->isRemoved());
    EXPECT_DOUBLE_EQ(campus.playLog().playTime(), 61.0);
    EXPECT_DOUBLE_EQ(campus.hideOutManager().elapsed(), 61.0);
    // No local player owns this campus: its spawner does not run.
    EXPECT_DOUBLE_EQ(campus.squatterSpawner().elapsed(), 0.0);
}

TEST_F(CampusTest, OnlyTheLocalPlayersCampusRunsItsSpawner)
{
    ModelTest::Environment environment;
    auto local = std::make_shared<ZOPlayer>();
    auto visited = std::make_shared<ZOPlayer>();
    visited->setRemote(true);
    Player::setCurrentPlayer(local);
    Campus own(local.get());
    Campus friends(visited.get());
    EXPECT_EQ(local->getCurrentSpace(), nullptr) << "a player without campuses shows none";
    own.passTime(2.0);
    friends.passTime(2.0);
    Player::setCurrentPlayer(nullptr);
    EXPECT_DOUBLE_EQ(own.squatterSpawner().elapsed(), 2.0);
    EXPECT_DOUBLE_EQ(friends.squatterSpawner().elapsed(), 0.0);
    EXPECT_TRUE(friends.isRemote());
    EXPECT_DOUBLE_EQ(friends.playLog().playTime(), 2.0) << "the visited campus ticks all the same";
}

TEST_F(CampusTest, APlaceableQueuedTwiceForTheInventoryLeavesOnce)
{
    ZOPlaceable* bench = put(campus, "bench", 2.0f, 2.0f);
    put(campus, "bench", 3.0f, 2.0f);
    campus.queueInventoryMove(bench);
    campus.queueInventoryMove(bench);
    EXPECT_EQ(campus.pendingInventoryMoves().size(), 1u);
    campus.passTime(0.5);
    EXPECT_EQ(campus.getPlaceables().size(), 1u);
    EXPECT_TRUE(campus.pendingInventoryMoves().empty());

    // Removed before the tick, it is no longer moved.
    ZOPlaceable* other = campus.zoPlaceables().front();
    campus.queueInventoryMove(other);
    campus.removePlaceable(other);
    EXPECT_TRUE(campus.pendingInventoryMoves().empty());
    campus.passTime(0.5);
    EXPECT_TRUE(campus.getPlaceables().empty());
}

TEST_F(CampusTest, LookupsAnswerEmptyInsteadOfRaising)
{
    auto* built = dynamic_cast<Building*>(put(campus, "cafe", 0.0f, 0.0f));
    auto* unfinished = dynamic_cast<Building*>(put(campus, "cafe", 5.0f, 0.0f));
    ASSERT_NE(built, nullptr);
    built->finishBuilding();
    unfinished->startConstruction();
    EXPECT_EQ(campus.buildingsWithId("cafe", false), std::vector<Building*>{built});
    EXPECT_EQ(campus.buildingsWithId("cafe", true), (std::vector<Building*>{built, unfinished}));
    EXPECT_TRUE(campus.buildingsWithId("nothing", true).empty());
    EXPECT_TRUE(campus.buildingsInUpgradeLineage("").empty());
    EXPECT_EQ(campus.firstBuildingWithId("cafe"), built);
    EXPECT_EQ(campus.firstBuildingWithId("bench"), nullptr);

    EXPECT_EQ(failure([&] { campus.orderBoardChecked(); }), "Campus is missing OrderBoard.");
    EXPECT_EQ(campus.orderBoard(), nullptr);
    ZOPlaceable* board = put(campus, "board", 10.0f, 10.0f);
    EXPECT_EQ(campus.orderBoardChecked(), board);

    campus.addCharacter("hero");
    EXPECT_EQ(campus.findCharacter("hero"), campus.findCharacterById("hero"));
    EXPECT_NE(campus.findEntityById("hero"), nullptr);
    EXPECT_EQ(campus.findCharacter("nobody"), nullptr);
    EXPECT_EQ(campus.findEntityById("nobody"), nullptr);
    EXPECT_TRUE(campus.charactersWithIds({}).empty());
    EXPECT_EQ(campus.charactersWithIds({"hero", "nobody"}).size(), 1u);
    EXPECT_EQ(campus.characterIds(), std::set<std::string>{"hero"});
    EXPECT_FALSE(campus.hasCharacterEarlyAccess(nullptr));
    EXPECT_FALSE(campus.hasCharacterEarlyAccess(campus.findCharacter("hero").get()));
    campus.playLog().addRecord("charEarlyAccess", "hero");
    EXPECT_TRUE(campus.hasCharacterEarlyAccess(campus.findCharacter("hero").get()));

    EXPECT_EQ(campus.debrisClearedCount(""), 0);
    campus.addDebrisCleared("rock");
    campus.addDebrisCleared("rock");
    campus.addDebrisCleared("tree");
    EXPECT_EQ(campus.debrisClearedCount("rock"), 2);
    EXPECT_EQ(campus.debrisClearedCount("bush"), 0);
    EXPECT_EQ(campus.debrisClearedCount(""), 3);

    campus.addActorTile(2.7f, 3.2f);
    EXPECT_TRUE(campus.isActorTile(2.0f, 3.9f));
    campus.removeActorTile(2.1f, 3.1f);
    EXPECT_FALSE(campus.isActorTile(2.7f, 3.2f));
}

TEST_F(CampusTest, BuildingsMatchingARequirementSearchTheLineage)
{
    auto* first = dynamic_cast<Building*>(put(campus, "lab1", 0.0f, 0.0f));
    auto* second = dynamic_cast<Building*>(put(campus, "lab2", 2.0f, 0.0f));
    first->finishBuilding();
    second->startConstruction();
    ASSERT_EQ(campus.buildingsInUpgradeLineage("lab1", true), (std::vector<Building*>{first, second}));
    const Campus::BuildingRequirement none{"lab2", [](const Building&) { return false; }};
    EXPECT_TRUE(campus.buildingsMatching(none, false, false).empty());
    EXPECT_EQ(campus.buildingsMatching(none, false, true), std::vector<Building*>{second}) << "under construction";
    EXPECT_EQ(campus.buildingsMatching(none, true, false), std::vector<Building*>{first});
    EXPECT_EQ(campus.firstBuildingMatching({"lab1", nullptr}, false, true), first);
    EXPECT_EQ(campus.firstBuildingMatching({"", nullptr}, false, true), nullptr);
}

TEST_F(CampusTest, InteractionLocksNeverGoBelowZero)
{
    campus.removeInteractionLock();
    EXPECT_EQ(campus.interactionLocks(), 0);
    campus.addInteractionLock();
    campus.addInteractionLock();
    EXPECT_FALSE(campus.interactionUnlocked());
    campus.removeInteractionLock();
    campus.clearInteractionLocks();
    EXPECT_TRUE(campus.interactionUnlocked());
}

TEST_F(CampusTest, PlacementIsRefusedOnEventTilesOfTheFootprint)
{
    // A 2 x 3 footprint at (0.5, 0.5) covers tiles x 0 to 1, y 0 to 2.
    auto entity = make("bench");
    entity->setPositionAndFootprint({0.5f, 0.5f}, {2.0f, 3.0f});
    EXPECT_TRUE(campus.canPlaceAt(*entity, entity.get()));
    EXPECT_EQ(campus.asked, (std::set<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
    campus.eventTiles = {{1, 2}};
    EXPECT_FALSE(campus.canPlaceAt(*entity, entity.get()));

    // The mask loses the bits of event tiles only.
    std::vector<std::vector<bool>> mask{{true, true, true}, {true, false, true}};
    campus.eventTiles = {{1, 2}, {0, 0}, {1, 1}};
    campus.clearEventAreaTiles(nullptr, mask, {0.5f, 0.5f}, {2.0f, 3.0f});
    EXPECT_EQ(mask, (std::vector<std::vector<bool>>{{false, true, true}, {true, false, false}}));
}

TEST_F(CampusTest, SwappingKeepsPlaceRotationAndProgressOfTheFirstBuildingOnly)
{
    auto* first = dynamic_cast<Building*>(put(campus, "cafe", 0.0f, 0.0f));
    auto* second = dynamic_cast<Building*>(put(campus, "cafe", 5.0f, 0.0f));
    first->startConstruction();
    first->passTime(30.0);
    ASSERT_EQ(first->placementKind(), Building::ReadyToFinish);
    second->finishBuilding();

    campus.swapBuilding("cafe", "cafe2");  // footprints (3, 3) and (3, 3.00005)
    const auto swapped = campus.buildingsWithId("cafe2", true);
    ASSERT_EQ(swapped.size(), 1u);
    EXPECT_EQ(swapped[0]->getPosition(), sg::Vec2(0.0f, 0.0f));
    EXPECT_EQ(swapped[0]->placementKind(), Building::ReadyToFinish) << "ready to finish, not under construction";
    EXPECT_EQ(swapped[0]->campus(), &campus);
    EXPECT_EQ(campus.buildingsWithId("cafe", true), std::vector<Building*>{second});

    EXPECT_EQ(failure([&] { campus.swapBuilding("cafe", "cafeWide"); }),
              "Building footprints don't match: (3.000000,3.000000), (3.000000,3.000200)");
    EXPECT_EQ(failure([&] { campus.swapBuilding("cafe", "roadBig"); }), "Placeable 'roadBig' is not a building.");
    EXPECT_EQ(campus.buildingsWithId("cafe", true), std::vector<Building*>{second}) << "a failed swap keeps the old one";
    campus.swapBuilding("nothing", "cafe2");
}

TEST_F(CampusTest, DecorateModeClearStoresOnlyBuiltBuildingsOutsideTheEventArea)
{
    auto* built = dynamic_cast<Building*>(put(campus, "cafe", 0.0f, 0.0f));
    auto* inEvent = dynamic_cast<Building*>(put(campus, "cafe", 10.0f, 10.0f));
    auto* unfinished = dynamic_cast<Building*>(put(campus, "cafe", 5.0f, 0.0f));
    built->finishBuilding();
    inEvent->finishBuilding();
    unfinished->startConstruction();
    put(campus, "road", 15.0f, 15.0f);
    campus.eventTiles = {{11, 11}};  // the centre of the building at (10, 10)

    campus.removeMovableRoads();
    campus.storeAllStorable();
    EXPECT_EQ(campus.buildingsWithId("cafe", true), (std::vector<Building*>{inEvent, unfinished}));
    EXPECT_TRUE(campus.getPlaceablesWithClass("Road").empty());
}

TEST_F(CampusTest, CutSceneActorsStayOutOfTheOtherActorsAndLeaveTheSpace)
{
    campus.addCharacter("hero");
    const auto actor = campus.spawnCutSceneActor("guest");
    EXPECT_EQ(campus.findCutSceneActor("guest"), actor);
    const auto outside = campus.actorsOutsideCutScene();
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_EQ(outside[0]->getId(), "hero");
    campus.removeCutSceneActors();
    EXPECT_EQ(campus.allActors().size(), 1u);
    EXPECT_TRUE(campus.cutSceneActors().empty());
}

TEST_F(CampusTest, ADeselectionIsAnnounced)
{
    NoteLog notes;
    notes.follow<EntityDeselectedNote>("deselected");
    campus.onEntityDeselected();
    EXPECT_EQ(notes.names, std::vector<std::string>{"deselected"});
}

// --- Squatters and battle aftermath --------------------------------------------------------

TEST_F(CampusTest, BattleDamageReachesTheEnemiesInBattleOnly)
{
    auto inBattle = squatter("rat");
    auto idle = squatter("rat", 2.0f, 2.0f);
    inBattle->setBattleState(Squatter::kInBattle);
    auto* boss = dynamic_cast<BossCharacter*>(campus.addCharacter("boss"));
    ASSERT_NE(boss, nullptr);
    auto guard = campus.spawnSquatter("guard", false, nullptr);
    ASSERT_NE(guard, nullptr);
    guard->setBattleState(Squatter::kInBattle);
    boss->posse().push_back(guard);

    EXPECT_EQ(failure([&] { campus.applyPostCombatDamage({{"ghost"}, 0.5f, 0.25f, nullptr, nullptr}); }),
              "Trying to post-combat damage to non-existent character 'ghost'");
    campus.applyPostCombatDamage({{}, 0.5f, 0.25f, nullptr, nullptr});
    EXPECT_FLOAT_EQ(inBattle->healthFraction(), 0.75f);
    EXPECT_FLOAT_EQ(guard->healthFraction(), 0.75f) << "a posse member in battle under a boss that is not";
    EXPECT_FLOAT_EQ(boss->healthFraction(), 1.0f);
    EXPECT_FLOAT_EQ(idle->healthFraction(), 1.0f);

    campus.clearBattleTargets();
    EXPECT_EQ(inBattle->battleState(), 0);
    EXPECT_EQ(guard->battleState(), 0);
}

TEST_F(CampusTest, SquatterLookupsListTheCampusSquattersThenThePosses)
{
    auto rat = squatter("rat");
    auto* boss = dynamic_cast<BossCharacter*>(campus.addCharacter("boss"));
    auto guard = campus.spawnSquatter("guard", false, nullptr);
    boss->posse().push_back(guard);
    auto* goonBoss = dynamic_cast<BossGoonSquatter*>(campus.addCharacter("goonBoss"));
    ASSERT_NE(goonBoss, nullptr);
    auto goonGuard = campus.spawnSquatter("rat", false, nullptr);
    goonBoss->posse().push_back(goonGuard);

    EXPECT_EQ(campus.squattersWithId(""), (std::vector<std::shared_ptr<Squatter>>{rat, guard, goonGuard}));
    EXPECT_EQ(campus.squattersWithId("rat"), (std::vector<std::shared_ptr<Squatter>>{rat, goonGuard}));
    EXPECT_EQ(campus.findSquatter("rat"), rat);
    EXPECT_EQ(campus.findSquatter("guard"), nullptr) << "posse members are not campus squatters";
    EXPECT_EQ(campus.goonSquattersWithId("").size(), 1u);
    EXPECT_TRUE(campus.goonSquattersWithId("other").empty());

    campus.addPosseGuard(nullptr);
    campus.addPosseGuard(guard);
    EXPECT_EQ(campus.posseGuards().size(), 1u);
    guard->dismiss();
    campus.sweepActors();
    EXPECT_TRUE(campus.posseGuards().empty());
}

TEST_F(CampusTest, SpawnedSquattersTakeAFreeRoadTileElseAnyRoadTile)
{
    put(campus, "road", 3.0f, 3.0f);
    put(campus, "road", 7.0f, 7.0f);
    EXPECT_FALSE(campus.trySpawnSquatter({true, "rat", false, {}})) << "already spawned";
    EXPECT_FALSE(campus.trySpawnSquatter({false, "mole", false, {}})) << "its despawn predicate holds";
    EXPECT_FALSE(campus.trySpawnSquatter({false, "hero", false, {}})) << "not a squatter";
    EXPECT_FALSE(campus.trySpawnSquatter({false, "nobody", false, {}}));

    ASSERT_TRUE(campus.trySpawnSquatter({false, "rat", false, {}}));
    ASSERT_TRUE(campus.trySpawnSquatter({false, "rat", false, {}}));
    // Stationary squatters take the two road tiles one each.
    std::set<RoadManager::Tile> tiles;
    for (const auto& spawned : campus.stationarySquatters()) tiles.insert(RoadManager::tileOf(spawned->getPosition()));
    EXPECT_EQ(tiles, (std::set<RoadManager::Tile>{{3, 3}, {7, 7}}));
    // With every tile taken the next one stands on any road tile.
    ASSERT_TRUE(campus.trySpawnSquatter({false, "rat", false, {}}));
    EXPECT_EQ(campus.roadManager().roadTiles().count(RoadManager::tileOf(campus.squatters().back()->getPosition())), 1u);
    EXPECT_EQ(campus.squatterSpawner().presentCount("rat"), 3);

    // A spot given by the caller wins.
    Campus::SquatterSpawnRequest request{false, "rat", true, {12.5f, 1.5f}};
    ASSERT_TRUE(campus.trySpawnSquatter(request));
    EXPECT_EQ(campus.squatters().back()->getPosition(), sg::Vec2(12.5f, 1.5f));
}

TEST_F(CampusTest, GoonsAreFoundFreeAndRefusedForOtherClasses)
{
    auto goon = campus.spawnGoon("goon");
    ASSERT_NE(goon, nullptr);
    EXPECT_EQ(campus.findFreeGoonCharacter("goon"), goon);
    goon->setAssigned(true);
    EXPECT_EQ(campus.findFreeGoonCharacter("goon"), nullptr);
    const std::size_t before = campus.getActors().size();
    EXPECT_EQ(failure([&] { campus.spawnGoon("rat"); }),
              "trying to spawn a goon from a character that is not set as a goon rat");
    EXPECT_EQ(campus.getActors().size(), before + 1) << "the actor stays in the space";
}

}  // namespace
}  // namespace CampusTest
