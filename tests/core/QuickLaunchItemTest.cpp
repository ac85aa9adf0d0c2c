#include <gtest/gtest.h>

#include <stdexcept>

#include "ServicesTestSupport.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "core/QuickLaunchItem.h"
#include "support/LogCapture.h"

namespace {

class QuickLaunchItemTest : public ::testing::Test {
protected:
    QuickLaunchItemTest() { set.clear(); }
    ~QuickLaunchItemTest() override { set.clear(); }
    void configure(const char* items)
    {
        set.clear();
        set.setSection("QuickLaunchItem", Vrn::JsonArray(items).node());
    }

    ServicesTest::LocalTexts texts{R"({"QL_PLAY":{"en_US":"Play now"},"QL_SUB":{"en_US":"Your campus"}})"};
    Vrn::ConfigurationSet& set = Vrn::ConfigurationSet::getInstance();
    Vrn::QuickLaunchItemManager& manager = Vrn::QuickLaunchItemManager::getInstance();
    Vrn::TestSupport::LogCapture log;
};

TEST_F(QuickLaunchItemTest, ItemsComeFromConfigurationInOrder)
{
    configure(R"([{"objectId":"play","title":"QL_PLAY","subtitle":"QL_SUB","icon":"play","action":"showURL",
                   "param":"https://example.org"},
                  "a string", 7,
                  {"objectId":"shop"}])");
    manager.loadConfig();
    ASSERT_EQ(manager.items().size(), 2u);
    const auto& first = manager.items()[0];
    EXPECT_EQ(first.objectId, "play");
    EXPECT_EQ(first.title, "Play now");
    EXPECT_EQ(first.subtitle, "Your campus");
    EXPECT_EQ(first.icon, "play");
    EXPECT_EQ(first.action, "showURL");
    EXPECT_EQ(first.param, "https://example.org");
    const auto& second = manager.items()[1];
    EXPECT_EQ(second.objectId, "shop");
    EXPECT_EQ(second.title, "");
    EXPECT_EQ(second.action, "");
    EXPECT_THROW(set.getArray("QuickLaunchItem", true), std::runtime_error);  // taken
}

TEST_F(QuickLaunchItemTest, EachLoadReplacesTheListAndAMissingSectionIsEmpty)
{
    configure(R"([{"objectId":"a"},{"objectId":"b"}])");
    manager.loadConfig();
    configure(R"([{"objectId":"c"}])");
    manager.loadConfig();
    ASSERT_EQ(manager.items().size(), 1u);
    EXPECT_EQ(manager.items()[0].objectId, "c");

    set.clear();
    log.clear();
    manager.loadConfig();
    EXPECT_TRUE(manager.items().empty());
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
