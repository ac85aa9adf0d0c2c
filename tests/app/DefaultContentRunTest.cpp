// The real game over the shipped default content: a fresh player logs in to the stand-in serving
// the built set, gets the new player's save, reads every table and reaches INTERACTIVE.

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "HostHome.h"
#include "HostProcess.h"
#include "support/StandinServer.h"
#include "support/TempDir.h"

using namespace Vrn::TestSupport;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

TEST(DefaultContentRunTest, AFreshPlayerReachesInteractiveOverTheBuiltSet)
{
    TempDir dir;
    writeHostSettings();
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    ASSERT_TRUE(cacheHome);
    fs::remove(fs::path(cacheHome) / "kestrin" / "filesCache" / "last_save");
    StandinOptions options;
    options.contentDir = KESTRIN_CONTENT_DIR;
    StandinServer server(options);

    HostProcess host({"--headless", "--seconds", "8", "--server", server.baseUrl()},
                     dir.path() / "host.log");
    ASSERT_TRUE(host.waitForLog("INTERACTIVE", 30s)) << host.log();
    host.signal(SIGTERM);
    ASSERT_EQ(host.wait(20s), 0) << host.log();
    EXPECT_EQ(host.log().find("Assertion failure"), std::string::npos) << host.log();
    const auto calls = nlohmann::json::parse(server.state())["calls"];
    EXPECT_NE(std::find(calls.begin(), calls.end(), "configFilesV2"), calls.end()) << calls.dump();
}

}  // namespace
