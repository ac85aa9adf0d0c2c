#include "PlayerFixture.h"

#include "Campus.h"
#include "GameSummary.h"
#include "LootDropper.h"
#include "Migration/Manager.h"
#include "Torvik.pb.h"
#include "common/Asio.h"
#include "core/EngineServices.h"

using namespace Vrn;

namespace PlayerTest {
namespace {

class ZOPlayerSaveTest : public PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        env.now = 1700000000;
        Asio::resetMainThreadQueue();
    }

    void TearDown() override
    {
        Asio::resetMainThreadQueue();
        PlayerFixture::TearDown();
    }

    static KestrinMessages::ZOPlayer& extension(KestrinMessages::Player& document)
    {
        return *document.MutableExtension(KestrinMessages::zo_player);
    }

    // A document at level 1 with one campus and nothing else in its extension.
    static KestrinMessages::Player oneCampus()
    {
        KestrinMessages::Player document;
        document.set_level(1);
        KestrinMessages::Campus& campus = *extension(document).add_campuses();
        campus.add_unlocked_district_ids("downtown");
        campus.set_map_id("default");
        return document;
    }

    static std::shared_ptr<ZOPlayer> loaded(const KestrinMessages::Player& document, bool remote = false)
    {
        auto loadedPlayer = std::make_shared<ZOPlayer>();
        loadedPlayer->setRemote(remote);
        loadedPlayer->loadValues(document);
        return loadedPlayer;
    }

    static KestrinMessages::Player saved(const ZOPlayer& from)
    {
        KestrinMessages::Player document;
        from.saveValues(&document);
        return document;
    }

    static void serverDay(int day)
    {
        ConfigurationSet::getInstance().setSection("Server", JsonMap("{\"CalendarDay\": " + std::to_string(day) + "}").node());
    }
};

TEST_F(ZOPlayerSaveTest, ADocumentWithoutCampusFailsBeforeAnyCounterIsSet)
{
    auto fresh = std::make_shared<ZOPlayer>();
    KestrinMessages::Player empty;
    empty.set_level(1);
    EXPECT_FATAL(fresh->loadValues(empty), "0 campuss");
    // The extension without a campus fails the same way.
    extension(empty).set_load_count(7);
    EXPECT_FATAL(fresh->loadValues(empty), "0 campuss");
    EXPECT_EQ(fresh->loadCount(), 0);
    EXPECT_EQ(fresh->daysPlayed(), 0);
}

TEST_F(ZOPlayerSaveTest, OneEmptyCampusLoadsWithTheFirstLoadsCounters)
{
    serverDay(17);
    auto first = loaded(oneCampus());
    ASSERT_EQ(first->campuses().size(), 1u);
    EXPECT_EQ(first->currentCampusOrNull(), first->campuses()[0].get());
    EXPECT_EQ(first->campuses()[0]->unlockedDistrictIds(), std::set<std::string>{"downtown"});
    EXPECT_EQ(first->daysPlayed(), 1);
    EXPECT_EQ(first->lastCalendarDay(), 17);
    EXPECT_EQ(first->loadCount(), 1);
    EXPECT_TRUE(first->needsAllConfig());
    EXPECT_EQ(first->legacyValue(), 0);
    // Level 1 without progress takes the span up to level 2.
    EXPECT_EQ(first->levelSpanXp(), 100);
    EXPECT_EQ(first->levelProgressXp(), 0);
    EXPECT_TRUE(first->carriedRecords().has_stamina());
    EXPECT_EQ(first->carriedRecords().stamina().ByteSizeLong(), 0u);

    // The next load on the same day counts a load, not a day.
    auto second = loaded(saved(*first));
    EXPECT_EQ(second->daysPlayed(), 1);
    EXPECT_EQ(second->loadCount(), 2);
    serverDay(18);
    auto third = loaded(saved(*second));
    EXPECT_EQ(third->daysPlayed(), 2);
    EXPECT_EQ(third->lastCalendarDay(), 18);
}

TEST_F(ZOPlayerSaveTest, CampusRecordsLiveInTheCurrentCampusAndAreSavedWithIt)
{
    ZOPlayer fresh;
    fresh.addCampusRecord("character3dTouched", "kai");
    EXPECT_FALSE(fresh.hasCampusRecord("character3dTouched", "kai")) << "no campus holds it";

    auto first = loaded(oneCampus());
    first->addCampusRecord("character3dTouched", "kai");
    first->addCampusRecord("character3dTouched", "kai");
    EXPECT_TRUE(first->hasCampusRecord("character3dTouched", "kai"));
    EXPECT_FALSE(first->hasCampusRecord("character3dTouched", "mia"));
    EXPECT_TRUE(first->currentCampusOrNull()->playLog().hasRecord("character3dTouched", "kai"));
    EXPECT_TRUE(loaded(saved(*first))->hasCampusRecord("character3dTouched", "kai"));
}

TEST_F(ZOPlayerSaveTest, SavedParsedAndSavedAgainGivesTheSameBytes)
{
    KestrinMessages::Player document = oneCampus();
    document.set_xp(40);
    KestrinMessages::ZOPlayer& in = extension(document);
    in.mutable_campuses(0)->add_placeables()->set_id("cafe-1");
    in.add_campuses()->add_unlocked_district_ids("harbour");
    in.set_string_49("kept");
    in.set_int32_99(5);
    in.set_terms_accepted(true);
    in.set_level_xp_span(100);
    in.set_level_xp_progress(40);
    in.set_banked_xp(9);
    in.set_metadata_json("{\"cohort\":\"b\"}");
    in.set_needs_all_config(false);
    in.set_combats_won(3);
    in.set_push_prompt_dismissals(2);
    in.mutable_video_roll()->set_roll(42.5f);
    in.mutable_combat_drop_roll()->set_roll(7.25f);
    in.add_offerwall_events_credited("ow-1");
    auto* squatters = in.add_squatters_defeated();
    squatters->set_key("north");
    squatters->set_value(4);
    auto* boss = in.add_boss_tiers_defeated();
    boss->set_key("boss1");
    auto* tier = boss->add_values();
    tier->set_key("t2");
    tier->set_value(1);
    auto* vote = in.add_votes();
    vote->set_voting_event_id("poll");
    vote->set_vote_count(2);
    vote->add_voted_for("hero");
    auto* migration = in.mutable_migration_manager()->add_history();
    migration->set_migration_id("gems");
    migration->set_result(2);
    // Records of later features, carried as they are.
    in.mutable_gacha_manager()->add_boxes()->set_box_id("box");
    in.mutable_tutorial_progress()->add_completed_groups("main");
    in.mutable_cached_combat_launch_params()->set_arena_id("arena");
    for (const char* key : {"zeta", "alpha"}) in.add_hangouts()->set_event_id(key);
    in.add_redemption_codes()->set_key("code");
    in.mutable_event_level_progress();

    const auto first = loaded(document);
    const KestrinMessages::Player once = saved(*first);
    const std::string bytes = once.SerializeAsString();
    KestrinMessages::Player parsed;
    ASSERT_TRUE(parsed.ParseFromString(bytes));
    const std::string again = saved(*loaded(parsed)).SerializeAsString();
    EXPECT_EQ(again.size(), bytes.size());
    // The load count goes up with each load; all else is equal.
    KestrinMessages::Player twice;
    ASSERT_TRUE(twice.ParseFromString(again));
    EXPECT_EQ(extension(twice).load_count(), 2);
    extension(twice).set_load_count(1);
    EXPECT_EQ(twice.SerializeAsString(), bytes);

    const KestrinMessages::ZOPlayer& out = once.GetExtension(KestrinMessages::zo_player);
    ASSERT_EQ(out.campuses_size(), 2);
    // A placeable without a configuration record does not come back.
    EXPECT_EQ(out.campuses(0).placeables_size(), 0);
    EXPECT_EQ(out.campuses(1).unlocked_district_ids(0), "harbour");
    EXPECT_EQ(out.string_49(), "kept");
    EXPECT_TRUE(out.terms_accepted());
    EXPECT_EQ(out.level_xp_progress(), 40);
    EXPECT_FLOAT_EQ(out.video_roll().roll(), 42.5f);
    EXPECT_FLOAT_EQ(out.combat_drop_roll().roll(), 7.25f);
    EXPECT_EQ(out.metadata_json(), "{\"cohort\":\"b\"}");
    EXPECT_EQ(out.gacha_manager().boxes(0).box_id(), "box");
    EXPECT_EQ(out.cached_combat_launch_params().arena_id(), "arena");
    EXPECT_TRUE(out.has_event_level_progress());
    ASSERT_EQ(out.hangouts_size(), 2);
    EXPECT_EQ(out.hangouts(0).event_id(), "alpha");  // key order
    EXPECT_EQ(out.migration_manager().history_size(), 1);
    EXPECT_EQ(out.end_of_content_level(), GameLogicParameters::instance().endOfContentLevel);
    // Not needed any more, the value is the latched "setNeedsAllConfigPredicate" (true by default).
    EXPECT_TRUE(out.needs_all_config());
}

TEST_F(ZOPlayerSaveTest, FieldsHeldOnlyWhenSetAreLeftOutOtherwise)
{
    const KestrinMessages::Player out = saved(*loaded(oneCampus()));
    const KestrinMessages::ZOPlayer& z = out.GetExtension(KestrinMessages::zo_player);
    EXPECT_FALSE(z.has_gacha_manager());
    EXPECT_FALSE(z.has_cached_battle_results());
    EXPECT_FALSE(z.has_cached_combat_launch_params());
    EXPECT_FALSE(z.has_event_level_progress());
    // Fields written always are present even when empty; dormant ones never.
    EXPECT_TRUE(z.has_stamina());
    EXPECT_TRUE(z.has_daily_objectives());
    EXPECT_TRUE(z.has_run_occurrences());
    EXPECT_FALSE(z.has_int32_22());
    EXPECT_FALSE(z.has_social_manager());
}

TEST_F(ZOPlayerSaveTest, StoredValuesOutsideTheMembersRangeAreTruncated)
{
    KestrinMessages::Player document = oneCampus();
    KestrinMessages::ZOPlayer& in = extension(document);
    in.set_play_time_seconds(125.9);
    in.set_push_prompt_dismissals((int64_t{1} << 32) + 6);
    for (const auto& [key, amount] : std::vector<std::pair<std::string, int64_t>>{{"a", 0}, {"b", -5}, {"c", 8}}) {
        auto* entry = in.add_combat_damage_dealt();
        entry->set_key(key);
        entry->set_value(amount);
    }
    auto p = loaded(document);
    EXPECT_EQ(p->activePlayTimeSeconds(), 125);
    EXPECT_EQ(p->pushPromptCount(), 6);
    EXPECT_EQ(p->combatDamageDealtTo("a"), 0);
    EXPECT_EQ(p->combatDamageDealtTo("b"), 0);
    EXPECT_EQ(p->combatDamageDealtTo("c"), 8);
    EXPECT_EQ(saved(*p).GetExtension(KestrinMessages::zo_player).combat_damage_dealt_size(), 1);

    in.set_play_time_seconds(1e300);
    EXPECT_EQ(loaded(document)->activePlayTimeSeconds(), 0);
}

TEST_F(ZOPlayerSaveTest, MetadataComesFromTheConfigurationOnceThenFromTheSave)
{
    KestrinMessages::Player document = oneCampus();
    extension(document).set_metadata_json(R"({"saved":1})");
    ConfigurationSet::getInstance().setSection("metadata", JsonMap(R"({"configured":2})").node());
    auto first = loaded(document);
    EXPECT_EQ(first->metadata().getIntOr("configured", 0), 2);
    EXPECT_EQ(first->metadata().getIntOr("saved", 0), 0);
    // Without the section (a restart reads the configuration afresh) the saved text is read.
    ConfigurationSet::getInstance().clear();
    auto second = loaded(document);
    EXPECT_EQ(second->metadata().getIntOr("saved", 0), 1);
    EXPECT_EQ(saved(*first).GetExtension(KestrinMessages::zo_player).metadata_json(), R"({"configured":2})");
}

TEST_F(ZOPlayerSaveTest, InvalidCachedBattleResultsAreDroppedWithAContentError)
{
    KestrinMessages::Player document = oneCampus();
    KestrinMessages::CachedBattleResults& results = *extension(document).mutable_cached_battle_results();
    results.set_opponent_entity_id("squatter");
    results.set_battle_config_id("battle1");
    results.add_player_team();
    auto valid = loaded(document);
    EXPECT_FALSE(valid->hasCachedBattleResults());  // no enemy
    EXPECT_TRUE(log.contains("Invalid cached battle results, discarding."));
    EXPECT_FALSE(saved(*valid).GetExtension(KestrinMessages::zo_player).has_cached_battle_results());

    results.add_enemy_team();
    auto kept = loaded(document);
    EXPECT_TRUE(kept->hasCachedBattleResults());
    EXPECT_TRUE(saved(*kept).GetExtension(KestrinMessages::zo_player).has_cached_battle_results());
}

TEST_F(ZOPlayerSaveTest, LevelProgressKeepsItsShareWhenSpansOrTheContentEndChange)
{
    // Level 2 spans 200 (100 to 300).
    struct Case {
        int64_t span, progress;
        int32_t savedEnd, currentEnd;
        int64_t wantSpan, wantProgress, wantXp;
    } cases[] = {
        {100, 50, 29, 29, 200, 100, 200},  // span changed: xp follows the progress
        {200, 50, 29, 29, 200, 50, 130},   // nothing changed
        {200, 50, 1, 29, 200, 50, 130},    // content added above a lower saved end: rescaled alone
    };
    for (const Case& c : cases) {
        GameLogicParameters::instance().endOfContentLevel = c.currentEnd;
        KestrinMessages::Player document = oneCampus();
        document.set_level(2);
        document.set_xp(130);
        extension(document).set_level_xp_span(c.span);
        extension(document).set_level_xp_progress(c.progress);
        extension(document).set_end_of_content_level(c.savedEnd);
        auto p = loaded(document);
        EXPECT_EQ(p->levelSpanXp(), c.wantSpan) << c.span;
        EXPECT_EQ(p->levelProgressXp(), c.wantProgress) << c.span;
        EXPECT_EQ(p->getXp(), c.wantXp) << c.span;
    }
    // A saved level above a lowered cap has no span left and keeps its experience.
    KestrinMessages::Player above = oneCampus();
    above.set_level(6);
    above.set_xp(900);
    extension(above).set_level_xp_span(100);
    extension(above).set_level_xp_progress(50);
    auto capped = loaded(above);
    EXPECT_EQ(capped->levelSpanXp(), 0);
    EXPECT_EQ(capped->levelProgressXp(), 0);
    EXPECT_EQ(capped->getXp(), 900);
}

TEST_F(ZOPlayerSaveTest, AVisitedPlayerReadsItsCampusesAndTheConfigurationFlagOnly)
{
    KestrinMessages::Player document = oneCampus();
    KestrinMessages::ZOPlayer& in = extension(document);
    in.set_load_count(4);
    in.set_combats_won(9);
    in.add_hangouts()->set_event_id("pair");
    in.mutable_recipe_manager();
    in.set_needs_all_config(false);
    auto visited = loaded(document, true);
    EXPECT_EQ(visited->campuses().size(), 1u);
    EXPECT_EQ(visited->loadCount(), 0);
    EXPECT_EQ(visited->combatsWon(), 0);
    EXPECT_EQ(visited->carriedRecords().hangouts_size(), 0);
    EXPECT_FALSE(visited->carriedRecords().has_recipe_manager());
    EXPECT_FALSE(visited->needsAllConfig());
}

TEST_F(ZOPlayerSaveTest, TheReloadPromptIsPostedOnceWhenTheWholeConfigurationBecomesNeeded)
{
    KestrinMessages::Player document = oneCampus();
    extension(document).set_needs_all_config(false);
    auto p = loaded(document);
    GameLogicParameters& parameters = GameLogicParameters::instance();
    parameters.setNeedsAllConfigPredicate = Predicate{"", false};
    EXPECT_FALSE(saved(*p).GetExtension(KestrinMessages::zo_player).needs_all_config());

    std::vector<std::string> modals;
    auto& make = engineServices().createGenericModal;
    const auto savedMake = make;
    make = [&modals](const std::string& title, const std::string& text, std::function<void()>, int, const std::string&,
                     int option) {
        modals.push_back(title + "|" + text + "|" + std::to_string(option));
        return std::shared_ptr<ViewController>();
    };
    parameters.needsAllConfigPredicate = Predicate{"", true};
    EXPECT_TRUE(saved(*p).GetExtension(KestrinMessages::zo_player).needs_all_config());
    EXPECT_TRUE(saved(*p).GetExtension(KestrinMessages::zo_player).needs_all_config());
    // Shown after the save, once.
    EXPECT_TRUE(modals.empty());
    Asio::drainMainThreadQueue();
    EXPECT_EQ(modals, (std::vector<std::string>{"CONFIG_TAG_RELOAD_TITLE|CONFIG_TAG_RELOAD_DESCRIPTION|0"}));
    make = savedMake;
}

TEST_F(ZOPlayerSaveTest, AfterLoadingThePlayerIsAnnouncedAndTheVideoAdTimerChecked)
{
    notes.follow<PlayerLoaded>("loaded");
    KestrinMessages::Player document = oneCampus();
    auto& views = *extension(document).mutable_video_ads_viewed();
    // Three views within a day, the first ten hours ago.
    for (int64_t ago : {36000, 7200, 60}) views.add_occurrence_timestamps(env.now - ago);
    auto p = loaded(document);
    p->onLoaded();
    EXPECT_EQ(notes.names, (std::vector<std::string>{"loaded"}));
    ASSERT_TRUE(p->isVideoAdIdleTimerRunning());
    p->passTime(14 * 3600 - 1);
    EXPECT_TRUE(p->isVideoAdIdleTimerRunning());
    p->passTime(1);
    EXPECT_FALSE(p->isVideoAdIdleTimerRunning());

    // Two views: nothing starts.
    views.mutable_occurrence_timestamps()->RemoveLast();
    auto two = loaded(document);
    two->onLoaded();
    EXPECT_FALSE(two->isVideoAdIdleTimerRunning());
}

}  // namespace
}  // namespace PlayerTest
