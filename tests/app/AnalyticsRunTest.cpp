// The game's analytics over a real run: events reach the stand-in enriched, in batches per
// endpoint; a failed batch is sent again; a trip to the background keeps the queued events in
// "events.cache" and the return sends them, each event once.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>

#include "HostHome.h"
#include "HostProcess.h"
#include "support/FileText.h"
#include "support/StandinServer.h"
#include "support/TempDir.h"

using namespace Vrn::TestSupport;
using namespace std::chrono_literals;
using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A loopback port free at the time of asking.
int freePort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    close(s);
    return port;
}

void writeJson(const fs::path& path, const json& value)
{
    std::ofstream(path, std::ios::trunc) << value.dump();
}

fs::path eventsCache()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    return fs::path(cache ? cache : "") / "kestrin" / "filesCache" / "events.cache";
}

template <class F>
bool waitFor(F&& done, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

TEST(AnalyticsRunTest, EventsArriveInBatchesPerEndpointAndSurviveAPause)
{
    TempDir dir;
    const int port = freePort();
    ASSERT_NE(port, 0);
    // Every event goes to the game server's own endpoint and to a second one on the same
    // stand-in; the queues are sent every second.
    const fs::path source = makeSourceWithSaveInterval(dir.path(), 30);
    const fs::path config = source / "resources" / "config";
    json adhocs = json::parse(readFileText(config / "adhocs.json"));
    adhocs["Server"]["PeriodicEventsSaveFrequency"] = 1;
    writeJson(config / "adhocs.json", adhocs);
    writeJson(config / "AnalyticsEvent.json",
              {{"AnalyticsEvent", json::array({{{"type", "__default__"}, {"endpoints", {"__api__", "second"}}}})}});
    const std::string second = "http://127.0.0.1:" + std::to_string(port) + "/api/second";
    writeJson(config / "AnalyticsEndpoints.json", {{"AnalyticsEndpoints", {{"second", {{"URL", second}}}}}});

    setenv("KESTRIN_SOURCE_DIR", source.c_str(), 1);
    writeHostSettings();
    StandinOptions options;
    options.port = port;
    StandinServer server(options);
    unsetenv("KESTRIN_SOURCE_DIR");
    writeLocalSaveWithCampaignProgress();
    fs::remove(eventsCache());
    // The first batch that arrives fails.
    server.control(R"({"failTrack": 1})");

    HostProcess host({"--headless", "--seconds", "60", "--server", server.baseUrl()}, dir.path() / "host.log");
    ASSERT_TRUE(host.waitForLog("INTERACTIVE", 30s)) << host.log();
    const auto state = [&] { return json::parse(server.state()); };
    const auto targets = [&] {
        std::set<std::string> seen;
        const json now = state();
        for (const auto& batch : now["trackBatches"]) seen.insert(batch["target"].get<std::string>());
        return seen;
    };
    ASSERT_TRUE(waitFor([&] { return targets().size() >= 2; }, 20s)) << server.state() << host.log();

    // To the background: the events of the pause are kept in the cache, and one of their batches fails;
    // back: they are read and sent.
    server.control(R"({"failTrack": 1})");
    host.signal(SIGUSR1);
    ASSERT_TRUE(host.waitForLog("EngineController paused", 10s)) << host.log();
    EXPECT_TRUE(waitFor([] { return fs::exists(eventsCache()); }, 5s)) << host.log();
    const std::size_t batchesBefore = state()["trackBatches"].size();
    host.signal(SIGUSR2);
    ASSERT_TRUE(host.waitForLog("Back in the foreground", 10s)) << host.log();
    EXPECT_TRUE(waitFor([] { return !fs::exists(eventsCache()); }, 10s)) << host.log();
    EXPECT_TRUE(waitFor([&] { return state()["trackBatches"].size() >= batchesBefore + 1; }, 15s)) << server.state();
    host.signal(SIGTERM);
    ASSERT_EQ(host.wait(30s), 0) << host.log();

    const json final = state();
    std::map<std::string, std::multiset<std::string>> guidsByTarget;
    for (const auto& batch : final["trackBatches"]) {
        const std::string target = batch["target"];
        ASSERT_FALSE(batch["events"].empty()) << batch.dump();
        for (const auto& event : batch["events"]) {
            // Enriched by the tracker.
            for (const char* key : {"guid", "session", "player_id", "event_type", "ts", "type"})
                EXPECT_TRUE(event.contains(key)) << key << " missing in " << event.dump();
            guidsByTarget[target].insert(event.value("guid", "") + " " + event.value("event_type", "") + " " +
                                         event.value("object", ""));
        }
    }
    ASSERT_EQ(guidsByTarget.size(), 2u) << final["trackBatches"].dump();
    ASSERT_TRUE(guidsByTarget.count("/api/second")) << final["trackBatches"].dump();
    // No event twice at one endpoint, the pause and the return included; both endpoints saw the
    // same events.
    for (const auto& [target, guids] : guidsByTarget) {
        for (const std::string& guid : guids) EXPECT_EQ(guids.count(guid), 1u) << target << " " << guid;
    }
    // Every failed batch came again, whole, to its endpoint: the one before the pause by the
    // queue, those of the pause through the cache.
    ASSERT_GE(final["failedTrackBatches"].size(), 2u) << final.dump();
    for (const auto& failed : final["failedTrackBatches"])
        for (const auto& event : failed["events"])
            EXPECT_EQ(guidsByTarget[failed["target"].get<std::string>()].count(
                          event.value("guid", "") + " " + event.value("event_type", "") + " " + event.value("object", "")),
                      1u)
                << failed["target"] << " " << event.dump();
}

}  // namespace
