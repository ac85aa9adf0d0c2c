#include <gtest/gtest.h>

#include <filesystem>

#include "DeviceScope.h"
#include "core/FileCacheAccess.h"
#include "core/FileCacheManager.h"
#include "core/ImageManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Vrn;

namespace {

class ImageManagerTest : public ::testing::Test {
protected:
    ImageManagerTest() { std::filesystem::create_directories(root.path() / "cache"); }
    void add(const std::string& name) { ASSERT_TRUE(cache.writeFile("png", name)); }

    TestSupport::LogCapture log;
    TestSupport::TempDir root;
    FileCacheManager cache{(root.path() / "bundle").string(), (root.path() / "cache").string()};
    ScopedFileCache scope{cache};
    ImageManager images;
};

TEST_F(ImageManagerTest, LocalisedThenScaledCandidates)
{
    TestSupport::DeviceScope device("fr", "FR", 2);
    std::vector<std::string> names;
    std::vector<float> scales;
    for (const auto& c : ImageManager::candidateNames("hero.png", 0)) {
        names.push_back(c.name);
        scales.push_back(c.scale);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"hero(fr_FR)@2x.png", "hero(fr_FR).png", "hero(fr)@2x.png",
                                               "hero(fr).png", "hero@2x.png", "hero.png"}));
    EXPECT_EQ(scales, (std::vector<float>{2, 1, 2, 1, 2, 1}));

    add("hero@2x.png");
    add("hero(fr).png");
    const ResolvedImage& found = images.resolveImage("hero.png", 0);
    EXPECT_EQ(found.name, "hero(fr).png") << "a locale mark wins over a scale mark";
    EXPECT_EQ(found.scale, 1.0f);
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.path, cache.cachePath() + "hero(fr).png");
    EXPECT_EQ(images.resolveImage("hero.png", 2).name, "hero(fr).png");

    add("hero(fr)@2x.png");
    EXPECT_EQ(images.resolveImage("hero.png", 0).name, "hero(fr).png") << "answers are remembered";
    EXPECT_TRUE(images.forget("hero.png", 0));
    EXPECT_FALSE(images.forget("hero.png", 0));
    EXPECT_EQ(images.resolveImage("hero.png", 0).name, "hero(fr)@2x.png");
    EXPECT_EQ(images.resolveImage("hero.png", 0).scale, 2.0f);
}

TEST_F(ImageManagerTest, PlaceholderWhenNothingResolves)
{
    TestSupport::DeviceScope device("", "", 1);
    const ResolvedImage& missing = images.resolveImage("nothing.png", 0);
    EXPECT_EQ(missing.name, "BadImage.png");
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.scale, 1.0f);
    EXPECT_TRUE(images.resolveImage("noextension", 0).name == "BadImage.png");
    EXPECT_TRUE(log.contains("Requested image has no extension: \"noextension\""));
    EXPECT_EQ(ImageManager::candidateNames("plain.png", 0).size(), 2u);
    add("plain.png");
    EXPECT_TRUE(images.resolveImage("plain.png", 0).found) << "misses are not remembered";
    images.clear();
    EXPECT_TRUE(images.resolveImage("plain.png", 0).found);
}

}  // namespace
