// The combat and roster actions on a local player outside a battle: the battle actions leave only
// the player's report, the meters fall back to the roster on the campus, the grid target notes,
// the results screen with its fatal checks, the roster's tiers, the set-up grid's tags, the
// classic battle's launch and the screens they queue.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CampusActionsFixture.h"
#include "ClassicCombat.h"
#include "CombatGridChooser.h"
#include "CombatantCollection.h"
#include "DialogNotes.h"
#include "ProceduralMissionStates.h"
#include "ProgressionCombatant.h"
#include "PveResultsVC.h"
#include "ZelbornsDatabase.h"
#include "combat/CombatArenaPlayAreaNotes.h"
#include "support/ConfigSections.h"
#include "2d/Scene.h"
#include "view/ViewControllerManager.h"

using namespace Vrn;

namespace {

constexpr const char* kOutside = "Should not be trying to call this outside of combat...";
constexpr const char* kNoRunner = "Failed to get combat runner. [action=%s]";

class CombatActionsTest : public ScriptTest::CampusActionsFixture {
protected:
    void SetUp() override
    {
        CampusActionsFixture::SetUp();
        load({{"CharacterSkin", R"([{"skinId": "heroSkin", "characterId": "hero", "modelId": "m"}])"},
              {"Character", R"([{"characterId": "hero", "class": "Character", "defaultSkinId": "heroSkin"}])"},
              {"ProgressionCombatant", R"([{"id": "hero", "characterId": "hero", "defaultSkinId": "heroSkin",
                                            "levelSetId": "L", "rankLevelSetId": "R",
                                            "rarityIds": ["r1", "r2", "r3", "r4"]}])"},
              {"ProgressionCombatantLevel", R"([{"levelSetId": "L", "level": 1}])"},
              {"CharacterLevel", R"([{"levelSetId": "R", "level": 1}])"},
              {"CombatantRarity", R"([{"id": "r1", "powerSetIds": []}, {"id": "r2", "powerSetIds": []},
                                      {"id": "r3", "powerSetIds": []}, {"id": "r4", "powerSetIds": []}])"}});
        reloadProgressionTables();
    }
    void TearDown() override
    {
        ViewControllerManager::getInstance().closeAll();
        CampusActionsFixture::TearDown();
    }

    ProgressionCombatant* owned() { return player->combatantCollection().getOwnedCombatant("hero"); }
};

TEST_F(CombatActionsTest, OutsideABattleOnlyTheReportsRemain)
{
    struct Case {
        const char* action;
        const char* argument;
        int outside;
        int noRunner;
    };
    const Case cases[] = {
        {"holdOnCombatTurnBegan", "", 1, 0},
        {"holdOnCombatTurnEnded", "x", 1, 0},
        {"resumeNextCombatAttack", "", 1, 0},
        {"fillCombatantEnergyMeter", "hero", 1, 0},
        {"setCombatantEnergyMeter", R"({"id": "hero", "percentage": 0.5})", 1, 1},
    };
    for (const Case& c : cases) {
        int noRunner = 0;
        const int outside = errorsDuring(kOutside, [&] {
            noRunner = errorsDuring(kNoRunner, [&] { EXPECT_NO_THROW(run(c.action, c.argument)); });
        });
        EXPECT_EQ(outside, c.outside) << c.action;
        EXPECT_EQ(noRunner, c.noRunner) << c.action;
    }
}

TEST_F(CombatActionsTest, TheHealthMeterOnTheCampusSetsTheOwnedHerosMissingHealth)
{
    player->combatantCollection().addCombatant("hero", false);
    run("setCombatantHealthMeter", R"({"id": "hero", "percentage": 0.333})");
    EXPECT_EQ(owned()->missingHealth(), 66) << "the ceiling of 33.3 is 34";
    run("setCombatantHealthMeter", R"({"id": "hero"})");
    EXPECT_EQ(owned()->missingHealth(), 0) << "full by default";

    EXPECT_EQ(errorsDuring("Failed to get combatant. [action=%s; id=%s]",
                           [&] { run("setCombatantHealthMeter", R"({"id": "ghost", "percentage": 0.5})"); }),
              1);
    // In a battle without its arena the runner is missing.
    player->setInBattle(true);
    EXPECT_EQ(errorsDuring(kNoRunner, [&] { run("setCombatantHealthMeter", R"({"id": "hero", "percentage": 0.5})"); }),
              1);
    EXPECT_EQ(owned()->missingHealth(), 0);
}

TEST_F(CombatActionsTest, GridTargetsPostTheSetOfReadableIndexes)
{
    std::vector<std::set<int64_t>> shown, hidden;
    notes.follow<Combat::Event::ShowGridTargets>("show", [&](const auto& note) { shown.push_back(note.uids); });
    notes.follow<Combat::Event::HideGridTargets>("hide", [&](const auto& note) { hidden.push_back(note.uids); });
    run("showGridTargets", "");
    run("showGridTargets", packed({"3", "3", "x"}));
    run("showGridTargets", packed({"12ab", "-4"}));
    run("hideGridTargets", packed({"5", "", "y"}));
    EXPECT_EQ(shown, (std::vector<std::set<int64_t>>{{0}, {3}, {-4, 12}}));
    EXPECT_EQ(hidden, (std::vector<std::set<int64_t>>{{0, 5}}));
}

TEST_F(CombatActionsTest, CombatResultsShowTheNodesArenaWithTheOutcome)
{
    TestSupport::setSection("Campaign", R"({"main": {"id": "main", "maps": [{"id": "m", "nodeGroups": [
        {"id": "g", "nodes": [{"id": "n1", "combatArena": "arena1"}]}]}]}})");
    const std::string fatal[][2] = {
        {"n1", "Invalid format for 'showCombatResults'. Expected size = 2, Received = 1"},
        {packed({"n1", "victory", "x"}), "Invalid format for 'showCombatResults'. Expected size = 2, Received = 3"},
        {packed({"ghost", "victory"}), "Node 'ghost' unrecognized."},
        {packed({"n1", "Victory"}), "keyToOutcome failed for key = 'Victory'"},
    };
    for (const auto& entry : fatal) {
        const std::string& argument = entry[0];
        EXPECT_EQ(failure([&] { run("showCombatResults", argument); }), entry[1]);
    }

    run("showCombatResults", packed({"n1", "defeated"}));
    const auto results =
        std::dynamic_pointer_cast<Pve::ResultsVC>(ViewControllerManager::getInstance().getTopViewController());
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->results().arenaId, "arena1");
    EXPECT_EQ(results->results().outcome, Combat::Outcome::Defeated);
    EXPECT_TRUE(results->results().healthPercentById.empty());
}

TEST_F(CombatActionsTest, AddingACombatantNeverLowersItsTier)
{
    run("addAndSpawnCombatant", packed({"hero", "2"}));
    ASSERT_NE(owned(), nullptr);
    EXPECT_EQ(owned()->getRarityTier(), 2);
    EXPECT_NE(campus->findCharacterById("hero"), nullptr) << "spawned on the campus";
    run("addCombatant", packed({"hero", "1"}));
    EXPECT_EQ(owned()->getRarityTier(), 2);
    run("addCombatant", packed({"hero", "4"}));
    EXPECT_EQ(owned()->getRarityTier(), 4);
    run("addCombatant", packed({"hero", "3"}));
    EXPECT_EQ(owned()->getRarityTier(), 4);
    EXPECT_FALSE(failure([] { run("addCombatant", "ghost"); }).empty()) << "no combatant record";
}

TEST_F(CombatActionsTest, AnUnreadableTierIsTierOne)
{
    run("addCombatant", packed({"hero", "abc"}));
    ASSERT_NE(owned(), nullptr);
    EXPECT_EQ(owned()->getRarityTier(), 1);
}

TEST_F(CombatActionsTest, PickerTagsGoToTheGridChooserOnTop)
{
    run("combatPickerGridDragTags", packed({"a", "b"}));  // no chooser: nothing
    auto chooser = std::make_shared<Pve::CombatGridChooser>();
    EXPECT_TRUE(chooser->canDrag("z"));
    ViewControllerManager::getInstance().pushViewController(chooser, false);
    run("combatPickerGridDragTags", packed({"a", "b"}));
    run("combatPickerGridDropTags", "");
    EXPECT_EQ(chooser->dragTags(), (std::set<std::string>{"a", "b"}));
    EXPECT_EQ(chooser->dropTags(), (std::set<std::string>{""}));
    EXPECT_FALSE(chooser->canDrop("cell")) << "only cells of the empty tag accept a drop";
    EXPECT_TRUE(chooser->canDrop(""));
}

TEST_F(CombatActionsTest, LaunchingTheClassicBattle)
{
    const int opened = ClassicCombat::openRequests();
    takeObjectives();
    run("launchCombat", "ignored");
    EXPECT_TRUE(player->isInBattle());
    EXPECT_EQ(takeObjectives(), std::vector<std::string>{"combatBegin:"});
    EXPECT_EQ(ClassicCombat::openRequests(), opened + 1);
}

TEST_F(CombatActionsTest, MissionsAndTheHeroScreens)
{
    struct Missions : ProceduralMissionStates {
        void startMissions() override { ++started; }
        int started = 0;
    };
    auto missions = std::make_shared<Missions>();
    ProceduralMissionStates::install(player.get(), missions);
    run("startProceduralMissions", "");
    ProceduralMissionStates::install(player.get(), nullptr);
    EXPECT_EQ(missions->started, 1);

    std::vector<std::string> heroes;
    notes.follow<ShowHeroManagementVC>("hero", [&](const auto& note) { heroes.push_back(note.combatant->getId()); });
    run("showHeroManagment", "hero");
    EXPECT_EQ(heroes, std::vector<std::string>{"hero"});

    // Queued behind the screens shown (the queue waits here).
    auto& screens = ViewControllerManager::getInstance();
    sg::Scene* layer = sg::Scene::make();
    screens.setViewLayer(layer);
    screens.setQueuePaused(true);
    run("showDatabase", "QuestLog");
    run("showDatabase", "Nothing");
    std::vector<std::string> tabs;
    for (const auto& queued : screens.getQueuedViewControllers())
        if (const auto* database = dynamic_cast<const ZelbornsDatabase::MainVC*>(queued.get())) tabs.push_back(database->tab());
    screens.reset();
    EXPECT_EQ(tabs, (std::vector<std::string>{"QuestLog", "Relationships"}));
}

}  // namespace
