#pragma once
// One player's live events: notices when a configured event's timed promotion becomes active,
// makes that event current, leads the player through its episodes in order, keeps its prize
// ladder, ends it when the promotion is deactivated and remembers the events taken part in.
// Held by its player, which forwards frame time, saves and loads it. Main thread only.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "PrizeLadder.h"
#include "common/Lifetime.h"

namespace KestrinMessages {
class ZOEventManager;
}

namespace Vrn {

class ZOEvent;
class ZOEventEpisode;
struct ZOEventLevel;
class ZOPlayerServices;

// An event began (posted after its first episode started).
struct StartEventNote {
    std::string eventId;
};

// The current event ended.
struct EventEndedNote {
    std::string eventId;
};

class ZOEventManager {
public:
    // The process-wide event status; Unset until the local player's save is loaded.
    enum class EventStatus { Unset = 0, Running = 1, NotRunning = 2 };

    // Seconds of play between two checks.
    static constexpr double kCheckInterval = 6.0;

    // A null owner gives a manager that knows no event and never checks.
    explicit ZOEventManager(ZOPlayerServices* owner);
    ZOEventManager(const ZOEventManager&) = delete;
    ZOEventManager& operator=(const ZOEventManager&) = delete;

    // Life and persistence
    void passTime(double seconds);
    void save(KestrinMessages::ZOEventManager& msg) const;
    void load(const KestrinMessages::ZOEventManager& msg);
    // After loading: binds the current event's prize ladder.
    void initPrizeLadder();
    // After every reward: the prize states again.
    void refreshPrizeLadder();
    void onPlayAreaInitialized();

    // Queries
    bool hasActiveEvent() const { return m_event != nullptr; }
    bool isCurrentEvent(const std::string& eventId) const;
    // The current record; null without an event.
    const ZOEvent* currentEvent() const { return m_event; }
    const std::string& getCurrentEventId() const;
    const std::string& getCurrentEventHubId() const;
    const std::string& getEventLevelSetId() const;
    const std::string& getEventSummaryKey() const;
    std::vector<std::string> getEventDistrictIds() const;
    bool isEventDistrict(const std::string& districtId) const;
    const std::string& getCurrentEpisodeId() const;
    bool isInEpisode(const std::string& episodeId) const;
    bool hasCompletedEpisode(const std::string& episodeId) const;
    bool hasUnlockedEpisode(const std::string& episodeId) const;
    bool didParticipate(const std::string& eventId) const;
    int64_t getEventScore() const;
    // 1.0 without an event or without a level record for the player's event level.
    float getEventCurrencyPerPremium() const;
    float eventXpForCurrency(float amount) const;
    // Not taken part in, configured with a promotion, and that promotion not deactivated.
    bool isEventLive(const std::string& eventId) const;
    const PrizeLadder& getPrizeLadder() const { return m_prizeLadder; }
    PrizeLadder& getPrizeLadder() { return m_prizeLadder; }
    const std::vector<std::string>& pastEventIds() const { return m_pastEventIds; }
    const std::vector<std::string>& completedEpisodeIds() const { return m_completedEpisodeIds; }
    std::vector<std::string> unstartedEpisodeIds() const;
    int64_t scoreBaseline() const { return m_scoreBaseline; }

    // Process-wide status: fatal "Trying to get the event status before it's been set!" while Unset.
    static bool isEventRunning();
    static EventStatus eventStatus();
    // Set by loading, starting and ending events (and by tests; Unset is the process start).
    static void setEventStatus(EventStatus status);

    const Lifetime& lifetime() const { return m_lifetime; }

private:
    void checkForNewEvent();
    void beginEvent(const std::string& eventId);
    void startEvent(const std::string& eventId);
    bool tryAdvanceEpisode();
    bool canStartEpisode(const ZOEventEpisode& episode) const;
    void finishCurrentEpisode();
    void startNextEpisode();
    void checkEventEnded();
    void endEvent();
    bool isPromoActive(const std::string& promoId) const;
    bool isPromoDeactivated(const std::string& promoId) const;
    // The player's "event" currency: bought, and bought plus earned.
    int64_t boughtEventCurrency() const;
    // The level record's rate at the player's event level; null when there is none.
    const ZOEventLevel* currentLevel() const;
    bool ownerIsVisited() const;
    void registerCurrencyDisplay(const ZOEvent& event, bool withXp) const;

    Lifetime m_lifetime;
    std::vector<std::string> m_pastEventIds;
    bool m_playAreaReady = false;
    double m_checkTimer = 0.0;
    int64_t m_scoreBaseline = 0;
    const ZOEvent* m_event = nullptr;
    ZOPlayerServices* m_player = nullptr;
    std::vector<std::string> m_completedEpisodeIds;
    std::deque<const ZOEventEpisode*> m_unstartedEpisodes;
    const ZOEventEpisode* m_currentEpisode = nullptr;
    PrizeLadder m_prizeLadder;
};

}  // namespace Vrn
