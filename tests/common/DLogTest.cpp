#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "common/Asio.h"
#include "common/DLog.h"
#include "common/Hooks.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

const std::string kController = "/src/lib/kestrin/shared/core/EngineController.cpp";
const std::string kNcTraits = "/src/lib/kestrin/shared/common/Notif/NCTraits.h";
const std::string kDlog = "/src/lib/kestrin/shared/common/DLog.cpp";

// A file cache that knows a "logfilter" file with the given text.
std::string g_filterText;
bool g_filterKnown = false;
std::string fakeFullPath(std::string_view name)
{
    return (g_filterKnown && name == "logfilter") ? "/cache/logfilter" : "";
}
bool fakeRead(std::string& out, std::string_view name)
{
    if (!g_filterKnown || name != "logfilter") return false;
    out = g_filterText;
    return true;
}

class DLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Asio::resetMainThreadQueue();
        auto& h = Hooks::registry();
        saved = h;
        h.fileFullPath = fakeFullPath;
        h.readFile = fakeRead;
        g_filterKnown = false;
    }
    void TearDown() override
    {
        Hooks::registry().fileFullPath = saved.fileFullPath;
        Hooks::registry().readFile = saved.readFile;
        Hooks::registry().reportAssert = saved.reportAssert;
        Log::testing::reset();
    }
    void loadFilter(const std::string& text)
    {
        g_filterKnown = true;
        g_filterText = text;
        Log::loadLogFilter();
    }
    Hooks::Registry saved;
    TestSupport::LogCapture log;
};

}  // namespace

TEST_F(DLogTest, SourceNames)
{
    struct Case {
        std::string path, name;
    } cases[] = {
        {kController, "core/EngineController"},
        {"/x/shared/combat/CombatCalculator.cpp", "combat/CombatCalculator"},
        {kNcTraits, "common/Notif/NCTraits"},
        {"/x/lib/kestrin/iphone/PlatformLocale.mm", "PlatformLocale"},
        {"NoSlashes.cpp", "NoSlashes"},
        {"plain", "plain"},
        {"lib/kestrin/shared/common/DLog.cpp", "common/DLog"},
    };
    for (const auto& c : cases) EXPECT_EQ(Log::sourceName(c.path), c.name) << c.path;
}

TEST_F(DLogTest, LineFormatAndLevels)
{
    Log::internalLog(Log::Info, kController, 1261, "EngineController pause");
    Log::internalLog(Log::Warning, kController, 7, "Save success: %d", 3);
    Log::internalLog(Log::Error, "plain.cpp", 9, "x");
    Log::internalLog(static_cast<Log::Level>(0), kController, 1, "never");
    Log::internalLog(static_cast<Log::Level>(4), kController, 1, "never");
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0], "[core/EngineController]:1261 EngineController pause");
    EXPECT_EQ(log.lines()[1], "[core/EngineController]:7 Save success: 3");
    EXPECT_EQ(log.lines()[2], "[plain]:9 x");
}

// The console adds the line feed; one the message already ends with (in its format or its
// argument) makes no empty line after it.
TEST_F(DLogTest, AMessageEndingInALineFeedIsOneLine)
{
    Log::internalLog(Log::Info, kController, 1, "bundle path: %s\n", "/res/");
    Log::internalLog(Log::Info, kController, 2, "%s", "cache\r\n\n");
    Log::internalLog(Log::Info, kController, 3, "two\nlines");
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0], "[core/EngineController]:1 bundle path: /res/");
    EXPECT_EQ(log.lines()[1], "[core/EngineController]:2 cache");
    EXPECT_EQ(log.lines()[2], "[core/EngineController]:3 two\nlines");
}

TEST_F(DLogTest, LongLinesAreCutAt2047Characters)
{
    const std::string big(5000, 'a');
    Log::internalLog(Log::Info, "f.cpp", 1, "%s", big.c_str());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].size(), 2047u);
    EXPECT_EQ(log.lines()[0].rfind("[f]:1 aaa", 0), 0u);
}

TEST_F(DLogTest, FilterByDirectoryAndByFile)
{
    loadFilter("  common , core/EngineController\n");
    EXPECT_EQ(Log::logFilter().size(), 2u);
    Log::internalLog(Log::Info, kDlog, 1, "a");
    Log::internalLog(Log::Info, kNcTraits, 2, "b");
    Log::internalLog(Log::Info, kController, 3, "c");
    Log::internalLog(Log::Info, "/x/shared/core/SaveManager.cpp", 4, "dropped");
    Log::internalLog(Log::Info, "Top.cpp", 5, "dropped");
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[2], "[core/EngineController]:3 c");
}

TEST_F(DLogTest, FilterOfOneFileLetsOnlyThatFileThrough)
{
    loadFilter("core/EngineController");
    Log::internalLog(Log::Info, kDlog, 1, "dropped");
    Log::internalLog(Log::Info, kController, 2, "kept");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "[core/EngineController]:2 kept");
}

TEST_F(DLogTest, MissingFilterFileWritesEverything)
{
    Log::loadLogFilter();
    EXPECT_TRUE(Log::logFilter().empty());
    Log::internalLog(Log::Info, kController, 2, "kept");
    EXPECT_EQ(log.lines().size(), 1u);
}

namespace {
std::vector<std::string> g_reports;
void recordReport(const std::string& m, const char* file, uint64_t line)
{
    g_reports.push_back("Assert: " + m + " @" + file + ":" + std::to_string(line));
}
}  // namespace

TEST_F(DLogTest, FailedCheckLogsReportsAndThrows)
{
    g_reports.clear();
    Hooks::registry().reportAssert = recordReport;
    try {
        const std::string msg = Log::formatAssertion("Bad value %d", kController.c_str(), 195, 42);
        Log::raiseAssertion(msg, kController.c_str(), 195);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Bad value 42");
    }
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "[common/DLog]:84 Assertion failure in " + kController + " at line 195");
    EXPECT_EQ(log.lines()[1], "[common/DLog]:85     Bad value 42");
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0], "Assert: Bad value 42 @" + kController + ":195");
}

TEST_F(DLogTest, AssertMacrosThrowWithTheMessage)
{
    EXPECT_NO_THROW(VRN_ASSERT(1 + 1 == 2, "never"));
    EXPECT_THROW(VRN_ASSERT(false, "value %s", "x"), std::runtime_error);
    try {
        VRN_FAIL("You must specify a GameInterface");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "You must specify a GameInterface");
    }
    // The untrimmed path of this file is named in the first line.
    EXPECT_TRUE(log.contains("Assertion failure in tests/common/DLogTest.cpp at line"));
}

TEST_F(DLogTest, AssertionLinesPassTheFilterAsCommonDLog)
{
    loadFilter("core");
    EXPECT_THROW(VRN_FAIL("x"), std::runtime_error);
    EXPECT_TRUE(log.lines().empty());
    log.clear();
    Log::testing::reset();
    loadFilter("common");
    EXPECT_THROW(VRN_FAIL("y"), std::runtime_error);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(DLogTest, WorkerLinesWaitForTheMainThreadDrainInOrder)
{
    Log::internalLog(Log::Info, kController, 1, "main first");  // this thread becomes the main thread
    std::thread([] {
        Log::internalLog(Log::Info, kController, 2, "worker one");
        Log::internalLog(Log::Info, kController, 3, "worker two");
    }).join();
    Log::internalLog(Log::Info, kController, 4, "main second");
    ASSERT_EQ(log.lines().size(), 2u);
    Asio::drainMainThreadQueue();
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.lines()[1], "[core/EngineController]:4 main second");
    EXPECT_EQ(log.lines()[2], "[core/EngineController]:2 worker one");
    EXPECT_EQ(log.lines()[3], "[core/EngineController]:3 worker two");
}

TEST_F(DLogTest, FirstThreadToLogBecomesTheMainThread)
{
    std::thread([] { Log::internalLog(Log::Info, kController, 1, "worker writes directly"); }).join();
    EXPECT_EQ(log.lines().size(), 1u);
    Log::internalLog(Log::Info, kController, 2, "this thread is now a worker");
    EXPECT_EQ(log.lines().size(), 1u);
    Asio::drainMainThreadQueue();
    EXPECT_EQ(log.lines().size(), 2u);
}
