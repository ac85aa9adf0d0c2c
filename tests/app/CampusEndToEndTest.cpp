// The campus end to end: the program started as the README's run starts it (headless, against
// the stand-in on 127.0.0.1 serving the built set), driven between frames by a stepped clock and
// injected touches. A fresh player reaches the campus, the rent building's rent comes due, a tap
// collects it, the wallet grows and the HUD's label counts up to it; the next periodic save
// reaches the stand-in and the local "last_save"; a second start comes back with the same
// wallet, rent building and hero. No service entry is left empty without a reason.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <nlohmann/json.hpp>

#include "HostHome.h"
#include "common/StringUtils.h"
#include "HostProcess.h"
#include "core/ServiceEntryReport.h"
#include "support/ScopedEnv.h"
#include "support/StandinServer.h"
#include "support/TempDir.h"

using namespace Vrn::TestSupport;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The first "drive: campus ..." line of a log: wallet, rent building, its remaining time,
// placeables and hero sprites.
struct CampusReport {
    long long wallet = -1;
    std::string rent;
    double remaining = -1;
    int placeables = -1;
    int actors = -1;
};

bool readCampusReport(const std::string& log, CampusReport& out)
{
    static const std::regex line(R"(drive: campus wallet (-?\d+) rent (\S+) remaining (-?\d+) placeables (\d+) actors (\d+))");
    std::smatch match;
    if (!std::regex_search(log, match, line)) return false;
    out.wallet = std::stoll(match[1]);
    out.rent = match[2];
    out.remaining = std::stod(match[3]);
    out.placeables = std::stoi(match[4]);
    out.actors = std::stoi(match[5]);
    return true;
}

// The first campus frame read back: the colour where the rent building stands and the near-white
// (text) pixels of the HUD's soft-currency label.
struct FrameReadBack {
    int rent[3] = {-1, -1, -1};
    int labelWhite = -1;
    int labelPixels = -1;
};

bool readFrameReadBack(const std::string& log, FrameReadBack& out)
{
    static const std::regex rent(R"(drive: read-back rent (\d+),(\d+),(\d+) at)");
    static const std::regex label(R"(drive: read-back label white (\d+) of (\d+))");
    std::smatch match;
    if (!std::regex_search(log, match, rent)) return false;
    for (int i = 0; i < 3; ++i) out.rent[i] = std::stoi(match[i + 1]);
    if (!std::regex_search(log, match, label)) return false;
    out.labelWhite = std::stoi(match[1]);
    out.labelPixels = std::stoi(match[2]);
    return true;
}

// A generated image's two colours: its fill (the first bytes of the MD5 of its name) and the
// pattern drawn over it in the complement.
bool isColourOfImage(const int rgb[3], const std::string& image)
{
    const std::string hex = Vrn::StringUtils::md5Hex(image);
    auto near = [&](bool complement) {
        for (int i = 0; i < 3; ++i) {
            const int fill = std::stoi(hex.substr(i * 2, 2), nullptr, 16);
            if (std::abs(rgb[i] - (complement ? 255 - fill : fill)) > 8) return false;
        }
        return true;
    };
    return near(false) || near(true);
}

int saveCount(StandinServer& server)
{
    return nlohmann::json::parse(server.state()).value("saveCount", 0);
}

// The start-up's lines about service entries that nothing fills yet.
std::string unownedEmptyEntries(const std::string& log)
{
    std::string out;
    std::istringstream lines(log);
    for (std::string text; std::getline(lines, text);)
        if (text.find("Service entry still empty:") != std::string::npos && text.find(Vrn::kNothingFillsIt) != std::string::npos)
            out += text + "\n";
    return out;
}

TEST(CampusEndToEndTest, RentCollectedByATapIsSavedAndComesBackAfterARestart)
{
    TempDir dir;
    writeHostSettings();
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    ASSERT_TRUE(cacheHome);
    const fs::path cache = fs::path(cacheHome) / "kestrin" / "filesCache";
    fs::remove_all(cache);
    StandinOptions options;
    options.contentDir = KESTRIN_CONTENT_DIR;
    StandinServer server(options);
    ScopedEnv program("KESTRIN_HOST", std::string(KESTRIN_CAMPUS_DRIVER_PATH));
    const std::vector<std::string> args = {"--headless", "--seconds", "120", "--server", server.baseUrl()};

    CampusReport before;
    long long grown = -1;
    double remainingAtStop = -1;
    {
        ScopedEnv drive("KESTRIN_DRIVE", std::string("collect-rent"));
        HostProcess host(args, dir.path() / "first.log");
        ASSERT_TRUE(host.waitForLog("drive: campus", 40s)) << host.log();
        ASSERT_TRUE(readCampusReport(host.log(), before)) << host.log();
        EXPECT_NE(before.rent, "-") << "the campus has a rent building";
        EXPECT_GT(before.actors, 0) << "the hero is on the campus";
        EXPECT_EQ(unownedEmptyEntries(host.log()), "");
        // The campus is really drawn: the rent building shows its own texture where it stands,
        // and the HUD's currency label shows its text.
        FrameReadBack frame;
        ASSERT_TRUE(host.waitForLog("drive: read-back label", 10s)) << host.log();
        ASSERT_TRUE(readFrameReadBack(host.log(), frame)) << host.log();
        EXPECT_TRUE(isColourOfImage(frame.rent, "rent_cafe_lightmap.png"))
            << frame.rent[0] << "," << frame.rent[1] << "," << frame.rent[2];
        EXPECT_GT(frame.labelPixels, 0) << "the label is on the screen";
        EXPECT_GT(frame.labelWhite, 20) << "of " << frame.labelPixels;

        ASSERT_TRUE(host.waitForLog("drive: wallet grew", 30s)) << host.log();
        std::smatch match;
        const std::string log = host.log();
        ASSERT_TRUE(std::regex_search(log, match, std::regex(R"(drive: wallet grew (\d+) -> (\d+))")));
        EXPECT_EQ(std::stoll(match[1]), before.wallet);
        grown = std::stoll(match[2]);
        EXPECT_GT(grown, before.wallet);
        // Its doobers fly to the HUD, whose currency label counts up to the new balance.
        ASSERT_TRUE(host.waitForLog("drive: the HUD shows", 60s)) << host.log();
        const int savesAtTap = saveCount(server);
        const auto savedAt = fs::exists(cache / "last_save") ? fs::last_write_time(cache / "last_save")
                                                             : fs::file_time_type::min();

        // The next periodic save comes by the stepped clock: the stand-in takes it and the
        // local copy is written.
        ASSERT_TRUE(host.waitForLog("drive: stepped past the next save", 30s)) << host.log();
        std::smatch left;
        const std::string stepped = host.log();
        ASSERT_TRUE(std::regex_search(stepped, left, std::regex(R"(rent remaining (-?\d+))")));
        remainingAtStop = std::stod(left[1]);
        const auto deadline = std::chrono::steady_clock::now() + 15s;
        while (saveCount(server) <= savesAtTap && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(100ms);
        EXPECT_GT(saveCount(server), savesAtTap) << host.log();
        ASSERT_TRUE(fs::exists(cache / "last_save"));
        EXPECT_GT(fs::last_write_time(cache / "last_save"), savedAt);

        host.signal(SIGTERM);
        ASSERT_EQ(host.wait(20s), 0) << host.log();
        for (const char* fault : {"Assertion failure", "CLog:", "BadImage", "not found in LocalData", "drive: failed"})
            EXPECT_EQ(host.log().find(fault), std::string::npos) << fault << "\n" << host.log();
    }

    // The restart reads the stand-in's copy.
    fs::remove(cache / "last_save");
    HostProcess host(args, dir.path() / "second.log");
    ASSERT_TRUE(host.waitForLog("drive: campus", 40s)) << host.log();
    CampusReport after;
    ASSERT_TRUE(readCampusReport(host.log(), after)) << host.log();
    EXPECT_EQ(after.wallet, grown);
    EXPECT_EQ(after.rent, before.rent);
    // The rent timer goes on from where the first run left it (only time passes in between).
    EXPECT_GE(after.remaining, 0);
    EXPECT_LE(after.remaining, remainingAtStop);
    EXPECT_EQ(after.placeables, before.placeables);
    EXPECT_EQ(after.actors, before.actors);
    host.signal(SIGTERM);
    EXPECT_EQ(host.wait(20s), 0) << host.log();
}

}  // namespace
