#include <gtest/gtest.h>

#include <filesystem>

#include "common/DLog.h"
#include "common/Hooks.h"
#include "core/FileCacheManager.h"
#include "support/FileText.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Vrn;

namespace {
struct Dirs {
    TestSupport::LogCapture quiet;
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
    TestSupport::LogCapture log;
    auto& fc = FileCacheManager::getInstance();
    // Other tests may have swapped the foundation's file hooks; use the process cache's own.
    const auto saved = Hooks::registry();
    Hooks::registry().fileFullPath = [](std::string_view n) { return FileCacheManager::getInstance().getFullPath(n); };
    Hooks::registry().readFile = [](std::string& out, std::string_view n) {
        return FileCacheManager::getInstance().readFile(out, n);
    };
    ASSERT_TRUE(fc.writeFile("core/EngineController", "logfilter"));
    EXPECT_EQ(fc.getFullPath("logfilter"), fc.cachePath() + "logfilter");
    Log::loadLogFilter();
    EXPECT_EQ(Log::logFilter().size(), 1u);
    EXPECT_TRUE(Log::passesFilter("core/EngineController"));
    EXPECT_FALSE(Log::passesFilter("common/DLog"));
    Log::testing::reset();
    EXPECT_TRUE(fc.removeFile("logfilter"));
    Hooks::registry() = saved;
}

// ---------------------------------------------------------------------------------------------

#include <fstream>

#include "FakeDefaults.h"
#include "common/Asio.h"
#include "core/AppConfig.h"
#include "core/ConfigurationSet.h"

namespace {

constexpr int64_t kDay = 86400;

// A cache whose clock and run number the test sets.
struct Clocked : Dirs {
    int64_t now = 1'000'000'000;
    int32_t run = 100;
    std::unique_ptr<FileCacheManager> make()
    {
        return std::make_unique<FileCacheManager>(bundle, cache, [this] { return now; }, [this] { return run; });
    }
};

}  // namespace

TEST(FileCacheManagerTest, UseIsRecordedForCachedLookupsOnly)
{
    Clocked d;
    auto fc = d.make();
    d.now += 50;
    d.run += 1;
    FileCacheManager::Entry e;
    fc->isCached("both.txt");
    ASSERT_TRUE(fc->getEntry("both.txt", e));
    EXPECT_EQ(e.lastUsedTime, d.now - 50);
    fc->getFullPath("x/both.txt");
    ASSERT_TRUE(fc->getEntry("both.txt", e));
    EXPECT_EQ(e.lastUsedTime, d.now);
    EXPECT_EQ(e.lastUsedRun, d.run);
    fc->getFullPath("shipped.json");
    ASSERT_TRUE(fc->getEntry("shipped.json", e));
    EXPECT_EQ(e.lastUsedTime, d.now - 50);
    // Taken whole, a path is not in the index.
    EXPECT_FALSE(fc->isCached("dir/both.txt"));
    EXPECT_FALSE(fc->removeFile("dir/both.txt"));
}

TEST(FileCacheManagerTest, OutsideNamesMustBeBare)
{
    struct Case {
        std::string name;
        bool bare;
    };
    for (const Case& c : {Case{"x.png", true}, Case{"a/b.png", false}, Case{"a\\b.png", false},
                          Case{"..", false}, Case{"..x", false}, Case{".", false}, Case{"", false},
                          Case{std::string("a\0b", 3), false}, Case{".hidden", true}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileCacheManager::isBareName(c.name), c.bare);
    }
    Dirs d;
    FileCacheManager fc(d.bundle, d.cache);
    EXPECT_FALSE(fc.writeFile("evil", "../escaped.txt"));
    EXPECT_FALSE(fc.writeFile("evil", "..\\escaped.txt"));
    EXPECT_FALSE(std::filesystem::exists(d.root.path() / "escaped.txt"));
    fc.addCachedFile("..");
    EXPECT_FALSE(fc.isCached(".."));
    EXPECT_EQ(fc.getFullPath("a\\..\\both.txt"), "");
}

TEST(FileCacheManagerTest, FailedWriteKeepsThePreviousCopy)
{
    Dirs d;
    // A name whose temporary neighbour is too long for the file system: the write must fail.
    const std::string name(250, 'n');
    d.root.write("cache/" + name, "good old copy");
    FileCacheManager fc(d.bundle, d.cache);
    EXPECT_FALSE(fc.writeFile("new", name));
    EXPECT_EQ(TestSupport::readFileText(d.cache + "/" + name), "good old copy");
    EXPECT_EQ(fc.getFullPath(name), d.cache + "/" + name);

    // A good write replaces the file and leaves nothing else behind.
    EXPECT_TRUE(fc.writeFile("second", "both.txt"));
    EXPECT_EQ(TestSupport::readFileText(d.cache + "/both.txt"), "second");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(d.cache)) {
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
        ++files;
    }
    EXPECT_EQ(files, 3);
}

// Writes inside (nested) batches replace files at once, like plain writes; a failing one still
// keeps the previous copy, and the cache writes normally once the batches end.
TEST(FileCacheManagerTest, BatchedWritesReplaceAtOnce)
{
    Dirs d;
    const std::string longName(250, 'n');
    d.root.write("cache/" + longName, "good old copy");
    FileCacheManager fc(d.bundle, d.cache);
    {
        const FileCacheManager::WriteBatch outer(fc);
        EXPECT_TRUE(fc.writeFile("first", "a.json"));
        {
            const FileCacheManager::WriteBatch inner(fc);
            EXPECT_TRUE(fc.writeFile("batched", "both.txt"));
            EXPECT_FALSE(fc.writeFile("new", longName));
        }
        EXPECT_EQ(TestSupport::readFileText(d.cache + "/both.txt"), "batched");
        EXPECT_EQ(fc.getFullPath("a.json"), d.cache + "/a.json");
    }
    EXPECT_EQ(TestSupport::readFileText(d.cache + "/" + longName), "good old copy");
    EXPECT_TRUE(fc.writeFile("after", "a.json"));
    EXPECT_EQ(TestSupport::readFileText(d.cache + "/a.json"), "after");
}

// A cache folder that cannot be written (here it is gone; the host program's tests run it
// read-only) fails its writes with one error line, not an assertion on every save; after a write
// that succeeds, a new failure is said again.
TEST(FileCacheManagerTest, UnwritableCacheFolderIsReportedOnce)
{
    Dirs d;
    FileCacheManager fc(d.bundle, d.cache);
    std::filesystem::remove_all(d.cache);
    auto errors = [&] {
        int n = 0;
        for (const std::string& line : d.quiet.lines())
            if (line.find("Unable to write " + d.cache + "/") != std::string::npos) ++n;
        return n;
    };
    for (int save = 0; save < 3; ++save) {
        EXPECT_NO_THROW(fc.saveUsageStats());
        EXPECT_FALSE(fc.writeFile("save", "last_save"));
    }
    EXPECT_EQ(errors(), 1);
    EXPECT_TRUE(d.quiet.contains("FileCacheManager-FileUsage.txt: No such file or directory"));
    EXPECT_FALSE(d.quiet.contains("Assertion"));
    EXPECT_FALSE(fc.isCached("last_save"));

    std::filesystem::create_directories(d.cache);
    EXPECT_TRUE(fc.writeFile("save", "last_save"));
    std::filesystem::remove_all(d.cache);
    EXPECT_FALSE(fc.writeFile("again", "last_save"));
    EXPECT_EQ(errors(), 2);
}

TEST(FileCacheManagerTest, UsageStatisticsRoundTripAndBadRecords)
{
    Clocked d;
    {
        auto fc = d.make();
        d.now = 5000;
        d.run = 7;
        fc->getFullPath("both.txt");
        fc->saveUsageStats();
    }
    const std::string usage = TestSupport::readFileText(d.cache + "/FileCacheManager-FileUsage.txt");
    EXPECT_NE(usage.find("both.txt\n5000 7 0\n"), std::string::npos) << usage;
    d.now = 9000;
    {
        auto fc = d.make();
        FileCacheManager::Entry e;
        ASSERT_TRUE(fc->getEntry("both.txt", e));
        EXPECT_EQ(e.lastUsedTime, 5000);
        EXPECT_EQ(e.lastUsedRun, 7);
        ASSERT_TRUE(fc->getEntry("shipped.json", e));  // bundle records are not restored
        EXPECT_EQ(e.lastUsedTime, 9000);
    }

    d.root.write("cache/FileCacheManager-FileUsage.txt", "both.txt\n100 3\nlogfilter\nabc 3 10\n");
    {
        auto fc = d.make();
        FileCacheManager::Entry e;
        ASSERT_TRUE(fc->getEntry("both.txt", e));
        EXPECT_EQ(e.lastUsedTime, 100);
        EXPECT_EQ(e.size, 0);
        ASSERT_TRUE(fc->getEntry("logfilter", e));
        EXPECT_EQ(e.lastUsedTime, 9000);
    }
    // The bad record made the file be written again from the index.
    EXPECT_EQ(TestSupport::readFileText(d.cache + "/FileCacheManager-FileUsage.txt").find("abc"), std::string::npos);
}

TEST(FileCacheManagerTest, ExpiredAssets)
{
    struct Case {
        const char* asset;
        bool cachedCopyIsNew;
        const char* expectPath;  // "cache", "bundle" or "" after expiry
        bool reported;
    };
    const int64_t date = 2'000'000'000;
    const std::vector<Case> cases = {
        {R"({"expirationDate":1500000000})", false, "", false},
        {R"({"expirationDate":3000000000})", false, "cache", false},  // in the future
        {R"({})", false, "", false},                                   // no date: at once
        {R"({"expirationDate":1500000000,"shouldReplace":true})", true, "cache", false},
        {R"({"expirationDate":1500000000,"shouldReplace":true})", false, "", true},
        {R"({"expirationDate":1500000000,"revertToBundle":true})", false, "bundle", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        Clocked d;
        d.now = date;
        d.root.write("cache/old.png", "x");
        const std::chrono::sys_seconds written{std::chrono::seconds(c.cachedCopyIsNew ? 1600000000 : 1000000000)};
        std::filesystem::last_write_time(d.cache + "/old.png", std::chrono::file_clock::from_sys(written));
        auto fc = d.make();
        ConfigurationSet::getInstance().clear();
        ConfigurationSet::getInstance().addJson(JsonMap(std::string(R"({"ExpiredAsset":{"old.png":)") + c.asset + "}}"));
        fc->expireAndPurge();
        const std::string path = fc->getFullPath("old.png");
        const std::string want = std::string(c.expectPath) == "cache"    ? d.cache + "/old.png"
                                 : std::string(c.expectPath) == "bundle" ? d.bundle + "/old.png"
                                                                         : "";
        EXPECT_EQ(path, want);
        std::set<std::string> replaced;
        fc->takeReplacedAssets(replaced);
        EXPECT_EQ(replaced.count("old.png"), c.reported ? 1u : 0u);
        ConfigurationSet::getInstance().clear();
    }
}

TEST(FileCacheManagerTest, PurgeDeletesOnlyLongUnusedFiles)
{
    TestSupport::FakeDefaults defaults;
    Clocked d;
    d.now = 100 * kDay;
    d.run = 10;
    d.root.write("cache/old.png", "1234");
    d.root.write("cache/edge-days.png", "1");
    d.root.write("cache/edge-runs.png", "1");
    d.root.write("cache/exempt.png", "1");
    auto fc = d.make();
    Asio::resetMainThreadQueue();
    // Recorded uses: old enough in days and runs, exactly at the limits, or exempt.
    d.now = 100 * kDay;
    d.run = 5;
    fc->getFullPath("old.png");
    fc->getFullPath("exempt.png");
    fc->exemptFromPurge("exempt.png");
    d.run = 10;
    fc->getFullPath("edge-runs.png");
    d.now = 101 * kDay;
    d.run = 5;
    fc->getFullPath("edge-days.png");
    fc->getFullPath("both.txt");
    fc->getFullPath("logfilter");
    fc->computeSizes();

    // A purge less than 7 days ago blocks it.
    d.now = 115 * kDay;
    d.run = 40;
    defaults.set("lastCachePurgeTime", std::to_string(d.now - 7 * kDay + 1));
    fc->purgeUnusedFiles(d.now);
    fc->waitForPurge();
    EXPECT_TRUE(std::filesystem::exists(d.cache + "/old.png"));

    defaults.set("lastCachePurgeTime", "0");
    const int64_t before = fc->totalSize();
    fc->purgeUnusedFiles(d.now);
    fc->waitForPurge();
    EXPECT_FALSE(std::filesystem::exists(d.cache + "/old.png"));
    EXPECT_EQ(fc->getFullPath("old.png"), "");
    EXPECT_EQ(fc->totalSize(), before - 4);
    // 14 days and 30 runs exactly: kept.
    EXPECT_TRUE(std::filesystem::exists(d.cache + "/edge-days.png"));
    EXPECT_TRUE(std::filesystem::exists(d.cache + "/edge-runs.png"));
    EXPECT_TRUE(std::filesystem::exists(d.cache + "/exempt.png"));
    EXPECT_TRUE(std::filesystem::exists(d.bundle + "/shipped.json"));
    // The purge time is stored on the main thread.
    EXPECT_EQ(defaults.get("lastCachePurgeTime"), "0");
    Asio::drainMainThreadQueue();
    EXPECT_EQ(defaults.get("lastCachePurgeTime"), std::to_string(d.now));
}

TEST(FileCacheManagerTest, PurgeIntervalsComeFromTheAppConfig)
{
    TestSupport::FakeDefaults defaults;
    Clocked d;
    d.now = 100 * kDay;
    d.run = 10;
    auto fc = d.make();
    AppConfig::set(JsonMap(R"({"cachePurgeMinDays":1,"cachePurgeMinRuns":1})"));
    d.now += 2 * kDay;
    d.run += 2;
    fc->purgeUnusedFiles(d.now);
    fc->waitForPurge();
    AppConfig::set(JsonMap());
    EXPECT_FALSE(std::filesystem::exists(d.cache + "/both.txt"));
    // The dropped entry no longer resolves, not even to the bundle's copy.
    EXPECT_EQ(fc->getFullPath("both.txt"), "");
    Asio::resetMainThreadQueue();
}

TEST(FileCacheManagerTest, TruncatedJpegCheck)
{
    TestSupport::TempDir dir;
    const std::string good = dir.write("good.jpg", std::string("\xFF\xD8..\xFF\xD9", 6)).string();
    const std::string cut = dir.write("cut.jpeg", std::string("\xFF\xD8..", 4)).string();
    const std::string png = dir.write("a.png", "xx").string();
    EXPECT_FALSE(FileCacheManager::isTruncatedJpeg(good));
    EXPECT_TRUE(FileCacheManager::isTruncatedJpeg(cut));
    EXPECT_FALSE(FileCacheManager::isTruncatedJpeg(png));
    EXPECT_TRUE(FileCacheManager::isTruncatedJpeg(dir.write("tiny.jpg", "x").string()));
}

TEST(FileCacheManagerTest, JsonDependencies)
{
    Dirs d;
    d.root.write("cache/doc.json", R"({"o":{"a":["x.png"],"b":"y.lta"},"c":"text"})");
    d.root.write("cache/list.json", R"([{"f":"atlas.plist"},"no"])");
    d.root.write("cache/bad.json", "{oops");
    FileCacheManager fc(d.bundle, d.cache);
    EXPECT_EQ(fc.getJsonDependencies("doc.json"), (std::set<std::string>{"x.png", "y.lta"}));
    EXPECT_EQ(fc.getJsonDependencies("list.json"), (std::set<std::string>{"atlas.plist"}));
    TestSupport::LogCapture log;
    EXPECT_TRUE(fc.getJsonDependencies("bad.json").empty());
    EXPECT_TRUE(fc.getJsonDependencies("missing.json").empty());
}
