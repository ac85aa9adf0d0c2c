// The daily tallies: the notes that raise them, the update note per raised slot, the save form
// and the player's field 139.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BuildingNotes.h"
#include "DailyObjectives.h"
#include "DialogNotes.h"
#include "GoalsFixture.h"
#include "LevelProgressOwner.h"
#include "ProgressionCombatant.h"
#include "ReportingStage.h"
#include "Torvik.pb.h"
#include "ZOGoal.h"
#include "ZOPlayer.h"
#include "ZOPlayerNotes.h"
#include "common/Lifetime.h"
#include "common/Notif/NC.h"
#include "model/Goal.h"
#include "model/GoalProgressManager.h"
#include "model/Wallet.h"

namespace GoalsTest {
namespace {

using Vrn::DailyObjectiveManager;

Vrn::Notif::NC<Vrn::Notif::Generic>& centre()
{
    return Vrn::Notif::NC<Vrn::Notif::Generic>::instance();
}

// The slots announced by one manager, in order.
struct UpdateLog : Vrn::Lifetime {
    explicit UpdateLog(const DailyObjectiveManager& watched) : manager(&watched)
    {
        centre().subscribe<Vrn::DailyObjectivesUpdatedNote>(
            Vrn::LifetimeCallback<void(const Vrn::DailyObjectivesUpdatedNote&)>(
                [](UpdateLog& self, const Vrn::DailyObjectivesUpdatedNote& note) {
                    if (note.manager == self.manager) self.slots.push_back(note.slot);
                },
                *this));
    }
    ~UpdateLog() { release(); }

    const DailyObjectiveManager* manager;
    std::vector<uint32_t> slots;
};

struct Hero : Vrn::LevelProgressOwner {
    explicit Hero(std::string type) : damageType(std::move(type)) {}
    std::string progressOwnerId() const override { return "hero"; }
    std::string getDamageType() const override { return damageType; }
    std::string damageType;
};

std::vector<int64_t> counts(const DailyObjectiveManager& manager)
{
    std::vector<int64_t> out;
    for (std::size_t i = 0; i < DailyObjectiveManager::kSlotCount; ++i) out.push_back(manager.getCount(i));
    return out;
}

class DailyObjectivesTest : public GoalsFixture {
protected:
    DailyObjectiveManager manager;
    UpdateLog log{manager};
};

TEST_F(DailyObjectivesTest, EachNoteRaisesItsSlotsAndAnnouncesEachOneInOrder)
{
    struct Case {
        const char* what;
        std::function<void()> post;
        std::vector<uint32_t> slots;
    };
    Hero tech("tech"), physical("physical"), cosmic("cosmic"), mystic("mystic"), science("science"), other("Tech"),
        none("");
    const std::vector<Case> cases = {
        {"campaign node won", [] { centre().post(Vrn::Campaign::NodeCompleted{std::string("n1"), 3}); }, {0}},
        {"stamina gained", [] { centre().post(Vrn::LootItemAdded{nullptr, "staminaMat", 4}); }, {1}},
        {"no stamina gained", [] { centre().post(Vrn::LootItemAdded{nullptr, "staminaMat", 0}); }, {1}},
        {"other loot", [] { centre().post(Vrn::LootItemAdded{nullptr, "StaminaMat", 4}); }, {}},
        {"building upgraded", [] { centre().post(Vrn::BuildingUpgradeFinishedNote{}); }, {3}},
        {"power upgraded", [] { centre().post(Vrn::CombatantPowerUpNote{nullptr, "set"}); }, {8}},
        {"rank up without a hero", [] { centre().post(Vrn::CombatantRankUpNote{}); }, {6}},
        {"tech level", [&] { centre().post(Vrn::CombatantLevelUpNote{&tech}); }, {5, 10}},
        {"physical level", [&] { centre().post(Vrn::CombatantLevelUpNote{&physical}); }, {5, 11}},
        {"cosmic level", [&] { centre().post(Vrn::CombatantLevelUpNote{&cosmic}); }, {5, 12}},
        {"mystic level", [&] { centre().post(Vrn::CombatantLevelUpNote{&mystic}); }, {5, 13}},
        {"science level", [&] { centre().post(Vrn::CombatantLevelUpNote{&science}); }, {5, 14}},
        {"other case", [&] { centre().post(Vrn::CombatantLevelUpNote{&other}); }, {5}},
        {"no type", [&] { centre().post(Vrn::CombatantLevelUpNote{&none}); }, {5}},
    };
    for (const Case& c : cases) {
        log.slots.clear();
        c.post();
        EXPECT_EQ(log.slots, c.slots) << c.what;
    }
    const std::vector<int64_t> expected = {1, 4, 0, 1, 0, 7, 1, 0, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(counts(manager), expected);
}

TEST_F(DailyObjectivesTest, OnlyCompletedStoryGoalsCount)
{
    loadGoals("[]", R"([{"goal-id": "story"}, {"goal-id": "daily", "isDaily": true},
                        {"goal-id": "event", "eventId": "spring"}])");
    Vrn::Goal engineGoal;
    for (Vrn::Goal* goal : {static_cast<Vrn::Goal*>(goal("daily")), static_cast<Vrn::Goal*>(goal("event")), &engineGoal,
                            static_cast<Vrn::Goal*>(nullptr)})
        centre().post(Vrn::GoalComplete{nullptr, goal});
    EXPECT_TRUE(log.slots.empty());
    centre().post(Vrn::GoalComplete{nullptr, goal("story")});
    EXPECT_EQ(log.slots, std::vector<uint32_t>{2});
    EXPECT_EQ(manager.getCount(2), 1);
}

TEST_F(DailyObjectivesTest, CoinsSpentAreTheWatchedWalletsRegularSpending)
{
    Vrn::Wallet wallet, elsewhere;
    wallet.earn(Vrn::WalletPrice("regular", 100));
    manager.watchWallet(&wallet);
    log.slots.clear();

    wallet.spend(Vrn::WalletPrice("regular", 30), "shop");
    wallet.earn(Vrn::WalletPrice("regular", 5));
    elsewhere.earn(Vrn::WalletPrice("regular", 50));
    elsewhere.spend(Vrn::WalletPrice("regular", 50), "shop");
    // Every wallet change announces slot 9; only the watched wallet's regular spending adds to it.
    EXPECT_EQ(log.slots, std::vector<uint32_t>(4, 9));
    EXPECT_EQ(manager.getCount(9), 30);
    wallet.spend(Vrn::WalletPrice("regular", 12), "shop");
    EXPECT_EQ(manager.getCount(9), 42);
}

TEST_F(DailyObjectivesTest, SavedAsTwentyValuesAndLoadedAsAtMostTwenty)
{
    centre().post(Vrn::BuildingUpgradeFinishedNote{});
    KestrinMessages::DailyObjectiveManager out;
    out.add_daily_counters(99);
    manager.save(out);
    ASSERT_EQ(out.daily_counters_size(), 20);
    EXPECT_EQ(out.daily_counters(0), 0);
    EXPECT_EQ(out.daily_counters(3), 1);

    KestrinMessages::DailyObjectiveManager three;
    for (int64_t v : {5, 6, 7}) three.add_daily_counters(v);
    manager.load(three);
    std::vector<int64_t> expected(20, 0);
    expected[0] = 5;
    expected[1] = 6;
    expected[2] = 7;
    EXPECT_EQ(counts(manager), expected);

    KestrinMessages::DailyObjectiveManager many;
    for (int64_t v = 1; v <= 25; ++v) many.add_daily_counters(v * 10);
    manager.load(many);
    EXPECT_EQ(manager.getCount(7), 80);  // never raised, but restored
    EXPECT_EQ(manager.getCount(19), 200);

    manager.reset();
    EXPECT_EQ(counts(manager), std::vector<int64_t>(20, 0));
    // Loading and resetting announce nothing.
    EXPECT_EQ(log.slots, std::vector<uint32_t>{3});
}

TEST_F(DailyObjectivesTest, ADestroyedManagerHearsNoMoreNotes)
{
    auto gone = std::make_unique<DailyObjectiveManager>();
    UpdateLog goneLog(*gone);
    gone.reset();
    centre().post(Vrn::BuildingUpgradeFinishedNote{});
    centre().post(Vrn::CombatantPowerUpNote{});
    EXPECT_TRUE(goneLog.slots.empty());
    EXPECT_EQ(log.slots, (std::vector<uint32_t>{3, 8}));
}

TEST_F(DailyObjectivesTest, ThePlayerSavesItsTalliesAsFieldOneHundredThirtyNineAndLoadsThemBack)
{
    ReportingStage stage;
    centre().post(Vrn::CombatantPowerUpNote{});
    centre().post(Vrn::CombatantPowerUpNote{});

    KestrinMessages::Player saved;
    stage.player->saveValues(&saved);
    const KestrinMessages::DailyObjectiveManager& field =
        saved.GetExtension(KestrinMessages::zo_player).daily_objectives();
    ASSERT_EQ(field.daily_counters_size(), 20);
    EXPECT_EQ(field.daily_counters(8), 2);

    const std::shared_ptr<Vrn::ZOPlayer> reloaded = ReportingStage::load(saved);
    EXPECT_EQ(reloaded->dailyObjectives().getCount(8), 2);
    EXPECT_EQ(reloaded->dailyObjectives().getCount(0), 0);
}

}  // namespace
}  // namespace GoalsTest
