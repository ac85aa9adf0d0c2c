#include <gtest/gtest.h>

#include <stdexcept>

#include "DeviceScope.h"
#include "core/Asset/AssetDescriptor.h"
#include "core/Download/DownloadAssetQueue.h"
#include "core/ImageManager.h"
#include "support/LogCapture.h"

using namespace Vrn;
using Download::detail::AssetQueue;

namespace {

TEST(AssetDescriptorTest, NamesAndUnscaledKeys)
{
    TestSupport::LogCapture log;
    TestSupport::DeviceScope device("", "", 1);
    EXPECT_EQ(AssetDescriptor("hero@2x.png", 0, 2).unscaledName(), "hero.png");
    EXPECT_EQ(AssetDescriptor("a@b", 0, 2).unscaledName(), "a");
    EXPECT_EQ(AssetDescriptor("plain.png", 0, 2).unscaledName(), "plain.png");

    setGraphicsExtensions("GL_OES_rgb8 GL_IMG_texture_compression_pvrtc");
    EXPECT_EQ(AssetDescriptor("shield.compressed", 0, 2).preferredName(), "shield.pvr.sgz");
    setGraphicsExtensions("GL_EXT_texture_compression_s3tc GL_KHR_texture_compression_astc_ldr");
    EXPECT_EQ(AssetDescriptor("shield.compressed", 0, 2).preferredName(), "shield.astc.sgz");
    setGraphicsExtensions("");
    EXPECT_EQ(AssetDescriptor("shield.compressed", 0, 2).preferredName(), "shield.png");

    EXPECT_THROW(AssetDescriptor("", 0, 2), std::runtime_error);
    EXPECT_TRUE(log.contains("Requesting empty assetId"));
    EXPECT_THROW(AssetDescriptor("x.png", 0, 7).isLocalized(), std::runtime_error);
    EXPECT_TRUE(log.contains("Unhandled enum case"));
    EXPECT_TRUE(AssetDescriptor("UI_Localized_banner.png", 0, 1).isLocalized());
    EXPECT_FALSE(AssetDescriptor("banner.png", 0, 1).isLocalized());
}

TEST(AssetDescriptorTest, CandidatesLocalisedAndScaledFirst)
{
    {
        TestSupport::DeviceScope device("fr", "FR", 2);
        EXPECT_EQ(AssetDescriptor("hero.png", 0, 0).getFilenames(),
                  (std::vector<std::string>{"hero(fr_FR)@2x.png", "hero(fr)@2x.png", "hero@2x.png"}));
        EXPECT_EQ(AssetDescriptor("hero.png", 2, 0).getFilenames(),
                  (std::vector<std::string>{"hero(fr_FR).png", "hero(fr).png", "hero.png"}));
        EXPECT_EQ(AssetDescriptor("hero.png", 1, 2).getFilenames(), (std::vector<std::string>{"hero.png"}));
        EXPECT_EQ(AssetDescriptor("readme", 0, 0).getFilenames(),
                  (std::vector<std::string>{"readme(fr_FR)", "readme(fr)", "readme"}));
        EXPECT_EQ(AssetDescriptor(".hidden.png", 2, 0).getFilenames().front(), ".hidden.png(fr_FR)");
    }
    TestSupport::DeviceScope english("", "", 1);
    EXPECT_EQ(AssetDescriptor("hero.png", 0, 0).getFilenames(), (std::vector<std::string>{"hero.png"}));
}

TEST(AssetDescriptorTest, AssetQueueStepsThroughItsVariants)
{
    TestSupport::LogCapture log;
    TestSupport::DeviceScope device("", "", 1);
    AssetQueue byUrl("http://127.0.0.1/x/data.json", "data.json");
    EXPECT_EQ(byUrl.currentUrl(), "http://127.0.0.1/x/data.json");
    EXPECT_EQ(byUrl.currentFileName(), "data.json");
    EXPECT_TRUE(byUrl.isLastVariant());
    EXPECT_THROW(byUrl.nextVariant(), std::runtime_error);
    EXPECT_TRUE(log.contains("Already at last fallback for data.json"));

    AssetQueue empty(AssetDescriptor("a.png", 2, 2));
    EXPECT_GT(empty.id(), byUrl.id());
    EXPECT_THROW(empty.currentUrl(), std::runtime_error);
    EXPECT_TRUE(log.contains("Invalid key/index 'm_curVariant' with value '0' for container 'm_variants'"));
    EXPECT_EQ(Download::detail::toString(empty),
              "AssetEntry: { \n  Preferred   : a.png\n  Sizing      : 2\n  Localization: 2\n} \n");
}

}  // namespace
