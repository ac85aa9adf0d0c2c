#include <gtest/gtest.h>

#include "DeviceScope.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "core/DeviceConfig.h"
#include "core/ImageManager.h"

using namespace Vrn;

namespace {

std::string testModel()
{
    return "Phone1,1";
}

struct Profile {
    const char* name;
    const char* deviceConfig;  // the "DeviceConfig" section
    bool compressedTextures;
    bool lowMemory, lowColorAssets, lowResPlayspace, limitFrameRate;
    int maxAssetSize;
};

TEST(DeviceConfigTest, ProfilesFromTheConfiguration)
{
    TestSupport::DeviceScope device("", "", 2);
    DeviceConfig::setDeviceModelSource(&testModel);
    const Profile cases[] = {
        {"unlisted entry keeps defaults", R"({"other":{"lowMemoryDevice":true}})", true, false, false, false, false, 4},
        {"no compressed textures", R"({})", false, true, true, false, false, 4},
        {"low memory turns the rest on", R"({"low":{"lowMemoryDevice":true}})", true, true, true, true, true, 4},
        {"explicit values win", R"({"low":{"lowMemoryDevice":true,"limitFrameRate":false,"maxAssetSize":1}})", true,
         true, true, true, false, 1},
    };
    for (const Profile& c : cases) {
        SCOPED_TRACE(c.name);
        setGraphicsExtensions(c.compressedTextures ? "GL_IMG_texture_compression_pvrtc" : "");
        auto& set = ConfigurationSet::getInstance();
        set.clear();
        set.setSection("LowMemoryDevice",
                       JsonArray(R"([5, {"deviceModel":"Other","deviceConfigId":"other"},
                                     {"deviceModel":"Phone1,1","deviceConfigId":"low"},
                                     {"deviceModel":"Phone1,1","deviceConfigId":"other"}])")
                           .node());
        set.setSection("DeviceConfig", JsonMap(c.deviceConfig).node());
        DeviceConfig config;
        config.load();
        EXPECT_EQ(config.lowMemoryDevice, c.lowMemory);
        EXPECT_EQ(config.useLowColorAssets, c.lowColorAssets);
        EXPECT_EQ(config.useLowColorLabels, c.lowColorAssets);
        EXPECT_EQ(config.useLowResPlayspace, c.lowResPlayspace);
        EXPECT_EQ(config.limitFrameRate, c.limitFrameRate);
        EXPECT_EQ(config.maxAssetSize, c.maxAssetSize);
        EXPECT_EQ(config.lowResAssetsEverywhere(), c.maxAssetSize < 4);
        EXPECT_EQ(config.lowResPlayspaceAssets(), c.lowResPlayspace && c.maxAssetSize >= 4);
    }
    ConfigurationSet::getInstance().clear();
    setGraphicsExtensions("");
    DeviceConfig::setDeviceModelSource(nullptr);
}

}  // namespace
