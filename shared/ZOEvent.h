#pragma once
// A live event's configuration record (section "ZOEvent", keyed by "eventId"): its currency,
// experience and level set, its episodes in play order, the timed promotion that schedules it,
// its districts, layouts, bank choices and after-event grants. Data only, checked when read.
// The factory caches records until the next reload and works out, at each reload, which event
// is the latest by its promotion's schedule.

#include <cstdint>
#include <string>
#include <vector>

#include "core/ConfigObjectFactory.h"

namespace Vrn {

class JsonMap;

class ZOEvent {
public:
    // One HUD button: its layout and the predicate that shows it (empty: always).
    struct HudButton {
        std::string layout;
        std::string predicate;
    };
    // One item granted when the event ends.
    struct InventoryGrant {
        std::string id;
        std::string type;
        int32_t quantity = 0;
        std::string predicate;
    };

    void initFromJson(const JsonMap& json);

    // Queries
    bool hasEpisode(const std::string& episodeId) const;
    // Whether the local player's timed promotions list this event's promotion as ended.
    bool isTimedPromoDeactivated() const;
    // -1 when the promotion is not scheduled, 0 while it is not active, else seconds since its start.
    int64_t secondsSinceTimedPromoStart() const;
    int64_t getBankCap() const;
    int64_t getBankInterval() const;

    // Members, in declaration order
    std::string m_eventId;
    std::string m_name;
    std::string m_eventHubId;
    std::string m_eventPrizeLadderId;
    std::string m_currencyId;
    std::string m_eventXpId;
    std::string m_eventLevelSetId;
    std::vector<std::string> m_episodeList;
    std::string m_timedPromoId;
    std::vector<std::string> m_eventDistrictIds;
    std::string m_eventMapId;
    std::string m_playspaceId;
    std::string m_eventHudJson;
    std::string m_eventFullHudJson;
    std::string m_eventProceduralMissionJson;
    int32_t m_eventDefaultShopTab = -1;
    std::vector<HudButton> m_hudButtons;
    std::vector<std::string> m_predicateEvalMessage;
    std::vector<InventoryGrant> m_addToInventory;
    std::string m_eventSummaryKey;
    std::string m_xpMultiplierId;
    std::string m_currencyMultiplierId;
    std::string m_orderBoardId;
    std::string m_orderBoardJson = "tvk_OB_quest_info_modal_event.json";
    std::string m_orderBoardJsonOverrideId;
    std::vector<int64_t> m_bankCap;
    std::vector<int64_t> m_bankInterval;
    std::vector<std::string> m_bankPredicate;
    std::vector<std::string> m_checkedLeaderboards;
    std::string m_proceduralLoot;
};

class ZOEventFactory : public ConfigObjectFactory<ZOEvent, DefaultFactory> {
public:
    static ZOEventFactory& instance();

    // The template's reload, then the latest event by the promotions' schedule.
    void reload() override;

    // The first event (by id) whose promotion runs now, else the one that ended last; empty
    // when none has started.
    const std::string& latestEventId() const { return m_latestEventId; }

private:
    ZOEventFactory() : ConfigObjectFactory("ZOEvent", "eventId") {}

    std::string m_latestEventId;
};

}  // namespace Vrn
