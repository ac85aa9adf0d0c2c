#include <gtest/gtest.h>

#include "biz/BizIntEventTracker.h"
#include "common/Error.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/Localization/LocalDataManager.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

class BizIntEventTrackerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tracker().clear();
        tracker().setSender(nullptr);
    }
    void TearDown() override
    {
        tracker().clear();
        tracker().setSender(nullptr);
        Tracking::setTracker(nullptr);
    }
    static BizIntEventTracker& tracker() { return BizIntEventTracker::instance(); }
    TestSupport::LogCapture m_log;
};

TEST_F(BizIntEventTrackerTest, EventCarriesBaseFieldsNamesObjectQuantityAndTaxonomy)
{
    JsonMap extra1, extra2;
    extra1.setString("object", "overwritten");
    extra1.setString("first", "1");
    extra2.setString("second", "2");
    const std::string id = tracker().trackEvent("modal", "error", 3, Tracking::taxonomyFields("k", "p", "c", "o", "f", "g"),
                                                Tracking::nameFields({"a", "b"}), extra1, extra2);
    const std::string other = tracker().trackEvent("tap", "button", -1, JsonMap(), JsonMap(), JsonMap(), JsonMap());
    EXPECT_NE(id, other);
    EXPECT_EQ(id.size(), 36u);

    ASSERT_EQ(tracker().queued().getSize(), 2u);
    const JsonMap event = tracker().queued().getMap(0);
    EXPECT_EQ(event.getString("type"), "u");
    EXPECT_EQ(event.getString("guid"), id);
    EXPECT_EQ(event.getString("event_type"), "modal");
    EXPECT_EQ(event.getString("object"), "error");
    EXPECT_EQ(event.getIntOr("q", -1), 3);
    EXPECT_EQ(event.getString("name_1"), "a");
    EXPECT_EQ(event.getString("custom_5"), "");
    EXPECT_EQ(event.getString("phylum"), "p");
    EXPECT_EQ(event.getString("first"), "1");
    EXPECT_EQ(event.getString("second"), "2");
    EXPECT_EQ(tracker().queued().getMap(1).getType("q"), JsonValueType::Null);
}

TEST_F(BizIntEventTrackerTest, SendNowEmptiesTheQueueOnlyWhenAccepted)
{
    tracker().trackEvent("a", "", 0, JsonMap(), JsonMap(), JsonMap(), JsonMap());
    tracker().sendNow();  // no sender: kept
    EXPECT_EQ(tracker().queued().getSize(), 1u);

    bool accept = false;
    std::vector<std::size_t> batches;
    tracker().setSender([&](const JsonArray& events) {
        batches.push_back(events.getSize());
        tracker().trackEvent("during", "", 0, JsonMap(), JsonMap(), JsonMap(), JsonMap());
        return accept;
    });
    tracker().sendNow();
    ASSERT_EQ(tracker().queued().getSize(), 2u);  // the refused batch, then the event tracked meanwhile
    EXPECT_EQ(tracker().queued().getMap(0).getString("event_type"), "a");
    EXPECT_EQ(tracker().queued().getMap(1).getString("event_type"), "during");

    accept = true;
    tracker().sendNow();
    EXPECT_EQ(batches, (std::vector<std::size_t>{1, 2}));
    ASSERT_EQ(tracker().queued().getSize(), 1u);
    EXPECT_EQ(tracker().queued().getMap(0).getString("event_type"), "during");
}

bool noFiles(std::string& out, std::string_view name)
{
    out = "{}";
    return true;
}

TEST_F(BizIntEventTrackerTest, ErrorPathEventsReachTheQueue)
{
    const auto saved = Hooks::registry();
    Hooks::registry().readFile = noFiles;
    JsonCache::registry().clear();
    LocalDataManager::getInstance().reload();
    tracker().registerWithFoundation();

    Error::clearReentrancy();
    Error::showConnectError(404, "player", "Not found");
    Error::clearReentrancy();

    ASSERT_EQ(tracker().queued().getSize(), 1u);
    const JsonMap event = tracker().queued().getMap(0);
    EXPECT_EQ(event.getString("event_type"), "modal");
    EXPECT_EQ(event.getString("object"), "error");
    EXPECT_EQ(event.getType("q"), JsonValueType::Null);
    EXPECT_EQ(event.getString("phylum"), "ENGINE_CONNECT_ERROR_TITLE");
    EXPECT_EQ(event.getString("genus"), "Not found");
    EXPECT_EQ(event.getString("name_2"), "requestType");
    EXPECT_EQ(event.getString("custom_1"), "404");

    JsonCache::registry().clear();
    Hooks::registry() = saved;
}

}  // namespace
