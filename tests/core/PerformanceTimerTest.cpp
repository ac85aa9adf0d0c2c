#include <gtest/gtest.h>

#include <limits>

#include "core/PerformanceTimer.h"

namespace {

int64_t g_now = 0;
int64_t fakeClock() { return g_now; }

class PerformanceTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_now = 1'000'000;
        Vrn::PerformanceTimer::setClock(fakeClock);
        Vrn::PerfTable::reset();
    }
    void TearDown() override
    {
        Vrn::PerformanceTimer::setClock(nullptr);
        Vrn::PerfTable::reset();
    }
    static Vrn::PerfTable& table() { return Vrn::PerfTable::getInstance(); }
    // Opens a timer for the given microseconds.
    static void timed(const char* name, int64_t micros)
    {
        Vrn::PerformanceTimer timer(name);
        g_now += micros;
    }
    static void endFrameAfter(int64_t ms)
    {
        g_now = frameStart + ms * 1000;
        table().onFrame();
        frameStart = g_now;
    }
    static inline int64_t frameStart = 1'000'000;
};

TEST_F(PerformanceTimerTest, SlowFrameReportBreaksTheTimeDown)
{
    frameStart = g_now;
    timed("AsioCallbacks", 3700);
    {
        Vrn::PerformanceTimer outer("passTime");
        g_now += 39'800;
        timed("saveGame", 400);
    }
    EXPECT_EQ(Vrn::PerformanceTimer::depth(), 0);
    endFrameAfter(50);
    EXPECT_EQ(table().report(),
              "+PERF 20 / 30 FPS , 50 / 33 ms\n"
              " AsioCallbacks : 3\n"
              " passTime : 40\n"
              "  OTHER : 7\n");
    EXPECT_EQ(table().reportFrameTime(), 50);
    EXPECT_EQ(table().reportFrameNumber(), 2);
    EXPECT_TRUE(table().samples().empty());
}

TEST_F(PerformanceTimerTest, NestedTimersAreListedWithTheirDepthAndNotSubtracted)
{
    frameStart = g_now;
    {
        Vrn::PerformanceTimer outer("passTime");
        timed("saveGame", 2500);
        timed("saveGame", 1600);  // same name and depth: summed
        {
            Vrn::PerformanceTimer inner("onSaveComplete");
            timed("webRequestComplete", 1000);
        }
    }
    timed("tiny", 900);  // under 1 ms: left out, counted in OTHER
    endFrameAfter(40);
    EXPECT_EQ(table().report(),
              "+PERF 25 / 30 FPS , 40 / 33 ms\n"
              " passTime : 5\n"
              "  -- onSaveComplete : 1\n"
              "  -- saveGame : 4\n"
              "  ---- webRequestComplete : 1\n"
              "  OTHER : 35\n");
}

TEST_F(PerformanceTimerTest, OnlyFramesOverTheBudgetAreReported)
{
    frameStart = g_now;
    timed("passTime", 20'000);
    endFrameAfter(33);
    EXPECT_EQ(table().report(), "");
    EXPECT_TRUE(table().samples().empty());  // emptied without a report too
    endFrameAfter(34);
    EXPECT_EQ(table().report(), "+PERF 29 / 30 FPS , 34 / 33 ms\n  OTHER : 34\n");
    EXPECT_EQ(table().reportFrameNumber(), 3);
}

TEST_F(PerformanceTimerTest, FpsStatisticsAndAFreshTable)
{
    frameStart = g_now;
    endFrameAfter(10);   // 100 fps: becomes the minimum
    endFrameAfter(50);   // 20 fps: the new minimum
    endFrameAfter(5);    // 200 fps: the maximum
    endFrameAfter(0);    // 0 fps for a frame under 1 ms
    EXPECT_EQ(table().fpsSum(), 320);
    EXPECT_EQ(table().fpsMin(), 0);
    EXPECT_EQ(table().fpsMax(), 200);
    EXPECT_EQ(table().frameCount(), 5);

    Vrn::PerfTable::reset();
    EXPECT_EQ(table().frameCount(), 1);
    EXPECT_EQ(table().fpsMin(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(table().fpsMax(), 0);
    EXPECT_EQ(table().report(), "");
}

}  // namespace
