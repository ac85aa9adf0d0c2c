// The real game over the shipped default content: a fresh player logs in to the stand-in serving
// the built set, gets the new player's save, reads every table and reaches INTERACTIVE without a
// content error.

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "HostHome.h"
#include "HostProcess.h"
#include "Player.pb.h"
#include "Torvik.pb.h"
#include "common/Base64.h"
#include "common/StringUtils.h"
#include "support/StandinServer.h"
#include "support/TempDir.h"

using namespace Vrn::TestSupport;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The game player the stand-in holds as its last save.
KestrinMessages::Player storedPlayer(StandinServer& server)
{
    std::string text = nlohmann::json::parse(server.state())["lastSave"];
    if (text.rfind("p:", 0) == 0) text.erase(0, 2);
    KestrinMessages::Player player;
    EXPECT_TRUE(player.ParseFromString(Vrn::StringUtils::decompress(Vrn::base64Decode(text), false)));
    return player;
}

// What of a saved campus must survive a load: its play space, unlocked districts, placeables and
// actors by id (placeables also by place; actors may wander).
std::vector<std::string> campusShape(const KestrinMessages::Campus& campus)
{
    std::vector<std::string> out{"map " + campus.map_id()};
    for (const std::string& id : campus.unlocked_district_ids()) out.push_back("district " + id);
    const auto entities = [&out](const char* kind, const auto& records, bool withPlace) {
        for (const KestrinMessages::Entity& record : records) {
            std::string line = std::string(kind) + " " + record.id();
            if (withPlace && record.HasExtension(KestrinMessages::tiled_entity)) {
                const auto& at = record.GetExtension(KestrinMessages::tiled_entity).position();
                line += " @" + std::to_string(at.x()) + "," + std::to_string(at.y());
            }
            out.push_back(line);
        }
    };
    entities("placeable", campus.placeables(), true);
    entities("actor", campus.actors(), false);
    return out;
}

TEST(DefaultContentRunTest, AFreshPlayerReachesInteractiveOverTheBuiltSet)
{
    TempDir dir;
    writeHostSettings();
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    ASSERT_TRUE(cacheHome);
    // A fresh install: nothing cached from the other runs of this binary (their documents have
    // the same names and other contents).
    fs::remove_all(fs::path(cacheHome) / "kestrin" / "filesCache");
    StandinOptions options;
    options.contentDir = KESTRIN_CONTENT_DIR;
    StandinServer server(options);

    HostProcess host({"--headless", "--seconds", "8", "--server", server.baseUrl()},
                     dir.path() / "host.log");
    ASSERT_TRUE(host.waitForLog("INTERACTIVE", 30s)) << host.log();
    host.signal(SIGTERM);
    ASSERT_EQ(host.wait(20s), 0) << host.log();
    EXPECT_EQ(host.log().find("Assertion failure"), std::string::npos) << host.log();
    // The shipped bundle holds all the road asks for: no content error, no stand-in image, no
    // missing token.
    for (const char* fault : {"CLog:", "BadImage", "not found in LocalData"})
        EXPECT_EQ(host.log().find(fault), std::string::npos) << fault << "\n" << host.log();
    const auto calls = nlohmann::json::parse(server.state())["calls"];
    EXPECT_NE(std::find(calls.begin(), calls.end(), "configFilesV2"), calls.end()) << calls.dump();
}

// The fresh player's save goes out as the game player, comes back from the stand-in on the next
// start and goes out again with one more load.
TEST(DefaultContentRunTest, TheGamePlayerRoundTripsThroughTheStandin)
{
    TempDir dir;
    writeHostSettings();
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    ASSERT_TRUE(cacheHome);
    const fs::path localSave = fs::path(cacheHome) / "kestrin" / "filesCache" / "last_save";
    fs::remove_all(localSave.parent_path());
    StandinOptions options;
    options.contentDir = KESTRIN_CONTENT_DIR;
    StandinServer server(options);

    KestrinMessages::Campus firstCampus;
    for (int run = 1; run <= 2; ++run) {
        // The second start reads the stand-in's copy, not the local one.
        fs::remove(localSave);
        HostProcess host({"--headless", "--seconds", "8", "--server", server.baseUrl()},
                         dir.path() / ("host" + std::to_string(run) + ".log"));
        ASSERT_TRUE(host.waitForLog("INTERACTIVE", 30s)) << host.log();
        host.signal(SIGTERM);
        ASSERT_EQ(host.wait(20s), 0) << host.log();
        EXPECT_EQ(host.log().find("Assertion failure"), std::string::npos) << host.log();

        const KestrinMessages::Player saved = storedPlayer(server);
        ASSERT_TRUE(saved.HasExtension(KestrinMessages::zo_player)) << run;
        const KestrinMessages::ZOPlayer& game = saved.GetExtension(KestrinMessages::zo_player);
        EXPECT_EQ(game.campuses_size(), 1);
        EXPECT_EQ(game.campuses(0).actors_size(), 1);
        EXPECT_EQ(game.load_count(), run);
        EXPECT_TRUE(game.tutorial_progress().completed_groups_size() > 0);
        if (game.campuses_size() != 1) continue;

        // The campus the second start loaded from the stand-in goes out as it came in.
        const KestrinMessages::Campus& campus = game.campuses(0);
        if (run == 1) {
            firstCampus = campus;
            EXPECT_GT(campus.unlocked_district_ids_size(), 0);
            continue;
        }
        EXPECT_EQ(campusShape(campus), campusShape(firstCampus));
    }
}

}  // namespace
