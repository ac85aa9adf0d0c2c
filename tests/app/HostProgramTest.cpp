#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/StandinServer.h"
#include "support/TempDir.h"

using namespace Vrn::TestSupport;
using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the program with the arguments, its output going to the log file; the exit status.
int runProgram(const std::vector<std::string>& arguments, const fs::path& log)
{
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        std::vector<std::string> args = {KESTRIN_HOST_PROGRAM};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Launch, loading to INTERACTIVE, a periodic save the stand-in accepts, "last_save" in the
// cache, and the logout save on the way out.
TEST(HostProgramTest, ReachesInteractiveAndSaves)
{
    TempDir dir;
    // The stand-in serves the shipped configuration, with a short save interval.
    const fs::path source = dir.path() / "source";
    fs::create_directories(source / "resources");
    fs::copy(fs::path(KESTRIN_RESOURCES_DIR) / "config", source / "resources" / "config", fs::copy_options::recursive);
    const fs::path adhocs = source / "resources" / "config" / "adhocs.json";
    json config = json::parse(readText(adhocs));
    config["Server"]["PeriodicBackgroundSaveFrequency"] = 2;
    std::ofstream(adhocs) << config.dump();
    setenv("KESTRIN_SOURCE_DIR", source.c_str(), 1);
    StandinServer server;

    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    ASSERT_TRUE(configHome && cacheHome);
    fs::create_directories(fs::path(configHome) / "kestrin");
    json settings = {{"apiBaseUrl", server.baseUrl()},
                     {"staticHostUrl", server.baseUrl() + "static/"},
                     {"requestSaltPrefix", StandinServer::kSaltPrefix},
                     {"requestSaltSuffix", StandinServer::kSaltSuffix},
                     {"aliasSaltPrefix", StandinServer::kAliasSaltPrefix},
                     {"aliasSaltSuffix", StandinServer::kAliasSaltSuffix}};
    std::ofstream(fs::path(configHome) / "kestrin" / "settings.json") << settings.dump();
    setenv("KESTRIN_BUNDLE_DIR", KESTRIN_RESOURCES_DIR, 1);

    const fs::path log = dir.path() / "kestrin.log";
    EXPECT_EQ(runProgram({"--headless", "--run-seconds", "8"}, log), 0);
    const std::string output = readText(log);
    EXPECT_NE(output.find("INTERACTIVE"), std::string::npos) << output;

    const json state = json::parse(server.state());
    std::vector<std::string> calls = state["calls"].get<std::vector<std::string>>();
    // A new player id for this device, then the init request with "login".
    EXPECT_NE(std::find(calls.begin(), calls.end(), "getOrCreatePlayerId"), calls.end()) << state.dump();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "login"), calls.end()) << state.dump();
    EXPECT_FALSE(state["lastEnvelope"].value("player_id", "").empty()) << state.dump();
    EXPECT_GE(std::count(calls.begin(), calls.end(), "saveV3"), 2) << state.dump();
    EXPECT_EQ(calls.back(), "logout");
    const std::string lastSave = readText(fs::path(cacheHome) / "kestrin" / "filesCache" / "last_save");
    EXPECT_FALSE(lastSave.empty());
    std::string stored = state["lastSave"].get<std::string>();
    if (stored.rfind("p:", 0) == 0) stored.erase(0, 2);
    EXPECT_EQ(lastSave, stored);
    unsetenv("KESTRIN_SOURCE_DIR");
    unsetenv("KESTRIN_BUNDLE_DIR");
}

// With no server to reach, the program reports the lost connection through the error path and
// still leaves cleanly (the first error of a run shows its screen; it does not end the process).
TEST(HostProgramTest, NoServerShowsTheConnectionError)
{
    TempDir dir;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(configHome);
    fs::create_directories(fs::path(configHome) / "kestrin");
    // A loopback port nothing listens on.
    const json settings = {{"apiBaseUrl", "http://127.0.0.1:9/"}, {"staticHostUrl", "http://127.0.0.1:9/static/"}};
    std::ofstream(fs::path(configHome) / "kestrin" / "settings.json") << settings.dump();
    setenv("KESTRIN_BUNDLE_DIR", KESTRIN_RESOURCES_DIR, 1);

    const fs::path log = dir.path() / "kestrin.log";
    EXPECT_EQ(runProgram({"--headless", "--run-seconds", "2"}, log), 0);
    const std::string output = readText(log);
    EXPECT_NE(output.find("ENGINE_CONNECT_ERROR_TITLE"), std::string::npos) << output;
    EXPECT_EQ(output.find("Assertion failure"), std::string::npos) << output;
    unsetenv("KESTRIN_BUNDLE_DIR");
    fs::remove(fs::path(configHome) / "kestrin" / "settings.json");
}

}  // namespace
