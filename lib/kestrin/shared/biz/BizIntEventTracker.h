#pragma once
// The business-intelligence analytics tracker: every analytics event of the engine and the game
// ends here. It completes events with the standard fields, decides from the downloaded
// configuration ("AnalyticsEvent", "AnalyticsConfig", "AnalyticsEndpoints") whether and where
// each goes, keeps one ring of queued events per endpoint, sends each ring as one "track" batch
// through the server API, puts failed batches back, and carries the queues across a pause in
// "events.cache". Owns the per-endpoint queues, in-flight lists and senders. One per process,
// main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "common/JsonMap.h"
#include "common/Tracking.h"
#include "model/Wallet.h"

namespace Vrn {

class ServerApi;
class WebRequestHandler;

class BizIntEventTracker : public Tracking::EventTracker {
public:
    // One endpoint's waiting events (oldest first) and whether a batch of it is on its way.
    struct EndpointQueue {
        static constexpr std::size_t kCapacity = 200;
        bool inFlight = false;
        std::deque<JsonMap> ring;
    };
    // Hosts of the built-in collector aliases, as "https://host" (a run setting; empty switches
    // the alias off). Loopback hosts may use plain http.
    struct CollectorHosts {
        std::string stage;      // "__stage__" and names nobody configured
        std::string collector;  // "__collector__"
        std::string secure;     // "__coll__", and the direct path before any "trackingURL"
    };
    using WallClock = std::function<int64_t()>;

    static constexpr const char* kCachedEventsFile = "events.cache";
    static constexpr const char* kTrackingUrlKey = "trackingURL";
    static constexpr const char* kCollectorPath = "/t/api/1/";
    static constexpr std::size_t kMaxEventBytes = 8192;
    static constexpr int64_t kMaxCachedAgeSeconds = 7776000;  // 90 days

    static BizIntEventTracker& instance();
    ~BizIntEventTracker() override;

    // Wiring: the foundation's tracker and the engine's analytics entries (configuration, pause,
    // resume, periodic flush, immediate sending).
    void registerWithFoundation();
    static void registerEngineServices();

    // Clock and settings
    // Local wall-clock seconds (default: the engine's wall clock).
    void setWallClock(WallClock clock);
    void setCollectorHosts(CollectorHosts hosts);
    const CollectorHosts& collectorHosts() const { return m_hosts; }

    // Configuration
    // Reads the analytics sections of the configuration set; once per configuration load.
    void configReady();
    bool isConfigured() const { return m_configured; }
    // The type's configuration, or that of "__default__" when it has none or an empty one.
    JsonMap eventTypeConfig(const std::string& eventType) const;
    JsonMap settingsFor(const std::string& eventName) const { return eventTypeConfig(eventName); }
    std::vector<std::string> endpointsForEventType(const std::string& eventType) const;
    // The URL an endpoint name resolves to with the given "AnalyticsEndpoints" section; empty
    // when the name is refused (plain http off loopback, an unknown alias) or its host unset.
    std::string resolveEndpointUrl(const std::string& name, const JsonMap& endpoints) const;

    // Building and routing events
    // Returns the new event's guid. A negative quantity sends no "q".
    std::string trackEvent(const std::string& eventType, const std::string& object, int quantity,
                           const JsonMap& taxonomy, const JsonMap& names, const JsonMap& meta,
                           const JsonMap& extra) override;
    std::string trackEvent(const std::string& eventType, const std::string& object, const Tracking::EventNames& names,
                           const JsonMap& meta, const JsonMap& extra);
    // A purchase: with at most one currency type spent it adds "bought_usd", "bought", "earned"
    // and that type's "currency_type"; -1 as "currency_type" otherwise.
    // The currency members a purchase adds, as above.
    static JsonMap purchaseCurrencyFields(const Wallet::spendResult& spend);
    std::string trackPurchaseEvent(const std::string& eventType, const std::string& object,
                                   const Wallet::spendResult& spend, int quantity, const Tracking::Taxonomy& taxonomy,
                                   const Tracking::EventNames& names, const JsonMap& meta, const JsonMap& extra);
    JsonMap createBaseEvent(const std::string& eventType, const Tracking::EventNames& names, const JsonMap& meta);
    JsonMap createBaseEventFromNames(const std::string& eventType, const JsonMap& names, const JsonMap& meta);
    // (Re)writes "ts", "level", "echo" and the type's taxonomy overrides.
    void stampEvent(JsonMap& event) const;
    // Drops oversized and disabled events, holds them until configured, else appends them to
    // their type's endpoints.
    void queueEvent(JsonMap event);
    // The same, leaving out the endpoints for which skip answers true.
    void queueEvent(JsonMap event, const std::function<bool(const std::string& endpoint)>& skip);
    static void addMeta(JsonMap& event, const std::string& name, const JsonMap& data);
    static void addCustomFields(JsonMap& event, const Tracking::EventNames& names);
    static std::string newGuid();
    void setImmediateSend(bool on) { m_immediateSend = on; }
    bool immediateSend() const { return m_immediateSend; }

    // Sending
    // One batch per idle endpoint in name order; stops at the first endpoint in flight.
    void sendQueuedEvents();
    void sendNow() override { sendQueuedEvents(); }
    void onTrackResponse(WebRequestHandler* handler);
    // One event at once to the stored "trackingURL" (else the secure collector); not queued.
    void sendEventNow(const JsonMap& event);

    // Persistence across a pause
    void saveEventCache();
    void loadEventCache();

    // Inspection
    const std::vector<JsonMap>& pendingEvents() const { return m_pending; }
    // Null when the endpoint has no queue.
    const EndpointQueue* endpointQueue(const std::string& endpoint) const;
    std::vector<JsonMap> inFlightEvents(const std::string& endpoint) const;
    // The endpoint's sender, or null.
    ServerApi* sender(const std::string& endpoint) const;
    // Back to the state at construction (tests, and a full engine reset).
    void reset();

private:
    // A batch on its way: its endpoint and its events in sent order. Each completion handles
    // only its own batch, so batches sent around a resume never take each other's events.
    struct Batch {
        std::string endpoint;
        std::vector<JsonMap> events;
    };

    BizIntEventTracker();
    int64_t localNow() const;
    int64_t serverOffset() const { return m_serverUtcAtRead - m_localAtRead; }
    EndpointQueue& queueFor(const std::string& endpoint);
    void replaceSender(const std::string& name, const std::string& url);
    std::string aliasUrl(const std::string& host) const;

    std::map<std::string, JsonMap> m_eventTypeConfigs;
    std::vector<JsonMap> m_pending;
    std::map<std::string, EndpointQueue> m_queues;
    std::map<std::string, std::shared_ptr<ServerApi>> m_senders;
    // Senders replaced while their batch was out: kept until their request has completed.
    std::vector<std::shared_ptr<ServerApi>> m_retiredSenders;
    std::map<uint64_t, Batch> m_batches;  // by request token, in sending order
    // By endpoint, the guids of events delivered since "events.cache" was last written: reading
    // the cache back does not send them there again.
    std::map<std::string, std::set<std::string>> m_sentSinceCache;
    // By guid, the endpoints each written event was still waiting for when "events.cache" was
    // written: read back in the same process, it goes to those only.
    std::map<std::string, std::set<std::string>> m_cachedRoutes;
    bool m_cacheWritten = false;
    uint64_t m_nextBatch = 1;
    bool m_configured = false;
    bool m_immediateSend = false;
    JsonMap m_clientEcho;
    int64_t m_serverUtcAtRead = 0;
    int64_t m_localAtRead = 0;
    WallClock m_clock;
    CollectorHosts m_hosts;
};

}  // namespace Vrn
