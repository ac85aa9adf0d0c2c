#include "ZOTracking.h"

#include <map>
#include <sstream>

#include "Price.h"
#include "ZOPlayerServices.h"
#include "biz/BizIntEventTracker.h"
#include "common/CLog.h"

namespace Vrn {

namespace {

constexpr std::size_t kCustomRegular = 7;  // custom_3
constexpr std::size_t kCustomPremium = 8;  // custom_4
constexpr std::size_t kCustomEvent = 9;    // custom_5
constexpr std::size_t kOrder = 3;
constexpr std::size_t kFamily = 4;
constexpr std::size_t kGenus = 5;

}  // namespace

ZOTracking& ZOTracking::instance()
{
    static ZOTracking tracking;
    return tracking;
}

namespace Tracking {
std::string prefixedEventName(const char* prefix, const ZOTrackingInfo& info)
{
    std::ostringstream out;
    out << prefix << info.m_name;
    return out.str();
}
}  // namespace Tracking

JsonMap ZOTracking::standardFields(const std::string& eventName) const
{
    JsonMap fields;
    const ZOPlayerServices* player = ZOPlayerServices::local();
    const Wallet* wallet = player ? player->wallet() : nullptr;
    const WalletPrice balance = wallet ? wallet->getBalance() : WalletPrice();
    fields.setUnsigned("hc_balance", uint64_t(balance.getAmount("premium")));
    fields.setUnsigned("sc_balance", uint64_t(balance.getAmount("regular")));
    fields.setUnsigned("ec_balance", uint64_t(balance.getAmount("event")));
    // The campus model, the goal progress manager and the live-event summary do not answer yet:
    // the district goes out empty; "mml", "emml", "last_quest_started" (set only when not empty)
    // and the summary asked for by "eventSummary" are left out.
    fields.setString("district", "");
    (void)eventName;
    return fields;
}

void ZOTracking::trackEvent(ZOTrackingInfo& info)
{
    // Events go to the registered tracker (the business tracker in the game); none: dropped.
    Tracking::EventTracker* tracker = Tracking::tracker();
    if (!ZOPlayerServices::local()) {
        VRN_CLOG_NAMED("ZOTracking", "Player does not exist while trying to track event = '%s'", info.m_name.c_str());
        if (tracker)
            tracker->trackEvent(Tracking::prefixedEventName("NoPlayer_", info), info.m_object, info.m_quantity,
                           Tracking::taxonomyFields(info.m_taxonomy), JsonMap(), JsonMap(), JsonMap());
        return;
    }

    Tracking::EventNames names = info.m_names;
    const JsonMap fields = standardFields(info.m_name);

    if (info.m_spend) {
        const Wallet::spendResult& spend = *info.m_spend;
        const WalletPrice total = (spend.fromBought + spend.fromClient) + spend.fromEarned;
        names[kCustomRegular] = std::to_string(total.getAmount("regular"));
        names[kCustomPremium] = std::to_string(total.getAmount("premium"));
        names[kCustomEvent] = std::to_string(total.getAmount("event"));
        if (const int64_t spentEvent = total.getAmount("event"); spentEvent >= 1)
            trackItemSpent("event", info, info.m_object, spentEvent);
        if (tracker)
            tracker->trackEvent(info.m_name, info.m_object, info.m_quantity, Tracking::taxonomyFields(info.m_taxonomy),
                                Tracking::nameFields(Tracking::toList(names)), JsonMap(),
                                BizIntEventTracker::purchaseCurrencyFields(spend));
        return;
    }

    if (info.m_gained) {
        const WalletPrice& gained = *info.m_gained;
        names[kCustomRegular] = std::to_string(-gained.getAmount("regular"));
        names[kCustomPremium] = std::to_string(-gained.getAmount("premium"));
        names[kCustomEvent] = std::to_string(-gained.getAmount("event"));
        if (const int64_t gainedEvent = gained.getAmount("event"); gainedEvent >= 1)
            trackItemStored("event", info, info.m_object, gainedEvent);
    }

    JsonMap currency;
    if (info.m_price) {
        const auto [type, amount] = info.m_price->getWalletPrice().getFirstCurrencyType();
        if (amount >= 1) {
            currency.setInt("currency_type", Wallet::getCurrencyTypes().getMapping(type));
            const std::string text = std::to_string(amount);
            if (type == "regular") names[kCustomRegular] = text;
            else if (type == "premium") names[kCustomPremium] = text;
            else if (type == "event") names[kCustomEvent] = text;
            info.m_quantity = int32_t(amount);
        } else {
            currency.setInt("currency_type", 3);
            // Loot ids in ascending order, with their counts.
            std::map<std::string, int64_t> loot;
            for (const Price::LootPrice& entry : info.m_price->getLootItems()) loot[entry.lootId] += entry.amount;
            std::string ids, counts;
            for (const auto& [id, count] : loot) {
                if (!ids.empty() || !counts.empty()) {
                    ids += ':';
                    counts += ':';
                }
                ids += id;
                counts += std::to_string(count);
            }
            info.m_taxonomy[kOrder] = ids;
            info.m_taxonomy[kFamily] = counts;
        }
    }

    // The standard fields travel as event members beside the currency: the tracker's first
    // object carries metadata only.
    JsonMap extra = fields;
    extra.merge(currency, false);
    if (tracker)
        tracker->trackEvent(info.m_name, info.m_object, info.m_quantity, Tracking::taxonomyFields(info.m_taxonomy),
                            Tracking::nameFields(Tracking::toList(names)), JsonMap(), extra);
}

void ZOTracking::trackFollowUp(const char* name, const std::string& kingdom, const std::string& itemId,
                               const ZOTrackingInfo& parent, const std::string& parentObject, int64_t amount)
{
    ZOTrackingInfo info;
    info.m_name = name;
    info.m_taxonomy[0] = kingdom;
    info.m_object = itemId;
    info.m_quantity = int32_t(amount);
    info.m_taxonomy[kFamily] = parentObject;
    info.m_taxonomy[kGenus] = parent.m_name;
    trackEvent(info);
}

void ZOTracking::trackItemStored(const std::string& itemId, const ZOTrackingInfo& parent,
                                 const std::string& parentObject, int64_t amount)
{
    trackFollowUp("storeItem", Tracking::Kingdom::storage, itemId, parent, parentObject, amount);
}

void ZOTracking::trackItemSpent(const std::string& itemId, const ZOTrackingInfo& parent,
                                const std::string& parentObject, int64_t amount)
{
    trackFollowUp("spendItem", "", itemId, parent, parentObject, amount);
}

}  // namespace Vrn
