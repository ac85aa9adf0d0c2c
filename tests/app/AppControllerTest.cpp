// The game's and the engine's application delegates in process: the background fetch on a
// stepped clock, the fetch counter, the one game object, launch by notification, notifications,
// shortcuts, the push token, opened links and the window's trips.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AppController.h"
#include "GameDeployment.h"
#include "PlatformUtils.h"
#include "ZOAppDelegate.h"
#include "ZODeployment.h"
#include "ZOGame.h"
#include "game/core/GameFixture.h"
#include "biz/BizIntEventTracker.h"
#include "core/EngineController.h"
#include "core/EngineServices.h"
#include "core/GameInterface.h"
#include "support/FileText.h"
#include "support/TempDir.h"

using namespace Vrn;
using namespace Vrn::Host;
using namespace Vrn::TestSupport;
namespace fs = std::filesystem;

namespace {

using Action = std::pair<std::string, std::string>;

// A clock the test steps, and the delayed calls it runs by hand when they fall due.
struct SteppedTime {
    int64_t now = 1'000'000'000;
    std::multimap<int64_t, std::function<void()>> delayed;  // by due time, in order of asking

    AppController::Clock clock()
    {
        return [this] { return now; };
    }
    AppController::Delayer delayer()
    {
        return [this](double seconds, std::function<void()> call) {
            delayed.emplace(now + static_cast<int64_t>(seconds * 1'000'000), std::move(call));
        };
    }
    // Moves the clock to the next delayed call and runs it.
    bool step()
    {
        if (delayed.empty()) return false;
        auto next = delayed.begin();
        now = next->first;
        std::function<void()> call = std::move(next->second);
        delayed.erase(next);
        call();
        return true;
    }
};

// The launch without views or a run loop, and the callbacks the platform reaches, in order;
// the content-pack checks are counted, not sent.
class RecordingController : public AppController {
public:
    RecordingController(bool headless, Clock clock, Delayer delayer)
        : AppController(headless, std::move(clock), std::move(delayer), [this](ZOGame& game) {
              checkedGames.push_back(&game);
          })
    {
    }

    bool createViews() override { return false; }
    void willResignActive() override { calls.push_back("resign"); }
    void didEnterBackground() override { calls.push_back("background"); }
    void willEnterForeground() override { calls.push_back("foreground"); }
    void didBecomeActive() override { calls.push_back("active"); }

    std::vector<std::string> calls;
    std::vector<std::string> links;
    std::vector<ZOGame*> checkedGames;

protected:
    bool facebookOpenUrl(const std::string& url, const std::string& source) override
    {
        links.push_back("facebook " + url + " " + source);
        return true;
    }
    bool googleHandleUrl(const std::string& url, const std::string& source) override
    {
        links.push_back("google " + url + " " + source);
        return true;
    }
};

class AppControllerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZODeployment::setSource(testDeployment); }

    void SetUp() override
    {
        EngineController::getInstance().setPendingNotificationAction("", "");
        fs::remove(AppController::fetchCounterPath());
    }

    Action pending() { return EngineController::getInstance().pendingAction(); }

    SteppedTime time;
};

// Runs first: a fetch before any launch makes the game object, and the launch then reuses it.
TEST_F(AppControllerTest, AFetchBeforeTheLaunchMakesTheOneGameObjectTheLaunchReuses)
{
    ASSERT_EQ(AppController::gameApplication(), nullptr);
    RecordingController controller(true, time.clock(), time.delayer());
    controller.performFetch(nullptr);
    ZOAppDelegate* made = AppController::gameApplication();
    ASSERT_NE(made, nullptr);
    GameInterface* game = &GameInterface::getInstance();
    EXPECT_EQ(game, &made->game());
    // The check ran on the game object the fetch made.
    EXPECT_EQ(controller.checkedGames, std::vector<ZOGame*>{&made->game()});

    EXPECT_TRUE(controller.didFinishLaunching({}));
    EXPECT_EQ(AppController::gameApplication(), made);
    EXPECT_EQ(&GameInterface::getInstance(), game);
    EXPECT_EQ(controller.supportedOrientationsForWindow(), 30);
    EXPECT_EQ(controller.supportedInterfaceOrientations(), 24);
}

TEST_F(AppControllerTest, AFetchCompletesOnceWithNewDataAfter25To26Seconds)
{
    RecordingController controller(true, time.clock(), time.delayer());
    const int64_t start = time.now;
    std::vector<std::pair<int, int64_t>> completions;
    controller.performFetch([&](int result) { completions.emplace_back(result, time.now - start); });
    EXPECT_EQ(controller.bgFetchStart(), start);
    while (time.step()) {
    }
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].first, 0);
    EXPECT_GE(completions[0].second, 25'000'000);
    EXPECT_LT(completions[0].second, 26'000'000);
    EXPECT_EQ(readFileText(AppController::fetchCounterPath()), "1\n");
}

// A second fetch while one runs moves the start: both end 25 seconds after the later one.
TEST_F(AppControllerTest, ASecondFetchMovesTheEndOfBoth)
{
    RecordingController controller(true, time.clock(), time.delayer());
    std::vector<int64_t> ends;
    controller.performFetch([&](int) { ends.push_back(time.now); });
    time.step();
    time.step();
    time.step();  // 3 s in
    const int64_t secondStart = time.now;
    controller.performFetch([&](int) { ends.push_back(time.now); });
    while (time.step()) {
    }
    ASSERT_EQ(ends.size(), 2u);
    for (const int64_t end : ends) {
        EXPECT_GE(end - secondStart, 25'000'000);
        EXPECT_LT(end - secondStart, 26'000'000);
    }
    EXPECT_EQ(readFileText(AppController::fetchCounterPath()), "2\n");
}

// The counter is replaced whole: never the tail of a longer number, and a file that does not
// hold a number counts from 0.
TEST_F(AppControllerTest, TheFetchCounterFile)
{
    TempDir dir;
    const fs::path path = dir.path() / "BACKGROUND_FETCH";
    const std::pair<std::string, std::string> cases[] = {
        {"41\n", "42\n"},
        {"9\n", "10\n"},
        {"5\n123456789012\n", "6\n"},
        {"not a number\n", "1\n"},
        {"", "1\n"},
    };
    for (const auto& [before, after] : cases) {
        std::ofstream(path, std::ios::trunc) << before;
        ASSERT_TRUE(AppController::countFetch(path)) << before;
        EXPECT_EQ(readFileText(path), after) << before;
    }
    fs::remove(path);
    ASSERT_TRUE(AppController::countFetch(path));
    EXPECT_EQ(readFileText(path), "1\n");
    ASSERT_TRUE(AppController::countFetch(path));
    EXPECT_EQ(readFileText(path), "2\n");

    // A folder in its place: the fetch is not counted, and nothing is lost.
    fs::remove(path);
    fs::create_directories(path);
    EXPECT_FALSE(AppController::countFetch(path));
    EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(AppControllerTest, AnUncountableFetchStillChecksAndCompletes)
{
    fs::create_directories(AppController::fetchCounterPath());
    RecordingController controller(true, time.clock(), time.delayer());
    int completions = 0;
    controller.performFetch([&](int) { ++completions; });
    while (time.step()) {
    }
    EXPECT_EQ(completions, 1);
    fs::remove_all(AppController::fetchCounterPath());
}

TEST_F(AppControllerTest, LaunchByNotification)
{
    RecordingController controller(true, time.clock(), time.delayer());
    // A local notification's action with its param (empty when absent) waits for start-up.
    controller.handleLaunchNotification({Payload{{"notificationID", "n7"}, {"action", "openShop"}}, std::nullopt});
    EXPECT_EQ(pending(), Action("openShop", ""));
    controller.handleLaunchNotification({Payload{{"action", "visit"}, {"param", "p1"}}, std::nullopt});
    EXPECT_EQ(pending(), Action("visit", "p1"));
    // An empty action stores nothing.
    EngineController::getInstance().setPendingNotificationAction("", "");
    controller.handleLaunchNotification({Payload{{"action", ""}, {"param", "p"}}, std::nullopt});
    EXPECT_EQ(pending().first, "");

    // A remote one is only tracked, with its type and custom values, even when it has an action.
    controller.handleLaunchNotification(
        {std::nullopt, Payload{{"notificationType", "dailyBonus"}, {"custom_2", "b"}, {"action", "openShop"}}});
    EXPECT_EQ(pending().first, "");
    const auto& events = BizIntEventTracker::instance().pendingEvents();
    ASSERT_FALSE(events.empty());
    const JsonMap& tracked = events.back();
    EXPECT_EQ(tracked.getString("event_type"), "launchedWithNotification");
    EXPECT_EQ(tracked.getString("object"), "dailyBonus");
    EXPECT_EQ(tracked.getString("custom_2"), "b");
    EXPECT_EQ(tracked.getString("custom_1"), "");
    EXPECT_EQ(tracked.getString("kingdom"), "modal");
    EXPECT_EQ(tracked.getString("phylum"), "Notifications");
    // A remote payload without a type is not tracked.
    const std::size_t count = events.size();
    controller.handleLaunchNotification({std::nullopt, Payload{{"custom_1", "x"}}});
    EXPECT_EQ(BizIntEventTracker::instance().pendingEvents().size(), count);
}

// While running, a local notification's action goes to the engine in every state (before
// start-up it waits); the support service's and remote ones never do; shortcuts go the same way.
TEST_F(AppControllerTest, NotificationsAndShortcutsWhileRunning)
{
    RecordingController controller(true, time.clock(), time.delayer());
    for (const ApplicationState state : {ApplicationState::Active, ApplicationState::Inactive, ApplicationState::Background}) {
        EngineController::getInstance().setPendingNotificationAction("", "");
        controller.didReceiveLocalNotification({{"action", "collect"}, {"param", "7"}}, state);
        EXPECT_EQ(pending(), Action("collect", "7"));
    }
    EngineController::getInstance().setPendingNotificationAction("", "");
    controller.didReceiveLocalNotification({{"origin", "helpshift"}, {"action", "collect"}}, ApplicationState::Inactive);
    controller.didReceiveRemoteNotification({{"action", "collect"}, {"notificationType", "t"}}, ApplicationState::Inactive);
    controller.didReceiveLocalNotification({{"param", "7"}}, ApplicationState::Active);
    EXPECT_EQ(pending().first, "");

    controller.performActionForShortcutItem({{"action", "openMap"}});
    EXPECT_EQ(pending(), Action("openMap", ""));
}

TEST_F(AppControllerTest, PushTokenIsStoredAndSentClean)
{
    std::vector<std::string> sent;
    auto saved = engineServices().sendDeviceToken;
    engineServices().sendDeviceToken = [&](const std::string& token) { sent.push_back(token); };
    RecordingController controller(true, time.clock(), time.delayer());
    controller.didRegisterForRemoteNotifications("<12ab 34CD>");
    engineServices().sendDeviceToken = saved;
    EXPECT_EQ(PlatformUtils::getUserDefaultString("push_token", ""), "12ab34CD");
    EXPECT_EQ(sent, std::vector<std::string>{"12ab34CD"});
}

TEST_F(AppControllerTest, OpenedLinksGoToTheirHandler)
{
    RecordingController controller(true, time.clock(), time.delayer());
    const std::string bundle = testDeployment().bundleIdentifier;
    EXPECT_TRUE(controller.openURL("fb" + bundle + "://x", "src"));
    EXPECT_TRUE(controller.openURL(bundle + ":/oauth", "src"));
    EXPECT_TRUE(controller.handleOpenURL("fb123://authorize"));
    EXPECT_EQ(controller.links, (std::vector<std::string>{"facebook fb" + bundle + "://x src",
                                                          "google " + bundle + ":/oauth src",
                                                          "facebook fb123://authorize "}));
    // Anything else is the engine's deep link: one without a valid checksum is refused.
    controller.links.clear();
    EXPECT_FALSE(controller.openURL("kestrin://gift?a=1#bad", "src"));
    EXPECT_FALSE(controller.handleOpenURL("kestrin://gift?a=1"));
    EXPECT_TRUE(controller.links.empty());
}

TEST_F(AppControllerTest, WindowTripsReachTheCallbacksInThePlatformsOrder)
{
    RecordingController controller(true, time.clock(), time.delayer());
    controller.enterBackground();
    controller.enterBackground();
    controller.returnToForeground();
    EXPECT_EQ(controller.calls, (std::vector<std::string>{"resign", "background", "foreground", "active"}));

    // Focus lost before the iconify: the trip resigns once.
    controller.calls.clear();
    controller.focusChanged(false);
    controller.focusChanged(false);
    controller.enterBackground();
    controller.focusChanged(true);  // ignored in the background
    controller.returnToForeground();
    controller.focusChanged(false);
    controller.focusChanged(true);
    EXPECT_EQ(controller.calls, (std::vector<std::string>{"resign", "background", "foreground", "active", "resign",
                                                          "active"}));
}

// The outside services' identifiers come from the run's settings file only; without one the
// service is off.
TEST(GameDeploymentTest, OutsideServiceIdentifiersAreRunSettings)
{
    PlatformSettings::Settings settings;
    settings.apiBaseUrl = "https://game.example/";
    settings.requestSaltPrefix = "p";
    EXPECT_EQ(gameDeployment(settings, nlohmann::json::object()).socialAppId, "");
    EXPECT_EQ(gameDeployment(settings, nlohmann::json{{"socialAppId", 5}}).socialAppId, "");
    const ZODeployment set = gameDeployment(settings, nlohmann::json{{"socialAppId", "1234567890"}});
    EXPECT_EQ(set.socialAppId, "1234567890");
    EXPECT_EQ(set.apiBaseUrl, "https://game.example/");
    EXPECT_EQ(set.requestSaltPrefix, "p");
}

TEST(EngineAppDelegateTest, OrientationsAndTokens)
{
    const std::pair<int, int> orientations[] = {{1, 1}, {2, 2}, {3, 4}, {4, 3}, {5, 0}, {6, 0}, {0, 0}};
    for (const auto& [device, interface] : orientations)
        EXPECT_EQ(EngineAppDelegate::interfaceOrientationFor(device), interface) << device;
    EXPECT_EQ(EngineAppDelegate::cleanPushToken("<0a1b 2c3d>"), "0a1b2c3d");
    EXPECT_EQ(EngineAppDelegate::getNotificationType({{"nid", "3"}, {"bid", "2"}}), "2");
    EXPECT_EQ(EngineAppDelegate::getNotificationType({{"action", "x"}}), "");
}

}  // namespace
