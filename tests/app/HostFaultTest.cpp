// The host program against faulty surroundings: a server that never answers, trickles or sends a
// huge reply, a cache folder it may not write, and a second client on the same folders. Each
// run must leave cleanly.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "HostHome.h"
#include "HostProcess.h"
#include "support/LocalHttpServer.h"
#include "support/ScopedEnv.h"
#include "support/StandinServer.h"
#include "support/TempDir.h"

using namespace Vrn::TestSupport;
using namespace std::chrono_literals;

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

int countOf(const std::string& text, const std::string& part)
{
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// The largest reply and download the program takes by default.
constexpr long kLimitBytes = 64L << 20;

// AddressSanitizer keeps freed memory in quarantine (256 MiB) and adds its shadow, so a checked
// build's peak memory says nothing about what the program holds.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPeakMemoryMeaningful = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPeakMemoryMeaningful = false;
#else
constexpr bool kPeakMemoryMeaningful = true;
#endif
#else
constexpr bool kPeakMemoryMeaningful = true;
#endif

}  // namespace

// Leaving while the server holds a request (accepted and never answered, or answered a byte every
// half second) drops the request: no crash, and no wait for its time-out.
TEST(HostFaultTest, LeavingWithARequestPendingIsClean)
{
    writeHostSettings();
    TempDir dir;
    struct Case {
        const char* name;
        LocalHttpServer::Reply reply;
    };
    const Case cases[] = {
        {"hang", {200, "{}", "", 600'000}},
        {"trickle", {200, std::string(1000, ' '), "", 0, 1, 500}},
    };
    for (const Case& c : cases) {
        LocalHttpServer server;
        server.set("api/", c.reply);
        HostProcess host({"--headless", "--seconds", "60", "--server", server.baseUrl()},
                         dir.path() / (std::string(c.name) + ".log"));
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (server.hits("api/") == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
        ASSERT_GE(server.hits("api/"), 1) << c.name << "\n" << host.log();
        std::this_thread::sleep_for(1s);  // the trickle has begun
        const auto start = std::chrono::steady_clock::now();
        host.signal(SIGTERM);
        EXPECT_EQ(host.wait(30s), 0) << c.name << "\n" << host.log();
        EXPECT_LT(std::chrono::steady_clock::now() - start, 10s) << c.name;
        EXPECT_NE(host.log().find("pending web requests"), std::string::npos) << c.name << "\n" << host.log();
    }
}

// A reply past the size limit fails at the limit with a clear error; what came is dropped, so the
// program never holds the whole reply.
TEST(HostFaultTest, HugeReplyFailsAtTheSizeLimit)
{
    writeHostSettings();
    TempDir dir;
    LocalHttpServer server;
    const std::string mebibyte(1 << 20, 'x');
    for (const bool declared : {true, false}) {
        // With its length declared the reply is refused at once; without (a raw reply that runs
        // until the connection closes) it is cut at the limit.
        if (declared) {
            server.set("api/", {200, mebibyte, "", 0, 256});
        } else {
            std::string raw = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
            raw.reserve(raw.size() + 80 * mebibyte.size());
            for (int i = 0; i < 80; ++i) raw += mebibyte;
            server.setRaw("api/", std::move(raw));
        }
        // A log of its own: a stale one would show the error before this run has begun.
        HostProcess host({"--headless", "--seconds", "60", "--server", server.baseUrl()},
                         dir.path() / (declared ? "declared.log" : "undeclared.log"));
        const std::string error = "the reply is larger than the limit of " + std::to_string(kLimitBytes) + " bytes";
        EXPECT_TRUE(host.waitForLog(error, 30s)) << declared << "\n" << host.log();
        host.signal(SIGTERM);
        ASSERT_EQ(host.wait(30s), 0) << host.log();
        if (kPeakMemoryMeaningful) EXPECT_LT(host.peakMemoryKb(), kLimitBytes / 1024 + 200 * 1024) << declared;
    }
}

// Saves into a cache folder the program may not write: the failure is an error line, said once,
// not an assertion on every save, and the saves to the server go on.
TEST(HostFaultTest, ReadOnlyCacheFolderIsReportedOnce)
{
    TempDir dir;
    const fs::path home = dir.path() / "home";
    std::vector<std::unique_ptr<ScopedEnv>> env;
    for (const char* var : {"XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) {
        fs::create_directories(home / var);
        env.push_back(std::make_unique<ScopedEnv>(var, (home / var).string()));
    }
    writeHostSettings();
    const fs::path cache = home / "XDG_CACHE_HOME" / "kestrin" / "filesCache";
    fs::create_directories(cache);
    const std::string cachePrefix = "Unable to write " + cache.string() + "/";
    // The stand-in tags the shipped documents one after the other: with campaign progress the
    // game needs them all before start-up.
    writeLocalSaveWithCampaignProgress();

    const fs::path source = makeSourceWithSaveInterval(dir.path(), 1);
    std::unique_ptr<StandinServer> server;
    {
        ScopedEnv sourceDir("KESTRIN_SOURCE_DIR", source.string());
        server = std::make_unique<StandinServer>();
    }

    // Root ignores permission bits: the program then runs as nobody, who owns its folders (and
    // then may not write the cache folder once it is read-only).
    std::optional<uid_t> user;
    if (geteuid() == 0) {
        user = 65534;
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        for (const auto& entry : fs::recursive_directory_iterator(home))
            ASSERT_EQ(lchown(entry.path().c_str(), *user, *user), 0) << entry.path();
        ASSERT_EQ(chown(home.c_str(), *user, *user), 0);
    }
    HostProcess host({"--headless", "--seconds", "45", "--server", server->baseUrl()}, dir.path() / "host.log", user);
    ASSERT_TRUE(host.waitForLog("INTERACTIVE", 20s)) << host.log();
    // The folder turns read-only while the game runs (loading needs to write its configuration).
    fs::permissions(cache, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    auto saves = [&] { return json::parse(server->state()).value("saveCount", 0); };
    const int before = saves();
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (saves() < before + 3 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(100ms);
    EXPECT_GE(saves(), before + 3) << host.log();
    host.signal(SIGTERM);
    ASSERT_EQ(host.wait(20s), 0) << host.log();

    const std::string log = host.log();
    EXPECT_EQ(countOf(log, cachePrefix), 1) << log;
    EXPECT_NE(log.find("Permission denied"), std::string::npos) << log;
    EXPECT_EQ(log.find("Assertion failure"), std::string::npos) << log;
    fs::permissions(cache, fs::perms::owner_all);
}

// Two clients started together on one set of folders and one server both leave cleanly, again and
// again. The heap was corrupted at exit when a request was still in flight as the program left
// (its server API cancelled into the transport's registry after that was destroyed); saves every
// second keep requests in flight around the exits.
TEST(HostFaultTest, TwoClientsOnOneHomeBothLeaveCleanly)
{
    writeHostSettings();
    TempDir dir;
    const fs::path source = makeSourceWithSaveInterval(dir.path(), 1);
    std::unique_ptr<StandinServer> server;
    {
        ScopedEnv sourceDir("KESTRIN_SOURCE_DIR", source.string());
        server = std::make_unique<StandinServer>();
    }
    for (int round = 0; round < 3; ++round) {
        const std::string suffix = std::to_string(round) + ".log";
        HostProcess first({"--headless", "--seconds", "3", "--server", server->baseUrl()}, dir.path() / ("a" + suffix));
        HostProcess second({"--headless", "--seconds", "3.5", "--server", server->baseUrl()},
                           dir.path() / ("b" + suffix));
        EXPECT_EQ(first.wait(40s), 0) << round << "\n" << first.log();
        EXPECT_EQ(second.wait(40s), 0) << round << "\n" << second.log();
        for (const auto* host : {&first, &second})
            EXPECT_NE(host->log().find("Stopped after"), std::string::npos) << round << "\n" << host->log();
    }
}
