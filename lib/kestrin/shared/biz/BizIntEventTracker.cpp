#include "biz/BizIntEventTracker.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <cmath>
#include <set>

#include "common/Action.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "core/AliasStore.h"
#include "core/ConfigurationSet.h"
#include "core/EngineServices.h"
#include "core/FileCacheManager.h"
#include "core/ServerApi.h"
#include "core/ServerClock.h"
#include "core/UserDefaults.h"
#include "core/WebTransport.h"
#include "model/Player.h"

namespace Vrn {

namespace {

const char* const kTaxonomyKeys[6] = {"kingdom", "phylum", "class", "order", "family", "genus"};

std::string nameKey(std::size_t i)
{
    return (i < 5 ? "name_" : "custom_") + std::to_string(i % 5 + 1);
}

bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

BizIntEventTracker& BizIntEventTracker::instance()
{
    static BizIntEventTracker tracker;
    return tracker;
}

BizIntEventTracker::BizIntEventTracker()
{
    m_serverUtcAtRead = m_localAtRead = localNow();
}

BizIntEventTracker::~BizIntEventTracker() = default;

void BizIntEventTracker::registerWithFoundation()
{
    Tracking::setTracker(this);
}

void BizIntEventTracker::registerEngineServices()
{
    BizIntEventTracker& tracker = instance();
    tracker.registerWithFoundation();
    auto& s = engineServices();
    s.storeAnalyticsEvents = [] { instance().saveEventCache(); };
    s.reloadAnalyticsEvents = [] { instance().loadEventCache(); };
    s.flushAnalytics = [] { instance().sendQueuedEvents(); };
    s.setSendImmediately = [](bool on) { instance().setImmediateSend(on); };
    // Other services read the configuration in the same step.
    s.servicesConfigReady = [previous = s.servicesConfigReady] {
        if (previous) previous();
        instance().configReady();
    };
}

void BizIntEventTracker::setWallClock(WallClock clock)
{
    m_clock = std::move(clock);
}

void BizIntEventTracker::setCollectorHosts(CollectorHosts hosts)
{
    m_hosts = std::move(hosts);
}

int64_t BizIntEventTracker::localNow() const
{
    return m_clock ? m_clock() : ServerClock::wallNow();
}

// --- configuration ---

void BizIntEventTracker::configReady()
{
    auto& config = ConfigurationSet::getInstance();
    const JsonArray events = config.takeArray("AnalyticsEvent", true);
    config.takeArray("AnalyticsMetaGenerator", true);
    m_serverUtcAtRead = 0;
    m_localAtRead = 0;
    if (events.isEmpty()) {
        m_configured = false;
        return;
    }

    m_clientEcho = config.takeMap("AnalyticsConfig", true).getMap("clientEcho");
    m_serverUtcAtRead = config.getMap("Server", true).getNumberOr("UtcTimeStamp", localNow());
    m_localAtRead = localNow();

    std::set<std::string> endpointNames;
    for (std::size_t i = 0; i < events.getSize(); ++i) {
        if (events.getType(i) != JsonValueType::Object) continue;
        const JsonMap entry = events.getMap(i);
        for (const std::string& name : entry.getStringList("endpoints")) endpointNames.insert(name);
        m_eventTypeConfigs[entry.getString("type")] = entry;
    }

    std::erase_if(m_retiredSenders, [](const auto& api) { return api->pendingRequestCount() == 0; });
    const JsonMap endpoints = config.takeMap("AnalyticsEndpoints", true);
    for (const std::string& name : endpointNames) {
        const std::string url = resolveEndpointUrl(name, endpoints);
        if (url.empty()) continue;
        if (name != "__api__") UserDefaults::setString(kTrackingUrlKey, url);
        replaceSender(name, url);
        queueFor(name).inFlight = false;
    }

    m_configured = true;
    loadEventCache();

    std::vector<JsonMap> pending;
    std::swap(pending, m_pending);
    for (JsonMap& event : pending) {
        stampEvent(event);
        queueEvent(event);
    }
}

void BizIntEventTracker::replaceSender(const std::string& name, const std::string& url)
{
    auto& slot = m_senders[name];
    if (slot && slot->pendingRequestCount() > 0) m_retiredSenders.push_back(slot);
    slot = std::make_shared<ServerApi>(url);
}

std::string BizIntEventTracker::aliasUrl(const std::string& host) const
{
    if (host.empty()) return {};
    return host + kCollectorPath;
}

std::string BizIntEventTracker::resolveEndpointUrl(const std::string& name, const JsonMap& endpoints) const
{
    std::string url;
    if (startsWith(name, "http://")) {
        url = name;
    } else if (const std::string& configured = endpoints.getMap(name).getString("URL"); !configured.empty()) {
        url = configured;
    } else if (name == "__api__") {
        return ServerApi().buildUrl();
    } else if (name == "__stage__") {
        url = aliasUrl(m_hosts.stage);
    } else if (name == "__collector__") {
        url = aliasUrl(m_hosts.collector);
    } else if (name == "__coll__") {
        url = aliasUrl(m_hosts.secure);
    } else if (startsWith(name, "__")) {
        VRN_CLOG("Unknown analytics endpoint alias '%s'", name.c_str());
        return {};
    } else {
        url = aliasUrl(m_hosts.stage);
    }
    if (url.empty()) {
        VRN_LOG_WARN("Analytics endpoint '%s' has no host set; its events are not sent", name.c_str());
        return {};
    }
    // Session and player ids never travel in the clear.
    if (!WebTransport::isAllowedUrl(url)) {
        VRN_CLOG("Analytics endpoint '%s' is not https: %s", name.c_str(), url.c_str());
        return {};
    }
    return url;
}

JsonMap BizIntEventTracker::eventTypeConfig(const std::string& eventType) const
{
    if (const auto it = m_eventTypeConfigs.find(eventType); it != m_eventTypeConfigs.end() && !it->second.isEmpty())
        return it->second;
    if (const auto it = m_eventTypeConfigs.find("__default__"); it != m_eventTypeConfigs.end()) return it->second;
    return {};
}

std::vector<std::string> BizIntEventTracker::endpointsForEventType(const std::string& eventType) const
{
    return eventTypeConfig(eventType).getStringList("endpoints");
}

// --- events ---

std::string BizIntEventTracker::newGuid()
{
    static boost::uuids::random_generator generator;
    return boost::uuids::to_string(generator());
}

void BizIntEventTracker::addMeta(JsonMap& event, const std::string& name, const JsonMap& data)
{
    if (name.empty()) return;
    JsonMap entry;
    entry.setString("type", name);
    entry.replaceOrAdd("data", data);
    JsonMap meta = event.getMap("__meta__");
    meta.replaceOrAdd(name, entry);
    event.replaceOrAdd("__meta__", meta);
}

void BizIntEventTracker::addCustomFields(JsonMap& event, const Tracking::EventNames& names)
{
    JsonMap custom;
    for (std::size_t i = 0; i < names.size(); ++i) event.setString(nameKey(i), names[i]);
    for (std::size_t i = 0; i < 5; ++i)
        if (!names[i].empty() || !names[i + 5].empty()) custom.setString(names[i], names[i + 5]);
    event.replaceOrAdd("__custom__", custom);
}

JsonMap BizIntEventTracker::createBaseEvent(const std::string& eventType, const Tracking::EventNames& names,
                                            const JsonMap& meta)
{
    JsonMap event;
    event.setString("type", "u");
    event.setString("guid", newGuid());
    event.setString("session", ServerApi::getSession());
    const Identity::AliasStore& ids = Identity::AliasStore::getInstance();
    event.setString("human_id", ids.getHumanId());
    event.setString("player_id", ids.getPlayerId());
    event.setString("event_type", eventType);
    stampEvent(event);
    addCustomFields(event, names);
    for (const std::string& key : meta.getKeys())
        if (meta.getType(key) == JsonValueType::Object) addMeta(event, key, meta.getMap(key));
    return event;
}

JsonMap BizIntEventTracker::createBaseEventFromNames(const std::string& eventType, const JsonMap& names,
                                                     const JsonMap& meta)
{
    Tracking::EventNames fields;
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = names.getString(nameKey(i));
    return createBaseEvent(eventType, fields, meta);
}

void BizIntEventTracker::stampEvent(JsonMap& event) const
{
    event.setUnsigned("ts", uint64_t(localNow() + serverOffset()));
    const auto player = Player::getCurrentPlayer();
    event.setInt("level", player ? int32_t(std::floor(player->getLevel())) : 0);
    event.replaceOrAdd("echo", m_clientEcho);
    const JsonMap config = eventTypeConfig(event.getString("event_type"));
    for (const char* field : kTaxonomyKeys) {
        const std::string& value = config.getString(std::string(field) + "override");
        if (!value.empty()) event.setString(field, value);
    }
}

std::string BizIntEventTracker::trackEvent(const std::string& eventType, const std::string& object, int quantity,
                                           const JsonMap& taxonomy, const JsonMap& names, const JsonMap& meta,
                                           const JsonMap& extra)
{
    JsonMap event = createBaseEventFromNames(eventType, names, meta);
    event.setString("object", object);
    if (quantity >= 0) event.setInt("q", quantity);
    event.merge(taxonomy, false);
    event.merge(extra, false);
    std::string guid = event.getString("guid");
    queueEvent(std::move(event));
    return guid;
}

std::string BizIntEventTracker::trackEvent(const std::string& eventType, const std::string& object,
                                           const Tracking::EventNames& names, const JsonMap& meta,
                                           const JsonMap& extra)
{
    return trackEvent(eventType, object, 0, JsonMap(), Tracking::nameFields(Tracking::toList(names)), meta, extra);
}

JsonMap BizIntEventTracker::purchaseCurrencyFields(const Wallet::spendResult& spend)
{
    JsonMap currency;
    if (!spend.isMultiCurrency()) {
        const std::string type = (spend.fromBought + spend.fromEarned).getFirstCurrencyType().first;
        currency.setDouble("bought_usd", double(spend.worthSpent.getAmount(type)) / 100.0);
        currency.set<int64_t>("bought", spend.fromBought.getAmount(type) + spend.fromClient.getAmount(type));
        currency.set<int64_t>("earned", spend.fromEarned.getAmount(type));
        currency.setInt("currency_type", Wallet::getCurrencyTypes().getMapping(type));
    } else {
        currency.setInt("currency_type", -1);
    }
    return currency;
}

std::string BizIntEventTracker::trackPurchaseEvent(const std::string& eventType, const std::string& object,
                                                   const Wallet::spendResult& spend, int quantity,
                                                   const Tracking::Taxonomy& taxonomy,
                                                   const Tracking::EventNames& names, const JsonMap& meta,
                                                   const JsonMap& extra)
{
    const JsonMap currency = purchaseCurrencyFields(spend);
    JsonMap merged = extra;
    merged.merge(currency, false);
    return trackEvent(eventType, object, quantity, Tracking::taxonomyFields(taxonomy), Tracking::nameFields(Tracking::toList(names)),
                      meta, merged);
}

void BizIntEventTracker::queueEvent(JsonMap event)
{
    queueEvent(std::move(event), {});
}

void BizIntEventTracker::queueEvent(JsonMap event, const std::function<bool(const std::string& endpoint)>& skip)
{
    if (event.toJsonString().size() > kMaxEventBytes) return;
    const std::string eventType = event.getString("event_type");
    if (!m_configured) {
        m_pending.push_back(std::move(event));
        return;
    }
    const JsonMap config = eventTypeConfig(eventType);
    if (config.getIntOr("isEnabled", 1) == 0) return;
    if (config.getBoolOr("gameSummary", false)) {
        const auto player = Player::getCurrentPlayer();
        if (player && event.getMap("__meta__").getType("gameSummary") == JsonValueType::Null)
            addMeta(event, "gameSummary", player->getGameSummary(eventType));
    }
    for (const std::string& endpoint : config.getStringList("endpoints")) {
        if (skip && skip(endpoint)) continue;
        EndpointQueue& queue = queueFor(endpoint);
        if (queue.ring.size() >= EndpointQueue::kCapacity) queue.ring.pop_front();
        queue.ring.push_back(event);
    }
    if (m_immediateSend) sendQueuedEvents();
}

BizIntEventTracker::EndpointQueue& BizIntEventTracker::queueFor(const std::string& endpoint)
{
    return m_queues[endpoint];
}

// --- sending ---

void BizIntEventTracker::sendQueuedEvents()
{
    if (!m_configured) return;
    for (auto& [name, queue] : m_queues) {
        const auto sender = m_senders.find(name);
        if (sender == m_senders.end()) continue;
        if (queue.inFlight) return;
        JsonArray events;
        Batch batch{name, {}};
        for (JsonMap& event : queue.ring) {
            events.pushBack(event);
            batch.events.push_back(std::move(event));
        }
        queue.ring.clear();
        if (events.isEmpty()) continue;

        const uint64_t token = m_nextBatch++;
        m_batches[token] = std::move(batch);
        ActionWithParam<BizIntEventTracker, WebRequestHandler*, void> done(this, &BizIntEventTracker::onTrackResponse);
        sender->second->addCall(ServerApi::track(events));
        queue.inFlight = true;
        sender->second->send(&done, token);
    }
}

void BizIntEventTracker::onTrackResponse(WebRequestHandler* handler)
{
    const auto found = m_batches.find(handler->userData);
    if (found == m_batches.end()) return;
    const Batch batch = std::move(found->second);
    m_batches.erase(found);

    EndpointQueue& queue = queueFor(batch.endpoint);
    if (!handler->success) {
        VRN_LOG_WARN("Analytics batch of %zu events to '%s' failed (status %d); it is queued again",
                     batch.events.size(), batch.endpoint.c_str(), handler->status);
        for (auto it = batch.events.rbegin();
             it != batch.events.rend() && queue.ring.size() < EndpointQueue::kCapacity; ++it)
            queue.ring.push_front(*it);
    } else if (m_cacheWritten) {
        auto& sent = m_sentSinceCache[batch.endpoint];
        for (const JsonMap& event : batch.events) sent.insert(event.getString("guid"));
    }
    queue.inFlight = false;
    for (const auto& [token, other] : m_batches)
        if (other.endpoint == batch.endpoint) queue.inFlight = true;
}

void BizIntEventTracker::sendEventNow(const JsonMap& event)
{
    std::string url = UserDefaults::getString(kTrackingUrlKey);
    if (url.empty()) url = aliasUrl(m_hosts.secure);
    if (url.empty() || !WebTransport::isAllowedUrl(url)) {
        VRN_LOG_WARN("No analytics collector for '%s'; the event is not sent", event.getString("event_type").c_str());
        return;
    }
    // A sender with a request still out keeps it: a new one would cancel that event.
    auto& api = m_senders["__unconfigured__"];
    if (!api || api->buildUrl() != url) replaceSender("__unconfigured__", url);
    JsonArray events;
    events.pushBack(event);
    api->addCall(ServerApi::track(events));
    api->send(nullptr, 0);
}

// --- persistence ---

void BizIntEventTracker::saveEventCache()
{
    // Each event once, whichever queues it sits in: it is routed to all of them when read back.
    std::set<std::string> written;
    JsonArray events;
    const auto add = [&](const JsonMap& event) {
        const std::string& guid = event.getString("guid");
        if (!guid.empty() && !written.insert(guid).second) return;
        events.pushBack(event);
    };
    std::map<std::string, std::set<std::string>> routes;
    for (const auto& [name, queue] : m_queues)
        for (const JsonMap& event : queue.ring) {
            add(event);
            routes[event.getString("guid")].insert(name);
        }
    for (const auto& [name, queue] : m_queues)
        for (const JsonMap& event : inFlightEvents(name)) {
            add(event);
            routes[event.getString("guid")].insert(name);
        }
    routes.erase("");
    FileCacheManager::getInstance().writeFile(events.toJsonString(), kCachedEventsFile);
    m_cachedRoutes = std::move(routes);
    m_sentSinceCache.clear();
    m_cacheWritten = true;
}

void BizIntEventTracker::loadEventCache()
{
    for (auto& [name, queue] : m_queues) queue.ring.clear();
    auto& files = FileCacheManager::getInstance();
    std::string text;
    files.readFile(text, kCachedEventsFile);
    if (!text.empty()) {
        const JsonArray events(text);
        const int64_t now = localNow() + serverOffset();
        std::set<std::string> routed;
        // An event is not routed again to an endpoint that got it before or after the cache was
        // written, or that still has it on the way: that batch's completion delivers it or,
        // failed, brings it back (a copy as well would send it twice).
        std::map<std::string, std::set<std::string>> delivered;
        delivered.swap(m_sentSinceCache);
        for (const auto& [token, batch] : m_batches)
            for (const JsonMap& event : batch.events) delivered[batch.endpoint].insert(event.getString("guid"));
        for (std::size_t i = 0; i < events.getSize(); ++i) {
            if (events.getType(i) != JsonValueType::Object) continue;
            JsonMap event = events.getMap(i);
            if (now - event.getNumberOr("ts", 0) > kMaxCachedAgeSeconds) continue;
            const std::string guid = event.getString("guid");
            if (!guid.empty() && !routed.insert(guid).second) continue;
            const auto routesFound = m_cachedRoutes.find(guid);
            const std::set<std::string>* waitingAt = routesFound == m_cachedRoutes.end() ? nullptr : &routesFound->second;
            queueEvent(std::move(event), [&](const std::string& endpoint) {
                if (guid.empty()) return false;
                // An endpoint that had it before the cache was written.
                if (waitingAt && waitingAt->count(endpoint) == 0) return true;
                const auto found = delivered.find(endpoint);
                return found != delivered.end() && found->second.count(guid) != 0;
            });
        }
        for (auto& [name, queue] : m_queues) queue.inFlight = false;
    }
    files.removeFile(kCachedEventsFile);
    m_sentSinceCache.clear();
    m_cachedRoutes.clear();
    m_cacheWritten = false;
}

// --- inspection ---

const BizIntEventTracker::EndpointQueue* BizIntEventTracker::endpointQueue(const std::string& endpoint) const
{
    const auto it = m_queues.find(endpoint);
    return it == m_queues.end() ? nullptr : &it->second;
}

std::vector<JsonMap> BizIntEventTracker::inFlightEvents(const std::string& endpoint) const
{
    std::vector<JsonMap> events;
    for (const auto& [token, batch] : m_batches)
        if (batch.endpoint == endpoint) events.insert(events.end(), batch.events.begin(), batch.events.end());
    return events;
}

ServerApi* BizIntEventTracker::sender(const std::string& endpoint) const
{
    const auto it = m_senders.find(endpoint);
    return it == m_senders.end() ? nullptr : it->second.get();
}

void BizIntEventTracker::reset()
{
    m_sentSinceCache.clear();
    m_cachedRoutes.clear();
    m_cacheWritten = false;
    m_eventTypeConfigs.clear();
    m_pending.clear();
    m_queues.clear();
    m_senders.clear();
    m_retiredSenders.clear();
    m_batches.clear();
    m_configured = false;
    m_immediateSend = false;
    m_clientEcho = JsonMap();
    m_serverUtcAtRead = m_localAtRead = localNow();
}

}  // namespace Vrn
