// The actions the running goals need: the index follows goal starts and completed objectives,
// and never holds a hangout.
#include <gtest/gtest.h>

#include "CharacterActionManager.h"
#include "ObjectiveExtension.h"
#include "ZOGoalFactory.h"
#include "ZOGoalProgressManager.h"
#include "model/GoalManager.h"
#include "../hints/HintsFixture.h"

namespace {

using Vrn::CharacterActionManager;

class GoalActionsTest : public hintstest::HintsFixture {
protected:
    void SetUp() override
    {
        HintsFixture::SetUp();
        section("CharacterAction", R"([
            {"actionId": "forge", "actionType": "Playspace", "leadAnimSequenceId": "s"},
            {"actionId": "smelt", "actionType": "Playspace", "leadAnimSequenceId": "s", "actionGroup": ["metal"]},
            {"actionId": "party", "type": 1, "actionType": "Playspace", "leadAnimSequenceId": "s"},
            {"actionId": "idle", "actionType": "Playspace", "leadAnimSequenceId": "s"}])");
        manager().reload();
        section("Objectives", R"([{"objective-id": "make", "message": "completeAction",
                                    "keys": ["forge", "party", "metal"], "required-count": 1}])");
        section("Goals", R"([{"goal-id": "smith", "isDaily": true, "required-steps": ["make"]}])");
        Vrn::ObjectiveExtensionManager::instance().reload();
        Vrn::GoalManager::getInstance().setGoalFactory(&factory);
        Vrn::GoalManager::getInstance().configReady();
        goals = dynamic_cast<Vrn::ZOGoalProgressManager*>(player->getGoalProgressManager());
        ASSERT_NE(goals, nullptr);
    }

    void TearDown() override
    {
        HintsFixture::TearDown();
        Vrn::GoalManager::getInstance().setGoalFactory(nullptr);
        manager().reload();
    }

    static CharacterActionManager& manager() { return CharacterActionManager::instance(); }
    bool needed(const std::string& id) { return manager().isGoalAction(*manager().get(id)); }

    Vrn::ZOGoalFactory factory;
    Vrn::ZOGoalProgressManager* goals = nullptr;
};

TEST_F(GoalActionsTest, TheIndexFollowsGoalStartsAndCompletedObjectives)
{
    EXPECT_FALSE(needed("forge"));
    goals->startGoal(Vrn::GoalManager::getInstance().findGoal("smith"));
    EXPECT_TRUE(needed("forge")) << "rebuilt after the goal started";
    EXPECT_TRUE(needed("smelt")) << "named by its group";
    EXPECT_FALSE(needed("party")) << "a hangout is never a goal action";
    EXPECT_FALSE(needed("idle"));

    goals->onObjectiveEvent("completeAction", "forge", 1, 0);
    EXPECT_FALSE(needed("forge")) << "rebuilt after the objective completed";
    EXPECT_FALSE(manager().isMissionAction(*manager().get("forge")));
}

}  // namespace
