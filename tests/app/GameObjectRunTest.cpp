#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "HostHome.h"
#include "HostProcess.h"
#include "Torvik.pb.h"
#include "common/Base64.h"
#include "common/StringUtils.h"
#include "support/FileText.h"
#include "support/StandinServer.h"
#include "support/TempDir.h"

using namespace Vrn::TestSupport;
using namespace std::chrono_literals;

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The stand-in's source with the game's tables in their own document. The stand-in tags its
// documents 1, 2, ... in name order, so "ZGame.json" comes last with a tag above 1: a player
// without campaign progress does not need it before start-up, one with progress does.
// The shipped documents lose the sections that the game's document holds, so each section
// comes from one document only.
fs::path makeSourceWithGameTables(const fs::path& dir)
{
    const fs::path source = makeSourceWithSaveInterval(dir, 1);
    const fs::path config = source / "resources" / "config";
    const fs::path tables = fs::path(KESTRIN_TESTS_DIR) / "game" / "core" / "fixtures" / "game-tables.json";
    const json game = json::parse(readFileText(tables));
    for (const auto& entry : fs::directory_iterator(config)) {
        if (entry.path().extension() != ".json") continue;
        json document = json::parse(readFileText(entry.path()));
        if (!document.is_object()) continue;
        bool changed = false;
        for (const auto& [name, section] : game.items()) changed |= document.erase(name) > 0;
        if (!changed) continue;
        if (document.empty())
            fs::remove(entry.path());
        else
            std::ofstream(entry.path(), std::ios::trunc) << document.dump();
    }
    fs::copy_file(tables, config / "ZGame.json");
    return source;
}

void clearLocalSave()
{
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    ASSERT_TRUE(cacheHome);
    fs::remove(fs::path(cacheHome) / "kestrin" / "filesCache" / "last_save");
}

struct StandinRun {
    TempDir dir;
    fs::path source;
    std::unique_ptr<StandinServer> server;

    StandinRun()
    {
        source = makeSourceWithGameTables(dir.path());
        setenv("KESTRIN_SOURCE_DIR", source.c_str(), 1);
        writeHostSettings();
        server = std::make_unique<StandinServer>();
        unsetenv("KESTRIN_SOURCE_DIR");
    }

    int saves() { return json::parse(server->state()).value("saveCount", 0); }
};

// With campaign progress every document is needed before start-up, the game's tables among
// them: the game object logs in, reads its tables, reaches INTERACTIVE and saves periodically.
TEST(GameObjectRunTest, ReachesInteractiveAndSavesWithEveryDocumentNeeded)
{
    StandinRun run;
    writeLocalSaveWithCampaignProgress();
    HostProcess host({"--headless", "--seconds", "45", "--server", run.server->baseUrl()},
                     run.dir.path() / "host.log");
    ASSERT_TRUE(host.waitForLog("INTERACTIVE", 20s)) << host.log();
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (run.saves() < 1 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(100ms);
    ASSERT_GE(run.saves(), 1) << host.log();
    host.signal(SIGTERM);
    ASSERT_EQ(host.wait(20s), 0) << host.log();
    EXPECT_EQ(host.log().find("Assertion failure"), std::string::npos) << host.log();
    // The salts come from the run's settings (the stand-in checks the requests with them) and
    // never reach the log.
    for (const char* salt : {StandinServer::kSaltPrefix, StandinServer::kSaltSuffix, StandinServer::kAliasSaltPrefix,
                             StandinServer::kAliasSaltSuffix})
        EXPECT_EQ(host.log().find(salt), std::string::npos) << salt;
    const json state = json::parse(run.server->state());
    const std::vector<std::string> calls = callsBesidesTracking(state.dump());
    ASSERT_FALSE(calls.empty()) << state.dump();
    EXPECT_EQ(calls.back(), "logout") << state.dump();
}

// Without campaign progress only documents tagged 0 or 1 come before start-up: the game's
// tables are not there when the configuration step runs, and start-up stops with its error.
TEST(GameObjectRunTest, ANewPlayerLoadsOnlyTheFirstTagBeforeStartUp)
{
    StandinRun run;
    clearLocalSave();
    HostProcess host({"--headless", "--seconds", "6", "--server", run.server->baseUrl()},
                     run.dir.path() / "host.log");
    host.wait(30s);
    EXPECT_NE(host.log().find("Map not found for key CharacterPosse"), std::string::npos) << host.log();
    EXPECT_EQ(host.log().find("INTERACTIVE"), std::string::npos) << host.log();
}

}  // namespace
