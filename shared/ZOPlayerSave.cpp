// The game player's save and load: the engine's record first, then the game's extension (field
// 100 of the player document) with the campuses, the counters and every manager's sub-message;
// and the after-load refresh. Records of features that come later are carried unchanged.

#include <algorithm>
#include <cmath>
#include <limits>

#include "BattlePerkManager.h"
#include "Campus.h"
#include "CombatantCollection.h"
#include "DailyObjectives.h"
#include "GameLogicParameters.h"
#include "LeaderboardTableInfo.h"
#include "LootCache.h"
#include "LootDropper.h"
#include "LuckTracker.h"
#include "Migration/Manager.h"
#include "Player.pb.h"
#include "RecipeOffer.h"
#include "Torvik.pb.h"
#include "TutorialProgressManager.h"
#include "ZOPlayer.h"
#include "ZOPlayerNotes.h"
#include "common/Asio.h"
#include "common/CLog.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"
#include "common/Error.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"
#include "core/EngineController.h"
#include "core/GameInterface.h"
#include "core/RunInfo.h"
#include "model/PlayerLevelManager.h"
#include "save/EventCurrencyBank.h"
#include "save/PairFields.h"
#include "2d/Node.h"
#include "view/ViewController.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

namespace {

// The run whose occurrence the player recorded; one per process.
uint32_t& lastRecordedRun()
{
    static uint32_t run = 0;
    return run;
}

// Whole seconds of a stored double, truncated toward zero; what int64 cannot hold is 0.
int64_t wholeSeconds(double stored)
{
    constexpr double kLimit = 9.2e18;
    if (!std::isfinite(stored) || stored >= kLimit || stored <= -kLimit) return 0;
    return static_cast<int64_t>(stored);
}

// A cached battle record is kept only when it names its opponent and configuration and both
// sides hold a fighter.
bool isValid(const KestrinMessages::CachedBattleResults& results)
{
    return !results.opponent_entity_id().empty() && !results.battle_config_id().empty() &&
           results.player_team_size() > 0 && results.enemy_team_size() > 0;
}

// The whole configuration is fetched at the next start: asks the player to restart now.
void showConfigReloadModal()
{
    LocalDataManager& local = LocalDataManager::getInstance();
    const std::string title = local.localize("CONFIG_TAG_RELOAD_TITLE");
    const std::string text = local.localize("CONFIG_TAG_RELOAD_DESCRIPTION");
    std::shared_ptr<ViewController> modal = GameInterface::getInstance().createGenericModal(
        title, text,
        [] {
            if (auto& reset = Error::services().restartEngine) reset();
        },
        0, "", 0);
    if (!modal) return;
    modal->setName("ConfigConfirm");
    ViewControllerManager::getInstance().pushViewController(modal);
}

}  // namespace

// --- Load --------------------------------------------------------------------------------------

void ZOPlayer::loadValues(const KestrinMessages::Player& message)
{
    Player::loadValues(message);
    const KestrinMessages::ZOPlayer& in = message.GetExtension(KestrinMessages::zo_player);
    const GameLogicParameters& parameters = GameLogicParameters::instance();
    PlayerLevelManager& levels = PlayerLevelManager::getInstance();

    m_levelSpanXp = in.level_xp_span();
    m_levelProgressXp = in.level_xp_progress();
    m_bankedXp = in.banked_xp();
    m_legacyValue = in.int32_99();
    m_termsAcceptedLegacy = in.terms_flag_a();
    m_termsAccepted = in.terms_flag_a() || in.terms_accepted();

    // A player on its first level has not met its span yet.
    if (m_levelProgressXp == 0 && m_levelSpanXp == 0 && std::floor(_level) <= 1) m_levelSpanXp = levels.xpForLevel(2);

    // Level spans changed by configuration, or content added above the saved end: the progress
    // keeps its share of the level.
    const double flooredLevel = std::floor(_level);
    const int32_t savedEnd = in.has_end_of_content_level() ? in.end_of_content_level()
                                                           : parameters.initialEndOfContentLevel;
    const int64_t oldSpan = m_levelSpanXp;
    // A level at or above the configured cap (which configuration may have lowered) has no span.
    const bool belowCap = flooredLevel < levels.maxLevel();
    const int64_t newSpan = belowCap ? levels.xpToNextLevel(static_cast<int>(flooredLevel)) : 0;
    if (oldSpan != newSpan || (parameters.endOfContentLevel > savedEnd && flooredLevel > savedEnd)) {
        const float ratio = oldSpan == 0 ? 0.0f : static_cast<float>(m_levelProgressXp) / static_cast<float>(oldSpan);
        m_levelSpanXp = newSpan;
        m_levelProgressXp = static_cast<int64_t>(ratio * static_cast<float>(newSpan));
        if (oldSpan != newSpan && flooredLevel <= levels.maxLevel())
            _xp = levels.xpForLevel(_level) + m_levelProgressXp;
    }

    m_tutorialProgress->load(in.tutorial_progress());

    m_currentCampusIndex = 0;
    if (!isRemote()) {
        m_eventManager->load(in.event_manager());
        // One relationship per key, kept in key order.
        std::map<std::string, const KestrinMessages::HangoutsManager*> relationships;
        for (const KestrinMessages::HangoutsManager& element : in.hangouts()) relationships[element.event_id()] = &element;
        m_carried->clear_hangouts();
        for (const auto& entry : relationships) m_carried->add_hangouts()->CopyFrom(*entry.second);
        m_recipeOfferManager = std::make_unique<RecipeOfferManager>();
        m_recipeOfferManager->loadValues(in.recipe_manager());
    }

    while (!m_campuss.empty()) m_campuss.pop_back();
    for (const KestrinMessages::Campus& element : in.campuses()) {
        auto campus = std::make_shared<Campus>(this);
        campus->load(element);
        m_campuss.push_back(std::move(campus));
    }
    if (m_campuss.empty()) VRN_FAIL("0 campuss");

    if (!isRemote()) loadLocalValues(in);

    if (in.has_needs_all_config()) m_needsAllConfig = in.needs_all_config();
}

void ZOPlayer::loadLocalValues(const KestrinMessages::ZOPlayer& in)
{
    // The goons work on the first campus.
    VRN_CHECKED_AT(m_campuss, 0);
    m_carried->mutable_goon_manager()->CopyFrom(in.goon_manager());

    m_runOccurrences.load(in.run_occurrences());
    m_daysPlayed = in.calendar_days_played();
    m_lastCalendarDay = in.last_calendar_day();
    m_loadCount = in.load_count() + 1;

    const uint32_t run = RunInfo::getRunNumber();
    if (lastRecordedRun() < run) {
        m_runOccurrences.recordOccurrence();
        lastRecordedRun() = run;
    }

    ConfigurationSet& config = ConfigurationSet::getInstance();
    const int32_t calendarDay = config.getMap("Server", true).getIntOr("CalendarDay", 0);
    if (calendarDay != m_lastCalendarDay) {
        ++m_daysPlayed;
        m_lastCalendarDay = calendarDay;
    }

    m_savedText = in.string_49();
    m_gameSummary->load(in.game_summary());
    m_activePlayTimeSeconds = wholeSeconds(in.play_time_seconds());

    const JsonMap configured = config.takeMap("metadata", true);
    m_metadata = configured.getKeys().empty() ? JsonMap(in.metadata_json()) : configured;

    m_carried->mutable_push_authorizer()->CopyFrom(in.push_authorizer());
    m_rateGameState.load(in.rate_game_state());
    // The campuses hold their buildings now: the loot cache takes its first count.
    if (LootCache* cache = lootCacheOrNull()) cache->refreshCount();
    m_carried->mutable_procedural_missions()->CopyFrom(in.procedural_missions());
    m_carried->mutable_charge_manager()->CopyFrom(in.charge_manager());
    m_carried->mutable_retention_manager()->CopyFrom(in.retention_manager());
    m_carried->mutable_shop_notifications()->CopyFrom(in.shop_notifications());
    m_supportBadgeCount = 0;

    m_videoAdViewOccurrences.load(in.video_ads_viewed());
    m_videoModalIgnoredOccurrences.load(in.video_modals_ignored());

    for (auto& [id, record] : VoteRecord::read(in.votes())) m_votingEvents[id] = record;
    // The stored count is wider than the member: the low 32 bits are kept.
    m_pushPromptCount = static_cast<int32_t>(in.push_prompt_dismissals());
    if (in.has_event_level_progress())
        m_carried->mutable_event_level_progress()->CopyFrom(in.event_level_progress());
    if (in.has_combats_won()) m_combatsWon = in.combats_won();
    if (in.has_combats_started()) m_classicBattlesLaunched = in.combats_started();
    PairFields::readLastWins(in.squatters_defeated(), m_squatterDefeatsByGroup);

    if (in.has_combat_drop_roll())
        m_battleLootDropper->load(in.combat_drop_roll());
    else
        m_battleLootDropper->rerollFromStream(*this, "combatDrop");
    for (const KestrinMessages::Str_To_StrInt32s& boss : in.boss_tiers_defeated())
        PairFields::readLastWins(boss.values(), m_bossTierDefeats[boss.key()]);

    m_battlePerkManager->load(in.battle_perks());
    m_carried->mutable_reward_boxes()->CopyFrom(in.reward_boxes());
    if (in.has_csi_manager()) m_carried->mutable_csi_manager()->CopyFrom(in.csi_manager());
    m_carried->mutable_redemption_codes()->MergeFrom(in.redemption_codes());

    if (in.has_video_roll())
        m_lootDropper->load(in.video_roll());
    else
        m_lootDropper->rerollFromStream(*this, kVideoRollStream);

    if (in.has_cached_battle_results()) {
        m_carried->mutable_cached_battle_results()->CopyFrom(in.cached_battle_results());
        if (!isValid(in.cached_battle_results())) {
            VRN_CLOG("Invalid cached battle results, discarding.");
            m_carried->clear_cached_battle_results();
        }
    }

    m_carried->clear_cached_combat_launch_params();
    if (in.has_cached_combat_launch_params())
        m_carried->mutable_cached_combat_launch_params()->CopyFrom(in.cached_combat_launch_params());
    m_combatDamageDealt.clear();
    for (const KestrinMessages::Str_Int64& entry : in.combat_damage_dealt())
        if (entry.value() > 0) m_combatDamageDealt[entry.key()] += entry.value();
    m_luckTracker->load(in.luck_tracker());
    m_eventCurrencyBank->read(in.event_currency_bank());
    m_carried->mutable_leaderboard_manager()->CopyFrom(in.leaderboard_manager());
    m_combatantCollection->loadValues(in.combatant_collection());
    m_carried->mutable_gacha_manager()->CopyFrom(in.gacha_manager());
    m_carried->mutable_campaign_progress()->CopyFrom(in.campaign_progress());
    m_migrationManager->loadValues(in.migration_manager());
    m_carried->mutable_stamina()->CopyFrom(in.stamina());
    m_dailyObjectives->load(in.daily_objectives());
    m_dailyObjectives->watchWallet(&getWallet());
    for (const std::string& id : in.offerwall_events_credited()) m_bookedOfferwallEvents.insert(id);
}

// --- Save --------------------------------------------------------------------------------------

void ZOPlayer::saveValues(KestrinMessages::Player* message) const
{
    Player::saveValues(message);
    KestrinMessages::ZOPlayer& out = *message->MutableExtension(KestrinMessages::zo_player);
    const KestrinMessages::ZOPlayer& carried = *m_carried;

    out.set_string_49(m_savedText);
    out.set_level_xp_span(m_levelSpanXp);
    out.set_level_xp_progress(m_levelProgressXp);
    out.set_banked_xp(m_bankedXp);
    out.set_end_of_content_level(GameLogicParameters::instance().endOfContentLevel);
    out.set_int32_99(m_legacyValue);
    out.set_terms_flag_a(m_termsAcceptedLegacy);
    out.set_terms_accepted(m_termsAccepted);

    for (const std::shared_ptr<Campus>& campus : m_campuss) campus->save(*out.add_campuses());

    m_runOccurrences.save(*out.mutable_run_occurrences());
    out.set_calendar_days_played(m_daysPlayed);
    out.set_last_calendar_day(m_lastCalendarDay);
    out.set_load_count(m_loadCount);

    m_gameSummary->save(*out.mutable_game_summary());
    out.set_play_time_seconds(static_cast<double>(m_activePlayTimeSeconds));
    out.set_metadata_json(m_metadata.toJsonString());

    out.mutable_push_authorizer()->CopyFrom(carried.push_authorizer());
    m_rateGameState.save(*out.mutable_rate_game_state());
    out.mutable_procedural_missions()->CopyFrom(carried.procedural_missions());

    out.clear_hangouts();
    out.mutable_hangouts()->CopyFrom(carried.hangouts());

    out.mutable_charge_manager()->CopyFrom(carried.charge_manager());
    out.mutable_retention_manager()->CopyFrom(carried.retention_manager());
    out.mutable_shop_notifications()->CopyFrom(carried.shop_notifications());
    m_tutorialProgress->save(*out.mutable_tutorial_progress());
    m_videoAdViewOccurrences.save(*out.mutable_video_ads_viewed());
    m_videoModalIgnoredOccurrences.save(*out.mutable_video_modals_ignored());

    VoteRecord::write(m_votingEvents, *out.mutable_votes());

    out.set_push_prompt_dismissals(m_pushPromptCount);
    m_eventManager->save(*out.mutable_event_manager());
    if (carried.has_event_level_progress())
        out.mutable_event_level_progress()->CopyFrom(carried.event_level_progress());

    out.set_combats_won(m_combatsWon);
    out.set_combats_started(m_classicBattlesLaunched);

    PairFields::write(m_squatterDefeatsByGroup, *out.mutable_squatters_defeated());
    m_battleLootDropper->save(*out.mutable_combat_drop_roll());
    for (const auto& [bossId, tiers] : m_bossTierDefeats) {
        KestrinMessages::Str_To_StrInt32s& boss = *out.add_boss_tiers_defeated();
        boss.set_key(bossId);
        PairFields::write(tiers, *boss.mutable_values());
    }

    m_battlePerkManager->save(*out.mutable_battle_perks());
    out.mutable_reward_boxes()->CopyFrom(carried.reward_boxes());
    out.mutable_csi_manager()->CopyFrom(carried.csi_manager());
    out.mutable_redemption_codes()->CopyFrom(carried.redemption_codes());
    m_lootDropper->save(*out.mutable_video_roll());

    if (carried.has_cached_battle_results())
        out.mutable_cached_battle_results()->CopyFrom(carried.cached_battle_results());
    if (carried.has_cached_combat_launch_params())
        out.mutable_cached_combat_launch_params()->CopyFrom(carried.cached_combat_launch_params());

    PairFields::write(m_combatDamageDealt, *out.mutable_combat_damage_dealt());
    m_luckTracker->save(*out.mutable_luck_tracker());
    m_eventCurrencyBank->write(*out.mutable_event_currency_bank());
    out.mutable_leaderboard_manager()->CopyFrom(carried.leaderboard_manager());
    m_recipeOfferManager->saveValues(*out.mutable_recipe_manager());
    out.mutable_goon_manager()->CopyFrom(carried.goon_manager());
    m_combatantCollection->saveValues(*out.mutable_combatant_collection());

    if (carried.gacha_manager().boxes_size() > 0) out.mutable_gacha_manager()->CopyFrom(carried.gacha_manager());
    out.mutable_campaign_progress()->CopyFrom(carried.campaign_progress());

    out.set_needs_all_config(decideNeedsAllConfig());

    for (const std::string& id : m_bookedOfferwallEvents) out.add_offerwall_events_credited(id);
    m_migrationManager->saveValues(*out.mutable_migration_manager());
    out.mutable_stamina()->CopyFrom(carried.stamina());
    m_dailyObjectives->save(*out.mutable_daily_objectives());
}

bool ZOPlayer::decideNeedsAllConfig() const
{
    if (m_needsAllConfig) return true;
    const GameLogicParameters& parameters = GameLogicParameters::instance();
    m_needsAllConfig = parameters.needsAllConfigPredicate.evaluate();
    if (m_needsAllConfig) {
        // Shown after this save has finished.
        Asio::postToMainThread(showConfigReloadModal);
        return true;
    }
    if (!m_setNeedsAllConfig) m_setNeedsAllConfig = parameters.setNeedsAllConfigPredicate.evaluate();
    return m_setNeedsAllConfig;
}

// --- After loading -----------------------------------------------------------------------------

void ZOPlayer::onLoaded()
{
    Player::onLoaded();
    // Retention, hangouts, shop offers, the inventory and the mission pool refresh here as they come.
    if (Campus* campus = currentCampusOrNull()) campus->refreshPlaceables();
    if (!isRemote()) {
        m_combatantCollection->onPlayerLoaded();
        m_battlePerkManager->refreshUnlockWatch();
    }
    Notif::NC<Notif::Generic>::instance().post(PlayerLoaded{this});
    startVideoAdIdleTimer();
    m_eventManager->initPrizeLadder();
}

void ZOPlayer::startVideoAdIdleTimer()
{
    const JsonMap config = ConfigurationSet::getInstance().getMap("VideoAds", true);
    const int64_t window = parseDurationString(config.getStringOr("maxTimeInterval", "1d"));
    const int32_t limit = config.getIntOr("maxViewsPerInterval", 3);
    if (static_cast<int64_t>(m_videoAdViewOccurrences.numOccurrencesInLastSeconds(window)) < limit) return;
    const int64_t earliest = m_videoAdViewOccurrences.firstOccurrenceInLastSeconds(window);
    if (earliest < 0) return;
    const int64_t now = EngineController::getInstance().getCurrentTime();
    runVideoAdIdleTimer(static_cast<double>(earliest + window - now));
}

// --- Carried records ---------------------------------------------------------------------------

bool ZOPlayer::hasCachedBattleResults() const
{
    return m_carried->has_cached_battle_results();
}

void ZOPlayer::clearCachedCombatLaunchParams()
{
    m_carried->clear_cached_combat_launch_params();
}

}  // namespace Vrn
