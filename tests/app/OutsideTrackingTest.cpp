#include <gtest/gtest.h>

#include "AttributionPurchaseEvents.h"
#include "OutsideTracking.h"
#include "PlatformOutsideEvents.h"
#include "core/ConfigurationSet.h"

namespace Vrn {
namespace {

using PlatformUtils::OutsideEvent;
using Parameters = std::vector<std::pair<std::string, std::string>>;

class OutsideTrackingTest : public ::testing::Test {
protected:
    void SetUp() override { PlatformUtils::clearRecordedOutsideEvents(); }
    void TearDown() override
    {
        PlatformUtils::clearRecordedOutsideEvents();
        ConfigurationSet::getInstance().clear();
    }

    static void tokens(const char* json)
    {
        ConfigurationSet::getInstance().setSection("AdjustIAPEvents", JsonMap(json).node());
        AttributionPurchaseEvents::instance().load();
    }

    static std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (const OutsideEvent& e : PlatformUtils::recordedOutsideEvents()) out.push_back(e.service + ":" + e.name);
        return out;
    }
};

TEST_F(OutsideTrackingTest, AFinishedMainTutorialIsReportedToEachServiceInOrder)
{
    tokens(R"({"nux_main": {"eventId": "tok42"}})");
    Host::reportFinishedTutorial("nux_main", "p-17");
    EXPECT_EQ(names(), (std::vector<std::string>{"tracking:tutorial", "attribution:nux_main",
                                                 "facebook:fb_mobile_tutorial_completion", "attribution:tok42"}));
    const auto& events = PlatformUtils::recordedOutsideEvents();
    EXPECT_EQ(events[0].parameters, (Parameters{{"type", "user"}, {"user_id", "p-17"}}));
    EXPECT_EQ(events[2].parameters, (Parameters{{"fb_success", "49"}, {"fb_content_id", "nux_main"}}));
    EXPECT_EQ(events[3].parameters, (Parameters{{"player_id", "p-17"}}));
}

TEST_F(OutsideTrackingTest, AGroupWithoutATokenSendsNoTokenEvent)
{
    tokens(R"({"other": {"eventId": "tok1"}})");
    Host::reportFinishedTutorial("nux_alt", "p-1");
    EXPECT_EQ(names(), (std::vector<std::string>{"tracking:tutorial", "attribution:nux_alt",
                                                 "facebook:fb_mobile_tutorial_completion"}));
}

}  // namespace
}  // namespace Vrn
