#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "HookGame.h"
#include "ZOActions.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "core/EngineController.h"
#include "core/EngineServices.h"
#include "core/LocalNotification.h"
#include "core/QuickLaunchItem.h"
#include "linux/PlatformLocalNotifications.h"
#include "linux/PlatformShortcuts.h"
#include "support/GLContext.h"

using namespace Vrn;

namespace {

// Actions delivered by the platform's local notifications, performed through the game's registry.
class NotificationActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.resetForTesting();
        ActionPerformer::testing::clearActions();
        ConfigurationSet::getInstance().clear();
        ConfigurationSet::getInstance().addJson(JsonMap(R"({"SafeAction":[{"actionId":"openShop"},{"other":1}]})"));
        engineServices().performAction = [](const std::string& action, const std::string& param) {
            ActionPerformer::performAction(action, param);
        };
        ZOActions::mergeTable({{"openShop", record("openShop")}, {"notSafe", record("notSafe")}});
        engine.start(game);
    }
    void TearDown() override
    {
        PlatformUtils::cancelAllLocalNotifications();
        PlatformUtils::updateShortcutItems(false);
        engine.resetForTesting();
        engineServices() = saved;
        ConfigurationSet::getInstance().clear();
        ActionPerformer::testing::clearActions();
    }

    ActionPerformer::ActionFunction record(const std::string& name)
    {
        return [this, name](const std::string& argument) { ran.push_back(name + "(" + argument + ")"); };
    }
    // The user opens a notification carrying the action.
    void open(const std::string& action, const std::string& param)
    {
        LocalNotification notification;
        notification.notificationId = action;
        notification.action = action;
        notification.param = param;
        notification.enabled = 1;
        PlatformUtils::scheduleLocalNotification(notification);
        ASSERT_EQ(PlatformUtils::fireDueLocalNotifications(std::numeric_limits<int32_t>::max()), 1);
    }
    void completeStartUp()
    {
        game->playArea = true;
        engine.setPlayerLoaded(true);
        engine.onStartupComplete();
    }

    TestSupport::GLContext gl;
    EngineServices saved = engineServices();
    EngineController& engine = EngineController::getInstance();
    std::shared_ptr<ScriptTest::HookGame> game = std::make_shared<ScriptTest::HookGame>();
    std::vector<std::string> ran;
};

TEST_F(NotificationActionsTest, TheLastEarlyActionWaitsForStartUpAndOnlyListedNamesRun)
{
    open("notSafe", "early");
    open("openShop", "early");
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(engine.pendingAction(), std::make_pair(std::string("openShop"), std::string("early")));

    completeStartUp();
    EXPECT_EQ(ran, std::vector<std::string>{"openShop(early)"});
    EXPECT_EQ(engine.pendingAction().first, "");

    open("notSafe", "late");
    open("openShop", "late");
    open("unknown", "late");
    EXPECT_EQ(ran, (std::vector<std::string>{"openShop(early)", "openShop(late)"}));
}

TEST_F(NotificationActionsTest, AHeldActionMissingFromTheListIsDroppedAtStartUp)
{
    open("openShop", "early");
    open("notSafe", "early");  // replaces the held one
    completeStartUp();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(engine.pendingAction().first, "");
}

TEST_F(NotificationActionsTest, HomeScreenShortcutsFollowTheSameList)
{
    ConfigurationSet::getInstance().setSection("QuickLaunchItem", JsonArray(R"([
        {"objectId":"shop","action":"openShop","param":"s"},
        {"objectId":"other","action":"notSafe","param":"o"}])").node());
    QuickLaunchItemManager::getInstance().loadConfig();
    PlatformUtils::updateShortcutItems(true);

    EXPECT_TRUE(PlatformUtils::pickShortcut("shop"));
    EXPECT_TRUE(ran.empty());  // held until start-up completes
    completeStartUp();
    EXPECT_TRUE(PlatformUtils::pickShortcut("other"));
    EXPECT_TRUE(PlatformUtils::pickShortcut("shop"));
    EXPECT_EQ(ran, (std::vector<std::string>{"openShop(s)", "openShop(s)"}));
}

}  // namespace
