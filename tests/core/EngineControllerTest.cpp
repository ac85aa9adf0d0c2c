#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "FakeDefaults.h"
#include "LocalDataReader.h"
#include "TestGame.h"
#include "2d/Camera.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "common/Asio.h"
#include "common/Error.h"
#include "common/Notif/NC.h"
#include "common/StringUtils.h"
#include "common/Tracking.h"
#include "core/AppConfig.h"
#include "core/AppDelegate.h"
#include "platform/linux/GLView.h"
#include "renderer/Renderer.h"
#include "core/ConfigurationSet.h"
#include "core/EngineController.h"
#include "core/EngineServices.h"
#include "core/RunInfo.h"
#include "core/ScaledScene.h"
#include "core/TimeNode.h"
#include "support/GLContext.h"
#include "common/JsonCache.h"
#include "common/Localization/LocalDataManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Vrn;
using namespace Vrn::TestSupport;

namespace {

struct FakeTracker : Tracking::EventTracker {
    std::vector<std::pair<std::string, JsonMap>> events;
    std::string trackEvent(const std::string& name, const std::string&, int, const JsonMap&, const JsonMap&,
                           const JsonMap& extra1, const JsonMap&) override
    {
        events.emplace_back(name, extra1);
        return name;
    }
    void sendNow() override { ++sent; }
    int sent = 0;
};

// The engine with its higher layers replaced by recorders.
struct EngineFixture : ::testing::Test {
    GLContext gl;
    FakeDefaults defaults;
    TempDir dataDir;
    ManualClock clock{1'700'000'000};
    LogCapture log;
    EngineServices saved = engineServices();
    FakeTracker tracker;
    std::shared_ptr<TestGame> game = std::make_shared<TestGame>();
    std::vector<std::string> webViews;
    std::function<void()> webViewClosed;
    std::vector<std::pair<std::string, std::string>> errors;
    std::vector<double> passed;
    int saves = 0;

    EngineController& engine = EngineController::getInstance();

    void SetUp() override
    {
        TestSupport::localDataRoot() = dataDir.path();
        dataDir.write("EngineLocalData.json", R"({"ENGINE_CONNECTING": {"en_US": "Connecting"}})");
        dataDir.write("GameLocalData.json", "{}");
        Hooks::registry().readFile = TestSupport::readLocalData;
        JsonCache::registry().clear();
        LocalDataManager::getInstance().reload();
        engine.resetForTesting();
        RunInfo::testing::reset();
        TimeNode::resetIntervalsForTesting();
        Error::clearReentrancy();
        Error::setErrorHandler([this](const std::string& t, const std::string& m) { errors.emplace_back(t, m); });
        Tracking::setTracker(&tracker);
        auto& s = engineServices();
        s.showWebView = [this](const std::string& url) { webViews.push_back(url); };
        s.setWebViewClosedCallback = [this](std::function<void()> cb) { webViewClosed = std::move(cb); };
        s.passCurrentPlayerTime = [this](double dt) { passed.push_back(dt); };
        s.saveGame = [this](bool, std::function<void(bool)>) { return ++saves, true; };
    }
    void TearDown() override
    {
        engine.resetForTesting();
        engineServices() = saved;
        Error::setErrorHandler(nullptr);
        Error::clearReentrancy();
        Tracking::setTracker(nullptr);
        Asio::clearUnlimitedDrain();
        Asio::resetMainThreadQueue();
        ConfigurationSet::getInstance().clear();
        AppConfig::set(JsonMap());
        RunInfo::testing::reset();
        JsonCache::registry().clear();
    }

    int failedRuns() const { return std::atoi(defaults.get("numFailedRuns").c_str()); }

    // The scheduler starts a new timer's clock at the frame after it was scheduled.
    void startClocks() { sg::Director::getInstance()->getScheduler()->tick(0.0f); }

    // Runs the scheduler as the director's frames would, in steps of dt.
    void runFrames(float seconds, float dt = 0.5f)
    {
        for (float t = 0; t < seconds - 1e-4f; t += dt) sg::Director::getInstance()->getScheduler()->tick(dt);
    }
};

using EngineControllerTest = EngineFixture;

}  // namespace

TEST_F(EngineControllerTest, StartSetsUpTheSceneAndTheTimeNode)
{
    engine.start(game);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(game->calls, (std::vector<std::string>{"onStart", "connect"}));
    ScaledScene* scene = engine.getScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(sg::Director::getInstance()->getNextScene(), scene);
    ASSERT_NE(engine.getTimeNode(), nullptr);
    EXPECT_EQ(engine.getTimeNode()->getParentNode(), scene);
    EXPECT_EQ(engine.getTimeNode()->getLocalOrder(), -1);
    EXPECT_DOUBLE_EQ(sg::Director::getInstance()->getFrameInterval(), 1.0 / 30.0);
    EXPECT_EQ(engine.startTime(), clock.now());
    EXPECT_EQ(failedRuns(), 1);
}

TEST_F(EngineControllerTest, FrameRateLimitFromTheDeviceProfile)
{
    engineServices().limitFrameRate = [] { return true; };
    engine.setupDirector();
    EXPECT_DOUBLE_EQ(sg::Director::getInstance()->getFrameInterval(), 0.05);
    engineServices().limitFrameRate = nullptr;
    engine.setupDirector();
    EXPECT_DOUBLE_EQ(sg::Director::getInstance()->getFrameInterval(), 1.0 / 30.0);
}

TEST_F(EngineControllerTest, CrashLoopGuardCountsAndOpensTheHelpPage)
{
    for (int n : {0, 1, 2}) {
        defaults.set("numFailedRuns", std::to_string(n));
        EXPECT_FALSE(engine.checkFailedRuns());
        EXPECT_EQ(failedRuns(), n + 1);
    }
    EXPECT_TRUE(webViews.empty());

    engine.start(game);  // the fourth start after three that died
    game->calls.clear();
    ASSERT_EQ(webViews.size(), 1u);
    EXPECT_EQ(webViews[0], game->globals.helpUrl);
    EXPECT_EQ(failedRuns(), 0);
    ASSERT_FALSE(tracker.events.empty());
    EXPECT_EQ(tracker.events.back().first, "startupCrash");
    EXPECT_EQ(tracker.events.back().second.getIntOr("crashCount", -1), 3);
    EXPECT_EQ(engine.getScene(), nullptr);  // nothing started

    // Closing the page starts again, past the guard.
    ASSERT_TRUE(webViewClosed);
    auto closed = webViewClosed;
    closed();
    EXPECT_FALSE(webViewClosed);
    EXPECT_EQ(failedRuns(), 1);
    EXPECT_EQ(game->calls, (std::vector<std::string>{"onStart", "connect"}));

    defaults.set("numFailedRuns", "5");
    defaults.set("helpURL", "https://help.example.invalid/stored");
    EXPECT_TRUE(engine.checkFailedRuns());
    EXPECT_EQ(webViews.back(), "https://help.example.invalid/stored");
}

TEST_F(EngineControllerTest, StartErrorsShowTheStartModalAndClearTheCounter)
{
    game->throwOnStart = true;
    engine.start(game);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].first, "ENGINE_START_ERROR_TITLE");
    EXPECT_EQ(failedRuns(), 0);

    Error::clearReentrancy();
    engine.start(nullptr);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].second.find("You must specify a GameInterface"), std::string::npos);
}

TEST_F(EngineControllerTest, ConnectPostsTheFirstLoadingNotes)
{
    struct Listener : LoadingListener {
        std::vector<std::string> heard;
        void onLoadingBegin() override { heard.push_back("begin"); }
        void onLoadingProgressText(const std::string& t) override { heard.push_back("text:" + t); }
        void onLoadingProgressPercent(float p) override { heard.push_back("percent:" + std::to_string(p)); }
    } listener;
    engine.getLoadingDispatcher().subscribeListener(listener);
    bool paused = false;
    engineServices().setQueuePaused = [&](bool p) { paused = p; };
    engine.connect();
    ASSERT_EQ(listener.heard.size(), 3u);
    EXPECT_EQ(listener.heard[0], "begin");
    EXPECT_EQ(listener.heard[1], "text:Connecting");
    EXPECT_EQ(listener.heard[2], "percent:" + std::to_string(0.2f));
    EXPECT_TRUE(paused);
}

TEST_F(EngineControllerTest, TickDrainsAndPassesTimeOnlyOnceLoaded)
{
    int ran = 0;
    Asio::setUnlimitedDrain();
    for (int i = 0; i < 8; ++i) Asio::postToMainThread([&] { ++ran; });
    engine.tick(0.033f);
    EXPECT_EQ(ran, 8);
    EXPECT_TRUE(passed.empty());
    Asio::clearUnlimitedDrain();
    for (int i = 0; i < 8; ++i) Asio::postToMainThread([&] { ++ran; });
    engine.setPlayerLoaded(true);
    engine.tick(0.05f);
    EXPECT_EQ(ran, 13);  // at most five a frame after start-up
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>(passed[0]), 0.05f);
}

TEST_F(EngineControllerTest, TickErrorShowsOneModalAndStopsPassTime)
{
    engine.start(game);
    TimeNode* node = engine.getTimeNode();
    ASSERT_NE(node, nullptr);
    engine.getScene()->onEnterScene();
    engine.setPlayerLoaded(true);
    engineServices().stepDownloads = [] { throw std::runtime_error("download step broke"); };
    runFrames(0.1f, 0.05f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].first, "ENGINE_TIMENODE_PASSTIME_ERROR");
    EXPECT_EQ(errors[0].second, "download step broke");
    EXPECT_FALSE(engine.isGameLoaded());
    engineServices().stepDownloads = nullptr;
    passed.clear();
    runFrames(0.2f, 0.05f);
    EXPECT_TRUE(passed.empty());  // later frames tick without pass-time
    engine.getScene()->onExitScene();
}

TEST_F(EngineControllerTest, PeriodicTimersUseTheServerSection)
{
    engine.start(game);
    TimeNode* node = engine.getTimeNode();
    engine.getScene()->onEnterScene();
    node->startPeriodicTimers();
    startClocks();
    EXPECT_EQ(TimeNode::saveInterval(), 60);
    EXPECT_EQ(TimeNode::eventsInterval(), 30);
    EXPECT_EQ(TimeNode::gameEventsInterval(), 30);
    runFrames(30.0f);
    EXPECT_EQ(game->gameEventsSent, 1);
    EXPECT_EQ(tracker.sent, 1);
    EXPECT_EQ(saves, 0);
    runFrames(30.0f);
    EXPECT_EQ(saves, 1);

    // A refusing game makes no save; the timer keeps its period.
    game->allowPeriodicSave = false;
    runFrames(60.0f);
    EXPECT_EQ(saves, 1);
    game->allowPeriodicSave = true;

    // 0 means 60 (unchanged: the countdown goes on); 120 restarts it.
    node->setSaveInterval(0);
    EXPECT_EQ(TimeNode::saveInterval(), 60);
    node->setSaveInterval(120);
    startClocks();
    runFrames(119.0f);
    EXPECT_EQ(saves, 1);
    runFrames(1.0f);
    EXPECT_EQ(saves, 2);
    // A restart keeps the changed interval.
    node->startPeriodicTimers();
    EXPECT_EQ(TimeNode::saveInterval(), 120);
    engine.getScene()->onExitScene();
}

TEST_F(EngineControllerTest, ConfiguredSaveInterval)
{
    ConfigurationSet::getInstance().addJson(JsonMap(R"({"Server":{"PeriodicBackgroundSaveFrequency":45}})"));
    engine.start(game);
    engine.getScene()->onEnterScene();
    engine.getTimeNode()->startPeriodicTimers();
    startClocks();
    runFrames(44.5f);
    EXPECT_EQ(saves, 0);
    runFrames(0.5f);
    EXPECT_EQ(saves, 1);
    engine.getScene()->onExitScene();
}

TEST_F(EngineControllerTest, DeepLinks)
{
    engine.start(game);
    const auto link = [](const std::string& body) {
        return body + "#" + StringUtils::md5Hex("prefix" + body + "suffix");
    };
    EXPECT_FALSE(engine.handleOpenUrl("kestrin://gift?giftId=g1"));
    EXPECT_EQ(tracker.events.back().first, "launchedWithUri");
    EXPECT_EQ(tracker.events.back().second.getString("reason"), "checksum failed");
    EXPECT_FALSE(engine.handleOpenUrl("kestrin://gift?giftId=g1#0123"));

    // Before the load the payload waits; afterwards it goes to the game at once.
    EXPECT_TRUE(engine.handleOpenUrl(link("kestrin://gift?giftId=g1,,from=ann")));
    ASSERT_EQ(engine.pendingGifts().size(), 1u);
    EXPECT_EQ(engine.pendingGifts().front().getString("giftId"), "g1");
    EXPECT_EQ(engine.pendingGifts().front().getString("from"), "ann");
    EXPECT_TRUE(game->gifts.empty());

    engine.setPlayerLoaded(true);
    std::vector<std::string> claimed;
    engineServices().claimGift = [&](const std::string& id) { claimed.push_back(id); };
    EXPECT_TRUE(engine.handleOpenUrl(link("a=1,giftId=g2")));  // no "?": the whole body is the pairs
    ASSERT_EQ(game->gifts.size(), 1u);
    EXPECT_EQ(game->gifts[0].getString("a"), "1");
    EXPECT_EQ(claimed, std::vector<std::string>{"g2"});
    engine.handleGift(JsonMap(R"({"other":"x"})"));
    EXPECT_EQ(claimed.size(), 1u);
}

TEST_F(EngineControllerTest, NotificationActionsRunWhenSafeAndLoaded)
{
    ConfigurationSet::getInstance().addJson(JsonMap(R"({"SafeAction":[{"actionId":"openShop"}]})"));
    std::vector<std::string> performed;
    engineServices().performAction = [&](const std::string& a, const std::string& p) { performed.push_back(a + ":" + p); };
    engine.start(game);
    engine.performNotificationAction("openShop", "x");
    EXPECT_TRUE(performed.empty());
    EXPECT_EQ(engine.pendingAction(), std::make_pair(std::string("openShop"), std::string("x")));
    engine.setPlayerLoaded(true);
    engine.performNotificationAction("openShop", "y");
    engine.performNotificationAction("notListed", "z");
    EXPECT_EQ(performed, std::vector<std::string>{"openShop:y"});
}

TEST_F(EngineControllerTest, DeviceFullWarningOncePerProcess)
{
    int alerts = 0;
    engineServices().showAlert = [&](const std::string&, const std::string&, std::function<void()>, int) { ++alerts; };
    engineServices().freeDiskSpace = [] { return int64_t(1000); };
    engine.setPlayerLoaded(true);
    engine.checkDeviceFull();
    EXPECT_EQ(alerts, 0);  // no threshold configured

    engine.resetForTesting();
    engine.setPlayerLoaded(true);
    AppConfig::set(JsonMap(R"({"minRequiredBytes":5000})"));
    engine.checkDeviceFull();
    engine.checkDeviceFull();
    EXPECT_EQ(alerts, 1);
}

TEST_F(EngineControllerTest, ScaledSceneInterfaceCamera)
{
    sg::Director* director = sg::Director::getInstance();
    const sg::Size before = director->getWindowSize();
    director->setWindowSize(sg::Size(1024, 768));
    ScaledScene* scene = ScaledScene::create();
    ASSERT_NE(scene, nullptr);
    sg::Camera* camera = scene->getInterfaceCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->getCameraFlag(), ScaledScene::kInterfaceCameraFlag);
    const sg::Vec3 p = camera->getPosition3D();
    EXPECT_FLOAT_EQ(p.x, 512.0f);
    EXPECT_FLOAT_EQ(p.y, 384.0f);
    EXPECT_NEAR(p.z, 2916.76f, 0.01f);

    auto* child = sg::Node::make();
    child->setPositionFromVec2(sg::Vec2(12, 34));
    scene->attachChildWithTag(child, 3, 7);
    EXPECT_FLOAT_EQ(child->getPositionRef().x, 12.0f);
    EXPECT_FLOAT_EQ(child->getPositionRef().y, 34.0f);
    director->setWindowSize(before);
}

namespace {
struct TestAppDelegate : AppDelegate {
    explicit TestAppDelegate(std::shared_ptr<GameInterface> game) { m_game = std::move(game); }
};
}  // namespace

TEST_F(EngineControllerTest, AppDelegateStartsTheEngineWithTheGame)
{
    {
        TestAppDelegate none(nullptr);
        try {
            none.applicationDidFinishLaunching();
            ADD_FAILURE() << "started without a game";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Game interface has not been created! You should be doing this in the ctor!");
        }
    }
    TestAppDelegate app(game);
    const sg::ContextAttributes before = sg::GLView::getContextAttributes();
    app.prepareContextAttributes();
    const sg::ContextAttributes& attrs = sg::GLView::getContextAttributes();
    EXPECT_EQ((std::vector<int>{attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits, attrs.depthBits,
                                attrs.stencilBits}),
              (std::vector<int>{5, 6, 5, 0, 16, 8}));
    sg::GLView::setContextAttributes(before);
    EXPECT_TRUE(app.onLaunchFinished());
    EXPECT_EQ(game->calls, (std::vector<std::string>{"onStart", "connect"}));
    EXPECT_EQ(failedRuns(), 1);
    // Going to the background counts as a start that got far enough.
    app.onEnterBackground();
    EXPECT_EQ(failedRuns(), 0);
    EXPECT_TRUE(engine.isPaused());
    app.onEnterForeground();
    EXPECT_FALSE(engine.isPaused());
}

namespace {
// Records, at each visit, which camera is drawing and whether depth testing is on.
struct Probe : sg::Node {
    std::vector<std::pair<sg::Camera*, bool>>* seen;
    sg::Renderer* renderer = nullptr;
    void visitNode(sg::Renderer* r, const sg::Mat4& t, uint32_t f) override
    {
        seen->emplace_back(sg::Camera::getVisitingCamera(), r->isDepthTestEnabled());
        sg::Node::visitNode(r, t, f);
    }
};

sg::Camera* addCamera(ScaledScene* scene, uint16_t flag)
{
    sg::Camera* camera = sg::Camera::make();
    camera->setCameraFlag(flag);
    scene->attachChildWithTag(camera, 0, 0);
    return camera;
}
}  // namespace

TEST_F(EngineControllerTest, ScaledScenePassOrder)
{
    sg::Renderer* renderer = sg::Director::getInstance()->getRenderer();
    std::vector<std::pair<sg::Camera*, bool>> seen;
    auto run = [&](ScaledScene* scene) {
        auto* probe = new Probe();
        probe->init();
        probe->autorelease();
        probe->seen = &seen;
        scene->attachChildWithTag(probe, 5, 0);
        scene->onEnterScene();
        seen.clear();
        scene->renderScene(renderer);
        scene->onExitScene();
    };

    // The interface camera alone besides the scene's own default one: default pass without
    // depth testing, then the interface pass with it.
    ScaledScene* plain = ScaledScene::create();
    plain->retain();
    run(plain);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first->getCameraFlag(), 1);
    EXPECT_FALSE(seen[0].second);
    EXPECT_EQ(seen[1].first, plain->getInterfaceCamera());
    EXPECT_TRUE(seen[1].second);
    EXPECT_EQ(sg::Camera::getVisitingCamera(), nullptr);
    plain->release();

    // 3D cameras first (each its own pass), only the later default camera, invisible ones
    // skipped; the last 3D camera stays the visiting camera.
    ScaledScene* scene = ScaledScene::create();
    scene->retain();
    sg::Camera* a = addCamera(scene, 2);
    sg::Camera* hidden = addCamera(scene, 8);
    hidden->setVisible(false);
    sg::Camera* b = addCamera(scene, 16);
    sg::Camera* laterDefault = addCamera(scene, 1);
    run(scene);
    std::vector<sg::Camera*> order;
    for (auto& s : seen) order.push_back(s.first);
    EXPECT_EQ(order, (std::vector<sg::Camera*>{a, b, laterDefault, scene->getInterfaceCamera()}));
    EXPECT_TRUE(seen[0].second);
    EXPECT_FALSE(seen[2].second);
    EXPECT_EQ(sg::Camera::getVisitingCamera(), b);
    sg::Camera::setVisitingCamera(nullptr);
    scene->release();
}
