#include "ZOEvent.h"

#include <algorithm>
#include <limits>

#include "ZOPlayerServices.h"
#include "ZOUtils.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "core/EngineController.h"
#include "model/TimedPromo/TimedPromoFactory.h"
#include "model/TimedPromo/TimedPromoManager.h"

namespace Vrn {

namespace {

// A text member; a missing key or another type reads as the fallback.
std::string textOr(const JsonMap& json, const char* key, const std::string& fallback = std::string())
{
    return json.getType(key) == JsonValueType::String ? json.getString(key) : fallback;
}

TimedPromo::IManager* localPromos()
{
    ZOPlayerServices* player = ZOPlayerServices::local();
    return player ? player->timedPromos() : nullptr;
}

}  // namespace

void ZOEvent::initFromJson(const JsonMap& json)
{
    m_eventId = textOr(json, "eventId");
    m_name = LocalDataManager::getInstance().localizeOrEmpty(textOr(json, "name"));
    m_eventHubId = textOr(json, "eventHubId");
    m_eventPrizeLadderId = textOr(json, "eventPrizeLadderId");
    m_currencyId = textOr(json, "currencyId");
    m_eventXpId = textOr(json, "eventXpId");
    m_eventLevelSetId = textOr(json, "eventLevelSetId");
    if (m_eventXpId.empty() != m_eventLevelSetId.empty())
        VRN_FAIL("Event '%s' must either have both EventXP and LevelSet, or neither of them.", m_eventId.c_str());

    m_episodeList = json.getStringList("episodeList");
    m_eventSummaryKey = textOr(json, "eventSummaryKey");
    m_eventDistrictIds = json.getStringList("eventDistrictIds");
    m_timedPromoId = textOr(json, "timedPromoId");
    m_eventMapId = textOr(json, "eventMapId");
    m_playspaceId = textOr(json, "playspaceId");
    m_eventHudJson = textOr(json, "eventHudJson");
    m_eventFullHudJson = textOr(json, "eventFullHudJson");
    m_eventProceduralMissionJson = textOr(json, "eventProceduralMissionJson");
    m_eventDefaultShopTab = json.getType("eventDefaultShopTab") == JsonValueType::Integer
                                ? json.getIntOr("eventDefaultShopTab", -1)
                                : -1;
    m_xpMultiplierId = textOr(json, "xpMultiplierId");
    m_currencyMultiplierId = textOr(json, "currencyMultiplierId");
    m_orderBoardId = textOr(json, "orderBoardId");
    m_orderBoardJson = textOr(json, "orderBoardJson", "tvk_OB_quest_info_modal_event.json");
    m_orderBoardJsonOverrideId = textOr(json, "orderBoardJsonOverrideId");
    m_predicateEvalMessage = json.getStringList("predicateEvalMessage");

    const JsonArray grants = json.getArray("addToInventory");
    for (std::size_t i = 0; i < grants.getSize(); ++i) {
        if (grants.getType(i) != JsonValueType::Object) continue;
        const JsonMap grant = grants.getMap(i);
        InventoryGrant item;
        item.id = textOr(grant, "id");
        item.type = textOr(grant, "type");
        if (item.id.empty() || item.type.empty()) VRN_FAIL("After event inventory item must have an Id and a type");
        item.quantity = grant.getIntOr("quantity", 0);
        item.predicate = textOr(grant, "predicate");
        m_addToInventory.push_back(std::move(item));
    }

    const std::vector<std::string> predicates = json.getStringList("showHudButtonPredicate");
    const std::vector<std::string> layouts = json.getStringList("hudButtonJson");
    if (!predicates.empty() && predicates.size() != layouts.size())
        VRN_FAIL("Invalid Event Config: A predicate must be included for each hud button!");
    for (std::size_t i = 0; i < layouts.size(); ++i)
        m_hudButtons.push_back({layouts[i], i < predicates.size() ? predicates[i] : std::string()});

    m_bankCap = json.getInt64List("bankCap");
    m_bankInterval = json.getInt64List("bankInterval");
    m_bankPredicate = json.getStringList("bankPredicate");
    m_checkedLeaderboards = json.getStringList("checkedLeaderboards");
    m_proceduralLoot = textOr(json, "proceduralLoot");

    if (json.getBoolOr("stayActive", false)) VRN_CLOG("ZOEvent:stayActive is not supported.");
}

bool ZOEvent::hasEpisode(const std::string& episodeId) const
{
    for (const std::string& id : m_episodeList)
        if (id == episodeId) return true;
    return false;
}

bool ZOEvent::isTimedPromoDeactivated() const
{
    TimedPromo::IManager* promos = localPromos();
    return promos && promos->isPromoExpired(m_timedPromoId);
}

int64_t ZOEvent::secondsSinceTimedPromoStart() const
{
    TimedPromo::IManager* promos = localPromos();
    return promos ? promos->getTimeSinceStart(m_timedPromoId) : -1;
}

int64_t ZOEvent::getBankCap() const { return chooseByPredicate(m_bankCap, m_bankPredicate, 0, false); }

int64_t ZOEvent::getBankInterval() const { return chooseByPredicate(m_bankInterval, m_bankPredicate, 0, false); }

ZOEventFactory& ZOEventFactory::instance()
{
    static ZOEventFactory factory;
    return factory;
}

void ZOEventFactory::reload()
{
    m_latestEventId.clear();
    ConfigObjectFactory::reload();

    const int64_t now = EngineController::getInstance().getCurrentTime();
    int64_t bestDistance = std::numeric_limits<int64_t>::max();
    const JsonMap& promos = TimedPromo::Factory::getInstance().rawConfigs();
    std::vector<std::string> keys = m_configs.getKeys();
    std::sort(keys.begin(), keys.end());
    for (const std::string& key : keys) {
        if (m_configs.getType(key) != JsonValueType::Object) continue;
        const JsonMap event = m_configs.getMap(key);
        const std::string& promoId = event.getString("timedPromoId");
        const JsonValueType promoType = promos.getType(promoId);
        if (promoType != JsonValueType::Object && promoType != JsonValueType::Array) continue;
        const JsonMap promo = promos.getMap(promoId);
        if (promo.isEmpty()) continue;
        const int64_t start = promo.getInt64Or("startTimeUTC", 0);
        const int64_t end = promo.getInt64Or("endTimeUTC", 0);
        if (now < start) continue;
        if (now <= end) {
            m_latestEventId = event.getString("eventId");
            return;
        }
        if (now - end < bestDistance) {
            m_latestEventId = event.getString("eventId");
            bestDistance = now - end;
        }
    }
}

}  // namespace Vrn
