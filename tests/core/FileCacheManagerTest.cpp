#include <gtest/gtest.h>

#include <filesystem>

#include "common/DLog.h"
#include "common/Hooks.h"
#include "core/FileCacheManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Vrn;

namespace {
struct Dirs {
    TestSupport::TempDir root;
    std::string bundle = (root.path() / "bundle").string();
    std::string cache = (root.path() / "cache").string();
    Dirs()
    {
        root.write("bundle/shipped.json", "{\"a\":1}");
        root.write("bundle/both.txt", "bundle copy");
        root.write("cache/both.txt", "cached copy");
        root.write("cache/logfilter", " common, core/EngineController \n");
    }
};
}  // namespace

TEST(FileCacheManagerTest, CachedCopyWinsAndUnknownNamesAreEmpty)
{
    Dirs d;
    FileCacheManager fc(d.bundle, d.cache);
    EXPECT_EQ(fc.getFullPath("shipped.json"), d.bundle + "/shipped.json");
    EXPECT_EQ(fc.getFullPath("some/dir/both.txt"), d.cache + "/both.txt");
    EXPECT_EQ(fc.getFullPath("nothing.png"), "");
    EXPECT_EQ(fc.getFullPath("dir/"), "");
    std::string text;
    EXPECT_TRUE(fc.readFile(text, "both.txt"));
    EXPECT_EQ(text, "cached copy");
    EXPECT_FALSE(fc.readFile(text, "nothing.png"));
    EXPECT_FALSE(fc.readFile(text, ""));
}

TEST(FileCacheManagerTest, WriteAndRemoveKeepTheTotal)
{
    Dirs d;
    FileCacheManager fc(d.bundle, d.cache);
    EXPECT_TRUE(fc.writeFile("12345", "new.bin"));
    EXPECT_TRUE(fc.writeFile("123", "new.bin"));
    EXPECT_EQ(fc.totalSize(), 3);
    EXPECT_EQ(fc.getFullPath("new.bin"), d.cache + "/new.bin");
    EXPECT_TRUE(fc.removeFile("new.bin"));
    EXPECT_EQ(fc.totalSize(), 0);
    EXPECT_FALSE(std::filesystem::exists(d.cache + "/new.bin"));
    EXPECT_EQ(fc.getFullPath("new.bin"), "");
    EXPECT_FALSE(fc.removeFile("shipped.json"));  // bundle files are never deleted
    EXPECT_TRUE(std::filesystem::exists(d.bundle + "/shipped.json"));
    EXPECT_FALSE(fc.removeFile("unknown"));
}

TEST(FileCacheManagerTest, ClearCacheKeepsBundleEntries)
{
    Dirs d;
    FileCacheManager fc(d.bundle, d.cache);
    fc.clearCache();
    EXPECT_EQ(fc.getFullPath("both.txt"), "");
    EXPECT_EQ(fc.getFullPath("shipped.json"), d.bundle + "/shipped.json");
    EXPECT_FALSE(std::filesystem::exists(d.cache + "/logfilter"));
}

TEST(FileCacheManagerTest, ProcessCacheServesTheLogFilter)
{
    Dirs d;
    setenv("KESTRIN_BUNDLE_DIR", d.bundle.c_str(), 1);
    setenv("XDG_CACHE_HOME", (d.root.path() / "xdg").c_str(), 1);
    d.root.write("xdg/kestrin/filesCache/logfilter", "core/EngineController");
    TestSupport::LogCapture log;
    auto& fc = FileCacheManager::getInstance();
    EXPECT_EQ(fc.getFullPath("shipped.json"), d.bundle + "/shipped.json");
    Log::loadLogFilter();
    EXPECT_EQ(Log::logFilter().size(), 1u);
    EXPECT_TRUE(Log::passesFilter("core/EngineController"));
    EXPECT_FALSE(Log::passesFilter("common/DLog"));
    Log::testing::reset();
}
