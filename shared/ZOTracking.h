#pragma once
// The game's entry point for analytics events. A feature fills a ZOTrackingInfo (what happened,
// to what, what the player gained, spent or paid) and hands it to ZOTracking::trackEvent, which
// adds the player's context (balances, district, mission and quest ids, the live-event summary),
// turns currency amounts and item lists into custom fields, sends a follow-up event for live-event
// currency gained or spent, and passes the result to the business event tracker. Owns its note
// subscriptions' lifetime. One per process, main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "ZOTrackingNames.h"
#include "common/JsonMap.h"
#include "common/Lifetime.h"
#include "common/Tracking.h"
#include "model/Wallet.h"

namespace Vrn {

class Price;

// One analytics event as a game feature reports it. A new record has every string empty, every
// pointer null and no quantity (-1). Copies share the price.
struct ZOTrackingInfo {
    std::string m_name;                  // the event type
    const JsonMap* m_subject = nullptr;  // the configuration record the event concerns (not read)
    const WalletPrice* m_gained = nullptr;
    const Wallet::spendResult* m_spend = nullptr;  // usually the player's last spend
    std::shared_ptr<const Price> m_price;
    int32_t m_quantity = -1;  // sent as "q" when 0 or more
    std::string m_object;
    Tracking::Taxonomy m_taxonomy;  // kingdom, phylum, class, order, family, genus
    Tracking::EventNames m_names;   // name_1..name_5, custom_1..custom_5
};

class ZOTracking {
public:
    static ZOTracking& instance();

    // Events
    // Enriches and sends one event. On the price path it writes the quantity and the order and
    // family strings back into the record.
    void trackEvent(ZOTrackingInfo& info);
    // The "storeItem" / "spendItem" follow-ups of live-event currency gained or spent.
    void trackItemStored(const std::string& itemId, const ZOTrackingInfo& parent, const std::string& parentObject,
                         int64_t amount);
    void trackItemSpent(const std::string& itemId, const ZOTrackingInfo& parent, const std::string& parentObject,
                        int64_t amount);

private:
    ZOTracking() = default;
    // The player's balances, district, mission ids and live-event summary.
    JsonMap standardFields(const std::string& eventName) const;
    void trackFollowUp(const char* name, const std::string& kingdom, const std::string& itemId,
                       const ZOTrackingInfo& parent, const std::string& parentObject, int64_t amount);

    Lifetime m_lifetime;
    int32_t m_gbotAtIapAttempt = 0;
};

namespace Tracking {
// The prefix followed by the record's event name.
std::string prefixedEventName(const char* prefix, const ZOTrackingInfo& info);
}  // namespace Tracking

}  // namespace Vrn
