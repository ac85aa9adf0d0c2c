#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "common/JsonMap.h"
#include "core/AppConfig.h"
#include "core/ConfigurationSet.h"
#include "core/LocalNotification.h"
#include "core/ServicePlatform.h"
#include "support/LogCapture.h"

using Vrn::LocalNotification;
using Vrn::LocalNotificationManager;

namespace {

std::shared_ptr<LocalNotification> make(const std::string& id, int32_t delay, int32_t priority = 0, int32_t enabled = 1)
{
    auto n = std::make_shared<LocalNotification>();
    n->notificationId = id;
    n->delay = delay;
    n->priority = priority;
    n->enabled = enabled;
    return n;
}

// A game manager with a fixed candidate list.
class GameNotifications : public LocalNotificationManager {
public:
    List collectNotifications() override { return candidates; }
    List candidates;
};

class LocalNotificationTest : public ::testing::Test {
protected:
    LocalNotificationTest()
    {
        auto& platform = Vrn::ServicePlatform::registry();
        platform = {};
        platform.appConfig = [this] { return appConfig; };
        platform.getUserDefaultBool = [this](const std::string& key, bool def) {
            auto it = defaults.find(key);
            return it == defaults.end() ? def : it->second;
        };
        platform.scheduleLocalNotification = [this](const LocalNotification& n) {
            scheduled.push_back(n.notificationId + "@" + std::to_string(n.delay));
        };
        platform.cancelAllLocalNotifications = [this] { ++cancels; };
    }
    ~LocalNotificationTest() override
    {
        Vrn::ServicePlatform::registry() = {};
        Vrn::ConfigurationSet::getInstance().clear();
    }
    static std::vector<std::string> ids(const LocalNotificationManager::List& list)
    {
        std::vector<std::string> out;
        for (const auto& n : list) out.push_back(n->notificationId + "@" + std::to_string(n->delay));
        return out;
    }

    Vrn::JsonMap appConfig;
    std::map<std::string, bool> defaults;
    std::vector<std::string> scheduled;
    int cancels = 0;
    GameNotifications manager;
};

TEST_F(LocalNotificationTest, OneNotificationPerBucketCountedFromTheFirstEnabled)
{
    const LocalNotificationManager::List list = {make("off", 0, 9, 0), make("a", 10), make("b", 50), make("c", 70),
                                                 make("d", 130)};
    // Buckets {10, 50}, {70}, {130}; the disabled one is not the origin.
    EXPECT_EQ(ids(manager.selectFromBuckets(list)), (std::vector<std::string>{"a@10", "c@70", "d@130"}));

    Vrn::ServicePlatform::registry().appConfig = nullptr;  // the engine's application configuration
    Vrn::JsonMap platformConfig;
    platformConfig.setInt("bucketInterval", 30);
    Vrn::AppConfig::set(platformConfig);
    EXPECT_EQ(ids(manager.selectFromBuckets({make("a", 10), make("b", 50), make("c", 70)})),
              (std::vector<std::string>{"a@10", "b@50", "c@70"}));
    EXPECT_TRUE(manager.selectFromBuckets({}).empty());
    Vrn::AppConfig::set(Vrn::JsonMap());
}

TEST_F(LocalNotificationTest, HighestPriorityWinsAndTheSameIdMovesTheFiringTime)
{
    EXPECT_EQ(ids(manager.selectFromBuckets({make("p1", 0, 1), make("p3a", 5, 3), make("p3b", 9, 3)})),
              std::vector<std::string>{"p3a@5"});
    EXPECT_EQ(ids(manager.selectFromBuckets({make("same", 10), make("same", 40)})),
              std::vector<std::string>{"same@40"});
}

TEST_F(LocalNotificationTest, RescheduleSortsSelectsAndRespectsTheUserSetting)
{
    manager.candidates = {make("late", 500), make("soon", 20, 1), make("sooner", 5)};
    manager.rescheduleAll();
    EXPECT_EQ(scheduled, (std::vector<std::string>{"soon@20", "late@500"}));
    EXPECT_EQ(cancels, 0);  // nothing cancelled by rescheduling

    scheduled.clear();
    defaults["disable_notifications"] = true;
    manager.rescheduleAll();
    manager.scheduleMessage("MSG", "TITLE", 10);
    EXPECT_TRUE(scheduled.empty());
    manager.cancelAll(0);
    EXPECT_EQ(cancels, 1);
}

TEST_F(LocalNotificationTest, RecordsReadFromConfiguration)
{
    ServicesTest::LocalTexts texts(R"({"N_MSG":{"en_US":"Your lab is done"},"N_TITLE":{"en_US":"Campus"},
                                      "N_SHORT":{"en_US":"Lab done"}})");
    LocalNotification n;
    n.initFromJson(Vrn::JsonMap(R"({"notificationId":"lab","message":"N_MSG","title":"N_TITLE","priority":4,
                                    "action":"showFeaturedModal","param":"lab","soundFile":"ding.caf"})"));
    EXPECT_EQ(n.notificationId, "lab");
    EXPECT_EQ(n.message, "Your lab is done");
    EXPECT_EQ(n.title, "Campus");
    EXPECT_EQ(n.shortMessage, "Your lab is done");  // without its own, the message
    EXPECT_EQ(n.priority, 4);
    EXPECT_EQ(n.enabled, 0);  // without "enabled": disabled
    EXPECT_EQ(n.badgeNumber, 1);
    EXPECT_EQ(n.soundFile, "ding.caf");

    n.initFromJson(Vrn::JsonMap(R"({"shortMessage":"N_SHORT","enabled":1})"));
    EXPECT_EQ(n.notificationId, "lab");  // unchanged when absent
    EXPECT_EQ(n.message, "");
    EXPECT_EQ(n.shortMessage, "Lab done");
    EXPECT_EQ(n.enabled, 1);
    n.initFromJson(Vrn::JsonMap(R"({"enabled":false})"));
    EXPECT_EQ(n.enabled, 0);
    n.initFromJson(Vrn::JsonMap(R"({"enabled":true})"));
    EXPECT_EQ(n.enabled, 1);
}

TEST_F(LocalNotificationTest, ScheduledMessagesAndTheRequiredSection)
{
    ServicesTest::LocalTexts texts(R"({"MSG":{"en_US":"Come back"}})");
    std::string body;
    Vrn::ServicePlatform::registry().scheduleLocalNotification = [&](const LocalNotification& n) {
        body = n.message + "|" + std::to_string(n.delay) + "|" + std::to_string(n.enabled);
    };
    manager.scheduleMessage("MSG", "TITLE", 90.9);
    EXPECT_EQ(body, "Come back|90|0");

    Vrn::TestSupport::LogCapture log;
    Vrn::ConfigurationSet::getInstance().clear();
    EXPECT_THROW(manager.loadConfig(), std::runtime_error);
    Vrn::ConfigurationSet::getInstance().setSection("Notification", Vrn::JsonArray(R"([{"notificationId":"x"}])").node());
    manager.loadConfig();
    EXPECT_EQ(manager.config().getSize(), 1u);
}

}  // namespace
