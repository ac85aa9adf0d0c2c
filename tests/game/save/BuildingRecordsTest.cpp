#include <gtest/gtest.h>

#include "common/CLog.h"
#include "protobuf/TorvikSchema.h"
#include "save/BuildingRecord.h"
#include "save/ChestLabRecord.h"
#include "save/ChestRecord.h"
#include "save/CraftRecord.h"
#include "save/CSIRecord.h"
#include "save/DebrisRecord.h"
#include "save/GoalProgressRecord.h"
#include "save/LootGeneratorRecord.h"
#include "save/OrderboardRecord.h"
#include "save/PlaceableRecord.h"
#include "save/PlayLogRecord.h"
#include "save/QuestBuildingRecord.h"
#include "save/RentBuildingRecord.h"
#include "save/RentComplexRecord.h"
#include "save/RentRecord.h"
#include "save/ResearchRecord.h"
#include "save/RewardBoxRecord.h"
#include "save/SaveChain.h"
#include "SaveTestSupport.h"
#include "support/LogCapture.h"
#include "Torvik.pb.h"

#include "GoalProgress.pb.h"

using namespace Vrn;
using namespace Vrn::TestSupport;
namespace KM = KestrinMessages;

namespace {

class BuildingRecordsTest : public SaveSchemaTest {
protected:
    // The entity after a write, a serialisation and a parse, as a load would see it.
    static KM::Entity reparsed(const KM::Entity& entity)
    {
        KM::Entity parsed;
        EXPECT_TRUE(parsed.ParseFromString(entity.SerializeAsString()));
        return parsed;
    }
};

TEST_F(BuildingRecordsTest, PlaceableWritesFieldsThreeToFiveAndLoadsOnlyPresentOnes)
{
    KM::Entity entity;
    PlaceableRecord{"", true, false}.write(entity);
    const auto& saved = SaveChain::placeable(std::as_const(entity));
    EXPECT_TRUE(saved.has_remove_episode_id() && saved.has_movable() && saved.has_placed_by_event_district());
    EXPECT_FALSE(saved.has_text_1() || saved.has_text_2());

    PlaceableRecord configured{"episode", false, true};
    configured.read(KM::Entity());  // nothing saved: configuration and placement stay
    EXPECT_FALSE(configured.movable);
    EXPECT_TRUE(configured.placedByEventDistrict);
    configured.read(reparsed(entity));
    EXPECT_TRUE(configured.movable);
    EXPECT_FALSE(configured.placedByEventDistrict);
    EXPECT_EQ(configured.removeEpisodeId, "episode");  // field 3 is not read
}

TEST_F(BuildingRecordsTest, BuildingRoundsTheTimerUpAndWritesTheFacadeOnlyWhenActive)
{
    KM::Entity entity;
    BuildingRecord{BuildingRecord::UnderConstruction, 10.2, false, std::nullopt}.write(entity);
    const auto& saved = SaveChain::building(std::as_const(entity));
    EXPECT_EQ(saved.timer_remaining(), 11);
    EXPECT_TRUE(saved.has_build_state() && saved.has_upgrade_in_progress());
    EXPECT_FALSE(saved.has_facade_id() || saved.has_construction_site() || saved.has_number_5() ||
                 saved.has_flag_6() || saved.has_text_7());

    KM::Entity withFacade;
    BuildingRecord{BuildingRecord::Built, 0, false, std::string("gold")}.write(withFacade);
    EXPECT_EQ(SaveChain::building(std::as_const(withFacade)).facade_id(), "gold");
}

TEST_F(BuildingRecordsTest, BuildingLoadRestartsTimersAndSequencesByState)
{
    struct Case {
        int state;
        bool timer;
        double total;
        bool sequence;
    };
    const Case cases[] = {
        {0, true, 60, true}, {1, false, 0, true}, {2, false, 0, false}, {3, true, 90, true}, {7, false, 0, false},
    };
    const BuildingRecord::Config config{60, 90.0, {}};
    for (const auto& c : cases) {
        KM::Entity entity;
        BuildingRecord{c.state, 11, c.state == 3, std::nullopt}.write(entity);
        const auto load = BuildingRecord::read(reparsed(entity), config);
        EXPECT_EQ(load.state, c.state);
        EXPECT_EQ(load.timerTotal.has_value(), c.timer) << c.state;
        if (c.timer) {
            EXPECT_EQ(*load.timerTotal, c.total) << c.state;
            EXPECT_EQ(load.timerRemaining, 11);
        }
        EXPECT_EQ(load.playConstructionSequence, c.sequence) << c.state;
        EXPECT_EQ(load.showUpgradeModel, c.state == 3);
    }
}

TEST_F(BuildingRecordsTest, AFacadeLoadsOnlyAmongPassingFacades)
{
    KM::Entity entity;
    BuildingRecord{BuildingRecord::Built, 0, false, std::string("gold")}.write(entity);
    EXPECT_EQ(BuildingRecord::read(entity, {10, std::nullopt, {"silver", "gold"}}).facadeId, "gold");
    EXPECT_FALSE(BuildingRecord::read(entity, {10, std::nullopt, {"silver"}}).facadeId);
    EXPECT_FALSE(BuildingRecord::read(KM::Entity(), {10, std::nullopt, {"gold"}}).facadeId);
}

TEST_F(BuildingRecordsTest, AnUpgradeFlagWithoutAnUpgradeIsDroppedWithAContentError)
{
    LogCapture log;
    KM::Entity entity;
    entity.set_id("house");
    BuildingRecord{BuildingRecord::Upgrading, 30, true, std::nullopt}.write(entity);
    const auto load = BuildingRecord::read(entity, {45, std::nullopt, {}});
    EXPECT_FALSE(load.upgradeInProgress);
    EXPECT_FALSE(load.showUpgradeModel);
    EXPECT_EQ(load.state, BuildingRecord::Upgrading);
    EXPECT_EQ(*load.timerTotal, 45);
    EXPECT_TRUE(log.contains("Missing upgrade in loadValues"));
}

TEST_F(BuildingRecordsTest, RentTimersAreCutClampedAndQueueOnZero)
{
    KM::Rent saved;
    RentRecord{9.9, 59.99, 42.5f, 0, std::nullopt}.write(saved);
    EXPECT_EQ(saved.interval_remaining(), 9);
    EXPECT_EQ(saved.expiration_remaining(), 59);
    EXPECT_TRUE(saved.has_queued_collections());
    EXPECT_FALSE(saved.has_drop_count());

    struct Case {
        const char* input;  // Rent bytes
        double interval, expiration;
        int32_t queued;
    };
    const Case cases[] = {
        {"08 00", 0, 0, 1},                  // interval over, no field 5: one payout queued
        {"08 1e", 30, 0, 0},                 // 30 s left, no field 5: none
        {"08 e8 07 28 02", 100, 0, 2},       // beyond the interval: full interval; field 5 wins
        {"08 ff ff ff ff ff ff ff ff ff 01 18 90 4e", 0, 200, 1},  // negative: 0; expiration clamped
    };
    for (const auto& c : cases) {
        KM::Rent rent;
        ASSERT_TRUE(rent.ParseFromString(bytesOf(c.input)));
        const auto loaded = RentRecord::read(rent, {100, 200, false});
        EXPECT_EQ(loaded.intervalRemaining, c.interval) << c.input;
        EXPECT_EQ(loaded.expirationRemaining, c.expiration) << c.input;
        EXPECT_EQ(loaded.queuedCollections, c.queued) << c.input;
    }

    EXPECT_EQ(RentRecord::read(saved, {100, 200, false}).dropRoll, 42.5f);
    KM::Rent noRoll;
    const float drawn = RentRecord::read(noRoll, {100, 200, true}).dropRoll;
    EXPECT_GE(drawn, 0.0f);
    EXPECT_LE(drawn, 100.0f);
    EXPECT_EQ(RentRecord::read(noRoll, {100, 200, true}).dropCount, 0);

    KM::Rent limited;
    RentRecord{0, 0, 1, 0, int64_t(3)}.write(limited);
    EXPECT_EQ(limited.drop_count(), 3);
}

TEST_F(BuildingRecordsTest, RentBuildingCarriesItsLatcherOnlyWhenAttached)
{
    KM::Entity bare;
    RentBuildingRecord{RentRecord{}, std::nullopt}.write(bare);
    EXPECT_FALSE(SaveChain::buildingKind(std::as_const(bare), KM::rent_building).has_latcher());
    EXPECT_FALSE(RentBuildingRecord::read(bare, {10, 10, false}, {}).latcher);

    KM::Entity latched;
    RentBuildingRecord{RentRecord{}, LatcherRecord{"slime", 1}}.write(latched);
    const auto loaded = RentBuildingRecord::read(reparsed(latched), {10, 10, false}, {});
    ASSERT_TRUE(loaded.latcher);
    EXPECT_EQ(loaded.latcher->latcherId, "slime");
    EXPECT_EQ(loaded.latcher->state, 1);
}

TEST_F(BuildingRecordsTest, RewardBoxSessionAndTimeMustAgree)
{
    struct Case {
        const char* session;
        double time;
        bool ok;
    };
    const Case cases[] = {
        {"", 0, true},     {"", 5, false},       {"active", 5, true},
        {"active", 0, false}, {"gone", -1, true}, {"gone", 3, false},
    };
    for (const auto& c : cases) {
        KM::Entity entity;
        RewardBoxRecord box;
        box.sessionId = c.session;
        box.sessionTimeRemaining = c.time;
        if (c.ok) {
            EXPECT_NO_THROW(box.write(entity, {"active"})) << c.session << " " << c.time;
        } else {
            try {
                box.write(entity, {"active"});
                ADD_FAILURE() << c.session << " " << c.time;
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("Session " + std::string(c.session) + " has bad time"),
                          std::string::npos);
            }
            EXPECT_FALSE(SaveChain::tiled(std::as_const(entity)).HasExtension(KM::zo_placeable));
        }
    }
}

TEST_F(BuildingRecordsTest, RewardBoxWritesActionIdsOnceAndReadsTheOldTimeField)
{
    KM::Entity entity;
    RewardBoxRecord box;
    box.activeActionIds = {"b", "a", "b"};
    box.write(entity, {});
    const auto& saved = SaveChain::buildingKind(std::as_const(entity), KM::reward_box);
    ASSERT_EQ(saved.active_action_ids_size(), 2);
    EXPECT_EQ(saved.active_action_ids(0), "b");
    EXPECT_TRUE(saved.has_reward_bundle() && saved.has_session_id() && saved.has_session_time_remaining());
    EXPECT_FALSE(saved.has_session_time_whole());

    KM::Entity old;
    auto& oldBox = SaveChain::buildingKind(old, KM::reward_box);
    oldBox.set_session_time_whole(0);
    oldBox.set_session_id("s1");
    const auto loaded = RewardBoxRecord::read(old, RewardBoxRecord{});
    EXPECT_EQ(loaded.sessionId, "s1");
    EXPECT_EQ(loaded.sessionTimeRemaining, 1);

    oldBox.set_session_time_remaining(0);
    EXPECT_EQ(RewardBoxRecord::read(old, RewardBoxRecord{}).sessionTimeRemaining, 0);

    KM::RewardBoxManager manager;
    RewardBoxSessions::write({"z", "a"}, manager);
    std::vector<std::string> sessions{"x"};
    RewardBoxSessions::read(manager, sessions);
    EXPECT_EQ(sessions, (std::vector<std::string>{"x", "z", "a"}));
}

TEST_F(BuildingRecordsTest, RewardsKeepExperienceCurrenciesAndNonEmptyLoot)
{
    RewardRecord bundle;
    bundle.extras.push_back({10, 2, {{"gold", 5}}});
    bundle.extraLoot = {{"gem", 0}, {"key", 3}};
    CrateRecord crate{bundle, true, "proceduralFinished", "m1", "missions", "1.5", ""};
    KM::CrateReward saved;
    crate.write(saved);
    EXPECT_FALSE(saved.reward().has_base_reward_id());
    EXPECT_TRUE(saved.reward().has_bool_4());
    EXPECT_TRUE(saved.has_mission_id());

    const auto loaded = CrateRecord::read(saved);
    EXPECT_EQ(loaded.reward.extraLoot, (std::map<std::string, int32_t>{{"key", 3}}));
    ASSERT_EQ(loaded.reward.extras.size(), 1u);
    EXPECT_EQ(loaded.reward.extras[0].xp, 10);
    EXPECT_EQ(loaded.reward.extras[0].eventXp, 2);
    EXPECT_EQ(loaded.reward.extras[0].currencies.at("gold"), 5);
    EXPECT_EQ(loaded.custom2, "1.5");

    KM::ZOReward noFlag;
    EXPECT_FALSE(RewardRecord::read(noFlag).flag);
}

TEST_F(BuildingRecordsTest, CraftQueueKeepsOrderAndAtLeastTheBaseSlots)
{
    KM::Entity entity;
    CraftRecord{12.5, 2, {"head", "next"}, {"done"}}.write(entity);
    EXPECT_TRUE(entity.IsInitialized());
    auto loaded = CraftRecord::read(reparsed(entity), 3);
    EXPECT_EQ(loaded.slotCount, 3);
    EXPECT_EQ(loaded.queued, (std::vector<std::string>{"head", "next"}));
    EXPECT_EQ(loaded.finished, (std::vector<std::string>{"done"}));
    EXPECT_EQ(CraftRecord::read(entity, 1).slotCount, 2);
    EXPECT_EQ(CraftRecord::read(KM::Entity(), 4).slotCount, 4);  // no record: empty queue, base slots

    KM::Entity empty;
    CraftRecord{0, 4, {}, {}}.write(empty);
    EXPECT_TRUE(SaveChain::buildingKind(std::as_const(empty), KM::craft_building).has_craft_time_remaining());
}

TEST_F(BuildingRecordsTest, ResearchCollapsesFastFinishedDuplicates)
{
    KM::Entity entity;
    auto& saved = SaveChain::buildingKind(entity, KM::research_building);
    saved.add_fast_finished_recipe_ids("b");
    saved.add_fast_finished_recipe_ids("a");
    saved.add_fast_finished_recipe_ids("b");
    auto& pair = *saved.add_in_progress_research();
    pair.set_key("r");
    pair.set_value(4.5);
    const auto loaded = ResearchRecord::read(entity);
    EXPECT_EQ(loaded.fastFinished, (std::set<std::string>{"a", "b"}));
    EXPECT_EQ(loaded.inProgress.at("r"), 4.5);

    KM::Entity written;
    loaded.write(written);
    const auto& again = SaveChain::buildingKind(std::as_const(written), KM::research_building);
    ASSERT_EQ(again.fast_finished_recipe_ids_size(), 2);
    EXPECT_EQ(again.fast_finished_recipe_ids(0), "a");
}

TEST_F(BuildingRecordsTest, LootDispenserFirstKeyWinsAndTakesAtMostTenBackupRolls)
{
    KM::LootDispenserSaver saved;
    for (const auto& [key, value] : {std::pair{"c", 1.0f}, {"c", 2.0f}}) {
        auto& roll = *saved.add_rolls();
        roll.set_key(key);
        roll.set_value(value);
    }
    for (int i = 0; i < 12; ++i) saved.add_backup_rolls(static_cast<float>(i) + 0.5f);
    auto state = LootDispenserState::fresh();
    state.load(saved);
    EXPECT_EQ(state.rolls.at("c"), 1.0f);
    EXPECT_EQ(state.backupRolls[9], 9.5f);

    KM::LootDispenserSaver three;
    for (int i = 0; i < 3; ++i) three.add_backup_rolls(200.0f);
    auto partial = LootDispenserState::fresh();
    const float kept = partial.backupRolls[3];
    partial.load(three);
    EXPECT_EQ(partial.backupRolls[2], 200.0f);
    EXPECT_EQ(partial.backupRolls[3], kept);

    KM::LootDispenserSaver written;
    state.save(written);
    EXPECT_EQ(written.backup_rolls_size(), 10);
}

TEST_F(BuildingRecordsTest, InvestigationSlotsMatchByIdAndLaterDuplicatesWin)
{
    KM::CSIManager saved;
    for (const auto& [id, pool] : {std::pair{"s1", 1}, {"s1", 2}, {"ghost", 5}}) {
        auto& slot = *saved.add_slots();
        slot.set_slot_id(id);
        slot.set_current_pool(pool);
    }
    CSIRecord manager;
    manager.slots.resize(2);
    manager.slots[0].slotId = "s1";
    manager.slots[1].slotId = "s2";
    manager.read(saved);
    EXPECT_EQ(manager.slots[0].currentPool, 2);
    EXPECT_EQ(manager.slots[1].currentPool, -1);  // no record: as created

    KM::CSIManager written;
    manager.write(written);
    EXPECT_EQ(written.slots_size(), 2);
    EXPECT_FALSE(written.has_material_dropper());
}

TEST_F(BuildingRecordsTest, ChestsSaveTheirTimeOnlyWhileOpeningAndExtraSlotsLoadDynamic)
{
    KM::Chest closed;
    ChestRecord{"wood", ChestRecord::Opened, 3, {}}.write(closed);
    EXPECT_FALSE(closed.has_open_time_remaining());
    EXPECT_TRUE(closed.has_loot_generator());

    KM::Entity lab;
    std::vector<ChestSlotRecord> saved(3);
    saved[1].chest = ChestRecord{"gold", ChestRecord::Opening, 12.5, {}};
    saved[2].chest = ChestRecord{"", ChestRecord::Closed, 0, {}};
    ChestLabRecord::write(saved, lab);

    std::vector<ChestSlotRecord> configured(1);
    configured[0].configId = "slotA";
    int made = 0;
    ChestLabRecord::read(reparsed(lab), configured, [&](const std::string& id) {
        ++made;
        return ChestRecord{id, ChestRecord::Closed, 0, {}};
    });
    ASSERT_EQ(configured.size(), 3u);
    EXPECT_FALSE(configured[0].dynamic);
    EXPECT_TRUE(configured[1].dynamic);
    EXPECT_EQ(configured[1].configId, "slotA");
    ASSERT_TRUE(configured[1].chest);
    EXPECT_EQ(configured[1].chest->state, ChestRecord::Opening);
    EXPECT_EQ(configured[1].chest->openTimeRemaining, 12.5);
    EXPECT_FALSE(configured[2].chest);  // empty chest id: no chest
    EXPECT_EQ(made, 1);

    std::vector<ChestSlotRecord> none;
    ChestLabRecord::read(lab, none, [](const std::string& id) { return ChestRecord{id, 0, 0, {}}; });
    EXPECT_EQ(none.front().configId, "dynamicSlot");
}

TEST_F(BuildingRecordsTest, OrderBoardSkipsIdleCratesAndRefillsSlotsFirst)
{
    OrderboardRecord board;
    const auto crate = [](int state, const char* mission) {
        OrderboardRecord::Crate c;
        c.state = state;
        c.record.missionId = mission;
        return c;
    };
    board.slots = {crate(0, "idle"), crate(2, "s1"), crate(5, "done")};
    board.queue = {crate(1, "q1"), crate(1, "q2"), crate(1, "q3"), crate(1, "q4")};
    KM::Entity entity;
    board.write(entity);
    const auto& saved = SaveChain::buildingKind(std::as_const(entity), KM::orderboard);
    EXPECT_EQ(saved.crates_size(), 5);
    EXPECT_FALSE(saved.has_flag_1() || saved.has_crate_reward());

    OrderboardRecord loaded;
    loaded.read(entity);
    ASSERT_EQ(loaded.queue.size(), 2u);
    EXPECT_EQ(loaded.slots[0]->record.missionId, "s1");
    EXPECT_EQ(loaded.slots[2]->record.missionId, "q2");
    EXPECT_EQ(loaded.slots[2]->state, 3);
    EXPECT_EQ(loaded.queue[1].record.missionId, "q4");
    EXPECT_EQ(loaded.queue[1].state, 1);
}

TEST_F(BuildingRecordsTest, LootGeneratorRollsAreTruncatedAndMatchedByIdAndOrder)
{
    LootGeneratorRecord generator;
    generator.collections = {{"c", {{"p", 57.9f}, {"p", 0.4f}}}};
    KM::LootGenerator saved;
    generator.write(saved);
    EXPECT_EQ(saved.pool_collections(0).pool_rolls(0).value(), 57);
    EXPECT_EQ(saved.pool_collections(0).pool_rolls(1).value(), 0);

    LootGeneratorRecord fresh;
    fresh.collections = {{"other", {{"p", 5.0f}}}, {"c", {{"p", 1.5f}, {"p", 2.5f}, {"q", 3.5f}}}};
    saved.mutable_pool_collections(0)->mutable_pool_rolls(1)->set_value(150);
    fresh.read(saved);
    EXPECT_EQ(fresh.collections[0].pools[0].roll, 5.0f);
    EXPECT_EQ(fresh.collections[1].pools[0].roll, 57.0f);
    EXPECT_EQ(fresh.collections[1].pools[1].roll, 150.0f);
    EXPECT_EQ(fresh.collections[1].pools[2].roll, 3.5f);
}

TEST_F(BuildingRecordsTest, DebrisRoundsUpAndPlayLogSortsAndSkipsTurnInFlags)
{
    KM::Entity entity;
    DebrisRecord{true, 0.2, "hero"}.write(entity);
    const auto debris = DebrisRecord::read(reparsed(entity));
    EXPECT_EQ(debris.clearTimeRemaining, 1);
    EXPECT_EQ(debris.clearingCharacterId, "hero");

    KM::PlayLog saved;
    for (const auto& [key, value] : {std::pair{"b", "1"}, {"missionTurninReady", "1"}, {"a", "2"}, {"b", "1"}}) {
        auto& record = *saved.add_records();
        record.set_key(key);
        record.set_value(value);
    }
    const auto log = PlayLogRecord::read(saved);
    EXPECT_EQ(log.pairs.size(), 2u);
    EXPECT_EQ(log.playTime, 0);
    KM::PlayLog written;
    log.write(written);
    ASSERT_EQ(written.records_size(), 2);
    EXPECT_EQ(written.records(0).key(), "a");
    EXPECT_TRUE(written.has_play_time());
    KM::PlayLog empty;
    PlayLogRecord{}.write(empty);
    EXPECT_EQ(hexOf(empty.SerializeAsString()), "89 01 00 00 00 00 00 00 00 00");
}

TEST_F(BuildingRecordsTest, LatcherTimersAreCutAndClampedIntoTheirRange)
{
    LatcherSpawnerRecord spawner{"sp", {{"b2", {"r", 90.7}}, {"b1", {"r", -5}}}, {"z", "a"}};
    KM::ZOLatcherSpawner saved;
    spawner.write(saved);
    EXPECT_EQ(saved.timers(0).building_id(), "b1");
    EXPECT_EQ(saved.timers(1).remaining_seconds(), 90);
    EXPECT_EQ(saved.spawned_latcher_ids(0), "a");

    auto& extra = *saved.add_timers();
    extra.set_building_id("b3");
    extra.set_time_range_id("r");
    extra.set_remaining_seconds(5000);
    const auto loaded =
        LatcherSpawnerRecord::read(saved, [](const std::string&) { return std::optional<double>(3600); });
    EXPECT_EQ(loaded.timers.at("b1").remaining, 0);
    EXPECT_EQ(loaded.timers.at("b2").remaining, 90);
    EXPECT_EQ(loaded.timers.at("b3").remaining, 3600);
}

TEST_F(BuildingRecordsTest, GoalFlagStaysTrueOnceLoaded)
{
    KM::GoalProgress goal;
    GoalProgressRecord{5, true}.write(goal, false);
    const auto loaded = GoalProgressRecord::read(goal);
    EXPECT_TRUE(loaded.objectiveActionsDone);
    KM::GoalProgress again;
    loaded.write(again, false);
    EXPECT_TRUE(again.GetExtension(KM::zo_goal_progress).objective_actions_done());
    EXPECT_FALSE(GoalProgressRecord::read(KM::GoalProgress()).objectiveActionsDone);
}

TEST_F(BuildingRecordsTest, RentComplexLoadsOnlyWhenBuiltAndSkipsDuplicates)
{
    const auto maxSeconds = [](const std::string&) { return std::optional<double>(100); };
    RentComplexRecord saved;
    saved.buildings = {{"a", true, {}, {}}, {"a", false, {}, {}}, {"x", true, {}, {}}};
    saved.spawner = LatcherSpawnerRecord{"old", {{"a", {"r", 5}}}, {}};
    KM::Entity entity;
    BuildingRecord{BuildingRecord::Built, 0, false, std::nullopt}.write(entity);
    saved.write(entity);

    LogCapture log;
    int loads = 0;
    RentComplexRecord complex;
    complex.buildings = {{"a", false, {}, [&](const KM::Entity&) { ++loads; }}, {"b", false, {}, {}}};
    auto load = complex.read(reparsed(entity), std::string("new"), maxSeconds);
    EXPECT_TRUE(load.read);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(complex.buildings[0].unlocked);
    EXPECT_FALSE(load.spawner);  // another spawner id: a new spawner
    EXPECT_FALSE(load.restartCountdowns);
    int skipped = 0;
    for (const auto& line : log.lines()) skipped += line.find("Detected ManagedRentBuilding") != std::string::npos;
    EXPECT_EQ(skipped, 2);

    load = complex.read(entity, std::string("old"), maxSeconds);
    ASSERT_TRUE(load.spawner);
    EXPECT_EQ(load.spawner->timers.at("a").remaining, 5);

    SaveChain::building(entity).set_build_state(BuildingRecord::UnderConstruction);
    EXPECT_FALSE(complex.read(entity, std::string("old"), maxSeconds).read);

    KM::Entity quest;
    QuestBuildingRecord::write(std::nullopt, quest);
    EXPECT_FALSE(QuestBuildingRecord::read(quest));
    QuestBuildingRecord::write(std::string("intro"), quest);
    EXPECT_EQ(QuestBuildingRecord::read(quest), "intro");
}

}  // namespace
