#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "core/LocalNotification.h"
#include "core/ServicePlatform.h"
#include "linux/PlatformLaunchAction.h"
#include "linux/PlatformLocalNotifications.h"
#include "linux/PlatformUtils.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using namespace Vrn;

namespace {

int64_t nowSeconds()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

class LocalNotificationsTest : public ::testing::Test {
protected:
    LocalNotificationsTest()
    {
        PlatformUtils::registerServicePlatform();
        PlatformUtils::cancelAllLocalNotifications();
        PlatformUtils::setLaunchActionHandler([this](const std::string& action, const std::string& param) {
            delivered.emplace_back(action, param);
        });
    }
    ~LocalNotificationsTest() override
    {
        PlatformUtils::setLaunchActionHandler(nullptr);
        PlatformUtils::cancelAllLocalNotifications();
        ServicePlatform::registry() = {};
    }
    static LocalNotification notification(const std::string& id, int32_t delay, const std::string& action)
    {
        LocalNotification n;
        n.notificationId = id;
        n.delay = delay;
        n.message = "body " + id;
        n.action = action;
        n.param = "p-" + id;
        n.enabled = 1;
        return n;
    }

    TestSupport::TempDir dir;
    TestSupport::ScopedEnv xdg{"XDG_CONFIG_HOME", dir.path().string()};
    std::vector<std::pair<std::string, std::string>> delivered;
};

TEST_F(LocalNotificationsTest, KeepsWhatTheEngineSchedulesAndFiresWhenDue)
{
    LocalNotificationManager manager;
    const int64_t before = nowSeconds();
    LocalNotification later = notification("later", 600, "showURL");
    later.soundFile = "bell.caf";
    later.badgeNumber = 3;
    manager.schedule(later);
    manager.schedule(notification("soon", 60, "addCoins"));

    const auto& list = PlatformUtils::scheduledLocalNotifications();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_GE(list[0].fireTime, before + 600);
    EXPECT_LE(list[0].fireTime, nowSeconds() + 600);
    EXPECT_EQ(list[0].alertBody, "body later");
    EXPECT_EQ(list[0].alertAction, "View");
    EXPECT_EQ(list[0].soundName, "bell.caf");
    EXPECT_EQ(list[0].badgeNumber, 3);
    EXPECT_EQ(list[0].userInfo.at("notificationID"), "later");
    EXPECT_EQ(list[1].soundName, PlatformUtils::kDefaultNotificationSound);

    EXPECT_EQ(PlatformUtils::fireDueLocalNotifications(before + 30), 0);
    EXPECT_EQ(PlatformUtils::fireDueLocalNotifications(nowSeconds() + 60), 1);
    EXPECT_EQ(delivered, (std::vector<std::pair<std::string, std::string>>{{"addCoins", "p-soon"}}));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].userInfo.at("notificationID"), "later");

    manager.cancelAll(0);
    EXPECT_TRUE(PlatformUtils::scheduledLocalNotifications().empty());
}

TEST_F(LocalNotificationsTest, TheUserSettingStopsScheduling)
{
    LocalNotificationManager manager;
    PlatformUtils::setUserDefaultBool("disable_notifications", true);
    manager.schedule(notification("x", 10, "a"));
    EXPECT_TRUE(PlatformUtils::scheduledLocalNotifications().empty());
    PlatformUtils::setUserDefaultBool("disable_notifications", false);
    manager.schedule(notification("x", 10, "a"));
    EXPECT_EQ(PlatformUtils::scheduledLocalNotifications().size(), 1u);
}

}  // namespace
