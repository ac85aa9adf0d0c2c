#include <gtest/gtest.h>

#include "FakeDefaults.h"
#include "core/RunInfo.h"

using namespace Vrn;
using namespace Vrn::TestSupport;

namespace {
// 2026-01-10 12:00 UTC: after that day's 08:00 boundary.
constexpr int64_t kNoon = 1768046400;

struct RunInfoTest : ::testing::Test {
    FakeDefaults defaults;
    ManualClock clock{kNoon};
    void SetUp() override
    {
        RunInfo::testing::reset();
        RunInfo::setSoftwareVersionSource([] { return std::string("2.3.1"); });
    }
    void TearDown() override
    {
        RunInfo::setSoftwareVersionSource({});
        RunInfo::testing::reset();
    }
    // A new process start.
    void restart()
    {
        RunInfo::testing::reset();
    }
};
}  // namespace

TEST_F(RunInfoTest, FirstStartCountsOneAndDrawsAnInstallId)
{
    EXPECT_EQ(RunInfo::getRunNumber(), 1u);
    EXPECT_EQ(RunInfo::getRunNumberThisVersion(), 1u);
    EXPECT_EQ(RunInfo::getRunNumberToday(), 1);
    EXPECT_EQ(defaults.get("RunInfo.runNumber"), "1");
    EXPECT_EQ(defaults.get("RunInfo.runNumberThisVersion.2.3.1"), "1");
    const int32_t id = RunInfo::getInstallId();
    if (id != 0) {
        EXPECT_EQ(defaults.get("RunInfo.installID"), std::to_string(id));
        EXPECT_EQ(RunInfo::getInstallId(), id);
    }
    // Fixed for the rest of the process.
    EXPECT_EQ(RunInfo::getRunNumber(), 1u);
}

TEST_F(RunInfoTest, DayCountRestartsAtEightUtcAndVersionCountPerVersion)
{
    RunInfo::getRunNumber();
    restart();
    EXPECT_EQ(RunInfo::getRunNumberToday(), 2);
    // 07:59 next day: still the same engine day.
    clock.set(kNoon + 20 * 3600 - 60);
    restart();
    EXPECT_EQ(RunInfo::getRunNumberToday(), 3);
    clock.set(kNoon + 20 * 3600);
    restart();
    EXPECT_EQ(RunInfo::getRunNumberToday(), 1);
    EXPECT_EQ(RunInfo::getRunNumber(), 4u);

    RunInfo::setSoftwareVersionSource([] { return std::string("2.4.0"); });
    restart();
    EXPECT_EQ(RunInfo::getRunNumberThisVersion(), 1u);
    EXPECT_EQ(RunInfo::getRunNumber(), 5u);
}

TEST_F(RunInfoTest, MissingVersionUsesZeroPointOne)
{
    RunInfo::setSoftwareVersionSource([] { return std::string(); });
    EXPECT_EQ(RunInfo::getSoftwareVersion(), "0.1");
    RunInfo::getRunNumber();
    EXPECT_EQ(defaults.get("RunInfo.runNumberThisVersion.0.1"), "1");
}

TEST_F(RunInfoTest, StreakStartsAgainOrGrows)
{
    struct Case {
        float away;
        bool restarts;
    };
    for (const Case c : {Case{0.0f, true}, Case{86401.0f, true}, Case{86400.0f, false}, Case{10.0f, false}}) {
        SCOPED_TRACE(c.away);
        defaults.set("RunInfo.daysRunConsecutivelyStartDate", std::to_string(kNoon - 3 * 86400 - 3600));
        RunInfo::updateDaysRunConsecutively(c.away);
        if (c.restarts) {
            EXPECT_EQ(defaults.get("RunInfo.daysRunConsecutively"), "0");
            EXPECT_EQ(defaults.get("RunInfo.daysRunConsecutivelyStartDate"), std::to_string(kNoon));
        } else {
            EXPECT_EQ(defaults.get("RunInfo.daysRunConsecutively"), "3");
        }
    }
    defaults.set("RunInfo.daysRunConsecutivelyStartDate", std::to_string(kNoon - 3 * 86400 - 3600));
    EXPECT_EQ(RunInfo::getDaysRunConsecutively(), 3);
    // A start that lies ahead (the clock went back) counts below zero, not round to 2^32.
    defaults.set("RunInfo.daysRunConsecutivelyStartDate", std::to_string(kNoon + 2 * 86400 + 3600));
    EXPECT_EQ(RunInfo::getDaysRunConsecutively(), -2);
    EXPECT_EQ(defaults.get("RunInfo.daysRunConsecutively"), "-2");
}
