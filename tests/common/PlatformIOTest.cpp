#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "common/PlatformIO.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Vrn;

TEST(PlatformIOTest, ReadsWholeFiles)
{
    TestSupport::TempDir dir;
    TestSupport::LogCapture log;
    const std::string big(200000, 'q');
    const auto full = dir.write("a.bin", big);
    const auto empty = dir.write("empty", "");
    std::string out = "stale";
    EXPECT_TRUE(PlatformIO::getDataFromPath(out, full.string()));
    EXPECT_EQ(out, big);
    EXPECT_FALSE(PlatformIO::getDataFromPath(out, empty.string()));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(PlatformIO::getDataFromPath(out, ""));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(PlatformIO::getDataFromPath(out, (dir.path() / "missing").string()));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("[common/PlatformIO]:"), std::string::npos);
    EXPECT_NE(log.lines()[0].find("PlatformIO::getDataFromPath unable to open "), std::string::npos);
}

TEST(PlatformIOTest, ListsVisibleEntriesOnly)
{
    TestSupport::TempDir dir;
    dir.write("a", "1");
    dir.write(".hidden", "2");
    dir.write("b/inner", "3");
    std::vector<std::string> names;
    PlatformIO::listDirectory(dir.path().string(), [&](const std::string& n) { names.push_back(n); });
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));

    TestSupport::TempDir emptyDir;
    int calls = 0;
    PlatformIO::listDirectory(emptyDir.path().string(), [&](const std::string&) { ++calls; });
    EXPECT_EQ(calls, 0);

    TestSupport::LogCapture log;
    EXPECT_THROW(PlatformIO::listDirectory((dir.path() / "nope").string(), [](const std::string&) {}),
                 std::runtime_error);
    EXPECT_TRUE(log.contains("Unable to open directory "));
}

TEST(PlatformIOTest, LegacyCacheMovesToTheNewPlace)
{
    TestSupport::TempDir dir;
    dir.write("docs/filesCache/kept.json", "{}");
    const auto legacy = (dir.path() / "docs/filesCache").string();
    const auto cache = (dir.path() / "caches/filesCache").string();
    PlatformIO::detail::prepareCachePath(legacy, cache);
    EXPECT_FALSE(std::filesystem::exists(legacy));
    EXPECT_TRUE(std::filesystem::exists(cache + "/kept.json"));
    PlatformIO::detail::prepareCachePath(legacy, cache);  // nothing to move, directory exists
    EXPECT_TRUE(std::filesystem::exists(cache + "/kept.json"));
}

TEST(PlatformIOTest, ModificationTime)
{
    TestSupport::TempDir dir;
    const auto f = dir.write("f", "x");
    std::filesystem::last_write_time(f, std::filesystem::file_time_type::clock::now());
    EXPECT_GT(PlatformIO::getModificationTime(f.string()), 1600000000);
    EXPECT_EQ(PlatformIO::getModificationTime((dir.path() / "missing").string()), 0);
}
