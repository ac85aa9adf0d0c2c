#include <gtest/gtest.h>

#include <filesystem>

#include "FakeDefaults.h"
#include "LocalDataReader.h"
#include "Player.pb.h"
#include "TestGame.h"
#include "base/Director.h"
#include "common/Asio.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Error.h"
#include "common/Lifetime.h"
#include "common/Notif/NC.h"
#include "core/AppConfig.h"
#include "core/ConfigurationSet.h"
#include "core/EngineController.h"
#include "core/EngineNotes.h"
#include "core/EngineServices.h"
#include "core/FileCacheManager.h"
#include "core/RunInfo.h"
#include "core/SaveFlow.h"
#include "core/SaveManager.h"
#include "core/ServerApi.h"
#include "core/TimeNode.h"
#include "support/GLContext.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Vrn;
using namespace Vrn::TestSupport;

namespace {

class SaveGame : public TestGame {
public:
    int saveFailed = 0;
    int saveSucceeded = 0;
    bool keepLoading = false;
    std::vector<double> resumedAfter;
    std::string rewriteCall(const JsonArray& call) override { return "signed:" + call.getString(0); }
    void onSaveFailed() override { ++saveFailed; }
    void onSaveSucceeded() override { ++saveSucceeded; }
    bool keepLoadingOnResume() override { return keepLoading; }
    void onResumedAfter(double seconds) override { resumedAfter.push_back(seconds); }
};

struct Listener : Lifetime {};

std::string reply(const std::string& result)
{
    return R"({"response": [)" + result + "]}";
}

struct SaveFlowTest : ::testing::Test {
    GLContext gl;
    // The process cache registers its hooks once; before the defaults keep the registry.
    FileCacheManager& processCache = FileCacheManager::getInstance();
    FakeDefaults defaults;
    ManualClock clock{1'700'000'000};
    LogCapture log;
    TempDir dir;
    EngineServices saved = engineServices();
    std::shared_ptr<SaveGame> game = std::make_shared<SaveGame>();
    std::unique_ptr<FileCacheManager> cache;
    EngineController& engine = EngineController::getInstance();
    SaveFlow& flow = SaveFlow::getInstance();

    std::vector<JsonArray> sent;         // each request's calls
    std::vector<ServerReplyCallback> pending;
    ServerReply syncReply;
    std::vector<SavedGame> savedNotes;
    std::vector<double> shortSleeps;
    std::vector<double> passed;
    int confirmed = 0;
    int attempts = 0;
    int alerts = 0;
    int spinnersShown = 0;
    int spinnersRemoved = 0;
    Listener listener;

    void SetUp() override
    {
        std::filesystem::create_directories(dir.path() / "cache");
        TestSupport::localDataRoot() = dir.path();
        dir.write("EngineLocalData.json", "{}");
        dir.write("GameLocalData.json", "{}");
        Hooks::registry().readFile = TestSupport::readLocalData;
        JsonCache::registry().clear();
        LocalDataManager::getInstance().reload();
        cache = std::make_unique<FileCacheManager>((dir.path() / "bundle").string(), (dir.path() / "cache").string());
        SaveManager::getInstance().setFileCache(cache.get());
        engine.resetForTesting();
        RunInfo::testing::reset();
        TimeNode::resetIntervalsForTesting();
        Error::clearReentrancy();
        Error::setErrorHandler([](const std::string&, const std::string&) {});
        flow.install();
        auto& s = engineServices();
        s.writeCurrentPlayer = [](KestrinMessages::Player& message) {
            message.set_xp(77);
            return true;
        };
        s.sendServerCalls = [this](const JsonArray& calls, ServerReplyCallback onReply) {
            sent.push_back(calls);
            pending.push_back(std::move(onReply));
        };
        s.sendServerCallsSync = [this](const JsonArray& calls) {
            sent.push_back(calls);
            return syncReply;
        };
        s.loginCall = [] {
            JsonArray login;
            login.pushBack(std::string("login"));
            return login;
        };
        s.confirmPendingTransactions = [this] { ++confirmed; };
        s.addServerAttempt = [this] { ++attempts; };
        s.showAlert = [this](const std::string&, const std::string&, std::function<void()>, int) { ++alerts; };
        s.passCurrentPlayerTime = [this](double dt) { passed.push_back(dt); };
        s.showSpinner = [this]() -> std::function<void()> {
            ++spinnersShown;
            return [this] { ++spinnersRemoved; };
        };
        s.configFileNames = [] {
            JsonArray names;
            names.pushBack(std::string("Engine.json"));
            return names;
        };
        auto& nc = Notif::NC<Notif::Generic>::instance();
        nc.subscribe<SavedGame>(
            LifetimeCallback<void(const SavedGame&)>([this](Listener&, const SavedGame& n) { savedNotes.push_back(n); },
                                                     listener));
        nc.subscribe<ShortSleepNote>(LifetimeCallback<void(const ShortSleepNote&)>(
            [this](Listener&, const ShortSleepNote& n) { shortSleeps.push_back(n.secondsAway); }, listener));
        engine.start(game);
        game->calls.clear();
        engine.setPlayerLoaded(true);
    }
    void TearDown() override
    {
        Notif::NC<Notif::Generic>::instance().unsubscribe(&listener);
        // A pause of the engine holds the process's director; the reset below forgets only the engine's side.
        sg::Director::getInstance()->resumeDirector();
        engine.resetForTesting();
        engineServices() = saved;
        SaveManager::getInstance().setFileCache(nullptr);
        SaveManager::getInstance().clear();
        Error::setErrorHandler(nullptr);
        Error::clearReentrancy();
        Asio::clearUnlimitedDrain();
        Asio::resetMainThreadQueue();
        ConfigurationSet::getInstance().clear();
        AppConfig::set(JsonMap());
        RunInfo::testing::reset();
        JsonCache::registry().clear();
    }

    bool hasLastSave()
    {
        std::string text;
        return cache->readFile(text, "last_save");
    }
    void answer(const std::string& body, bool success = true, int status = 200)
    {
        ASSERT_FALSE(pending.empty());
        auto callback = pending.back();
        pending.pop_back();
        if (callback) callback(ServerReply{success, status, success ? body : std::string()});
    }
};

TEST_F(SaveFlowTest, RefusedWhileNotLoadedOrFilesAwaited)
{
    engine.setPlayerLoaded(false);
    EXPECT_FALSE(engine.saveGame(false, nullptr));
    engine.setPlayerLoaded(true);
    engine.neededFiles().insert("needed.png");
    EXPECT_FALSE(engine.saveGame(false, nullptr));
    engine.neededFiles().clear();
    engineServices().currentPlayerCanSave = [] { return false; };
    EXPECT_FALSE(engine.saveGame(false, nullptr));
    EXPECT_TRUE(sent.empty());
}

TEST_F(SaveFlowTest, SaveCarriesTheQueuedCallsInOrder)
{
    JsonArray first;
    first.pushBack(std::string("ackMessages"));
    first.pushBack(std::string("m1"));
    JsonArray second;
    second.pushBack(std::string("track"));
    flow.queueServerCall(first, true);
    flow.queueServerCall(second, false);
    ASSERT_TRUE(engine.saveGame(false, nullptr));
    ASSERT_EQ(sent.size(), 1u);
    const JsonArray& calls = sent[0];
    ASSERT_EQ(calls.getSize(), 3u);
    const JsonArray save = calls.getArray(0);
    EXPECT_EQ(save.getString(0), "saveV3");
    const SaveManager& saves = SaveManager::getInstance();
    EXPECT_EQ(save.getString(1), "p:" + saves.getSaveText());
    EXPECT_EQ(save.getString(2), "1.2.0");
    EXPECT_EQ(save.getString(4), saves.getSaveHash());
    EXPECT_EQ(calls.getArray(1).toJsonString(), R"(["ackMessages","m1","signed:ackMessages"])");
    EXPECT_EQ(calls.getArray(2).toJsonString(), R"(["track"])");
    EXPECT_EQ(flow.queuedCallCount(), 0u);
}

TEST_F(SaveFlowTest, ReplyKinds)
{
    struct Case {
        std::string body;
        bool delivered;
        bool success;
        bool throttled;
        int interval;  // expected save interval, 0 when unchanged
        int attempts;
        int alerts;
        bool lastSave;
    };
    const std::vector<Case> cases = {
        {reply(R"({"success": true})"), true, true, false, 0, 0, 0, true},
        {reply(R"({"success": false, "errmsg": "throttled", "save_interval": 120})"), true, false, true, 120, 0, 0, false},
        {reply(R"({"success": false, "errmsg": "throttled"})"), true, false, true, 90, 0, 0, false},
        {reply(R"({"success": false, "errmsg": "saveLocked"})"), true, false, false, 0, 0, 1, false},
        {reply(R"({"success": false, "errmsg": "db down"})"), true, false, false, 0, 1, 0, false},
        {reply("{}"), true, false, false, 0, 1, 0, false},
        {R"({"exception": "boom"})", true, false, false, 0, 0, 0, false},
        {"", false, false, false, 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        cache->removeFile("last_save");
        savedNotes.clear();
        attempts = alerts = 0;
        TimeNode::resetIntervalsForTesting();
        bool completed = false;
        bool completedWith = true;
        ASSERT_TRUE(engine.saveGame(false, [&](bool ok) { completed = true, completedWith = ok; }));
        answer(c.body, c.delivered, c.delivered ? 200 : 500);
        ASSERT_EQ(savedNotes.size(), 1u);
        EXPECT_EQ(savedNotes[0].success, c.success);
        EXPECT_EQ(savedNotes[0].throttled, c.throttled);
        if (c.interval) {
            EXPECT_EQ(TimeNode::saveInterval(), c.interval);
        }
        EXPECT_EQ(attempts, c.attempts);
        EXPECT_EQ(alerts, c.alerts);
        EXPECT_EQ(hasLastSave(), c.lastSave);
        EXPECT_TRUE(completed);
        EXPECT_EQ(completedWith, c.success);
    }
}

TEST_F(SaveFlowTest, AServerExceptionLeavesTheLastOutcome)
{
    engine.setLastSaveSucceeded(true);
    ASSERT_TRUE(engine.saveGame(false, nullptr));
    answer(R"({"exception": "boom"})");
    EXPECT_TRUE(engine.lastSaveSucceeded());
    EXPECT_FALSE(savedNotes.back().success);
}

TEST_F(SaveFlowTest, PauseSavesSynchronouslyWithLogout)
{
    syncReply = ServerReply{true, 200, reply(R"({"success": true}, [])")};
    engine.pause();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].getSize(), 2u);
    EXPECT_EQ(sent[0].getArray(0).getString(0), "saveV3");
    EXPECT_EQ(sent[0].getArray(1).getString(0), "logout");
    ASSERT_EQ(savedNotes.size(), 1u);
    EXPECT_TRUE(savedNotes[0].success);
    EXPECT_TRUE(engine.lastSaveSucceeded());
    EXPECT_TRUE(hasLastSave());
    EXPECT_EQ(confirmed, 1);

    engine.pause();  // already paused
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(SaveFlowTest, PauseSaveCountsOnlyAVerifiedSuccess)
{
    const std::vector<ServerReply> replies = {
        {false, 0, ""},                                     // no reply (time-out)
        {false, 500, reply(R"({"success": true})")},        // failed status
        {false, 200, reply(R"({"success": true})")},        // digest mismatch
        {true, 200, reply(R"({"success": false, "errmsg": "saveLocked"})")},
        {true, 200, R"({"exception": "boom", "response": [{"success": true}]})"},
        {true, 200, "not json"},
    };
    for (const ServerReply& r : replies) {
        SCOPED_TRACE(r.body);
        engine.resume();
        savedNotes.clear();
        engine.setLastSaveSucceeded(true);
        syncReply = r;
        engine.setPlayerLoaded(true);
        engine.pause();
        ASSERT_EQ(savedNotes.size(), 1u);
        EXPECT_FALSE(savedNotes[0].success);
        EXPECT_FALSE(engine.lastSaveSucceeded());
        EXPECT_FALSE(hasLastSave());
        EXPECT_EQ(confirmed, 0);
    }
}

TEST_F(SaveFlowTest, APauseSaveThatCannotBeSentStillPauses)
{
    engineServices().sendServerCallsSync = [](const JsonArray&) -> ServerReply {
        throw std::runtime_error("Failed to validate protobuf");
    };
    engine.setLastSaveSucceeded(true);
    EXPECT_NO_THROW(engine.pause());
    EXPECT_TRUE(engine.isPaused());
    ASSERT_EQ(savedNotes.size(), 1u);
    EXPECT_FALSE(savedNotes[0].success);
    EXPECT_FALSE(engine.lastSaveSucceeded());
    EXPECT_FALSE(hasLastSave());
}

TEST_F(SaveFlowTest, ShortAbsenceIsCaughtUp)
{
    syncReply = ServerReply{true, 200, reply(R"({"success": true})")};
    engine.pause();
    sent.clear();
    clock.advance(30);
    engine.resume();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].getArray(0).getString(0), "login");
    EXPECT_EQ(passed, std::vector<double>{30});
    EXPECT_EQ(shortSleeps, std::vector<double>{30});
    EXPECT_EQ(game->resumedAfter, std::vector<double>{30});
    EXPECT_TRUE(engine.isGameLoaded());
}

TEST_F(SaveFlowTest, RestartLimitIsTruncated)
{
    struct Case {
        const char* appConfig;
        int away;
        bool restarts;
    };
    for (const Case& c : {Case{"{}", 599, false}, Case{"{}", 600, true}, Case{R"({"minRestartTime": 600.9})", 600, true},
                          Case{R"({"minRestartTime": 600.9})", 599, false}}) {
        SCOPED_TRACE(std::string(c.appConfig) + " " + std::to_string(c.away));
        AppConfig::set(JsonMap(c.appConfig));
        engine.setPlayerLoaded(true);
        game->calls.clear();
        engine.pause();
        clock.advance(c.away);
        engine.resume();
        const bool connected = std::find(game->calls.begin(), game->calls.end(), "connect") != game->calls.end();
        EXPECT_EQ(connected, c.restarts);
        EXPECT_EQ(engine.isGameLoaded(), !c.restarts);
    }
}

TEST_F(SaveFlowTest, ResumeWhileLoadingRestartsUnlessTheGameKeepsLoading)
{
    engine.setPlayerLoaded(false);
    engine.pause();
    game->keepLoading = true;
    engine.resume();
    EXPECT_TRUE(game->calls.empty());
    engine.pause();
    game->keepLoading = false;
    engine.resume();
    EXPECT_EQ(game->calls.back(), "connect");
}

TEST_F(SaveFlowTest, LightReloadMergesThePatchAndAlwaysRemovesTheSpinner)
{
    AppConfig::set(JsonMap(R"({"allowLightLoad": true})"));
    syncReply = ServerReply{true, 200, reply(R"({"success": true})")};
    engine.pause();
    sent.clear();
    clock.advance(700);
    engine.resume();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].toJsonString(), R"([["shouldReloadConfig",["Engine.json"]],["getConfigPatch"]])");
    EXPECT_EQ(spinnersShown, 1);
    EXPECT_TRUE(flow.hasSpinner());
    answer(reply(R"(false, {"Patched": {"Value": {"a": 1}}, "Skipped": 3})"));
    EXPECT_EQ(spinnersRemoved, 1);
    EXPECT_FALSE(flow.hasSpinner());
    EXPECT_EQ(ConfigurationSet::getInstance().getMap("Value", true).getIntOr("a", 0), 1);

    // A failed reply removes the spinner as well and merges nothing.
    engine.pause();
    clock.advance(700);
    engine.resume();
    EXPECT_TRUE(flow.hasSpinner());
    answer("", false, 500);
    EXPECT_EQ(spinnersRemoved, 2);
    EXPECT_FALSE(flow.hasSpinner());
}

}  // namespace

namespace {

TEST_F(SaveFlowTest, ResetForgetsTheServerTimeAndConnectsAgain)
{
    ConfigurationSet::getInstance().addJson(JsonMap(R"({"Server": {"UtcTimeStamp": 1000}})"));
    engine.readServerTime();
    EXPECT_EQ(engine.getCurrentTime(), 1000);
    flow.reset();
    EXPECT_EQ(engine.getCurrentTime(), clock.now());
    EXPECT_FALSE(engine.isGameLoaded());
    EXPECT_TRUE(ConfigurationSet::getInstance().getMap("Server", true).getKeys().empty());
    ASSERT_FALSE(game->calls.empty());
    EXPECT_EQ(game->calls.back(), "connect");
}

TEST_F(SaveFlowTest, MemoryWarningDropsCachesAndIsAnnounced)
{
    struct Counter : Lifetime {
        int warnings = 0;
    } counter;
    Notif::NC<Notif::Generic>::instance().subscribe<MemoryWarning>(
        LifetimeCallback<void(const MemoryWarning&)>([](Counter& c, const MemoryWarning&) { ++c.warnings; }, counter));
    flow.onMemoryWarning();
    EXPECT_EQ(counter.warnings, 1);
    for (const char* line : {"low memory", "clearCaches B", "clearCaches B1", "clearCaches B2", "clearCaches C",
                             "clearCaches D", "clearCaches E"})
        EXPECT_TRUE(log.contains(line)) << line;
    Notif::NC<Notif::Generic>::instance().unsubscribe(&counter);
}

}  // namespace
