// Script actions on the campus the game shows (its play area and HUD, a local player with a rent
// building "shop"): the controls of the showing screen, and a configured tutorial step whose
// actions point at the shop and bring it into view.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../hints/HintBubbleStage.h"
#include "../../hud/GameCampusStage.h"
#include "DooberManager.h"
#include "HUDDialogueFactory.h"
#include "HintContextModal.h"
#include "ObjectiveExtension.h"
#include "RentBuildingNotes.h"
#include "ZODialogManager.h"
#include "ZOGoalFactory.h"
#include "deco/Placeable.h"
#include "model/Goal.h"
#include "model/GoalManager.h"
#include "model/GoalProgressManager.h"
#include "FingerInfoFactory.h"
#include "HudControllerNotes.h"
#include "PveMapVC.h"
#include "RentBuilding.h"
#include "TutorialProgressManager.h"
#include "TutorialProgressNotes.h"
#include "TutorialStep.h"
#include "ZOGame.h"
#include "ZOPlayArea.h"
#include "ZOPlayerServices.h"
#include "core/ActionPerformer.h"
#include "support/ConfigSections.h"
#include "view/ArcBallCamera.h"
#include "view/SwipeableView.h"

namespace scriptcampus {
namespace {

using Vrn::TestSupport::contentErrors;
using Vrn::TestSupport::failure;

// A screen made from a small layout: a disabled button and a swipe view.
class ControlsScreen : public Vrn::ViewController {
public:
    static constexpr const char* kLayout = "script_controls.json";
    ControlsScreen() { loadView(kLayout); }
};

class ScriptCampusTest : public hudtest::GameCampusStage {
protected:
    void SetUp() override
    {
        GameCampusStage::SetUp();
        RentCampus::configure();
        writeLayout(ControlsScreen::kLayout, R"({"view":{"children":[
            {"class":"view","name":"panel","children":[
                {"class":"button","name":"go","image":"tile.png","width":4,"height":4},
                {"class":"swipe-view","name":"list","width":20,"height":20}]}]}})");
        showCampus();
    }
    void TearDown() override
    {
        GameCampusStage::TearDown();
        Vrn::TestSupport::setSection("TutorialStep", "{}");
        Vrn::TutorialStepFactory::instance().reload();
    }

    static bool perform(const char* name, const std::string& argument = {})
    {
        return Vrn::ActionPerformer::performAction(name, argument);
    }
    std::shared_ptr<ControlsScreen> pushControls()
    {
        auto screen = std::make_shared<ControlsScreen>();
        manager().pushViewController(screen);
        EXPECT_TRUE(waitFor([&] { return childOf<Vrn::Button>(*screen, "go") != nullptr; }));
        return screen;
    }
    template <class T>
    static T* childOf(Vrn::ViewController& screen, const char* name)
    {
        return Vrn::AugmentedNode::findChild<T>(screen.getView(), name);
    }

};

TEST_F(ScriptCampusTest, HideViewFallsBackToTheHud)
{
    ASSERT_TRUE(manager().getViewControllers().empty());
    ASSERT_NE(element<Vrn::Button>("button_move"), nullptr);
    EXPECT_TRUE(perform("hideView", "left_bottom_nav.button_move"));
    EXPECT_FALSE(element<Vrn::Button>("button_move")->isVisible());

    const int missing = contentErrors("Child '%.*s' not found");
    perform("hideView", "left_bottom_nav.nothing.button_setting");
    EXPECT_EQ(contentErrors("Child '%.*s' not found"), missing + 1);
    EXPECT_TRUE(element<Vrn::Button>("button_setting")->isVisible());
    EXPECT_EQ(failure([] { perform("hideView", ""); }), "Cannot find child for an empty path.");
}

TEST_F(ScriptCampusTest, ControlsOfTheTopScreen)
{
    const std::shared_ptr<ControlsScreen> screen = pushControls();
    int tapped = 0;
    auto* go = childOf<Vrn::Button>(*screen, "go");
    ASSERT_NE(go, nullptr);
    go->setTapAction([&] { ++tapped; });
    go->setEnabled(false);
    perform("tryButtonTapAction", "panel.go");
    EXPECT_EQ(tapped, 1) << "a disabled button's callback still runs";

    auto* list = childOf<Vrn::SwipeableView>(*screen, "list");
    ASSERT_NE(list, nullptr);
    perform("disableScroll", "panel.list");
    EXPECT_FALSE(list->isSwipeEnabled());
    perform("enableScroll", "list");
    EXPECT_TRUE(list->isSwipeEnabled());

    const int wrongType = contentErrors("Wrong type for child '%.*s'");
    perform("tryButtonTapAction", "panel.list");
    perform("disableScroll", "go");
    EXPECT_EQ(contentErrors("Wrong type for child '%.*s'"), wrongType + 2);
    EXPECT_EQ(tapped, 1);
    EXPECT_TRUE(list->isSwipeEnabled());

    perform("clearStack");
    EXPECT_TRUE(manager().getViewControllers().empty());
    // With an empty stack the top-screen controls do nothing.
    perform("tryButtonTapAction", "panel.go");
    EXPECT_EQ(tapped, 1);
}

TEST_F(ScriptCampusTest, TrySelectNodeUsesTheLowestMapScreen)
{
    auto lower = std::make_shared<Vrn::Pve::MapVC>();
    auto upper = std::make_shared<Vrn::Pve::MapVC>();
    lower->mapView().nodeIds = upper->mapView().nodeIds = {"n1"};
    manager().pushViewController(lower);
    manager().pushViewController(upper);
    perform("trySelectNode", "n1");
    EXPECT_EQ(lower->mapView().selectedNode, "n1");
    EXPECT_TRUE(upper->mapView().selectedNode.empty());

    const int notFound = contentErrors("Node '%s' not found");
    perform("trySelectNode", "n9");
    EXPECT_EQ(contentErrors("Node '%s' not found"), notFound + 1);
    lower->mapView().zoomed = true;
    const int zoomed = contentErrors("Already zoomed, will not select '%s'");
    perform("trySelectNode", "n1");
    EXPECT_EQ(contentErrors("Already zoomed, will not select '%s'"), zoomed + 1);
}

// A configured tutorial step points at the shop and brings it into view.
TEST_F(ScriptCampusTest, ATutorialStepRevealsPointsAndPans)
{
    Vrn::TestSupport::setSection("FingerInfo", R"([{"id": "onShop", "startId": "shop", "isPlayspace": true}])");
    Vrn::FingerInfoFactory::instance().reload();
    Vrn::TestSupport::setSection("TutorialStep", R"({"t1": {"id": "t1", "tutorialGroup": "tour",
        "completionTriggers": [{"buttonPressed": "hud_quest_button"}],
        "introActions": ["revealShop", ["showPlayspaceFinger", "onShop"], ["goToPlaceable", "shop"]]}})");
    Vrn::TutorialStepFactory::instance().reload();
    notes.follow<Vrn::UnlockShopNote>("revealShop");
    notes.follow<Vrn::CloseShopNote>("closeShop");
    notes.follow<Vrn::ShowFingerPlayspaceNote>("finger");

    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post(Vrn::StartTutorialNote{"t1"});
    ASSERT_NE(player->tutorialProgress().currentStep(), nullptr);
    EXPECT_EQ(notes.count("revealShop"), 1);
    EXPECT_EQ(notes.count("closeShop"), 1);
    // The finger shows on the tutorial's next pass-time.
    player->passTime(0.016);
    EXPECT_EQ(notes.count("finger"), 1);
    ASSERT_NE(playArea->tapAwayPan(), nullptr);
    EXPECT_EQ(playArea->tapAwayPan()->entity, shop);

    // The camera pans to the shop.
    Vrn::ArcBallCamera* camera = playArea->camera();
    const sg::Vec3 before = camera->getTarget();
    run(1.0f);
    const sg::Vec3 after = camera->getTarget();
    EXPECT_TRUE(before.x != after.x || before.z != after.z);
}

// A first session's configured tutorial step and goal, end to end on the game's campus: the step
// reveals the shop drawer, points at the shop, brings it into view and selects it on arrival,
// and shows a HUD bubble; the goal's acknowledgement awards currency with doobers.
TEST_F(ScriptCampusTest, AConfiguredStepAndAGoalRunEndToEnd)
{
    writeLayout(Vrn::HintContextModal::kLayoutFile, hintstest::kBubbleLayout);
    Vrn::TestSupport::setSection("HUDDialogue", R"([{"id": "hello", "local:text": "HELLO"}])");
    Vrn::HUDDialogueFactory::instance().reload();
    Vrn::TestSupport::setSection("FingerInfo", R"([{"id": "onShop", "startId": "shop", "isPlayspace": true}])");
    Vrn::FingerInfoFactory::instance().reload();
    Vrn::TestSupport::setSection("TutorialStep", R"({"t1": {"id": "t1", "tutorialGroup": "tour",
        "completionTriggers": [{"buttonPressed": "hud_quest_button"}],
        "introActions": ["revealShop", ["showPlayspaceFinger", "onShop"], ["goToPlaceable", "shop"],
                         ["selectPlaceable", "shop"], ["showHUDDialogue", "hello"]]}})");
    Vrn::TutorialStepFactory::instance().reload();
    struct GoalTable : Vrn::ZOGoalFactory {
        GoalTable() { Vrn::GoalManager::getInstance().setGoalFactory(this); }
        ~GoalTable() { Vrn::GoalManager::getInstance().setGoalFactory(nullptr); }
    } goalTable;
    Vrn::TestSupport::setSection("Objectives", R"([{"objective-id": "o", "message": "m", "required-count": 1}])");
    Vrn::TestSupport::setSection("Goals", R"([{"goal-id": "first", "isDaily": true, "required-steps": ["o"],
        "actionOnAcknowledged": "awardCurrency", "paramOnAcknowledged": "regular:25"}])");
    Vrn::ObjectiveExtensionManager::instance().reload();
    Vrn::GoalManager::getInstance().configReady();

    // Rewards granted with doobers go through the campus's loot cache.
    ASSERT_NE(RentCampus::put(player->currentCampus(), "cache", 10.0f, 10.0f), nullptr);
    notes.follow<Vrn::UnlockShopNote>("revealShop");
    notes.follow<Vrn::ShowFingerPlayspaceNote>("finger");
    // A rent building whose rent runs answers its selection with its fast-finish screen.
    notes.follow<Vrn::ShowRentFastFinishNote>("shopSelected");
    struct Dialogs : Vrn::ZODialogManager {
        ~Dialogs() { Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(this); }
    } dialogs;
    dialogs.reset(*player);

    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post(Vrn::StartTutorialNote{"t1"});
    ASSERT_NE(player->tutorialProgress().currentStep(), nullptr);
    player->passTime(0.016);
    EXPECT_EQ(notes.count("revealShop"), 1);
    EXPECT_EQ(notes.count("finger"), 1);

    // The camera pans to the shop, which is selected on arrival; the bubble shows.
    Vrn::ArcBallCamera* camera = playArea->camera();
    const sg::Vec3 before = camera->getTarget();
    EXPECT_EQ(notes.count("shopSelected"), 0);
    run(1.5f);
    const sg::Vec3 after = camera->getTarget();
    EXPECT_TRUE(before.x != after.x || before.z != after.z);
    EXPECT_EQ(notes.count("shopSelected"), 1);
    // The bubble shows in the HUD (no screen above it took the dialogue).
    ASSERT_NE(hud->shownHintDialogue(), nullptr);
    EXPECT_EQ(hud->shownHintDialogue()->m_id, "hello");
    ASSERT_NE(hud->hintModal(), nullptr);
    EXPECT_TRUE(hud->hintModal()->isShown());

    // The goal's acknowledgement grows the wallet through doobers.
    Vrn::Goal* goal = Vrn::GoalManager::getInstance().findGoal("first");
    ASSERT_NE(goal, nullptr);
    const int64_t wallet = player->getWallet().getAmount("regular");
    player->getGoalProgressManager()->acknowledgeGoal(goal);
    EXPECT_EQ(player->getWallet().getAmount("regular"), wallet + 25);
    Vrn::DooberManager& doobers = *player->dooberManager();
    EXPECT_TRUE(waitFor([&] { return !doobers.spritesFor(Vrn::DooberSpaceType::Campus).empty(); }));
}

}  // namespace
}  // namespace scriptcampus
