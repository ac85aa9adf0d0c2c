#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "HostProcess.h"
#include "LaunchOptions.h"
#include "support/StandinServer.h"
#include "support/TempDir.h"

using namespace Vrn::TestSupport;
using namespace std::chrono_literals;

namespace {

std::filesystem::path configHome()
{
    const char* dir = std::getenv("XDG_CONFIG_HOME");
    return std::filesystem::path(dir ? dir : "") / "kestrin";
}

// The host program reads its salts from the settings file: the stand-in's test values.
void writeHostSettings()
{
    std::filesystem::create_directories(configHome());
    std::ofstream out(configHome() / "settings.json", std::ios::trunc);
    out << "{\"requestSaltPrefix\":\"" << StandinServer::kSaltPrefix << "\",\"requestSaltSuffix\":\""
        << StandinServer::kSaltSuffix << "\",\"aliasSaltPrefix\":\"" << StandinServer::kAliasSaltPrefix
        << "\",\"aliasSaltSuffix\":\"" << StandinServer::kAliasSaltSuffix << "\"}";
}

std::string userDefaults()
{
    std::ifstream in(configHome() / "userdefaults.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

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
        HostProcess host({"--headless", "--seconds", "1", "--server", server.baseUrl()}, dir.path() / "host.log");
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
    const auto start = std::chrono::steady_clock::now();
    host.signal(SIGTERM);
    ASSERT_EQ(host.wait(20s), 0) << host.log();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    EXPECT_NE(host.log().find("Asked to stop"), std::string::npos) << host.log();
    EXPECT_GT(framesDrawn(host.log()), 0) << host.log();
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
