// The analytics tracker: configuration, event building and stamping, routing, the endpoint
// rings and their batches against a loopback server, failed batches, and "events.cache".

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "biz/BizIntEventTracker.h"
#include "common/Asio.h"
#include "common/CLog.h"
#include "common/Error.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/Localization/LocalDataManager.h"
#include "core/ConfigurationSet.h"
#include "core/FileCacheManager.h"
#include "core/ServerApi.h"
#include "core/UserDefaults.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

std::map<std::string, std::string>& defaultsStore()
{
    static std::map<std::string, std::string> store;
    return store;
}

std::string urlDecode(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

// The events of the one "track" call in a request body.
JsonArray trackedEvents(const std::string& body)
{
    const auto amp = body.find("&chksum=");
    const JsonMap envelope(urlDecode(body.substr(8, amp - 8)));
    const JsonArray data = envelope.getArray("data");
    EXPECT_EQ(data.getSize(), 1u);
    const JsonArray call = data.getArray(0);
    EXPECT_EQ(call.getString(0), "track");
    return call.getArray(1);
}

std::vector<std::string> objectsOf(const JsonArray& events)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < events.getSize(); ++i) out.push_back(events.getMap(i).getString("object"));
    return out;
}

class BizIntEventTrackerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedHooks = Hooks::registry();
        defaultsStore().clear();
        auto& h = Hooks::registry();
        h.getUserDefaultString = [](const std::string& key, const std::string& def) {
            const auto it = defaultsStore().find(key);
            return it == defaultsStore().end() ? def : it->second;
        };
        h.setUserDefaultString = [](const std::string& key, const std::string& value) { defaultsStore()[key] = value; };
        tracker().reset();
        tracker().setWallClock([this] { return m_now; });
        tracker().setCollectorHosts({});
        tracker().reset();
        ConfigurationSet::getInstance().clear();
        FileCacheManager::getInstance().removeFile(BizIntEventTracker::kCachedEventsFile);
        setReply("ok", true);
        setReply("other", true);
    }
    void TearDown() override
    {
        tracker().reset();
        tracker().setWallClock(nullptr);
        tracker().setCollectorHosts({});
        Tracking::setTracker(nullptr);
        ConfigurationSet::getInstance().clear();
        FileCacheManager::getInstance().removeFile(BizIntEventTracker::kCachedEventsFile);
        Hooks::registry() = m_savedHooks;
    }
    static BizIntEventTracker& tracker() { return BizIntEventTracker::instance(); }

    // A 200 reply the server API accepts, or a 500.
    void setReply(const std::string& path, bool success)
    {
        const std::string body = R"({"response":[true]})";
        if (!success) {
            m_server.setRaw(path, "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return;
        }
        m_server.setRaw(path, "HTTP/1.1 200 OK\r\nx-qf-digest: " + ServerApi::signText(body) +
                                  "\r\nContent-Length: " + std::to_string(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body);
    }
    std::string url(const std::string& path) const { return m_server.baseUrl() + path; }

    // Loads a configuration: "AnalyticsEvent" from the given entries, the rest as given.
    void configure(const std::string& events, const std::string& endpoints = "{}", const std::string& extra = "")
    {
        ConfigurationSet::getInstance().clear();
        ConfigurationSet::getInstance().addJson(JsonMap("{\"AnalyticsEvent\": " + events +
                                                        ", \"AnalyticsEndpoints\": " + endpoints + extra + "}"));
        tracker().configReady();
    }
    // Endpoints "a" and "b" on the loopback server; type "t" goes to "a", "both" to both.
    void configureTwoEndpoints()
    {
        configure(R"([{"type": "t", "endpoints": ["a"]}, {"type": "tb", "endpoints": ["b"]},
                      {"type": "both", "endpoints": ["a", "b"]}])",
                  "{\"a\": {\"URL\": \"" + url("ok") + "\"}, \"b\": {\"URL\": \"" + url("other") + "\"}}");
    }
    std::string track(const std::string& type, const std::string& object, int q = -1)
    {
        return tracker().trackEvent(type, object, q, JsonMap(), JsonMap(), JsonMap(), JsonMap());
    }
    std::size_t ringSize(const std::string& endpoint) const
    {
        const auto* queue = tracker().endpointQueue(endpoint);
        return queue ? queue->ring.size() : 0;
    }
    bool inFlight(const std::string& endpoint) const
    {
        const auto* queue = tracker().endpointQueue(endpoint);
        return queue && queue->inFlight;
    }
    // Runs main-thread completions until the endpoint is idle again.
    void waitIdle(const std::string& endpoint)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (inFlight(endpoint) && std::chrono::steady_clock::now() < end) {
            Asio::drainMainThreadQueue();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(inFlight(endpoint));
    }
    // Runs main-thread completions until no batch is on its way.
    void settle()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        const auto busy = [] {
            return !tracker().inFlightEvents("a").empty() || !tracker().inFlightEvents("b").empty();
        };
        while (busy() && std::chrono::steady_clock::now() < end) {
            Asio::drainMainThreadQueue();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(busy());
    }
    std::string cacheText()
    {
        std::string text;
        FileCacheManager::getInstance().readFile(text, BizIntEventTracker::kCachedEventsFile);
        return text;
    }

    Hooks::Registry m_savedHooks;
    int64_t m_now = 1'700'000'000;
    TestSupport::LogCapture m_log;
    TestSupport::LocalHttpServer m_server;
};

TEST_F(BizIntEventTrackerTest, BaseEventCarriesIdsStampNamesMetaAndExtras)
{
    configure(R"([{"type": "modal", "endpoints": []}])", "{}",
              R"(, "AnalyticsConfig": {"clientEcho": {"build": "7"}}, "Server": {"UtcTimeStamp": 1700000100})");
    m_now += 5;
    JsonMap meta, extra;
    meta.replaceOrAdd("source", JsonMap(R"({"screen": "shop"})"));
    meta.setString("ignored", "not an object");
    extra.setString("bonus", "1");
    Tracking::EventNames names{"n1", "", "dup", "", "dup", "v1", "v2", "first", "", "second"};
    const JsonMap event = tracker().createBaseEvent("modal", names, meta);

    EXPECT_EQ(event.getString("type"), "u");
    EXPECT_EQ(event.getString("guid").size(), 36u);
    EXPECT_EQ(event.getString("guid")[14], '4');
    EXPECT_EQ(event.getString("session"), ServerApi::getSession());
    EXPECT_EQ(event.getString("event_type"), "modal");
    EXPECT_EQ(event.getInt64Or("ts", 0), 1700000105);  // local now + (server - local at read)
    EXPECT_EQ(event.getIntOr("level", -1), 0);
    EXPECT_EQ(event.getMap("echo").getString("build"), "7");
    EXPECT_EQ(event.getString("name_1"), "n1");
    EXPECT_EQ(event.getString("custom_2"), "v2");
    EXPECT_EQ(event.getString("custom_4"), "");
    // Pairs with a name or value; the later "dup" wins.
    const JsonMap custom = event.getMap("__custom__");
    EXPECT_EQ(custom.getString("n1"), "v1");
    EXPECT_EQ(custom.getString(""), "v2");
    EXPECT_EQ(custom.getString("dup"), "second");
    EXPECT_EQ(custom.getKeys().size(), 3u);
    EXPECT_EQ(event.getMap("__meta__").getMap("source").getString("type"), "source");
    EXPECT_EQ(event.getMap("__meta__").getMap("source").getMap("data").getString("screen"), "shop");
    EXPECT_EQ(event.getMap("__meta__").getType("ignored"), JsonValueType::Null);
    EXPECT_NE(tracker().createBaseEvent("modal", {}, {}).getString("guid"), event.getString("guid"));
}

TEST_F(BizIntEventTrackerTest, EventsWaitUntilAnalyticsConfigurationArrivesThenAreRestamped)
{
    track("tap", "early");
    configure("[]");
    EXPECT_FALSE(tracker().isConfigured());
    tracker().sendQueuedEvents();  // nothing happens before configuration
    ASSERT_EQ(tracker().pendingEvents().size(), 1u);
    EXPECT_EQ(tracker().pendingEvents()[0].getInt64Or("ts", 0), m_now);

    m_now += 60;
    configure(R"([{"type": "tap", "endpoints": ["a"], "genusoverride": "G"}])",
              "{\"a\": {\"URL\": \"" + url("ok") + "\"}}");
    EXPECT_TRUE(tracker().isConfigured());
    EXPECT_TRUE(tracker().pendingEvents().empty());
    ASSERT_EQ(ringSize("a"), 1u);
    const JsonMap released = tracker().endpointQueue("a")->ring.front();
    EXPECT_EQ(released.getInt64Or("ts", 0), m_now);
    EXPECT_EQ(released.getString("genus"), "G");  // the override shows on a restamped event

    // A builder's taxonomy wins over the override.
    tracker().trackEvent("tap", "late", -1, Tracking::taxonomyFields("", "", "", "", "", "mine"), JsonMap(),
                         JsonMap(), JsonMap());
    EXPECT_EQ(tracker().endpointQueue("a")->ring.back().getString("genus"), "mine");
}

TEST_F(BizIntEventTrackerTest, RoutingFollowsTheTypeConfiguration)
{
    struct Case {
        const char* type;
        const char* endpoint;  // where the event goes, "" for nowhere
    };
    const Case cases[] = {{"off", ""}, {"blank", ""}, {"unknown", "d"}, {"twice", "b"}, {"nowhere", ""}};
    for (const Case& c : cases) {
        tracker().reset();
        configure(R"([{"type": "__default__", "endpoints": ["d"]},
                      {"type": "off", "isEnabled": 0, "endpoints": ["a"]}, {"type": "blank"},
                      {"type": "twice", "endpoints": ["a"]}, {"type": "twice", "endpoints": ["b"]},
                      {"type": "nowhere", "endpoints": []}])");
        track(c.type, "x");
        std::size_t total = 0;
        for (const char* e : {"a", "b", "d"}) total += ringSize(e);
        if (*c.endpoint) {
            EXPECT_EQ(total, 1u) << c.type;
            EXPECT_EQ(ringSize(c.endpoint), 1u) << c.type;
        } else {
            EXPECT_EQ(total, 0u) << c.type;
        }
    }

    // Without "__default__" an unconfigured type is accepted and sent nowhere.
    tracker().reset();
    configure(R"([{"type": "t", "endpoints": ["a"]}])");
    EXPECT_EQ(track("unknown", "x").size(), 36u);
    EXPECT_EQ(ringSize("a"), 0u);

    // "q" only for a quantity of 0 or more.
    track("t", "none", -1);
    track("t", "zero", 0);
    EXPECT_EQ(tracker().endpointQueue("a")->ring[0].getType("q"), JsonValueType::Null);
    EXPECT_EQ(tracker().endpointQueue("a")->ring[1].getIntOr("q", -1), 0);
}

TEST_F(BizIntEventTrackerTest, EventsOverEightKilobytesOfJsonAreDropped)
{
    configure(R"([{"type": "t", "endpoints": ["a"]}])");
    JsonMap probe = tracker().createBaseEvent("t", {}, {});
    probe.setString("object", "");
    probe.setString("pad", "");
    const std::size_t base = probe.toJsonString().size();
    for (std::size_t size : {std::size_t(8192), std::size_t(8193)}) {
        JsonMap event = probe;
        event.setString("pad", std::string(size - base, 'x'));
        ASSERT_EQ(event.toJsonString().size(), size);
        tracker().queueEvent(event);
    }
    EXPECT_EQ(ringSize("a"), 1u);
}

TEST_F(BizIntEventTrackerTest, EndpointNamesResolveToSecureUrlsOnly)
{
    tracker().setCollectorHosts({"https://stage.example", "https://collect.example", "https://secure.example"});
    const JsonMap endpoints(R"({"https://x.example/": {"URL": "https://configured.example/t/"},
                                "plain": {"URL": "http://remote.example/t/"}})");
    struct Case {
        std::string name;
        std::string url;
    };
    const Case cases[] = {
        {"http://127.0.0.1:9/t/", "http://127.0.0.1:9/t/"},  // loopback taken literally
        {"http://remote.example/t/", ""},                     // plain http refused
        {"https://x.example/", "https://configured.example/t/"},
        {"https://y.example/", "https://stage.example/t/api/1/"},
        {"__stage__", "https://stage.example/t/api/1/"},
        {"__collector__", "https://collect.example/t/api/1/"},
        {"__coll__", "https://secure.example/t/api/1/"},
        {"__api__", ServerApi().buildUrl()},
        {"__nosuch__", ""},
        {"plain", ""},
        {"other", "https://stage.example/t/api/1/"},
    };
    const auto reported = [](const std::string& format) {
        int count = 0;
        for (const auto& [entry, n] : CLog::registry())
            if (entry.format == format) count += n;
        return count;
    };
    const int refusedBefore = reported("Analytics endpoint '%s' is not https: %s");
    const int unknownBefore = reported("Unknown analytics endpoint alias '%s'");
    for (const Case& c : cases) EXPECT_EQ(tracker().resolveEndpointUrl(c.name, endpoints), c.url) << c.name;
    EXPECT_EQ(reported("Analytics endpoint '%s' is not https: %s"), refusedBefore + 2);
    EXPECT_EQ(reported("Unknown analytics endpoint alias '%s'"), unknownBefore + 1);

    // Without a host the alias is off.
    tracker().setCollectorHosts({});
    EXPECT_EQ(tracker().resolveEndpointUrl("__coll__", endpoints), "");
}

TEST_F(BizIntEventTrackerTest, ConfigurationStoresTheLastNonApiUrlAndMakesSenders)
{
    configure("[{\"type\": \"t\", \"endpoints\": [\"__api__\", \"http://remote.example/\", \"" + url("b") +
              "\", \"" + url("a") + "\"]}]");
    EXPECT_EQ(UserDefaults::getString(BizIntEventTracker::kTrackingUrlKey), url("b"));
    ASSERT_NE(tracker().sender("__api__"), nullptr);
    EXPECT_NE(tracker().sender(url("a")), nullptr);
    EXPECT_EQ(tracker().sender("http://remote.example/"), nullptr);
}

TEST_F(BizIntEventTrackerTest, BatchCarriesTheRingOldestFirstAndLosesTheOldestOnOverflow)
{
    configureTwoEndpoints();
    for (int i = 0; i < 201; ++i) track("t", std::to_string(i));
    tracker().sendQueuedEvents();
    EXPECT_TRUE(inFlight("a"));
    EXPECT_EQ(ringSize("a"), 0u);
    waitIdle("a");
    const auto bodies = m_server.bodies("ok");
    ASSERT_EQ(bodies.size(), 1u);
    const auto objects = objectsOf(trackedEvents(bodies[0]));
    ASSERT_EQ(objects.size(), 200u);
    EXPECT_EQ(objects.front(), "1");
    EXPECT_EQ(objects.back(), "200");
    EXPECT_TRUE(tracker().inFlightEvents("a").empty());
}

TEST_F(BizIntEventTrackerTest, FailedBatchReturnsAheadOfNewEventsAsFarAsRoomAllows)
{
    configureTwoEndpoints();
    setReply("ok", false);
    for (const char* o : {"b1", "b2", "b3"}) track("t", o);
    tracker().sendQueuedEvents();
    for (int i = 0; i < 198; ++i) track("t", "n" + std::to_string(i));
    waitIdle("a");
    const auto& ring = tracker().endpointQueue("a")->ring;
    ASSERT_EQ(ring.size(), 200u);
    EXPECT_EQ(ring[0].getString("object"), "b2");
    EXPECT_EQ(ring[1].getString("object"), "b3");
    EXPECT_EQ(ring[2].getString("object"), "n0");

    // The next pass sends them again.
    setReply("ok", true);
    tracker().sendQueuedEvents();
    waitIdle("a");
    const auto bodies = m_server.bodies("ok");
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(objectsOf(trackedEvents(bodies[1])).front(), "b2");
    EXPECT_EQ(ringSize("a"), 0u);
}

TEST_F(BizIntEventTrackerTest, SendPassStopsAtAnEndpointInFlightAndSkipsEmptyRings)
{
    configureTwoEndpoints();
    track("t", "first");
    tracker().sendQueuedEvents();
    ASSERT_TRUE(inFlight("a"));
    track("tb", "for b");
    tracker().sendQueuedEvents();  // "a" is out: "b" waits
    EXPECT_EQ(ringSize("b"), 1u);
    EXPECT_FALSE(inFlight("b"));
    waitIdle("a");

    tracker().sendQueuedEvents();  // "a" is empty: passed over, "b" goes
    EXPECT_FALSE(inFlight("a"));
    EXPECT_TRUE(inFlight("b"));
    waitIdle("b");
    EXPECT_EQ(m_server.bodies("ok").size(), 1u);
    EXPECT_EQ(m_server.bodies("other").size(), 1u);
}

TEST_F(BizIntEventTrackerTest, ImmediateSendSendsEachRoutedEvent)
{
    configureTwoEndpoints();
    tracker().setImmediateSend(true);
    track("t", "now");
    EXPECT_TRUE(inFlight("a"));
    waitIdle("a");
    EXPECT_EQ(objectsOf(trackedEvents(m_server.bodies("ok").at(0))), std::vector<std::string>{"now"});
}

TEST_F(BizIntEventTrackerTest, CacheWritesEachEventOnceAndRoutesItOnceOnResume)
{
    configureTwoEndpoints();
    const std::string guid = track("both", "shared");
    track("t", "in flight");
    tracker().sendQueuedEvents();  // "a" goes out with both events; "b" waits behind it
    ASSERT_TRUE(inFlight("a"));
    tracker().saveEventCache();

    const JsonArray saved(cacheText());
    ASSERT_EQ(saved.getSize(), 2u);
    EXPECT_EQ(objectsOf(saved), (std::vector<std::string>{"shared", "in flight"}));

    tracker().loadEventCache();  // a short resume
    EXPECT_EQ(cacheText(), "");
    EXPECT_FALSE(inFlight("a"));
    // Each sits in a batch on its way: that batch's completion settles it, no copy is queued.
    EXPECT_EQ(ringSize("a"), 0u);
    EXPECT_EQ(ringSize("b"), 0u);
    EXPECT_EQ(tracker().inFlightEvents("a").size(), 2u);
    ASSERT_EQ(tracker().inFlightEvents("b").size(), 1u);
    EXPECT_EQ(tracker().inFlightEvents("b")[0].getString("guid"), guid);
    settle();
}

// Events a batch delivered after the cache was written (the pause's own batch) are not sent there
// again when the cache is read back; the other endpoint still gets them.
TEST_F(BizIntEventTrackerTest, EventsDeliveredAfterTheCacheWasWrittenAreNotSentTwice)
{
    configureTwoEndpoints();
    setReply("other", false);
    const std::string guid = track("both", "paused");
    tracker().sendQueuedEvents();
    tracker().saveEventCache();
    waitIdle("a");  // delivered while in the background
    waitIdle("b");  // failed, back in its ring
    tracker().loadEventCache();  // a short resume
    EXPECT_EQ(ringSize("a"), 0u);
    ASSERT_EQ(ringSize("b"), 1u);
    EXPECT_EQ(tracker().endpointQueue("b")->ring[0].getString("guid"), guid);
}

// An event one endpoint had before the pause, cached for the other, goes back to the other only.
TEST_F(BizIntEventTrackerTest, ACachedEventGoesBackOnlyToTheEndpointsStillWaitingForIt)
{
    configureTwoEndpoints();
    setReply("other", false);
    const std::string guid = track("both", "half sent");
    tracker().sendQueuedEvents();
    waitIdle("a");  // delivered
    waitIdle("b");  // failed, back in its ring
    tracker().saveEventCache();
    tracker().loadEventCache();
    EXPECT_EQ(ringSize("a"), 0u);
    ASSERT_EQ(ringSize("b"), 1u);
    EXPECT_EQ(tracker().endpointQueue("b")->ring[0].getString("guid"), guid);
}

// A batch that fails after the resume brings its events back once, with no copy beside them.
TEST_F(BizIntEventTrackerTest, ABatchFailingAfterTheResumeBringsItsEventsBackOnce)
{
    configureTwoEndpoints();
    setReply("ok", false);
    track("t", "paused");
    tracker().sendQueuedEvents();
    tracker().saveEventCache();
    tracker().loadEventCache();
    EXPECT_EQ(ringSize("a"), 0u);
    settle();
    ASSERT_EQ(ringSize("a"), 1u);
    EXPECT_EQ(tracker().endpointQueue("a")->ring[0].getString("object"), "paused");
}

TEST_F(BizIntEventTrackerTest, CachedEventsOlderThanNinetyDaysOrBrokenAreNotRestored)
{
    configureTwoEndpoints();
    const int64_t day = 86400;
    JsonArray events;
    JsonMap fresh = tracker().createBaseEvent("t", {}, {});
    fresh.setString("object", "89 days");
    fresh.setUnsigned("ts", uint64_t(m_now - 89 * day));
    JsonMap old = fresh;
    old.setString("guid", BizIntEventTracker::newGuid());
    old.setString("object", "91 days");
    old.setUnsigned("ts", uint64_t(m_now - 91 * day));
    JsonMap noStamp = fresh;
    noStamp.setString("guid", BizIntEventTracker::newGuid());
    noStamp.erase("ts");
    events.pushBack(fresh);
    events.pushBack(old);
    events.pushBack(noStamp);
    events.pushBack(std::string("not an event"));
    FileCacheManager::getInstance().writeFile(events.toJsonString(), BizIntEventTracker::kCachedEventsFile);

    tracker().loadEventCache();
    ASSERT_EQ(ringSize("a"), 1u);
    const JsonMap restored = tracker().endpointQueue("a")->ring[0];
    EXPECT_EQ(restored.getString("object"), "89 days");
    EXPECT_EQ(restored.getString("guid"), fresh.getString("guid"));
    EXPECT_EQ(restored.getInt64Or("ts", 0), m_now - 89 * day);

    // A corrupt or truncated file gives nothing and is removed.
    for (const char* text : {"{\"not\": \"an array\"}", "[{\"guid\": \"x\", \"ts\": 17"}) {
        FileCacheManager::getInstance().writeFile(text, BizIntEventTracker::kCachedEventsFile);
        tracker().loadEventCache();
        EXPECT_EQ(ringSize("a"), 0u) << text;
        EXPECT_EQ(cacheText(), "") << text;
    }
}

TEST_F(BizIntEventTrackerTest, ResumeWithoutCacheLeavesBatchesInFlight)
{
    configureTwoEndpoints();
    track("t", "out");
    tracker().sendQueuedEvents();
    track("t", "queued");
    tracker().loadEventCache();
    EXPECT_TRUE(inFlight("a"));
    EXPECT_EQ(ringSize("a"), 0u);  // rings are emptied on every resume
    waitIdle("a");
}

TEST_F(BizIntEventTrackerTest, BatchesAroundAResumeEachHandleOnlyTheirOwnEvents)
{
    configureTwoEndpoints();
    track("t", "old");
    tracker().sendQueuedEvents();  // accepted by the server, completion not yet handled
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (m_server.hits("ok") == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    tracker().saveEventCache();
    tracker().loadEventCache();  // a short resume: the endpoint is idle again
    setReply("ok", false);
    track("t", "new");
    tracker().sendQueuedEvents();
    waitIdle("a");
    // The first batch's success leaves the failed second batch alone: its event comes back once.
    ASSERT_EQ(ringSize("a"), 1u);
    EXPECT_EQ(tracker().endpointQueue("a")->ring[0].getString("object"), "new");
    EXPECT_TRUE(tracker().inFlightEvents("a").empty());
}

TEST_F(BizIntEventTrackerTest, PurchaseEventDescribesASingleCurrencySpend)
{
    Wallet::getCurrencyTypes().setTypes({{"regular", 1}, {"premium", 2}});
    configure(R"([{"type": "buy", "endpoints": ["a"]}])");
    const auto amount = [](const std::string& type, int64_t n) {
        WalletPrice p;
        p.setAmount(type, n);
        return p;
    };
    Wallet::spendResult single;
    single.fromBought = amount("premium", 3);
    single.fromClient = amount("premium", 2);
    single.fromEarned = amount("premium", 1);
    single.worthSpent = amount("premium", 199);
    Wallet::spendResult mixed = single;
    mixed.fromEarned = amount("regular", 40);
    Tracking::Taxonomy taxonomy{"purchase", "", "", "", "", "g"};
    Tracking::EventNames names{"item"};
    tracker().trackPurchaseEvent("buy", "pack", single, 1, taxonomy, names, JsonMap(), JsonMap());
    tracker().trackPurchaseEvent("buy", "pack", mixed, 1, taxonomy, names, JsonMap(), JsonMap());

    const auto& ring = tracker().endpointQueue("a")->ring;
    ASSERT_EQ(ring.size(), 2u);
    EXPECT_EQ(ring[0].getIntOr("currency_type", 0), 2);
    EXPECT_DOUBLE_EQ(ring[0].getDoubleOr("bought_usd", 0), 1.99);
    EXPECT_EQ(ring[0].getInt64Or("bought", 0), 5);
    EXPECT_EQ(ring[0].getInt64Or("earned", 0), 1);
    EXPECT_EQ(ring[0].getString("kingdom"), "purchase");
    EXPECT_EQ(ring[0].getString("name_1"), "item");
    EXPECT_EQ(ring[1].getIntOr("currency_type", 0), -1);
    EXPECT_EQ(ring[1].getType("bought"), JsonValueType::Null);
}

TEST_F(BizIntEventTrackerTest, DirectSendGoesToTheStoredUrlElseTheSecureCollector)
{
    const JsonMap event = tracker().createBaseEvent("t", {}, {});
    tracker().sendEventNow(event);  // no URL and no collector host: nothing is sent
    tracker().setCollectorHosts({"", "", m_server.baseUrl() + "secure"});
    tracker().sendEventNow(event);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (m_server.hits("secure/t/api/1/") == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(m_server.bodies("secure/t/api/1/").size(), 1u);
    EXPECT_EQ(trackedEvents(m_server.bodies("secure/t/api/1/")[0]).getMap(0).getString("guid"), event.getString("guid"));

    UserDefaults::setString(BizIntEventTracker::kTrackingUrlKey, url("ok"));
    tracker().sendEventNow(event);
    while (m_server.hits("ok") == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(m_server.hits("ok"), 1);
    EXPECT_TRUE(tracker().pendingEvents().empty());
    Asio::drainMainThreadQueue();
}

bool noFiles(std::string& out, std::string_view)
{
    out = "{}";
    return true;
}

TEST_F(BizIntEventTrackerTest, ErrorPathEventsReachTheTracker)
{
    Hooks::registry().readFile = noFiles;
    JsonCache::registry().clear();
    LocalDataManager::getInstance().reload();
    tracker().registerWithFoundation();

    Error::clearReentrancy();
    Error::showConnectError(404, "player", "Not found");
    Error::clearReentrancy();

    ASSERT_EQ(tracker().pendingEvents().size(), 1u);
    const JsonMap event = tracker().pendingEvents()[0];
    EXPECT_EQ(event.getString("event_type"), "modal");
    EXPECT_EQ(event.getString("object"), "error");
    EXPECT_EQ(event.getType("q"), JsonValueType::Null);
    EXPECT_EQ(event.getString("phylum"), "ENGINE_CONNECT_ERROR_TITLE");
    EXPECT_EQ(event.getString("genus"), "Not found");
    EXPECT_EQ(event.getString("name_2"), "requestType");
    EXPECT_EQ(event.getString("custom_1"), "404");
    JsonCache::registry().clear();
}

}  // namespace
