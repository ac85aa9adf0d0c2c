#include <gtest/gtest.h>

#include <filesystem>

#include "FakeDefaults.h"
#include "LocalDataReader.h"
#include "Player.pb.h"
#include "TestGame.h"
#include "common/Asio.h"
#include "common/Error.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/Localization/LocalDataManager.h"
#include "common/UrlTemplate.h"
#include "core/AppConfig.h"
#include "core/ConfigurationSet.h"
#include "core/EngineController.h"
#include "core/EngineServices.h"
#include "core/FileCacheManager.h"
#include "core/RunInfo.h"
#include "core/ServerClock.h"
#include "core/TimeNode.h"
#include "support/GLContext.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Vrn;
using namespace Vrn::TestSupport;

namespace {

class LoadGame : public TestGame {
public:
    std::vector<bool> upgrades;
    int areaBuilt = 0;
    std::vector<std::shared_ptr<Player>> shown;
    std::set<std::string> neededToAdd;
    std::set<std::string> secondaryToAdd;
    std::vector<double> resumedAfter;
    void forceUpgrade(bool required) override { upgrades.push_back(required); }
    void switchPlayArea(sg::Scene*, std::shared_ptr<Player> player) override
    {
        shown.push_back(player);
        ++areaBuilt;
        hasArea = true;
    }
    void addNeededAndWantedFiles(FileSet& needed, FileSet&) override { needed.insert(neededToAdd.begin(), neededToAdd.end()); }
    void addSecondaryNeededFiles(FileSet& files) override { files.insert(secondaryToAdd.begin(), secondaryToAdd.end()); }
    void onResumedAfter(double seconds) override { resumedAfter.push_back(seconds); }
};

struct EngineLoadTest : ::testing::Test {
    GLContext gl;
    // The process cache registers its hooks once; before the defaults keep the registry.
    FileCacheManager& processCache = FileCacheManager::getInstance();
    FakeDefaults defaults;
    ManualClock clock{5000};
    LogCapture log;
    TempDir dir;
    EngineServices saved = engineServices();
    UrlTemplate::ClientSources savedSources = UrlTemplate::clientSources();
    std::shared_ptr<LoadGame> game = std::make_shared<LoadGame>();
    EngineController& engine = EngineController::getInstance();
    std::vector<std::pair<std::set<std::string>, int>> requested;
    std::vector<double> passedAway;
    std::vector<std::pair<std::string, std::string>> errors;

    void SetUp() override
    {
        TestSupport::localDataRoot() = dir.path();
        dir.write("EngineLocalData.json", "{}");
        dir.write("GameLocalData.json", "{}");
        Hooks::registry().readFile = TestSupport::readLocalData;
        JsonCache::registry().clear();
        LocalDataManager::getInstance().reload();
        engine.resetForTesting();
        engine.resetLoadState();
        RunInfo::testing::reset();
        TimeNode::resetIntervalsForTesting();
        Error::clearReentrancy();
        Error::setErrorHandler([this](const std::string& t, const std::string& m) { errors.emplace_back(t, m); });
        UrlTemplate::clientSources().deviceInfo = [] {
            JsonMap device;
            device.setString("os_type", "linux");
            device.setString("software_version", "1.10.0");
            return device;
        };
        auto& s = engineServices();
        s.requestAssets = [this](const std::set<std::string>& names, int priority) { requested.emplace_back(names, priority); };
        s.passCurrentPlayerTimeAway = [this](double t) { passedAway.push_back(t); };
        game->hasArea = false;
        engine.start(game);
        game->calls.clear();
    }
    void TearDown() override
    {
        engine.resetForTesting();
        engine.resetLoadState();
        engineServices() = saved;
        UrlTemplate::clientSources() = savedSources;
        Error::setErrorHandler(nullptr);
        Error::clearReentrancy();
        Asio::clearUnlimitedDrain();
        Asio::resetMainThreadQueue();
        ConfigurationSet::getInstance().clear();
        AppConfig::set(JsonMap());
        RunInfo::testing::reset();
        JsonCache::registry().clear();
    }
    void configure(const char* json) { ConfigurationSet::getInstance().addJson(JsonMap(json)); }
    FileDownloadResult result(const std::string& name, int32_t error = 0, uint16_t status = 0)
    {
        FileDownloadResult r;
        r.assetId = r.fileName = name;
        r.url = "https://assets.example.invalid/" + name;
        r.error = error;
        r.httpStatus = status;
        r.message = "network";
        return r;
    }
    void loadGame(double away = 0)
    {
        KestrinMessages::Player message;
        engine.onGameLoaded(message, away, JsonMap(), JsonMap());
    }
};

TEST_F(EngineLoadTest, ServerTimeIsReadOncePerLoad)
{
    EXPECT_EQ(engine.getCurrentTime(), 5000);
    configure(R"({"Server": {"UtcTimeStamp": 1000}})");
    engine.readServerTime();
    clock.set(5030);
    EXPECT_EQ(engine.getCurrentTime(), 1030);
    clock.set(4990);
    EXPECT_EQ(engine.getCurrentTime(), 1000);
    ConfigurationSet::getInstance().clear();
    configure(R"({"Server": {"UtcTimeStamp": 9000}})");
    engine.readServerTime();
    EXPECT_EQ(engine.getCurrentTime(), 1000);
    EXPECT_TRUE(engine.hasServerTime());
}

TEST_F(EngineLoadTest, UpgradeEntries)
{
    struct Case {
        const char* upgrade;
        bool stops;
        std::vector<bool> calls;
    };
    const std::vector<Case> cases = {
        {R"([{"platform": "ios", "minimum-version": "9.0"}])", false, {}},
        {R"([{"platform": "linux", "minimum-version": "1.2.0"}])", false, {}},
        {R"([{"platform": "linux", "minimum-version": "1.11"}])", true, {true}},
        {R"([{"platform": "linux", "version": "2.0"}])", false, {}},
        {R"([{"platform": "linux", "version": "2.0", "show": true}])", false, {false}},
        {R"([{"platform": "linux", "minimum-version": "9", "shouldUpgradePredicate": "true"}])", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upgrade);
        ConfigurationSet::getInstance().clear();
        configure((std::string(R"({"Upgrade": )") + c.upgrade + "}").c_str());
        game->upgrades.clear();
        EXPECT_EQ(engine.checkForceUpgrade(), c.stops);
        EXPECT_EQ(game->upgrades, c.calls);
    }
}

TEST_F(EngineLoadTest, GameLoadPassesTheStartUpTimeOnce)
{
    clock.advance(12);
    loadGame(100);
    EXPECT_TRUE(engine.isGameLoaded());
    EXPECT_EQ(passedAway, std::vector<double>{112});
    EXPECT_EQ(game->resumedAfter, std::vector<double>{112});
    loadGame(100);  // once per load
    EXPECT_EQ(passedAway.size(), 1u);
}

TEST_F(EngineLoadTest, GameLayerWaitsForThePlayerAndEveryNeededFile)
{
    game->neededToAdd = {"a.png", "b.png"};
    game->secondaryToAdd = {"c.png"};
    configure(R"({"FileDownloadConfig": {"Needed": {"g": ["d.png", 5]}, "Wanted": {"w": ["w.png"]}}})");
    engine.configReady();
    ASSERT_EQ(requested.size(), 2u);
    EXPECT_EQ(requested[0], (std::pair<std::set<std::string>, int>{{"w.png"}, 3}));
    EXPECT_EQ(requested[1], (std::pair<std::set<std::string>, int>{{"a.png", "b.png", "d.png"}, 6}));

    engine.onFileDownloaded(result("a.png"));
    engine.onFileDownloaded(result("b.png"));
    loadGame();
    Asio::drainMainThreadQueue();  // the game's custom step tries start-up completion
    EXPECT_EQ(game->areaBuilt, 0);
    engine.onFileDownloaded(result("d.png"));
    // The secondary files come next.
    ASSERT_EQ(requested.size(), 3u);
    EXPECT_EQ(requested[2], (std::pair<std::set<std::string>, int>{{"c.png"}, 6}));
    EXPECT_EQ(game->areaBuilt, 0);
    engine.onFileDownloaded(result("c.png"));
    EXPECT_EQ(game->areaBuilt, 1);
    EXPECT_TRUE(engine.isStartupComplete());
    EXPECT_TRUE(errors.empty());
}

TEST_F(EngineLoadTest, FailedNeededDownloadsStopTheLoad)
{
    struct Case {
        std::vector<FileDownloadResult> results;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{result("a.png", 4, 404), result("b.png", 4, 403), result("c.png", 5)},
         "ENGINE_MISSING_FILE_TITLE - a.png - 404 b.png - 403 "},
        {{result("a.png", 4, 500)}, "ENGINE_DOWNLOAD_ERROR - HTTP: 500 "},
    };
    for (const Case& c : cases) {
        engine.resetLoadState();
        game->neededToAdd.clear();
        for (const auto& r : c.results) game->neededToAdd.insert(r.assetId);
        engine.configReady();
        for (std::size_t i = 0; i + 1 < c.results.size(); ++i) engine.onFileDownloaded(c.results[i]);
        try {
            engine.onFileDownloaded(c.results.back());
            FAIL() << "no failure";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST_F(EngineLoadTest, VisitingAFriendAndComingBack)
{
    EXPECT_THROW(engine.showRemotePlayer(nullptr), std::runtime_error);  // no player at all
    std::vector<std::shared_ptr<Player>> visited;
    engineServices().setVisitedPlayer = [&](std::shared_ptr<Player> p) { visited.push_back(p); };
    const auto friendPlayer = std::static_pointer_cast<Player>(std::shared_ptr<void>(std::make_shared<int>(1)));
    engine.showRemotePlayer(friendPlayer);
    EXPECT_EQ(engine.visitedPlayer(), friendPlayer);
    ASSERT_FALSE(game->shown.empty());
    EXPECT_EQ(game->shown.back(), friendPlayer);
    EXPECT_THROW(engine.showRemotePlayer(nullptr), std::runtime_error);  // the own player does not exist
    EXPECT_EQ(engine.visitedPlayer(), nullptr);
    EXPECT_EQ(visited.back(), nullptr);
}

}  // namespace
