// Achievements: the table, progress per event, completion, dependencies, saving and the
// platform reconciliation.

#include "Achievements.pb.h"
#include "ModelFixtures.h"
#include "model/Achievement.h"
#include "model/AchievementProgressManager.h"
#include "support/LogCapture.h"

namespace {

using Vrn::AchievementProgressManager;

class AchievementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Vrn::JsonMap document;
        document.setValue("Achievements", Vrn::JsonArray(R"([
            {"achievement-id": "ten", "ios-achievement-id": "p.ten", "message": "build", "goal-value": 10},
            {"achievement-id": "secret", "ios-achievement-id": "p.secret", "message": "dig", "goal-value": 10,
             "hidden": true},
            {"achievement-id": "set", "ios-achievement-id": "p.set", "message": "score", "goal-value": 100,
             "keys": ["a"]},
            {"achievement-id": "next", "ios-achievement-id": "p.next", "message": "build", "goal-value": 1,
             "dependencies": ["ten", 4]},
            {"achievement-id": "rich", "total-function": "rich"},
            {"achievement-id": "", "message": "build"},
            "skipped"])"));
        Vrn::ConfigurationSet::getInstance().addJson(document);
        Vrn::AchievementManager::getInstance().load();
        manager.setPlayer(&player);
        notes.follow<Vrn::AchievementCompleteNote>("complete", [](const auto& n) { return n.achievementId; });
        notes.follow<Vrn::AchievementSetProgress>(
            "set", [](const auto& n) { return n.entry->platformId + "=" + std::to_string(int(n.entry->percent)); });
        notes.follow<Vrn::AchievementIncreaseProgress>(
            "inc", [](const auto& n) { return n.entry->platformId + "+" + std::to_string(int(n.entry->lastIncrement)); });
    }

    AchievementProgressManager::AchievementPtr find(const std::string& id)
    {
        return Vrn::AchievementManager::getInstance().findAchievement(id);
    }

    ModelTest::Environment env;
    Vrn::TestSupport::LogCapture log;
    ModelTest::TestPlayer player;
    AchievementProgressManager manager;
    ModelTest::NoteLog notes;
};

TEST_F(AchievementTest, TableKeepsObjectElementsByIdAndPlatformId)
{
    const auto& table = Vrn::AchievementManager::getInstance();
    EXPECT_EQ(table.getAchievements().size(), 6u);
    EXPECT_EQ(table.findByPlatformId("p.next")->id, "next");
    EXPECT_EQ(find("next")->dependencies, (std::vector<std::string>{"ten"}));
    EXPECT_FALSE(table.hasAchievement("skipped"));
}

TEST_F(AchievementTest, IncrementsAddUpAndCompleteDependentsUnlock)
{
    for (int i = 0; i < 3; ++i) manager.onObjectiveEvent("build", "", 3, 0);
    EXPECT_EQ(notes.names, (std::vector<std::string>{"inc:p.ten+30", "inc:p.ten+30", "inc:p.ten+30"}));
    EXPECT_FLOAT_EQ(manager.getPercentComplete(find("ten")), 90.0f);
    EXPECT_EQ(manager.getLocked().size(), 1u);
    notes.names.clear();

    manager.onObjectiveEvent("build", "", 3, 0);
    EXPECT_EQ(notes.names, (std::vector<std::string>{"inc:p.ten+30", "set:p.ten=100", "complete:ten"}));
    EXPECT_FALSE(manager.hasProgressEntry(find("ten")));
    EXPECT_TRUE(manager.getLocked().empty());
    EXPECT_FLOAT_EQ(manager.getPercentComplete(find("ten")), 100.0f);

    notes.names.clear();
    manager.onObjectiveEvent("build");  // amount 0: nothing reported
    EXPECT_TRUE(notes.names.empty());
    manager.onObjectiveEvent("build", "", 1, 0);
    EXPECT_EQ(notes.names, (std::vector<std::string>{"inc:p.next+100", "set:p.next=100", "complete:next"}));
}

TEST_F(AchievementTest, HiddenAchievementsReportOnlyWhenTheyReachTheGoal)
{
    for (int i = 0; i < 3; ++i) manager.onObjectiveEvent("dig", "", 3, 0);
    EXPECT_TRUE(notes.names.empty());
    manager.onObjectiveEvent("dig", "", 3, 0);
    EXPECT_EQ(notes.names,
              (std::vector<std::string>{"set:p.secret=120", "set:p.secret=100", "complete:secret"}));
}

TEST_F(AchievementTest, SetModeNeverLowersProgressAndKeysFilter)
{
    manager.onObjectiveEvent("score", "b", 0, 50);
    EXPECT_TRUE(notes.names.empty());
    manager.onObjectiveEvent("score", "a", 0, 50);
    manager.onObjectiveEvent("score", "a", 0, 20);
    EXPECT_EQ(notes.names, (std::vector<std::string>{"set:p.set=50", "set:p.set=50"}));
    EXPECT_FLOAT_EQ(manager.getProgress(find("set")).lastIncrement, 0.0f);
}

TEST_F(AchievementTest, ScriptedCompletionAndPeriodicChecks)
{
    env.bools["rich"] = true;
    EXPECT_EQ(manager.getAvailableAchievements().size(), 4u);  // "rich" completed on derivation
    EXPECT_EQ(notes.names, (std::vector<std::string>{"complete:rich"}));

    env.bools.erase("rich");
    manager.setCheckInterval(-1);
    manager.passTime(100);
    EXPECT_EQ(notes.names.size(), 1u);
}

TEST_F(AchievementTest, RemotePlayersIgnoreEvents)
{
    player.setRemote(true);
    manager.onObjectiveEvent("build", "", 10, 0);
    manager.checkCompletions();
    EXPECT_TRUE(notes.names.empty());
    EXPECT_TRUE(manager.getCompleted().empty());
}

TEST_F(AchievementTest, SavedProgressLoadsAndCompletesAtOneHundred)
{
    KestrinMessages::Achievements msg;
    msg.add_complete("gone");
    auto* partial = msg.add_progress();
    partial->set_key("set");
    partial->set_value(40);
    auto* full = msg.add_progress();
    full->set_key("ten");
    full->set_value(100);
    auto* unknown = msg.add_progress();
    unknown->set_key("nope");
    unknown->set_value(5);
    manager.load(msg);
    EXPECT_TRUE(manager.getCompleted().count("gone"));
    EXPECT_TRUE(manager.getCompleted().count("ten"));
    EXPECT_EQ(notes.names, (std::vector<std::string>{"set:p.ten=100", "complete:ten"}));
    EXPECT_FLOAT_EQ(manager.getPercentComplete(find("set")), 40.0f);

    KestrinMessages::Achievements saved;
    manager.save(&saved);
    EXPECT_EQ(saved.complete_size(), 2);
    ASSERT_EQ(saved.progress_size(), 1);
    EXPECT_EQ(saved.progress(0).key(), "set");
}

TEST_F(AchievementTest, ReconciliationWithThePlatformRunsOnceWhenReady)
{
    manager.getProgress(find("set")).percent = 30.0f;
    manager.getProgress(find("secret")).percent = 50.5f;
    manager.onObjectiveEvent("build", "", 10, 0);  // "ten" complete locally
    auto& hooks = Vrn::ModelHooks::registry();
    bool ready = false;
    hooks.achievementPlatformReady = [&ready] { return ready; };
    hooks.achievementPlatformProgress = [] {
        return Vrn::JsonMap(R"({"p.next": 100, "p.set": 60, "p.secret": 50, "p.ten": 20})");
    };
    manager.passTime(1);
    EXPECT_FALSE(manager.isSynced());
    ready = true;
    notes.names.clear();
    manager.passTime(1);
    EXPECT_TRUE(manager.isSynced());
    EXPECT_TRUE(manager.getCompleted().count("next"));
    EXPECT_FLOAT_EQ(manager.getPercentComplete(find("set")), 60.0f);
    EXPECT_EQ(notes.names, (std::vector<std::string>{"set:p.ten=100"}));
}

}  // namespace
