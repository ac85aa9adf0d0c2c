#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "2d/Label.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "support/GLContext.h"
#include "core/PerformanceTimer.h"
#include "core/PerformanceTimerDisplay.h"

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

// ---- the on-screen display ----

namespace {

TEST_F(PerformanceTimerTest, DisplayShowsSlowReportsAndFadesOut)
{
    static auto* context = new Vrn::TestSupport::GLContext(64, 64);
    context->makeCurrent();
    auto* director = sg::Director::getInstance();
    director->setWindowSize(sg::Size(480.0f, 320.0f));
    auto* display = Vrn::PerformanceTimerDisplay::getInstance();
    ASSERT_NE(display, nullptr);
    display->onEnterScene();
    display->onEnterTransitionFinished();
    sg::Node* label = display->label();

    frameStart = g_now;
    endFrameAfter(40);
    display->update(0);
    EXPECT_EQ(display->labelText(), table().report());
    EXPECT_EQ(label->getColor(), sg::Color3B(100, 100, 100));
    EXPECT_EQ(label->getOpacity(), 150);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getPositionX(), 15.0f);
    EXPECT_EQ(label->getPositionY(), 320.0f - 75.0f);

    endFrameAfter(300);
    display->update(0);
    EXPECT_EQ(label->getColor(), sg::Color3B(255, 1, 1));
    EXPECT_EQ(label->getOpacity(), 255);
    const std::string slow = table().report();

    endFrameAfter(40);  // faster than the one on screen: waits
    display->update(0);
    EXPECT_EQ(display->labelText(), slow);

    for (int i = 0; i < 60; ++i) director->getScheduler()->tick(0.1f);
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(display->showNext());
    display->update(0);
    EXPECT_EQ(display->labelText(), table().report());  // once faded out, any new report shows
    EXPECT_FALSE(display->showNext());
    display->onExitScene();
}

}  // namespace
