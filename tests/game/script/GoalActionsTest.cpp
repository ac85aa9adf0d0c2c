// The goal, quest and order actions on a local player whose goals the game's goal progress
// manager keeps and whose procedural slots the test answers for.

#include "../goals/GoalsFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "2d/Scene.h"
#include "Campus.h"
#include "Character.h"
#include "DialogNotes.h"
#include "ProceduralMissionStates.h"
#include "ZOActions.h"
#include "ZODialogManagerModals.h"
#include "common/Lifetime.h"
#include "common/Notif/NC.h"
#include "model/GoalProgress.h"
#include "support/FailureText.h"
#include "view/ViewControllerManager.h"

using namespace Vrn;
using Vrn::TestSupport::failure;

namespace {

// A goal slot whose goal the test gives (or none).
struct TestSlot : ProceduralSlotInfo {
    bool holdsGoal() const override { return goal != nullptr; }
    const Goal& getGoal() const override { return *goal; }
    const Goal* goal = nullptr;
};

// Slot 2 of kind 0 holds "slotted"; the focus is recorded.
struct TestMissions : ProceduralMissionStates {
    const ProceduralSlotInfo* getActiveSlotInfo() const override { return focus == Slot{-1, -1} ? nullptr : &slot; }
    Slot findGoalSlot(const std::string& goalId) const override
    {
        return goalId == "slotted" ? Slot{0, 2} : Slot{-1, -1};
    }
    void setActiveSlot(int32_t kind, int32_t number, bool firstView) override
    {
        focus = {kind, number};
        calls.push_back(std::to_string(kind) + "," + std::to_string(number) + (firstView ? " first" : ""));
    }
    ProceduralSlotInfo& getGoalSlotInfo(int32_t number) override
    {
        if (number != 2) return ProceduralMissionStates::getGoalSlotInfo(number);
        return slot;
    }
    Slot focus{-1, -1};
    TestSlot slot;
    std::vector<std::string> calls;
};

class GoalActionsTest : public GoalsTest::PlayerGoalsFixture, public Lifetime {
protected:
    void SetUp() override
    {
        PlayerGoalsFixture::SetUp();
        heroes(R"([{"characterId": "hero", "class": "Character", "defaultSkinId": "s"}])");
        loadGoals(R"([{"objective-id": "o", "message": "m", "required-count": 1}])", R"([
            {"goal-id": "daily", "isDaily": true, "required-steps": ["o"]},
            {"goal-id": "slotted", "isDaily": true, "required-steps": ["o"]},
            {"goal-id": "plain", "required-steps": ["o"]}])");
        missions = std::make_shared<TestMissions>();
        ProceduralMissionStates::install(player.get(), missions);
        auto& nc = Notif::NC<Notif::Generic>::instance();
        nc.subscribe<ShowGoalCharacterDialogNote>(LifetimeCallback<void(const ShowGoalCharacterDialogNote&)>(
            [](GoalActionsTest& self, const ShowGoalCharacterDialogNote& n) { self.seen.push_back("dialog:" + n.goal->getId()); },
            *this));
        nc.subscribe<ShowGoalInfoNote>(LifetimeCallback<void(const ShowGoalInfoNote&)>(
            [](GoalActionsTest& self, const ShowGoalInfoNote& n) { self.seen.push_back("info:" + n.goalId); }, *this));
        nc.subscribe<LockOrderboardNote>(LifetimeCallback<void(const LockOrderboardNote&)>(
            [](GoalActionsTest& self, const LockOrderboardNote& n) { self.seen.push_back("lock:" + n.orderId); }, *this));
        nc.subscribe<UnlockOrderboardNote>(LifetimeCallback<void(const UnlockOrderboardNote&)>(
            [](GoalActionsTest& self, const UnlockOrderboardNote&) { self.seen.push_back("unlock"); }, *this));
    }
    void TearDown() override
    {
        Notif::NC<Notif::Generic>::instance().unsubscribe(this);
        ProceduralMissionStates::install(player.get(), nullptr);
        ViewControllerManager::getInstance().reset();
        PlayerGoalsFixture::TearDown();
    }

    // Runs the family's action directly (the test game keeps every performed name for itself).
    static void run(const std::string& name, const std::string& argument = {})
    {
        for (const auto& [entry, action] : ZOActions::goalActions())
            if (entry == name) return action(argument);
        FAIL() << "no action " << name;
    }
    bool running(const char* id) { return goals().getGoalProgress(goal(id)) != nullptr; }

    std::shared_ptr<TestMissions> missions;
    std::vector<std::string> seen;
};

TEST_F(GoalActionsTest, StartingGoals)
{
    run("tryStartGoal", "daily");
    EXPECT_TRUE(running("daily"));
    EXPECT_TRUE(seen.empty());
    run("forceStartGoal", "slotted");
    EXPECT_TRUE(running("slotted"));
    // A goal for which no record can be made starts nothing and shows nothing.
    run("forceStartGoal", "plain");
    EXPECT_FALSE(running("plain"));
    EXPECT_EQ(seen, std::vector<std::string>{"dialog:slotted"});

    for (const char* name : {"tryStartGoal", "forceStartGoal", "addQuestToOrderboard"}) {
        EXPECT_EQ(failure([&] { run(name, ""); }), "Goal does not exist for id ''") << name;
        EXPECT_EQ(failure([&] { run(name, "ghost"); }), "Goal does not exist for id 'ghost'") << name;
    }
}

TEST_F(GoalActionsTest, NotesInOrder)
{
    run("showQuestNoAnimate", "daily");
    run("setValidOrder", "order7");
    run("resetValidOrders", "ignored");
    EXPECT_EQ(seen, (std::vector<std::string>{"info:daily", "lock:order7", "unlock"}));
}

TEST_F(GoalActionsTest, MarkGoalViewedFocusesItsSlot)
{
    run("tryStartGoal", "slotted");
    run("markGoalViewed", "slotted");
    EXPECT_TRUE(goals().isGoalViewed(goal("slotted")));
    run("markGoalViewed", "slotted");
    // A goal in no slot clears the focus.
    run("markGoalViewed", "daily");
    EXPECT_EQ(missions->calls, (std::vector<std::string>{"0,2 first", "0,2", "-1,-1 first"}));
}

TEST_F(GoalActionsTest, OrderWidgetActionsNeedTheHud)
{
    missions->focus = {0, 2};
    for (const char* name : {"pinGoal", "unpinOrder", "expandOrder", "contractOrder"}) run(name, "slotted");
    EXPECT_TRUE(missions->calls.empty());
}

TEST_F(GoalActionsTest, AddQuestToOrderboardStartsTheSlotGoal)
{
    run("addQuestToOrderboard", "plain");
    EXPECT_TRUE(goals().isGoalQueued(goal("plain")));
    EXPECT_FALSE(running("plain"));

    EXPECT_EQ(failure([] { run("addQuestToOrderboard", "slotted"); }), "startGoal needs a goal");
    missions->slot.goal = goal("slotted");
    run("addQuestToOrderboard", "slotted");
    EXPECT_TRUE(running("slotted"));
}

TEST_F(GoalActionsTest, QuestIntroNeedsAQuestGoal)
{
    player->currentCampus().addCharacter("hero");
    const std::shared_ptr<Character> hero = player->currentCampus().findCharacterById("hero");
    ASSERT_NE(hero, nullptr);
    run("doQuestIntro", "hero");
    run("doQuestIntro", "ghost");
    EXPECT_EQ(hero->questIntrosPlayed(), 0);
    hero->setPendingGoal(goal("plain"));
    run("doQuestIntro", "hero");
    EXPECT_EQ(hero->questIntrosPlayed(), 1);
}

TEST_F(GoalActionsTest, TheQuestScreenShowsAheadOfQueuedScreens)
{
    ViewControllerManager& screens = ViewControllerManager::getInstance();
    sg::Scene* scene = sg::Scene::make();
    scene->retain();
    scene->onEnterScene();
    screens.setViewLayer(scene);
    screens.setQueuePaused(true);
    screens.queueViewController(detail::pendingScreen("Vrn::OtherVC"));
    run("showQuestManager", "daily");
    const auto* top = dynamic_cast<const PendingScreenVC*>(screens.getTopViewController().get());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->className(), "Vrn::QuestManagerVC");
    EXPECT_EQ(top->arguments(), std::vector<std::string>{"daily"});
    EXPECT_EQ(screens.queuedCount(), 1u);
    screens.reset();
    scene->onExitScene();
    scene->release();
}

}  // namespace
