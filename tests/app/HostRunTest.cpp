#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "HostHome.h"
#include "HostProcess.h"
#include "LaunchOptions.h"
#include "support/FileText.h"
#include "support/ScopedEnv.h"
#include "support/StandinServer.h"
#include "support/TempDir.h"

using namespace Vrn::TestSupport;
using namespace std::chrono_literals;

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

std::string userDefaults() { return hostUserDefaults(); }

int framesDrawn(const std::string& log)
{
    std::smatch match;
    if (!std::regex_search(log, match, std::regex("Stopped after ([0-9]+) frames"))) return -1;
    return std::stoi(match[1]);
}

}  // namespace

// Headless against the stand-in: the program starts the engine, draws frames and leaves by itself
// when its time is up, through the engine's pause (which clears the failed-start count).
TEST(HostRunTest, HeadlessRunDrawsFramesAndLeavesWhenTimeIsUp)
{
    writeHostSettings();
    StandinServer server;
    TempDir dir;
    for (int run = 0; run < 4; ++run) {  // more runs than the failed-start guard allows
        HostProcess host({"--headless", "--seconds", "3", "--server", server.baseUrl()}, dir.path() / "host.log");
        ASSERT_EQ(host.wait(30s), 0) << host.log();
        const std::string log = host.log();
        EXPECT_NE(log.find("Game server: " + server.baseUrl()), std::string::npos) << log;
        EXPECT_NE(log.find("Drawing off-screen"), std::string::npos) << log;
        EXPECT_NE(log.find("Loading began"), std::string::npos) << log;
        EXPECT_NE(log.find("Run time is up"), std::string::npos) << log;
        EXPECT_GT(framesDrawn(log), 5) << log;
        EXPECT_NE(userDefaults().find("\"numFailedRuns\": 0"), std::string::npos) << userDefaults();
    }
}

// Asked to stop while running: it leaves the same clean way, long before its time is up.
TEST(HostRunTest, StopSignalEndsTheRunCleanly)
{
    writeHostSettings();
    StandinServer server;
    TempDir dir;
    HostProcess host({"--headless", "--seconds", "60", "--server", server.baseUrl()}, dir.path() / "host.log");
    ASSERT_TRUE(host.waitForLog("Loading began", 20s)) << host.log();
    // Server replies are handled as they come, so loading may begin before the first frame.
    std::this_thread::sleep_for(500ms);
    const auto start = std::chrono::steady_clock::now();
    host.signal(SIGTERM);
    ASSERT_EQ(host.wait(20s), 0) << host.log();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    EXPECT_NE(host.log().find("Asked to stop"), std::string::npos) << host.log();
    EXPECT_GT(framesDrawn(host.log()), 0) << host.log();
}

// With no server to reach, the program reports the lost connection through the error path and
// still leaves cleanly (the first error of a run shows its screen; it does not end the process).
TEST(HostRunTest, NoServerShowsTheConnectionError)
{
    writeHostSettings();
    TempDir dir;
    // A loopback port nothing listens on.
    // Waits for the error rather than a fixed run length: a loaded machine starts slowly.
    HostProcess host({"--headless", "--seconds", "60", "--server", "http://127.0.0.1:9/"}, dir.path() / "host.log");
    EXPECT_TRUE(host.waitForLog("ENGINE_CONNECT_ERROR_TITLE", 30s)) << host.log();
    host.signal(SIGTERM);
    ASSERT_EQ(host.wait(30s), 0) << host.log();
    EXPECT_EQ(host.log().find("Assertion failure"), std::string::npos) << host.log();
}

// Launch, loading to INTERACTIVE, one periodic save that the stand-in accepts, "last_save" in the
// file cache, then a stop: the way out saves once more with a logout.
TEST(HostRunTest, ReachesInteractiveAndSavesPeriodically)
{
    TempDir dir;
    // The stand-in serves the shipped configuration with a short save interval.
    const fs::path source = makeSourceWithSaveInterval(dir.path(), 1);
    setenv("KESTRIN_SOURCE_DIR", source.c_str(), 1);
    writeHostSettings();
    StandinServer server;
    unsetenv("KESTRIN_SOURCE_DIR");
    // The stand-in tags the shipped documents one after the other: with campaign progress the
    // game needs them all before start-up.
    writeLocalSaveWithCampaignProgress();

    HostProcess host({"--headless", "--seconds", "45", "--server", server.baseUrl()}, dir.path() / "host.log");
    ASSERT_TRUE(host.waitForLog("INTERACTIVE", 20s)) << host.log();

    auto saves = [&] { return json::parse(server.state()).value("saveCount", 0); };
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (saves() < 1 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(100ms);
    ASSERT_GE(saves(), 1) << host.log();

    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    ASSERT_TRUE(cacheHome);
    const fs::path lastSave = fs::path(cacheHome) / "kestrin" / "filesCache" / "last_save";
    const auto cacheDeadline = std::chrono::steady_clock::now() + 5s;
    while (readFileText(lastSave).empty() && std::chrono::steady_clock::now() < cacheDeadline)
        std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(readFileText(lastSave).empty());

    host.signal(SIGTERM);
    ASSERT_EQ(host.wait(20s), 0) << host.log();
    const json state = json::parse(server.state());
    const auto calls = callsBesidesTracking(state.dump());
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "logout") << state.dump();
    EXPECT_GE(state.value("saveCount", 0), 2) << state.dump();
    std::string stored = state["lastSave"].get<std::string>();
    if (stored.rfind("p:", 0) == 0) stored.erase(0, 2);
    EXPECT_EQ(readFileText(lastSave), stored);
    EXPECT_NE(userDefaults().find("\"numFailedRuns\": 0"), std::string::npos) << userDefaults();
}

TEST(HostRunTest, BadArgumentsAreRefusedWithUsage)
{
    TempDir dir;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--bogus"}, {"--seconds", "-1"},
                                                {"--server", "file:///etc/passwd"}, {"--server"}}) {
        HostProcess host(args, dir.path() / "host.log");
        EXPECT_EQ(host.wait(10s), 2) << args[0];
        EXPECT_NE(host.log().find("usage: kestrin"), std::string::npos) << host.log();
    }
}

TEST(LaunchOptionsTest, ParsesOptions)
{
    std::string error;
    auto options = Vrn::Host::parseLaunchOptions({"--headless", "--seconds", "2.5", "--server", "http://127.0.0.1:9000"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->seconds, 2.5);
    EXPECT_EQ(options->serverUrl, "http://127.0.0.1:9000/");

    options = Vrn::Host::parseLaunchOptions({}, error);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->headless);
    EXPECT_FALSE(options->seconds);
    EXPECT_TRUE(options->serverUrl.empty());

    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--seconds", "0"}, {"--seconds", "nan"}, {"--seconds", "3x"}, {"--seconds"},
          {"--server", "ftp://host/"}, {"--server", "http://"}, {"--server", "http://a b/"}, {"-x"}}) {
        error.clear();
        EXPECT_FALSE(Vrn::Host::parseLaunchOptions(bad, error)) << bad.back();
        EXPECT_FALSE(error.empty());
    }
}

TEST(LaunchOptionsTest, ServerUrlGetsOneTrailingSlash)
{
    const std::pair<const char*, const char*> cases[] = {
        {"http://127.0.0.1:8490", "http://127.0.0.1:8490/"},
        {"https://game.example.com/base//", "https://game.example.com/base/"},
        {"http://host/", "http://host/"},
        {"127.0.0.1:8490", ""},
        {"http:///path", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Vrn::Host::normalizeServerUrl(in), out) << in;
}

// The device id lives in the keychain only, never in clear in the user defaults. A damaged
// keychain is moved aside, and the new id that replaces the lost one is logged as a reset.
TEST(HostRunTest, TheDeviceIdLivesOnlyInTheKeychain)
{
    writeHostSettings();
    StandinServer server;
    TempDir dir;
    const char* data = std::getenv("XDG_DATA_HOME");
    const fs::path keychain = fs::path(data ? data : "") / "kestrin" / "keychain.json";
    const auto deviceId = [&] {
        const json keys = json::parse(readFileText(keychain), nullptr, false);
        return keys.is_object() ? keys.value("saveGameId", std::string()) : std::string();
    };
    HostProcess first({"--headless", "--seconds", "1", "--server", server.baseUrl()}, dir.path() / "first.log");
    ASSERT_EQ(first.wait(30s), 0) << first.log();
    const std::string before = deviceId();
    ASSERT_NE(before, "") << readFileText(keychain);
    // No copy of it in the user defaults.
    const json defaults = json::parse(userDefaults(), nullptr, false);
    for (const auto& [key, value] : defaults.items())
        EXPECT_FALSE(value.is_string() && value.get<std::string>() == before) << key;

    std::ofstream(keychain, std::ios::trunc) << "{\"saveGameId\": \"cut";
    HostProcess second({"--headless", "--seconds", "1", "--server", server.baseUrl()}, dir.path() / "second.log");
    ASSERT_EQ(second.wait(30s), 0) << second.log();
    EXPECT_NE(second.log().find("device identity reset"), std::string::npos) << second.log();
    EXPECT_NE(deviceId(), "");
    EXPECT_NE(deviceId(), before);
    EXPECT_TRUE(fs::exists(keychain.string() + ".corrupt"));
}

// Settings that exist but cannot be read stop the program with the file and the reason: running
// with new salts would have every request refused, and writing them would lose the real ones.
TEST(HostRunTest, UnreadableSettingsStopTheProgramWithTheReason)
{
    TempDir dir;
    ScopedEnv config("XDG_CONFIG_HOME", dir.path().string());
    const fs::path settings = dir.path() / "kestrin" / "settings.json";
    fs::create_directories(settings);  // unreadable as a file, also for root
    HostProcess host({"--headless", "--seconds", "1"}, dir.path() / "host.log");
    EXPECT_EQ(host.wait(30s), 1) << host.log();
    EXPECT_NE(host.log().find("Cannot read the settings file " + settings.string() + ": Is a directory"),
              std::string::npos)
        << host.log();
    EXPECT_TRUE(fs::is_directory(settings));
}
