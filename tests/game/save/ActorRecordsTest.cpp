#include <gtest/gtest.h>

#include "protobuf/TorvikSchema.h"
#include "save/ActorRecord.h"
#include "save/BossPosseRecord.h"
#include "save/BossTierRecord.h"
#include "save/CampusRecord.h"
#include "save/CharacterRecord.h"
#include "save/GarrisonDefenderRecord.h"
#include "save/GoonSquatterRecord.h"
#include "save/RelicRecord.h"
#include "save/SaveChain.h"
#include "save/SaveValues.h"
#include "save/SquatterSpawnerRecord.h"
#include "SaveTestSupport.h"
#include "support/LogCapture.h"
#include "Torvik.pb.h"

using namespace Vrn;
using namespace Vrn::TestSupport;
namespace KM = KestrinMessages;

namespace {

using ActorRecordsTest = SaveSchemaTest;

TEST_F(ActorRecordsTest, ActorWritesHiddenOnlyInATutorialStepAndHealthOnlyWithStats)
{
    ActorRecord actor;
    actor.skinId = "blue";
    actor.hidden = true;
    KM::Entity plain;
    actor.write(plain, false);
    const auto& saved = SaveChain::actor(std::as_const(plain));
    EXPECT_FALSE(saved.has_hidden());
    EXPECT_TRUE(saved.has_skin_id() && saved.has_movement_stopped() && saved.has_unlock_pending());
    EXPECT_FALSE(saved.has_health_deficit_fraction() || saved.has_regen_elapsed());
    EXPECT_FALSE(ActorRecord::read(plain).hidden);

    actor.health = ActorRecord::Health{50, 100.9, 2.5};
    KM::Entity fighting;
    actor.write(fighting, true);
    const auto load = ActorRecord::read(fighting);
    EXPECT_TRUE(load.hidden);
    EXPECT_FLOAT_EQ(*load.healthDeficitFraction, 0.5f);
    EXPECT_EQ(*load.regenElapsed, 2.5);
    EXPECT_EQ(ActorRecord::deficitFor(0.5f, 301.7), 151);  // 150.5 away from zero
}

TEST_F(ActorRecordsTest, CharacterWritesSkinsAscendingLevelAndTheLedActionFirst)
{
    CharacterActionRecord led{"patrol", 12.25, 33.0f, "Building", true, "slot1", {"s2", "s1"}};
    CharacterActionRecord supported{"help", 4, 1.0f, "Hidden", true, "slot2", {}};
    CharacterRecord hero{{"z", "a"}, true, std::nullopt, led, supported};
    KM::Entity entity;
    hero.write(entity);
    const auto& saved = SaveChain::actorKind(std::as_const(entity), KM::character);
    EXPECT_EQ(saved.owned_skin_ids(0), "a");
    EXPECT_EQ(saved.level(), 0);
    EXPECT_TRUE(saved.has_level());
    EXPECT_EQ(saved.action().action_id(), "patrol");
    EXPECT_TRUE(saved.action().is_lead());
    EXPECT_EQ(saved.action().building_slot_id(), "slot1");
    EXPECT_EQ(saved.action().support_character_ids_size(), 2);
    EXPECT_FALSE(saved.has_bool_4() || saved.has_int64_1() || saved.has_profile());

    const auto load = CharacterRecord::read(entity);
    EXPECT_FALSE(load.level);  // 0: no level record
    ASSERT_TRUE(load.actionToRestart);
    EXPECT_EQ(load.actionToRestart->timeRemaining, 12.25);
    EXPECT_EQ(load.actionToRestart->lootRoll, 33.0f);

    CharacterRecord supporter{{}, false, int64_t(4), std::nullopt, supported};
    KM::Entity other;
    supporter.write(other);
    const auto& support = SaveChain::actorKind(std::as_const(other), KM::character).action();
    EXPECT_FALSE(support.is_lead());
    EXPECT_FALSE(support.has_building_slot_id());  // a hidden action names no slot
    EXPECT_FALSE(CharacterRecord::read(other).actionToRestart);
    EXPECT_EQ(CharacterRecord::read(other).level, 4);

    KM::Entity bare;
    SaveChain::actorKind(bare, KM::character);
    EXPECT_EQ(CharacterRecord::read(bare).level, 1);  // absent: level 1
}

TEST_F(ActorRecordsTest, TierStatesOutsideTheirSetAreZeroAndExpiredReloadsAvailable)
{
    struct Case {
        int32_t state;
        int32_t written;
        int32_t loaded;
        bool hidden;
    };
    const Case cases[] = {{7, 0, 0, false}, {-1, 0, 0, false}, {1, 1, 1, false}, {2, 2, 2, true}, {3, 3, 1, false}};
    for (const auto& c : cases) {
        KM::Entity entity;
        BossTierRecord{0, c.state, 30, 20, 2, std::nullopt, std::string()}.write(entity);
        const auto& saved = SaveChain::actorKind(std::as_const(entity), KM::boss_character);
        EXPECT_EQ(saved.tier_state(), c.written);
        EXPECT_EQ(saved.available_time_left(), c.written == 1 ? 30.0f : -1.0f);
        EXPECT_EQ(saved.cooldown_time_left(), c.written == 2 ? 20.0f : -1.0f);
        const auto load = BossTierRecord::read(entity, "boss", 2, false);
        EXPECT_EQ(load.tierState, c.loaded) << c.state;
        EXPECT_EQ(load.hidden, c.hidden) << c.state;
        if (c.state == 3) {
            EXPECT_EQ(*load.availableTimeLeft, 0.0f);
            EXPECT_EQ(*load.availableLength, 0.0f);
            EXPECT_EQ(*load.expiryCount, 1);
        }
    }
    LogCapture log;
    KM::Entity far;
    BossTierRecord{5, 1, 1, 1, 0, std::nullopt, std::nullopt}.write(far);
    EXPECT_EQ(BossTierRecord::read(far, "boss", 2, false).tierIndex, 0);
    EXPECT_TRUE(log.contains("TieredBossInterface 'boss' is set to invalid tier 5, falling back to 0"));
}

TEST_F(ActorRecordsTest, PosseIndicesWrapAndTheCurrentFormWinsOverTheOlder)
{
    BossPosseRecord posse;
    posse.members.push_back({"p", 7, std::nullopt, SaveValues::Countdown{10, 4}});
    KM::Entity entity;
    BossGoonSquatterRecord::write(posse, entity);
    auto& squatter = SaveChain::actorKind(entity, KM::boss_goon_squatter);
    auto& older = *squatter.add_posse_progress();
    older.set_posse_id("old");
    older.set_guard_spawn_id("g2");
    const auto spawnIds = [](const std::string&) { return std::vector<std::string>{"g1", "g2", "g3"}; };
    auto loaded = BossGoonSquatterRecord::read(entity, spawnIds);
    ASSERT_EQ(loaded.members.size(), 1u);
    EXPECT_EQ(loaded.members[0].posseId, "p");
    EXPECT_EQ(loaded.members[0].spawnIndex, 1);  // 7 mod 3
    EXPECT_EQ(loaded.members[0].cooldown->remaining, 4);

    squatter.clear_posse();
    loaded = BossGoonSquatterRecord::read(entity, spawnIds);
    ASSERT_EQ(loaded.members.size(), 1u);
    EXPECT_EQ(loaded.members[0].posseId, "old");
    EXPECT_EQ(loaded.members[0].spawnIndex, 1);

    KM::Entity empty;
    BossGoonSquatterRecord::write(BossPosseRecord{}, empty);
    EXPECT_FALSE(SaveChain::actorKind(std::as_const(empty), KM::boss_goon_squatter).has_posse());
}

TEST_F(ActorRecordsTest, GoonSquattersAndGarrisonDefenders)
{
    KM::Entity entity;
    GoonSquatterRecord{std::nullopt, {{"b", 1}, {"a", 2}}}.write(entity);
    const auto& saved = SaveChain::actorKind(std::as_const(entity), KM::goon_squatter);
    EXPECT_FALSE(saved.has_despawn_time_left());
    EXPECT_EQ(saved.attack_counts(0).attacker_id(), "a");
    EXPECT_EQ(*GoonSquatterRecord::read(entity, true).despawnTimeLeft, 0.0f);  // finished countdown
    EXPECT_FALSE(GoonSquatterRecord::read(entity, false).despawnTimeLeft);

    KM::Entity defender;
    GarrisonDefenderRecord{}.write(defender);
    EXPECT_TRUE(SaveChain::actor(std::as_const(defender)).HasExtension(KM::garrison_defender));
    auto& waves = SaveChain::actorKind(defender, KM::garrison_defender);
    for (const auto& [id, damage] : {std::pair{"w1", 10}, {"w2", 20}}) {
        auto& pair = *waves.add_pending_wave();
        pair.set_key(id);
        pair.set_value(damage);
    }
    const auto loaded = GarrisonDefenderRecord::read(defender);
    EXPECT_EQ(loaded.pendingWave->first, "w1");
    KM::Entity again;
    loaded.write(again);
    EXPECT_EQ(SaveChain::actorKind(std::as_const(again), KM::garrison_defender).pending_wave_size(), 1);
}

TEST_F(ActorRecordsTest, SpawnerDropsUnknownTypesAndLaterDuplicatesWin)
{
    KM::SquatterSpawner saved;
    saved.add_fired_trigger_ids("t1");
    for (const auto& [key, time] : {std::pair{"t", 5}, {"t", 9}}) {
        auto& entry = *saved.add_trigger_times();
        entry.set_key(key);
        entry.set_value(time);
    }
    for (const char* type : {"Squatter", "Undefined", "Dragon"}) {
        auto& entry = *saved.add_spawn_counts();
        entry.set_key(type);
        auto& value = *entry.add_values();
        value.set_key("goon");
        value.set_value(3);
    }
    SquatterSpawnerRecord spawner;
    spawner.read(saved);
    EXPECT_EQ(spawner.triggerTimes.at("t"), 9);
    EXPECT_EQ(spawner.spawnCounts.size(), 1u);
    EXPECT_EQ(spawner.spawnCounts.at(SquatterSpawnerRecord::Squatter).at("goon"), 3);

    KM::SquatterSpawner written;
    spawner.write(written);
    EXPECT_EQ(written.trigger_times_size(), 1);
    EXPECT_EQ(written.spawn_counts(0).key(), "Squatter");
    EXPECT_FALSE(written.has_int64_1() || written.strings_3_size() || written.str_int32s_5_size());
}

RelicSpawnerRecord sampleSpawner()
{
    RelicSpawnerRecord spawner;
    spawner.spawnerId = "sp";
    spawner.guardTypePoints = {{"brute", 4}};
    RelicRecord guarded{"chest", 1, 2, {10, 20}, RelicGuardRecord{"g", "brute", 1, KM::Entity(), -1}};
    guarded.guard->actor.set_id("thug");
    spawner.relics.emplace(0, guarded);
    spawner.relics.emplace(3, RelicRecord{"urn", 0, RelicRecord::kFinished, {}, std::nullopt});
    spawner.relics.emplace(4, RelicRecord{"vase", 0, 4, {}, RelicGuardRecord{"h", "brute", 0, KM::Entity(), 99}});
    return spawner;
}

TEST_F(ActorRecordsTest, RelicSpawnersWriteRequiredFieldsAndSkipFinishedRelics)
{
    KM::RelicSpawner saved;
    sampleSpawner().write(saved);
    EXPECT_TRUE(saved.IsInitialized());
    ASSERT_EQ(saved.relics_size(), 2);
    EXPECT_EQ(saved.last_vacated_position(), 3);
    EXPECT_TRUE(saved.relics(0).has_guard());
    EXPECT_FALSE(saved.relics(0).guard().has_defeated_at());
    EXPECT_FALSE(saved.relics(1).has_guard());  // defeated guard
    EXPECT_TRUE(saved.relics(1).has_fresh_roll());

    const auto loaded = RelicSpawnerRecord::read(saved, {"brute"});
    EXPECT_EQ(loaded.relics.at(0).lootRolls, (std::vector<float>{10, 20}));
    EXPECT_EQ(loaded.relics.at(0).guard->actor.id(), "thug");
    EXPECT_EQ(loaded.lastVacatedPosition, 3);

    KM::RelicSpawner noField4;
    noField4.set_spawner_id("x");
    EXPECT_EQ(RelicSpawnerRecord::read(noField4, {}).lastVacatedPosition, 0);
}

TEST_F(ActorRecordsTest, RelicLoadErrorsStopTheLoadWithTheirMessages)
{
    const auto failure = [](const std::function<void()>& load) {
        try {
            load();
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    KM::RelicSpawner saved;
    sampleSpawner().write(saved);
    *saved.add_relics() = saved.relics(0);
    EXPECT_NE(failure([&] { RelicSpawnerRecord::read(saved, {"brute"}); })
                  .find("Attempting to replace eisting relic. [id=chest; position=0]"),
              std::string::npos);

    saved.mutable_relics()->RemoveLast();
    EXPECT_NE(failure([&] { RelicSpawnerRecord::read(saved, {"other"}); })
                  .find("RelicSpawner::getRelicGaurdType called with invalid type, brute."),
              std::string::npos);

    KM::RelicManager manager;
    *manager.add_spawners() = saved;
    *manager.add_spawners() = saved;
    const auto types = [](const std::string&) { return std::vector<std::string>{"brute"}; };
    EXPECT_NE(failure([&] { RelicManagerRecord::read(manager, types); })
                  .find("Attempting to replace existing relic spawner. [id=sp]"),
              std::string::npos);
}

TEST_F(ActorRecordsTest, CampusWritesItsFieldsAndReadsTheMapId)
{
    CampusRecord campus;
    campus.unlockedDistrictIds = {"north", "east"};
    campus.clearedDebrisCounts = {{"rock", 2}, {"log", 1}};
    campus.relicManager = RelicManagerRecord{};
    KM::Entity house;
    house.set_id("house");
    campus.placeables = {house};
    KM::Campus saved;
    campus.write(saved);
    EXPECT_EQ(saved.unlocked_district_ids(0), "east");
    EXPECT_EQ(saved.cleared_debris_counts(0).key(), "log");
    EXPECT_TRUE(saved.has_string_16() && saved.has_floor_plan() && saved.has_squatter_spawner() &&
                saved.has_play_log() && saved.has_map_id());
    EXPECT_FALSE(saved.has_relic_manager());  // no spawner
    EXPECT_FALSE(saved.entities_5_size() || saved.strings_7_size() || saved.has_string_19() || saved.strings_24_size());

    const auto types = [](const std::string&) { return std::vector<std::string>{"brute"}; };
    saved.clear_map_id();
    EXPECT_EQ(CampusRecord::read(saved, "", types).mapId, "default");
    EXPECT_EQ(CampusRecord::read(saved, "halloween", types).mapId, "halloween");
    EXPECT_FALSE(CampusRecord::read(saved, "", types).relicManager);

    campus.relicManager->spawners.emplace("sp", sampleSpawner());
    KM::Campus withRelics;
    campus.write(withRelics);
    ASSERT_TRUE(withRelics.has_relic_manager());
    const auto loaded = CampusRecord::read(withRelics, "", types);
    EXPECT_EQ(loaded.mapId, "default");
    EXPECT_EQ(loaded.relicManager->spawners.size(), 1u);
    EXPECT_EQ(loaded.placeables.at(0).id(), "house");
}

}  // namespace
