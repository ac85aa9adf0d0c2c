// The gated building screen on the headless stage: requirements, unlocks and costs, the caps,
// the ready button, the paid level-up, and a purchase that completes after the screen closed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Building.h"
#include "BuildingScreenStage.h"
#include "DialogNotes.h"
#include "ProgressionGateInfoFactory.h"
#include "common/scene_ptr.h"
#include "model/Goal.h"
#include "model/GoalManager.h"
#include "model/GoalProgress.h"
#include "model/GoalProgressManager.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/TableView.h"
#include "view/TableViewCell.h"
#include "support/FailureText.h"

using namespace Vrn;

namespace {

using BuildingScreens::section;

class GatedBuildingScreenTest : public BuildingScreens::BuildingScreenStage {
protected:
    GatedBuildingScreenTest()
    {
        extraPlaceables = R"(,
            "hall1": {"id": "hall1", "class": "Building", "footprint": [2, 2], "upgrade": "hall2"},
            "hall2": {"id": "hall2", "class": "Building", "footprint": [2, 2], "baseId": "hall", "isUpgrade": true,
                      "progressionGateInfo": "caplessGate"})";
    }
    void SetUp() override
    {
        BuildingScreenStage::SetUp();
        section("Objectives", R"({
            "build3": {"objective-id": "build3", "message": "build", "required-count": 3, "icon": "hammer.png"},
            "anything": {"objective-id": "anything", "message": "any"}})");
        GoalManager::getInstance().configReady();
        goal = goals.add(R"({"goal-id": "towerGoal", "required-steps": ["build3", "anything"]})");
        goals.add(R"({"goal-id": "hallGoal"})");
        section("ProgressionGateInfo", R"([
            {"id": "towerGate", "goalId": "towerGoal", "price": "gatePrice", "currentMaxCharacterLevel": 30,
             "unlockUnavailableToken": "GATE_LOCKED", "currentUpgradeDescription": "GATE_BONUS",
             "unlockItems": [["gift.png", "GATE_BONUS"], "tower1", "nobody"]},
            {"id": "caplessGate", "goalId": "hallGoal", "price": "coin"}])");
        ProgressionGateInfoFactory::instance().reload();
        Notif::NC<Notif::Generic>::instance().subscribe<NotEnoughResourcesNote>(
            LifetimeCallback<void(const NotEnoughResourcesNote&)>(
                [](Confirmations& self, const NotEnoughResourcesNote& note) { self.shortfalls.push_back(note.callback); },
                shortfall));

        tower = dynamic_cast<Building*>(put("tower1", 2.0f, 2.0f));
        tower->startUpgrade();
        tower->passTime(200.0);
        tower->finishBuilding();
        ASSERT_EQ(tower->getId(), "tower2");
        ASSERT_TRUE(tower->isProgressionGated());
        progress = player->getGoalProgressManager()->getGoalProgress(goal);
        ASSERT_NE(progress, nullptr) << "finishing the level starts the gate goal";
    }
    // Everything the gate needs: the objectives done, 40 coins and 3 ore.
    void meetTheGate(bool withOre = true)
    {
        progress->completeObjective("build3");
        progress->completeObjective("anything");
        progress->updateState();
        earn("regular", 40);
        if (withOre) player->addLootDefault("ore", 3);
    }
    std::shared_ptr<GatedBuildingVC> open()
    {
        auto screen = std::make_shared<GatedBuildingVC>(tower);
        EXPECT_TRUE(present(screen));
        return screen;
    }
    static scene_ptr<TableViewCell> cell(const char* file) { return scene_ptr<TableViewCell>(TableViewCell::createWithFile(file, file)); }
    static std::string text(sg::Node* root, const char* name)
    {
        Label* found = AugmentedNode::findChild<Label>(root, name);
        return found ? found->getText() : "<missing>";
    }
    static bool visible(sg::Node* root, const char* name)
    {
        sg::Node* found = dynamic_cast<sg::Node*>(AugmentedNode::findChild<AugmentedNode>(root, name));
        return found && found->isVisible();
    }

    struct Confirmations : Lifetime {
        std::vector<std::function<void(bool)>> shortfalls;
    } shortfall;
    ModelTest::JsonGoalFactory goals;
    Goal* goal = nullptr;
    std::shared_ptr<GoalProgress> progress;
    Building* tower = nullptr;
};

TEST_F(GatedBuildingScreenTest, ShowsRequirementsAndCostsDrawnOnTheHeadlessContext)
{
    progress->incrementObjective("build", "", 5, 0);
    auto screen = open();
    ASSERT_TRUE(waitFor([&] { return panelDrawnAt(10, 10); })) << "the screen's panel is not drawn";
    EXPECT_FALSE(visible(screen->getView(), "level_up_ready_btn"));
    EXPECT_TRUE(visible(screen->getView(), "level_up_btn"));
    EXPECT_EQ(text(screen->getView(), "fight_btn"), "Not yet");

    // Costs: the currency first, then the loot, as have/need.
    const auto& rows = screen->priceRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "0/40");
    EXPECT_FALSE(rows[0].complete);
    EXPECT_EQ(rows[1].text, "0/3");
    EXPECT_EQ(rows[1].icon, "ore_icon.png");
    auto costCell = cell(GatedBuildingVC::kCostCellFile);
    screen->fillCostCell(costCell.get(), 1);
    EXPECT_EQ(text(costCell.get(), "name_label"), "0/3");
    EXPECT_FALSE(visible(costCell.get(), "check0"));

    // Requirements: progress above the count shows the count; a count of 0 shows 0/1, incomplete.
    ASSERT_EQ(screen->requirements().size(), 2u);
    struct Row {
        int index;
        const char* ratio;
        bool complete;
    };
    for (const Row row : {Row{0, "3/3", true}, Row{1, "0/1", false}}) {
        SCOPED_TRACE(row.index);
        auto requirement = cell(GatedBuildingVC::kRequirementCellFile);
        screen->fillRequirementCell(requirement.get(), row.index);
        EXPECT_EQ(text(requirement.get(), "label_item_count_complete_0"), row.ratio);
        EXPECT_EQ(visible(requirement.get(), "check_0"), row.complete);
        EXPECT_EQ(visible(requirement.get(), "go_btn_0"), !row.complete);
    }
    auto* table = AugmentedNode::findChild<TableView>(
        AugmentedNode::findChild<View>(screen->getView(), "requirement_area"), "scroll_view");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getDataSource()->numberOfCells(table), 2);
    EXPECT_THROW(screen->fillRequirementCell(nullptr, 2), std::out_of_range);
}

TEST_F(GatedBuildingScreenTest, TopAreaCapsAndUnlocks)
{
    auto screen = open();
    sg::Node* view = screen->getView();
    EXPECT_EQ(text(view, "stat_level_old_label_1"), "2");
    EXPECT_EQ(text(view, "stat_level_new_label_1"), "3");
    EXPECT_EQ(text(view, "stat_level_old_label_2"), "10") << "no gate on the current level: the default cap";
    EXPECT_EQ(text(view, "stat_level_new_label_2"), "30");
    EXPECT_TRUE(visible(view, "stat_level_new_label_2"));
    EXPECT_EQ(text(view, "current_bonus_desc"), "More heroes");

    using Unlock = std::pair<std::string, std::string>;
    EXPECT_EQ(GatedBuildingVC::resolveUnlockItem(ProgressionGateInfo::UnlockPicture{"gift.png", LocalizedText("GATE_BONUS")}),
              Unlock("gift.png", "More heroes"));
    EXPECT_EQ(GatedBuildingVC::resolveUnlockItem(ProgressionGateInfo::UnlockObject{"nobody"}), Unlock("", ""));
    EXPECT_EQ(TestSupport::failure([&] { screen->fillUnlockCell(nullptr, 3); }),
              "Invalid key/index 'index' with value '3' for container 'm_pgInfo.m_unlockItems'");

    // A next level without a cap hides the cap labels.
    auto* hall = dynamic_cast<Building*>(put("hall1", 8.0f, 8.0f));
    auto capless = std::make_shared<GatedBuildingVC>(hall);
    ASSERT_TRUE(present(capless));
    EXPECT_FALSE(visible(capless->getView(), "stat_level_new_label_2"));
    EXPECT_FALSE(visible(capless->getView(), "upgrade_icon_2"));
}

TEST_F(GatedBuildingScreenTest, APaidLevelUpCompletesTheGateAndStartsTheUpgrade)
{
    meetTheGate();
    auto screen = open();
    ASSERT_TRUE(visible(screen->getView(), "level_up_ready_btn"));
    env.events.clear();
    tap(AugmentedNode::findChild<Button>(screen->getView(), "level_up_ready_btn"));
    EXPECT_EQ(player->getWallet().getAmount("regular"), 0);
    EXPECT_EQ(player->numMaterials("ore"), 0);
    GoalProgressManager& manager = *player->getGoalProgressManager();
    EXPECT_TRUE(manager.isGoalAcknowledged(goal));
    EXPECT_EQ(tower->placementKind(), Building::Upgrading);
    bool tracked = false;
    for (const auto& event : env.events) tracked = tracked || event.name == "v2_upgrade_progression_gate_building";
    EXPECT_TRUE(tracked);
    EXPECT_FALSE(shown(*screen));
}

TEST_F(GatedBuildingScreenTest, APurchaseCompletingAfterTheScreenClosedStillLevelsUp)
{
    meetTheGate(false);
    auto screen = open();
    screen->onLevelUp();
    ASSERT_EQ(shortfall.shortfalls.size(), 1u) << "the ore is missing: the not-enough flow waits";
    EXPECT_EQ(tower->placementKind(), Building::Built);
    manager().removeViewController(screen.get());
    const std::weak_ptr<GatedBuildingVC> gone = screen;
    screen.reset();
    run(0.05f);
    ASSERT_TRUE(gone.expired()) << "the screen is destroyed before the purchase completes";

    shortfall.shortfalls[0](true);
    EXPECT_EQ(tower->placementKind(), Building::Upgrading) << "the paid gate is applied";
    EXPECT_TRUE(player->getGoalProgressManager()->isGoalAcknowledged(goal));
    EXPECT_EQ(player->getWallet().getAmount("regular"), 0);
}

TEST_F(GatedBuildingScreenTest, ARefusedPurchaseChangesNothingAndTheScreenStays)
{
    meetTheGate(false);
    auto screen = open();
    screen->onLevelUp();
    ASSERT_EQ(shortfall.shortfalls.size(), 1u);
    shortfall.shortfalls[0](false);
    EXPECT_EQ(tower->placementKind(), Building::Built);
    EXPECT_EQ(player->getWallet().getAmount("regular"), 40);
    EXPECT_TRUE(shown(*screen));
}

}  // namespace
