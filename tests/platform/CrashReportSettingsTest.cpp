#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/CLog.h"
#include "common/CrashReportSettings.h"
#include "common/DLog.h"
#include "common/Hooks.h"
#include "common/JsonMap.h"
#include "linux/PlatformSentry.h"
#include "linux/PlatformUtils.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using namespace Vrn;
using TestSupport::ScopedEnv;
namespace Keys = CrashReportSettings;

namespace {

// User defaults in a temporary folder, the platform's hooks registered, reports collected.
class CrashReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = Hooks::registry();
        PlatformUtils::registerFoundationHooks();
        Hooks::registry().consoleLog = saved.consoleLog;  // keep the log capture
        PlatformSentry::setTransport([this](const PlatformSentry::Report& r) { sent.push_back(r); });
    }
    void TearDown() override
    {
        PlatformSentry::setTransport(nullptr);
        Hooks::registry() = saved;
    }

    std::vector<PlatformSentry::Report> contentReports() const
    {
        std::vector<PlatformSentry::Report> out;
        for (const auto& r : sent)
            if (r.client == PlatformSentry::Client::Content) out.push_back(r);
        return out;
    }

    TestSupport::TempDir dir;
    ScopedEnv xdg{"XDG_CONFIG_HOME", dir.path().string()};
    Hooks::Registry saved;
    std::vector<PlatformSentry::Report> sent;
    TestSupport::LogCapture log;
};

}  // namespace

TEST(CrashReportKeysTest, NamesAreTheStoredKeys)
{
    EXPECT_EQ(Keys::kSentryDSN, "sentryDSN");
    EXPECT_EQ(Keys::kSentryReportRate, "sentryReportRate");
    EXPECT_EQ(Keys::kSentryContentDSN, "sentryContentDSN");
    EXPECT_EQ(Keys::kSentryContentReportRate, "sentryContentReportRate");
    EXPECT_EQ(Keys::kSentryProdCfg, "sentryProdCfg");
    EXPECT_EQ(Keys::kLoadingState, "loading_state");
}

TEST_F(CrashReportTest, StoreKeepsTheEntriesOfTheCurrentEnvironment)
{
    Keys::store(true, {
                          {false, false, "dev-main", 10},
                          {true, false, "prod-main-old", 20},
                          {true, true, "prod-content", 0},
                          {true, false, "prod-main", 30},
                          {false, true, "dev-content", 40},
                      });
    EXPECT_TRUE(PlatformUtils::getUserDefaultBool(Keys::kSentryProdCfg, false));
    EXPECT_EQ(PlatformUtils::getUserDefaultString(Keys::kSentryDSN, ""), "prod-main");  // later wins
    EXPECT_EQ(PlatformUtils::getUserDefaultInt(Keys::kSentryReportRate, -1), 30);
    EXPECT_EQ(PlatformUtils::getUserDefaultString(Keys::kSentryContentDSN, ""), "prod-content");
    EXPECT_EQ(PlatformUtils::getUserDefaultInt(Keys::kSentryContentReportRate, -1), 0);

    Keys::store(false, {{false, true, "dev-content", Keys::kDefaultReportRate}});
    EXPECT_FALSE(PlatformUtils::getUserDefaultBool(Keys::kSentryProdCfg, true));
    EXPECT_EQ(PlatformUtils::getUserDefaultInt(Keys::kSentryContentReportRate, -1), 100);
    EXPECT_EQ(PlatformUtils::getUserDefaultString(Keys::kSentryDSN, ""), "prod-main");  // untouched
}

TEST_F(CrashReportTest, NoEntriesWriteOnlyTheEnvironmentFlag)
{
    PlatformUtils::setUserDefaultString(Keys::kSentryDSN, "earlier");
    PlatformUtils::setUserDefaultInt(Keys::kSentryReportRate, 7);
    Keys::store(false, {});
    EXPECT_FALSE(PlatformUtils::getUserDefaultBool(Keys::kSentryProdCfg, true));
    EXPECT_EQ(PlatformUtils::getUserDefaultString(Keys::kSentryDSN, ""), "earlier");
    EXPECT_EQ(PlatformUtils::getUserDefaultInt(Keys::kSentryReportRate, -1), 7);
}

TEST_F(CrashReportTest, StoreReadsTheConfigurationSection)
{
    EXPECT_EQ(Keys::kConfigSection, "SentryConfig");
    const JsonArray section(std::string(R"([
        {"prod": true, "iOS_dsn": "https://prod-main", "reportRate": 50},
        "not an object",
        {"prod": true, "content": true, "iOS_dsn": "https://prod-content", "reportRate": 0},
        {"iOS_dsn": "https://dev-main"},
        {"content": true, "reportRate": 20},
        17
    ])"));
    const auto entries = Keys::readEntries(section);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_TRUE(entries[1].content);
    EXPECT_EQ(entries[2].reportRate, 100);  // missing rate
    EXPECT_FALSE(entries[2].prod);
    EXPECT_EQ(entries[3].dsn, "");

    Keys::storeFromConfig(false, section);
    EXPECT_FALSE(PlatformUtils::getUserDefaultBool(Keys::kSentryProdCfg, true));
    EXPECT_EQ(PlatformUtils::getUserDefaultString(Keys::kSentryDSN, "-"), "https://dev-main");
    EXPECT_EQ(PlatformUtils::getUserDefaultInt(Keys::kSentryReportRate, -1), 100);
    EXPECT_EQ(PlatformUtils::getUserDefaultString(Keys::kSentryContentDSN, "-"), "");
    EXPECT_EQ(PlatformUtils::getUserDefaultInt(Keys::kSentryContentReportRate, -1), 20);

    Keys::storeFromConfig(true, section);
    EXPECT_EQ(PlatformUtils::getUserDefaultString(Keys::kSentryDSN, "-"), "https://prod-main");
    EXPECT_EQ(PlatformUtils::getUserDefaultInt(Keys::kSentryReportRate, -1), 50);
    EXPECT_EQ(PlatformUtils::getUserDefaultInt(Keys::kSentryContentReportRate, -1), 0);

    // A content rate of 0 keeps the content client of the next launch off.
    PlatformSentry nextLaunch;
    nextLaunch.startContentReporting();
    EXPECT_FALSE(nextLaunch.contentClientStarted());
}

TEST_F(CrashReportTest, BridgeReadsItsSettingsAtStart)
{
    {
        PlatformSentry bridge;
        EXPECT_EQ(bridge.reportRate(), 100);
        EXPECT_EQ(bridge.mainProject(), "");
    }
    PlatformUtils::setUserDefaultString(Keys::kSentryDSN, "https://main");
    PlatformUtils::setUserDefaultInt(Keys::kSentryReportRate, 40);
    PlatformSentry bridge;
    EXPECT_EQ(bridge.reportRate(), 40);
    bridge.sendAssert("broken", "/src/shared/core/Thing.cpp", 12);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, "Assert: broken");
    EXPECT_EQ(sent[0].project, "https://main");
    EXPECT_EQ(sent[0].extra.at("file"), "Thing.cpp");
    EXPECT_EQ(sent[0].extra.count("loading_state"), 0u);
    bridge.setLoadingState(3);
    bridge.sendAssert("again", "x.cpp", 1);
    bridge.setLoadingState(4);
    bridge.sendAssert("again", "x.cpp", 2);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].extra.at("loading_state"), "3");
    EXPECT_EQ(sent[2].extra.at("loading_state"), "4");
}

TEST_F(CrashReportTest, ContentErrorsWaitForTheContentClient)
{
    PlatformUtils::setUserDefaultString(Keys::kSentryContentDSN, "https://content");
    PlatformSentry bridge;
    for (int i = 0; i < 3; ++i) VRN_CLOG("Queued content error %d", 1);
    VRN_CLOG("Another queued error");
    EXPECT_EQ(bridge.queuedContentErrors(), 2u);  // each distinct error once
    EXPECT_TRUE(contentReports().empty());

    bridge.setLoadingState(2);
    bridge.startContentReporting();
    ASSERT_TRUE(bridge.contentClientStarted());
    auto reports = contentReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].message, "Queued content error 1");
    EXPECT_EQ(reports[0].project, "https://content");
    EXPECT_EQ(reports[0].extra.at("source"), "CrashReportSettingsTest");
    EXPECT_EQ(reports[0].extra.at("loading_state"), "2");
    EXPECT_EQ(bridge.queuedContentErrors(), 0u);

    VRN_CLOG("Fresh error after start");
    VRN_CLOG("Fresh error after start");  // a repeat is not sent again
    VRN_CLOG("Queued content error %d", 1);
    reports = contentReports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2].message, "Fresh error after start");

    // The settings are read once: a later start changes nothing.
    PlatformUtils::setUserDefaultInt(Keys::kSentryContentReportRate, 0);
    bridge.startContentReporting();
    EXPECT_TRUE(bridge.contentClientStarted());
}

TEST_F(CrashReportTest, ContentRateBelowOneKeepsTheContentClientOff)
{
    PlatformUtils::setUserDefaultInt(Keys::kSentryContentReportRate, 0);
    PlatformSentry bridge;
    VRN_CLOG("Never sent %s", "queued");
    bridge.startContentReporting();
    VRN_CLOG("Never sent %s", "later");
    EXPECT_FALSE(bridge.contentClientStarted());
    EXPECT_EQ(bridge.queuedContentErrors(), 0u);
    EXPECT_TRUE(contentReports().empty());
}

TEST_F(CrashReportTest, ContentErrorsAreSampledByTheReportRate)
{
    PlatformUtils::setUserDefaultInt(Keys::kSentryReportRate, -1);  // no draw from 0 to 100 is below
    PlatformSentry bridge;
    bridge.startContentReporting();
    for (int i = 0; i < 20; ++i)  // twenty distinct first occurrences
        CLog::record(CLog::registry(), "Sampled away", "CrashReportSettingsTest", "Sampled away", std::to_string(i));
    EXPECT_TRUE(bridge.contentClientStarted());
    EXPECT_TRUE(contentReports().empty());
}

TEST_F(CrashReportTest, RegisteredHooksReachTheProcessBridge)
{
    auto& bridge = PlatformSentry::getInstance();
    Hooks::registry().loadingStateChanged(9);
    EXPECT_THROW(VRN_FAIL("Hooked %d", 1), std::runtime_error);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().message, "Assert: Hooked 1");
    EXPECT_EQ(sent.back().extra.at("loading_state"), "9");
    EXPECT_EQ(sent.back().project, bridge.mainProject());
}
