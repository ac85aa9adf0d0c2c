#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "core/QuickLaunchItem.h"
#include "linux/PlatformLaunchAction.h"
#include "linux/PlatformShortcuts.h"

using namespace Vrn;

namespace {

class ShortcutsTest : public ::testing::Test {
protected:
    ShortcutsTest()
    {
        auto& set = ConfigurationSet::getInstance();
        set.clear();
        set.setSection("QuickLaunchItem", JsonArray(R"([
            {"objectId":"play","icon":"Love","action":"showFeaturedModal","param":"spring"},
            {"objectId":"shop","icon":"shop.png","action":"showRegularCurrency","param":"{\"tab\":2}"},
            {"objectId":"plain","icon":"noSuchIcon"},
            {"objectId":"bare"}])").node());
        QuickLaunchItemManager::getInstance().loadConfig();
        PlatformUtils::setLaunchActionHandler([this](const std::string& action, const std::string& param) {
            delivered.emplace_back(action, param);
        });
    }
    ~ShortcutsTest() override
    {
        PlatformUtils::setLaunchActionHandler(nullptr);
        PlatformUtils::updateShortcutItems(false);
        ConfigurationSet::getInstance().clear();
    }
    std::vector<std::pair<std::string, std::string>> delivered;
};

TEST_F(ShortcutsTest, InstalledInOrderWithTheirIcons)
{
    PlatformUtils::updateShortcutItems(true);
    const auto& items = PlatformUtils::shortcutItems();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].type, "play");
    EXPECT_EQ(items[0].systemIconType, 12);
    EXPECT_EQ(items[0].templateImage, "");
    EXPECT_EQ(items[1].templateImage, "shop.png");
    EXPECT_EQ(items[1].systemIconType, -1);
    EXPECT_EQ(items[2].systemIconType, 0);  // an unknown name: "Compose"
    EXPECT_EQ(items[2].templateImage, "");
    EXPECT_EQ(items[3].systemIconType, -1);  // no icon
    EXPECT_EQ(PlatformUtils::systemShortcutIconType("Update"), 28);
    EXPECT_EQ(items[3].userInfo.at("action"), "");
    EXPECT_EQ(items[1].userInfo.at("param"), "{\"tab\":2}");

    PlatformUtils::updateShortcutItems(false);
    EXPECT_TRUE(PlatformUtils::shortcutItems().empty());
}

TEST_F(ShortcutsTest, APickHandsActionAndParamToTheEngine)
{
    PlatformUtils::updateShortcutItems(true);
    EXPECT_TRUE(PlatformUtils::pickShortcut("shop"));
    EXPECT_FALSE(PlatformUtils::pickShortcut("missing"));
    EXPECT_EQ(delivered, (std::vector<std::pair<std::string, std::string>>{{"showRegularCurrency", "{\"tab\":2}"}}));
}

}  // namespace
