#include "ZOEventManager.h"

#include <algorithm>
#include <cmath>

#include "ObjectiveEventNames.h"
#include "UpdateProgressHelper.h"
#include "ZOCurrencies.h"
#include "ZOEvent.h"
#include "ZOEventEpisode.h"
#include "ZOEventLevel.h"
#include "ZOPlayerServices.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/Notif/NC.h"
#include "core/ActionPerformer.h"
#include "deco/DecoPlayAreaNotes.h"
#include "model/Player.h"
#include "model/TimedPromo/TimedPromoManager.h"
#include "model/Wallet.h"
#include "Torvik.pb.h"

namespace Vrn {

namespace {

ZOEventManager::EventStatus g_status = ZOEventManager::EventStatus::Unset;

const std::string& emptyText()
{
    static const std::string empty;
    return empty;
}

bool contains(const std::vector<std::string>& list, const std::string& id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The event section's entries that are objects, in ascending key order.
std::vector<JsonMap> eventEntriesInKeyOrder()
{
    const JsonMap& section = ZOEventFactory::instance().rawConfigs();
    std::vector<std::string> keys = section.getKeys();
    std::sort(keys.begin(), keys.end());
    std::vector<JsonMap> entries;
    for (const std::string& key : keys)
        if (section.getType(key) == JsonValueType::Object) entries.push_back(section.getMap(key));
    return entries;
}

}  // namespace

ZOEventManager::ZOEventManager(ZOPlayerServices* owner) : m_player(owner)
{
    if (!m_player) return;
    Notif::NC<Notif::Generic>::instance().subscribe<PlayAreaInitialized>(
        LifetimeCallback<void()>(&ZOEventManager::onPlayAreaInitialized, *this));
}

void ZOEventManager::onPlayAreaInitialized()
{
    m_playAreaReady = true;
    m_checkTimer = kCheckInterval;
}

// Status

bool ZOEventManager::isEventRunning()
{
    if (g_status == EventStatus::Unset) VRN_FAIL("Trying to get the event status before it's been set!");
    return g_status == EventStatus::Running;
}

ZOEventManager::EventStatus ZOEventManager::eventStatus() { return g_status; }

void ZOEventManager::setEventStatus(EventStatus status) { g_status = status; }

// Tick

void ZOEventManager::passTime(double seconds)
{
    if (!m_player || !m_playAreaReady) return;
    if (!m_player->isTutorialComplete()) return;
    m_checkTimer += seconds;
    if (m_checkTimer < kCheckInterval) return;
    m_checkTimer = 0.0;
    if (m_event) {
        tryAdvanceEpisode();
        checkEventEnded();
    } else {
        checkForNewEvent();
    }
}

void ZOEventManager::checkForNewEvent()
{
    for (const JsonMap& entry : eventEntriesInKeyOrder()) {
        const std::string& promoId = entry.getString("timedPromoId");
        if (promoId.empty() || !isPromoActive(promoId)) continue;
        const std::string eventId = entry.getString("eventId");
        if (!contains(m_pastEventIds, eventId)) beginEvent(eventId);
        return;
    }
}

void ZOEventManager::beginEvent(const std::string& eventId)
{
    startEvent(eventId);
    Notif::NC<Notif::Generic>::instance().post(StartEventNote{eventId});
    if (m_event && !m_event->m_eventPrizeLadderId.empty()) {
        m_prizeLadder.setId(m_event->m_eventPrizeLadderId);
        m_prizeLadder.init();
    }
}

void ZOEventManager::startEvent(const std::string& eventId)
{
    g_status = EventStatus::Running;
    m_event = ZOEventFactory::instance().getConfig(eventId);
    m_scoreBaseline = boughtEventCurrency();
    for (const std::string& id : m_event->m_episodeList)
        m_unstartedEpisodes.push_back(ZOEventEpisodeFactory::instance().getConfig(id));
    tryAdvanceEpisode();
    m_player->onEventStarted(*m_event);
}

// Episodes

bool ZOEventManager::tryAdvanceEpisode()
{
    if (m_unstartedEpisodes.empty() || !canStartEpisode(*m_unstartedEpisodes.front())) return false;
    if (m_currentEpisode) finishCurrentEpisode();
    startNextEpisode();
    return true;
}

bool ZOEventManager::canStartEpisode(const ZOEventEpisode& episode) const
{
    if (!episode.timedPromoId().empty() && !isPromoActive(episode.timedPromoId())) return false;
    const std::string& expression = episode.totalFunction();
    if (expression.empty()) return true;
    LuaScriptManager& scripts = LuaScriptManager::getInstance();
    if (episode.requiredCount() != 0) {
        const LuaEvalResult result = scripts.evaluateNumber(expression);
        return result.success && result.number >= static_cast<double>(episode.requiredCount());
    }
    const LuaEvalResult result = scripts.evaluateBool(expression);
    return result.success && result.boolean;
}

void ZOEventManager::finishCurrentEpisode()
{
    if (!m_currentEpisode) return;
    const ZOEventEpisode* episode = m_currentEpisode;
    ActionPerformer::performActions(episode->endActions());
    updateObjectiveProgress(ObjectiveEvent::finishEventEpisode, episode->episodeId(), 1, 0);
    m_completedEpisodeIds.push_back(episode->episodeId());
    m_currentEpisode = nullptr;
}

void ZOEventManager::startNextEpisode()
{
    if (m_currentEpisode) return;
    if (m_unstartedEpisodes.empty()) VRN_FAIL("There are no unstarted episodes to play");
    const ZOEventEpisode* episode = m_unstartedEpisodes.front();
    ActionPerformer::performActions(episode->startActions());
    updateObjectiveProgress(ObjectiveEvent::startEventEpisode, episode->episodeId(), 1, 0);
    m_currentEpisode = episode;
    m_unstartedEpisodes.pop_front();
    m_player->onEventEpisodeStarted(*m_event, *episode);
}

// Ending

void ZOEventManager::checkEventEnded()
{
    if (m_event && isPromoDeactivated(m_event->m_timedPromoId)) endEvent();
}

void ZOEventManager::endEvent()
{
    g_status = EventStatus::NotRunning;
    const ZOEvent* event = m_event;
    m_event = nullptr;
    m_player->onEventEnded(*event);
    m_pastEventIds.push_back(event->m_eventId);
    m_scoreBaseline = 0;
    m_currentEpisode = nullptr;
    m_completedEpisodeIds.clear();
    m_unstartedEpisodes.clear();
    m_prizeLadder.claimedPrizeIds().clear();
    Notif::NC<Notif::Generic>::instance().post(EventEndedNote{event->m_eventId});
}

// Prize ladder

void ZOEventManager::initPrizeLadder()
{
    if (!m_event || m_event->m_eventPrizeLadderId.empty()) return;
    m_prizeLadder.setId(m_event->m_eventPrizeLadderId);
    m_prizeLadder.init();
}

void ZOEventManager::refreshPrizeLadder() { m_prizeLadder.refresh(); }

// Persistence

void ZOEventManager::save(KestrinMessages::ZOEventManager& msg) const
{
    for (const std::string& id : m_pastEventIds) msg.add_finished_event_ids(id);
    if (!m_event) return;
    msg.set_current_event_id(m_event->m_eventId);
    msg.set_event_currency_at_start(m_scoreBaseline);
    if (m_currentEpisode) msg.set_current_episode_id(m_currentEpisode->episodeId());
    for (const std::string& id : m_completedEpisodeIds) msg.add_completed_episode_ids(id);
    KestrinMessages::PrizeLadder* ladder = msg.mutable_prize_ladder();
    for (const std::string& id : m_prizeLadder.claimedPrizeIds()) ladder->add_claimed_prize_ids(id);
}

void ZOEventManager::load(const KestrinMessages::ZOEventManager& msg)
{
    const std::shared_ptr<Player> current = Player::getCurrentPlayer();
    if (!current || (m_player && dynamic_cast<Player*>(m_player) == current.get()))
        g_status = msg.current_event_id().empty() ? EventStatus::NotRunning : EventStatus::Running;

    for (const std::string& id : msg.finished_event_ids()) m_pastEventIds.push_back(id);

    // A saved event the configuration no longer holds is dropped: the player loads without one.
    const bool unknownEvent =
        !msg.current_event_id().empty() && !ZOEventFactory::instance().hasConfig(msg.current_event_id());
    if (unknownEvent) {
        VRN_CLOG("Saved event '%s' is not configured; loading without a current event",
                 msg.current_event_id().c_str());
        if (g_status == EventStatus::Running) g_status = EventStatus::NotRunning;
    }
    if (msg.current_event_id().empty() || unknownEvent) {
        const std::string& latest = ZOEventFactory::instance().latestEventId();
        if (!ownerIsVisited() && !latest.empty() && ZOEventFactory::instance().hasConfig(latest))
            registerCurrencyDisplay(*ZOEventFactory::instance().getConfig(latest), false);
        return;
    }

    m_event = ZOEventFactory::instance().getConfig(msg.current_event_id());
    if (msg.has_event_currency_at_start()) m_scoreBaseline = msg.event_currency_at_start();

    ZOEventEpisodeFactory& episodes = ZOEventEpisodeFactory::instance();
    std::vector<std::string> remaining = m_event->m_episodeList;
    const std::string& savedEpisode = msg.current_episode_id();
    const bool restartSequence = !savedEpisode.empty() && !m_event->hasEpisode(savedEpisode);
    if (!restartSequence) {
        if (!savedEpisode.empty()) {
            if (episodes.hasConfig(savedEpisode)) m_currentEpisode = episodes.getConfig(savedEpisode);
            remaining.erase(std::find(remaining.begin(), remaining.end(), savedEpisode));
        }
        for (const std::string& id : msg.completed_episode_ids()) {
            if (!m_event->hasEpisode(id)) continue;
            m_completedEpisodeIds.push_back(id);
            const auto found = std::find(remaining.begin(), remaining.end(), id);
            if (found != remaining.end()) remaining.erase(found);
        }
        auto& claimed = m_prizeLadder.claimedPrizeIds();
        if (msg.has_prize_ladder()) {
            for (const std::string& id : msg.prize_ladder().claimed_prize_ids()) claimed.insert(id);
        } else {
            for (const std::string& id : msg.claimed_prize_ids()) claimed.insert(id);
        }
    }
    // Episode ids the configuration no longer holds are skipped.
    for (const std::string& id : remaining)
        if (episodes.hasConfig(id)) m_unstartedEpisodes.push_back(episodes.getConfig(id));

    if (!ownerIsVisited()) registerCurrencyDisplay(*m_event, true);
}

// Queries

bool ZOEventManager::isCurrentEvent(const std::string& eventId) const
{
    return m_event && m_event->m_eventId == eventId;
}

const std::string& ZOEventManager::getCurrentEventId() const { return m_event ? m_event->m_eventId : emptyText(); }

const std::string& ZOEventManager::getCurrentEventHubId() const
{
    return m_event ? m_event->m_eventHubId : emptyText();
}

const std::string& ZOEventManager::getEventLevelSetId() const
{
    return m_event ? m_event->m_eventLevelSetId : emptyText();
}

const std::string& ZOEventManager::getEventSummaryKey() const
{
    return m_event ? m_event->m_eventSummaryKey : emptyText();
}

std::vector<std::string> ZOEventManager::getEventDistrictIds() const
{
    return m_event ? m_event->m_eventDistrictIds : std::vector<std::string>();
}

bool ZOEventManager::isEventDistrict(const std::string& districtId) const
{
    return m_event && contains(m_event->m_eventDistrictIds, districtId);
}

const std::string& ZOEventManager::getCurrentEpisodeId() const
{
    return m_event && m_currentEpisode ? m_currentEpisode->episodeId() : emptyText();
}

bool ZOEventManager::isInEpisode(const std::string& episodeId) const
{
    return m_event && m_currentEpisode && m_currentEpisode->episodeId() == episodeId;
}

bool ZOEventManager::hasCompletedEpisode(const std::string& episodeId) const
{
    return m_event && contains(m_completedEpisodeIds, episodeId);
}

bool ZOEventManager::hasUnlockedEpisode(const std::string& episodeId) const
{
    if (!m_event) return false;
    for (const ZOEventEpisode* episode : m_unstartedEpisodes)
        if (episode->episodeId() == episodeId) return false;
    return true;
}

bool ZOEventManager::didParticipate(const std::string& eventId) const { return contains(m_pastEventIds, eventId); }

std::vector<std::string> ZOEventManager::unstartedEpisodeIds() const
{
    std::vector<std::string> ids;
    for (const ZOEventEpisode* episode : m_unstartedEpisodes) ids.push_back(episode->episodeId());
    return ids;
}

int64_t ZOEventManager::getEventScore() const
{
    if (!m_event || !m_player) return 0;
    const Wallet* wallet = m_player->wallet();
    if (!wallet) return 0;
    return wallet->bought().getAmount(ZOCurrencies::kEvent) + wallet->earned().getAmount(ZOCurrencies::kEvent) -
           m_scoreBaseline;
}

const ZOEventLevel* ZOEventManager::currentLevel() const
{
    if (!m_event || !m_player) return nullptr;
    const std::optional<double> level = m_player->getEventLevel();
    if (!level) return nullptr;
    return ZOEventLevelFactory::instance().getLevel(m_event->m_eventLevelSetId,
                                                    static_cast<int32_t>(std::floor(*level)));
}

float ZOEventManager::getEventCurrencyPerPremium() const
{
    const ZOEventLevel* level = currentLevel();
    return level ? level->m_eventCurrencyPerPremium : 1.0f;
}

float ZOEventManager::eventXpForCurrency(float amount) const
{
    if (!m_event) return 1.0f;
    const ZOEventLevel* level = currentLevel();
    return (level ? level->m_eventXpPerEventCurrency : 1.0f) * amount;
}

bool ZOEventManager::isEventLive(const std::string& eventId) const
{
    if (contains(m_pastEventIds, eventId)) return false;
    for (const JsonMap& entry : eventEntriesInKeyOrder()) {
        if (entry.getString("eventId") != eventId) continue;
        const std::string& promoId = entry.getString("timedPromoId");
        return !promoId.empty() && !isPromoDeactivated(promoId);
    }
    return false;
}

// Helpers

bool ZOEventManager::isPromoActive(const std::string& promoId) const
{
    TimedPromo::IManager* promos = m_player ? m_player->timedPromos() : nullptr;
    return promos && promos->isPromoActive(promoId);
}

bool ZOEventManager::isPromoDeactivated(const std::string& promoId) const
{
    TimedPromo::IManager* promos = m_player ? m_player->timedPromos() : nullptr;
    return promos && promos->isPromoExpired(promoId);
}

int64_t ZOEventManager::boughtEventCurrency() const
{
    const Wallet* wallet = m_player ? m_player->wallet() : nullptr;
    return wallet ? wallet->bought().getAmount(ZOCurrencies::kEvent) : 0;
}

bool ZOEventManager::ownerIsVisited() const { return m_player && m_player->isVisitedPlayer(); }

void ZOEventManager::registerCurrencyDisplay(const ZOEvent& event, bool withXp) const
{
    ZOCurrencies& currencies = ZOCurrencies::instance();
    currencies.registerEventCurrency(event.m_currencyId);
    if (withXp) currencies.registerEventXp(event.m_eventXpId);
}

}  // namespace Vrn
