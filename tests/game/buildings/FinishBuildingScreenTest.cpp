// The finish building screen on the headless stage: drawn and read back, its texts while
// building and upgrading, its price and free text, closing by itself, and the fast finish.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BuildingScreenStage.h"
#include "Building.h"
#include "DialogNotes.h"
#include "ZODialogManager.h"
#include "ZOSoundManager.h"
#include "common/DurationFormat.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/ProgressLinear.h"

using namespace Vrn;

namespace {

class FinishBuildingScreenTest : public BuildingScreens::BuildingScreenStage {
protected:
    FinishBuildingScreenTest()
    {
        extraPlaceables = R"(, "castle": {"id": "castle", "class": "Building", "name": "TOWER", "footprint": [2, 2],
                                           "constructionTime": 100000})";
    }
    Building* tower(float x = 2.0f)
    {
        auto* building = dynamic_cast<Building*>(put("tower1", x, 2.0f));
        building->startConstruction();
        return building;
    }
    std::shared_ptr<FinishBuildingViewController> open(Building* building)
    {
        auto screen = std::make_shared<FinishBuildingViewController>(building);
        EXPECT_TRUE(present(screen));
        return screen;
    }
    static std::string text(const ViewController& screen, const char* name)
    {
        Label* found = label(screen, name, "in_progress");
        return found ? found->getText() : "<missing>";
    }
};

TEST_F(FinishBuildingScreenTest, ATappedBuildingUnderConstructionOpensTheScreenDrawnOnTheHeadlessContext)
{
    Building* building = tower();
    ZODialogManager dialogs;
    dialogs.reset(*player);
    building->onSelected(true);
    std::shared_ptr<FinishBuildingViewController> screen;
    ASSERT_TRUE(waitFor([&] {
        for (const auto& shownScreen : manager().getViewControllers())
            if (auto finish = std::dynamic_pointer_cast<FinishBuildingViewController>(shownScreen)) screen = finish;
        return screen && screen->getView();
    })) << "the tap's fastFinish modal note opens the screen";
    EXPECT_EQ(screen->building(), building);
    EXPECT_EQ(screen->getName(), FinishBuildingViewController::kName);
    EXPECT_FALSE(AugmentedNode::findChild<View>(screen->getView(), "requirements")->isVisible());
    EXPECT_TRUE(AugmentedNode::findChild<View>(screen->getView(), "in_progress")->isVisible());
    EXPECT_EQ(text(*screen, "label_task_name"), "Finish Tower");
    EXPECT_EQ(text(*screen, "label_time"), formatDuration(100, "%Cu %Cu %Cu %Cu", true));
    // Drawn where the surface shows it, not beside the building.
    screen->getView()->setPositionFromVec2(sg::Vec2(0.0f, 0.0f));
    ASSERT_TRUE(waitFor([&] { return panelDrawnAt(10, 10); })) << "the screen's panel is not drawn";
}

TEST_F(FinishBuildingScreenTest, TimeRoundsUpAndTheCostShowsFreeOrGroupedDigits)
{
    struct Row {
        const char* id;
        double passed;
        int64_t shownSeconds;
        const char* cost;
    };
    const Row rows[] = {
        {"tower1", 40.8, 60, "1"},
        {"tower1", 99.5, 1, "Free"},
        {"castle", 0.0, 100000, "12,500"},
    };
    float x = 0.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.id) + " after " + std::to_string(row.passed));
        auto* building = dynamic_cast<Building*>(put(row.id, x, 2.0f));
        x += 3.0f;
        building->startConstruction();
        building->passTime(row.passed);
        auto screen = open(building);
        EXPECT_EQ(text(*screen, "label_time"), formatDuration(row.shownSeconds, "%Cu %Cu %Cu %Cu", true));
        EXPECT_EQ(text(*screen, "label_cost"), row.cost);
        manager().removeViewController(screen.get());
    }
}

TEST_F(FinishBuildingScreenTest, TheBarFollowsProgressAndTheScreenClosesOnceTheConstructionIsDone)
{
    Building* building = tower();
    auto screen = open(building);
    building->passTime(25.0);
    run(0.05f);
    auto* bar = AugmentedNode::findChild<ProgressLinear>(screen->getView(), "modal_fastfinish_fill");
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->getPercentage(), 25.0f, 0.01f);
    EXPECT_TRUE(shown(*screen));
    building->passTime(80.0);
    run(0.05f);
    EXPECT_FALSE(shown(*screen)) << "the next tick closes the screen";
}

TEST_F(FinishBuildingScreenTest, AnUpgradeNamesTheNextLevel)
{
    Building* building = tower();
    building->finishBuilding();
    building->startUpgrade();
    ASSERT_EQ(building->placementKind(), Building::Upgrading);
    auto screen = open(building);
    EXPECT_EQ(text(*screen, "label_task_name"), "Finish Tower II");
}

TEST_F(FinishBuildingScreenTest, TheFastFinishButtonConfirmsPaysAndCompletesTheConstruction)
{
    Building* building = tower();
    auto screen = open(building);
    earn("premium", 10);
    tap(AugmentedNode::findChild<Button>(screen->getView(), "button_fastFinish"));
    ASSERT_EQ(confirmations.notes.size(), 1u);
    EXPECT_EQ(confirmations.notes[0].cost, 2) << "100 s left on the curve";
    EXPECT_TRUE(shown(*screen)) << "waits for the confirmation";
    confirmations.notes[0].onConfirm();
    EXPECT_EQ(building->state(), Building::ReadyToFinish);
    EXPECT_EQ(player->getWallet().getAmount("premium"), 8);
    EXPECT_FALSE(shown(*screen));
}

TEST_F(FinishBuildingScreenTest, ATapOnABuildingNoLongerUnderConstructionOnlyPlaysTheTapSound)
{
    Building* building = tower();
    auto screen = open(building);
    building->finishBuilding();
    tap(AugmentedNode::findChild<Button>(screen->getView(), "button_fastFinish"));
    EXPECT_TRUE(confirmations.notes.empty());
    EXPECT_EQ(building->state(), Building::Built);
}

TEST_F(FinishBuildingScreenTest, AScreenWhoseBuildingIsGoneClosesOnItsNextTick)
{
    Building* building = tower();
    auto screen = open(building);
    campus->removePlaceable(building);
    run(0.05f);
    EXPECT_FALSE(shown(*screen));
}

}  // namespace
