#include <map>
#include <string>
#include <vector>

#include "CharacterLevelSets.h"
#include "CharacterSkinFactory.h"
#include "CombatantCollection.h"
#include "CombatantRarityFactory.h"
#include "GoalProgress.pb.h"
#include "ProgressionCombatantInfoFactory.h"
#include "ProgressionCombatantLevel.h"
#include "ProgressFixture.h"
#include "common/Hooks.h"
#include "core/UserDefaults.h"
#include "model/Objective.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

// The user defaults of a run, in memory.
std::map<std::string, std::string>& storedDefaults()
{
    static std::map<std::string, std::string> values;
    return values;
}

class GoalProgressTest : public GoalsTest::ProgressFixture {
protected:
    void SetUp() override
    {
        ProgressFixture::SetUp();
        savedHooks = Hooks::registry();
        storedDefaults().clear();
        Hooks::registry().getUserDefaultString = [](const std::string& key, const std::string& fallback) {
            const auto found = storedDefaults().find(key);
            return found == storedDefaults().end() ? fallback : found->second;
        };
        Hooks::registry().setUserDefaultString = [](const std::string& key, const std::string& value) {
            storedDefaults()[key] = value;
        };
        loadGoals(R"([
            {"objective-id": "rent", "message": "collectRent", "required-count": 2},
            {"objective-id": "watch", "message": "videoViewed", "keys": ["intro.mp4"], "required-count": 1},
            {"objective-id": "pay", "message": "pay", "keys": ["regular"], "required-count": 40, "bribeType": "currency"},
            {"objective-id": "plank", "message": "gotWood", "keys": ["plank"], "required-count": 3,
             "bribeType": "material"},
            {"objective-id": "upgrade", "message": "upgradeCharacter", "keys": ["kai"], "required-count": 1}])",
                  R"([
            {"goal-id": "story", "required-steps": ["rent", "watch"], "trashableTime": "100",
             "actionsOnViewed": [["pan", "x"]]},
            {"goal-id": "timed", "required-steps": ["rent"], "duration": 60},
            {"goal-id": "dated", "required-steps": ["rent"], "endDateTime": "1/1/1970 00:20:00 UTC"},
            {"goal-id": "paid", "required-steps": ["pay", "rent"]},
            {"goal-id": "wood", "required-steps": ["plank"]},
            {"goal-id": "hero", "required-steps": ["upgrade"]}])");
        notes.follow<TrashableTimeExpireNote>("trash", [](const TrashableTimeExpireNote& n) { return n.goalId; });
    }
    void TearDown() override
    {
        Hooks::registry() = savedHooks;
        ProgressFixture::TearDown();
    }

    std::vector<std::string> trackedNames() const
    {
        std::vector<std::string> names;
        for (const auto& event : env.events) names.push_back(event.name);
        return names;
    }

    Hooks::Registry savedHooks;
};

TEST_F(GoalProgressTest, TrashableClockPostsItsNoteOnceWhenCrossingTheLimit)
{
    struct Case {
        int64_t before;
        int64_t step;
        std::vector<std::string> notesAfterStep;
        std::vector<std::string> notesAfterNextStep;
    };
    const std::vector<std::string> once{"trash:story"};
    for (const Case& c : {Case{95, 10, once, once}, Case{90, 10, {}, once}}) {
        notes.names.clear();
        auto record = started("story");
        record->addElapsedTime(c.before);
        EXPECT_TRUE(notes.names.empty());
        record->addElapsedTime(c.step);
        EXPECT_EQ(notes.names, c.notesAfterStep) << c.before;
        EXPECT_EQ(record->trashableElapsed(), c.before + c.step);
        EXPECT_TRUE(record->isTrashable());
        EXPECT_EQ(record->timeUntilTrashable(), 0);
        record->addElapsedTime(10);
        EXPECT_EQ(notes.names, c.notesAfterNextStep) << c.before;
    }
    auto plain = started("timed");
    plain->addElapsedTime(500);
    EXPECT_EQ(plain->timeUntilTrashable(), 0);
    EXPECT_FALSE(plain->isTrashable());
    EXPECT_EQ(started("story")->timeUntilTrashable(), 100);
}

TEST_F(GoalProgressTest, ATimedGoalsClockRunsOnlyOnceViewedUnlessItHasAnEndDate)
{
    auto timed = started("timed");
    EXPECT_FALSE(timed->addElapsedTime(1000));
    EXPECT_EQ(timed->getTimeRemaining(), 60) << "never viewed: the full time remains";
    EXPECT_FALSE(timed->isPastDeadline());
    timed->markViewed();
    EXPECT_FALSE(timed->addElapsedTime(59));
    EXPECT_TRUE(timed->addElapsedTime(1));
    EXPECT_TRUE(timed->hasExpired());
    timed->markReadyAtExpiry();
    EXPECT_TRUE(timed->isPastDeadline());
    EXPECT_FALSE(timed->hasExpired()) << "kept alive at expiry";

    auto dated = started("dated");
    EXPECT_FALSE(dated->addElapsedTime(100));
    env.now = 1200;
    EXPECT_TRUE(dated->addElapsedTime(1)) << "the wall clock ends it, viewed or not";
    EXPECT_TRUE(dated->hasExpired());
}

TEST_F(GoalProgressTest, ViewingRunsTheViewedActionsOnceAndTracksEveryView)
{
    makePlayer();
    auto story = started("story");
    env.events.clear();
    story->markViewed();
    story->markViewed();
    EXPECT_EQ(env.game.actions, std::vector<std::string>{"pan(x)"});
    EXPECT_EQ(trackedNames(), (std::vector<std::string>{"storyViewed", "storyViewed"}));
    EXPECT_EQ(env.events[0].object, "story");
}

TEST_F(GoalProgressTest, CompletingAStoryStepIsTracked)
{
    makePlayer();
    auto story = started("story");
    env.events.clear();
    story->incrementObjective("collectRent", "", 2, 0);
    ASSERT_EQ(story->getCompletedObjectives(), std::vector<std::string>{"rent"});
    ASSERT_EQ(trackedNames().back(), "storyStepComplete");
    const auto& event = env.events.back();
    EXPECT_EQ(event.object, "story");
    EXPECT_EQ(event.quantity, -1);
    EXPECT_EQ(event.taxonomy.getString("kingdom"), "quests");
    EXPECT_EQ(event.taxonomy.getString("phylum"), "rent");
}

TEST_F(GoalProgressTest, ACurrencyStepIsPaidWhenItCompletes)
{
    makePlayer();
    earn("regular", 50);
    auto paid = started("paid");
    paid->incrementObjective("pay", "regular", 40, 0);
    EXPECT_EQ(paid->getCompletedObjectives(), std::vector<std::string>{"pay"});
    EXPECT_EQ(player->getWallet().getAmount("regular"), 10);
}

TEST_F(GoalProgressTest, AStepThePlayerCannotPayStaysOpenAndNothingIsSpent)
{
    makePlayer();
    earn("regular", 39);
    TestSupport::LogCapture log;
    const int currencyReports = TestSupport::contentErrors("Don't have enough currency to complete bribe %s");
    const int lootReports = TestSupport::contentErrors("bribe remove loot failed %s, %lld");

    auto paid = started("paid");
    paid->incrementObjective("pay", "regular", 40, 0);
    EXPECT_TRUE(paid->getCompletedObjectives().empty());
    EXPECT_EQ(paid->getObjectiveProgress("pay"), 40) << "the count stays reached";
    EXPECT_EQ(player->getWallet().getAmount("regular"), 39);
    EXPECT_EQ(TestSupport::contentErrors("Don't have enough currency to complete bribe %s"), currencyReports + 1);

    auto wood = started("wood");
    wood->incrementObjective("gotWood", "plank", 3, 0);
    EXPECT_TRUE(wood->getCompletedObjectives().empty());
    EXPECT_EQ(TestSupport::contentErrors("bribe remove loot failed %s, %lld"), lootReports + 1);

    earn("regular", 1);
    paid->incrementObjective("pay", "regular", 1, 0);
    EXPECT_EQ(paid->getCompletedObjectives(), std::vector<std::string>{"pay"}) << "paid on the next match";
    EXPECT_EQ(player->getWallet().getAmount("regular"), 0);
}

TEST_F(GoalProgressTest, UpgradeEventsCountForTheCharacterOfAnOwnedCombatant)
{
    section("CharacterSkin", R"([{"skinId": "kaiSkin", "characterId": "kai", "modelId": "m"}])");
    section("ProgressionCombatant", R"([{"id": "kaiHero", "characterId": "kai", "defaultSkinId": "kaiSkin",
                                          "levelSetId": "L", "rankLevelSetId": "R", "rarityIds": ["plain"]}])");
    section("CombatantRarity", R"([{"id": "plain", "powerSetIds": []}])");
    section("ProgressionCombatantLevel", R"([{"levelSetId": "L", "level": 1}])");
    section("CharacterLevel", R"([{"levelSetId": "R", "level": 1}])");
    CharacterSkinFactory::instance().reload();
    ProgressionCombatantInfoFactory::instance().reload();
    CombatantRarityFactory::instance().reload();
    ProgressionCombatantLevel::loadLevelSets();
    CharacterLevelSets::instance().load();
    makePlayer();
    player->combatantCollection().addCombatant("kaiHero", false);

    auto hero = started("hero");
    EXPECT_FALSE(hero->incrementObjective("upgradeCharacter", "someoneElse", 1, 0)) << "not a combatant: unchanged";
    EXPECT_TRUE(hero->incrementObjective("upgradeCharacter", "kaiHero", 1, 0));
    EXPECT_EQ(hero->getCompletedObjectives(), std::vector<std::string>{"upgrade"});
}

TEST_F(GoalProgressTest, SavesAndLoadsTheClocksAndTheInterruptedVideo)
{
    auto story = started("story");
    story->addElapsedTime(30);
    story->markReadyAtExpiry();
    UserDefaults::setString("WatchVideo", "intro.mp4");
    KestrinMessages::GoalProgress saved;
    story->save(saved);
    EXPECT_EQ(UserDefaults::getString("WatchVideo", "?"), "") << "a video cut short by the save is forgotten";

    UserDefaults::setString("WatchVideo", "intro.mp4");
    auto loaded = ZOGoalProgress::create(goal("story"));
    loaded->load(saved);
    EXPECT_EQ(loaded->trashableElapsed(), 30);
    EXPECT_TRUE(loaded->readyAtExpiry());
    EXPECT_TRUE(UserDefaults::getBool("skipVideo", false)) << "it may count as seen next time";

    UserDefaults::setString("WatchVideo", "other.mp4");
    UserDefaults::setBool("skipVideo", false);
    story->save(saved);
    EXPECT_EQ(UserDefaults::getString("WatchVideo", ""), "other.mp4");
    ZOGoalProgress::create(goal("story"))->load(saved);
    EXPECT_FALSE(UserDefaults::getBool("skipVideo", true));
}

TEST_F(GoalProgressTest, RemainingActionsAndCounts)
{
    makePlayer();
    auto story = started("story");
    EXPECT_FALSE(story->allRemainingActionsReady()) << "\"rent\" has no parameter";
    auto wood = started("wood");
    EXPECT_FALSE(wood->allRemainingActionsReady()) << "no character performs \"plank\"";
    EXPECT_EQ(wood->remainingCountForParameter("plank"), 3);
    EXPECT_EQ(story->remainingCountForParameter("intro.mp4"), 1);
    EXPECT_EQ(story->remainingCountForParameter(""), 0);

    auto timed = started("timed");
    timed->markViewed();
    timed->incrementObjective("collectRent", "", 2, 0);
    EXPECT_TRUE(timed->allRemainingActionsReady()) << "nothing left to wait for";
    KestrinMessages::GoalProgress saved;
    timed->save(saved);
    EXPECT_TRUE(saved.GetExtension(KestrinMessages::zo_goal_progress).objective_actions_done());
}

TEST_F(GoalProgressTest, AnyOtherGoalKindIsFatal)
{
    Goal plain;
    ZOGoalProgress record(&plain);
    EXPECT_EQ(TestSupport::failure([&] { record.gameGoal(); }), "Not an ZOGoal");
}

}  // namespace
